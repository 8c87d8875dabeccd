/*
 * Works out a sound's rate, channels and length from its container headers, without decoding.
 * ReadAudioClipInfo picks the WAV or Ogg reader by the first four bytes, and the loader then hands
 * the parsed info and the unchanged bytes to a new AudioClip. The little-endian helpers do no
 * bounds checks, so the readers compare sizes before calling them.
 */
#include "runtime/audio/audio_clip.hpp"

#include <cstring>

namespace rg {
namespace {

// The uint8_t casts stop a signed char from spreading its sign bit into the higher bytes. Bytes 44
// AC 00 00 give 0xAC44, which is 44100.
uint32_t Le32(const std::string& b, size_t at) {
    return uint32_t(uint8_t(b[at])) | uint32_t(uint8_t(b[at + 1])) << 8 | uint32_t(uint8_t(b[at + 2])) << 16 |
           uint32_t(uint8_t(b[at + 3])) << 24;
}
uint16_t Le16(const std::string& b, size_t at) {
    return uint16_t(uint8_t(b[at]) | uint8_t(b[at + 1]) << 8);
}
uint64_t Le64(const std::string& b, size_t at) {
    return uint64_t(Le32(b, at)) | uint64_t(Le32(b, at + 4)) << 32;
}

bool ReadWav(const std::string& b, AudioClipInfo& info, std::string& error) {
    if (b.size() < 12 || b.compare(8, 4, "WAVE") != 0) return error = "not a WAV file", false;
    int blockAlign = 0;
    bool haveFormat = false;
    // Steps from chunk to chunk, each an 8-byte header (id, then body size) followed by its body.
    // Ids not handled here are skipped, and the walk ends when no full header is left.
    for (size_t at = 12; at + 8 <= b.size();) {
        const uint32_t size = Le32(b, at + 4);
        const size_t body = at + 8;
        const size_t available = b.size() - body;
        if (b.compare(at, 4, "fmt ") == 0) {
            if (size < 16 || available < 16) return error = "WAV format chunk is cut short", false;
            const uint16_t tag = Le16(b, body);
            if (tag != 1 && tag != 3 && tag != 0xFFFE)
                return error = "WAV data is compressed (unsupported)", false;
            info.channels = Le16(b, body + 2);
            info.frequency = int(Le32(b, body + 4));
            blockAlign = Le16(b, body + 12);
            haveFormat = info.channels > 0 && info.frequency > 0 && blockAlign > 0;
            if (!haveFormat) return error = "WAV format chunk has no channels, rate or block size", false;
        } else if (b.compare(at, 4, "data") == 0) {
            if (!haveFormat) return error = "WAV data comes before its format", false;
            // A header may claim more than the file holds (streamed writers); trust the file.
            const size_t bytes = size < available ? size : available;
            // A block holds one sample of every channel, so this counts samples per channel:
            // 176400 bytes in blocks of 4 give 44100. haveFormat has already ruled out a zero
            // divisor.
            info.samples = int64_t(bytes / size_t(blockAlign));
            info.format = AudioClipInfo::Format::Wav;
            return true;
        }
        // Chunk bodies are padded to an even length that the size field leaves out: a size of 5
        // advances 6 bytes.
        at = body + size + (size & 1);
    }
    return error = haveFormat ? "WAV file has no data" : "WAV file has no format chunk", false;
}

// Ogg pages: "OggS", version, flags, granule (8 bytes), serial, sequence, checksum,
// segment count, segment table, then the packets. The first packet names the codec and
// its rate; the granule of the last page is the stream's length in samples.
bool ReadOgg(const std::string& b, AudioClipInfo& info, std::string& error) {
    if (b.size() < 27) return error = "Ogg file is cut short", false;
    const size_t segments = uint8_t(b[26]);
    const size_t packet = 27 + segments;
    // 19 bytes cover the furthest field read below, the Vorbis rate at packet offsets 12 to 15.
    if (b.size() < packet + 19) return error = "Ogg file is cut short", false;
    int64_t preSkip = 0;
    if (b.compare(packet, 7, "\x01vorbis") == 0) {
        info.format = AudioClipInfo::Format::OggVorbis;
        info.channels = uint8_t(b[packet + 11]);
        info.frequency = int(Le32(b, packet + 12));
    } else if (b.compare(packet, 8, "OpusHead") == 0) {
        info.format = AudioClipInfo::Format::OggOpus;
        info.channels = uint8_t(b[packet + 9]);
        preSkip = Le16(b, packet + 10);
        info.frequency = 48000; // Opus granules always count 48 kHz samples
    } else {
        return error = "Ogg stream is neither Vorbis nor Opus", false;
    }
    if (info.channels <= 0 || info.frequency <= 0) return error = "Ogg header has no channels or rate", false;
    // Searches backwards so the last page is met first, starting 27 bytes from the end so that a
    // whole fixed page header fits and the granule read stays in bounds.
    for (size_t at = b.size() - 27 + 1; at-- > 0;) {
        if (b.compare(at, 4, "OggS") != 0) continue;
        const uint64_t granule = Le64(b, at + 6);
        if (granule == ~uint64_t(0)) continue; // a page on which no packet ends
        // Opus granules include the pre-skip samples that are dropped at the start: 48312 with a
        // pre-skip of 312 leaves 48000, one second. For Vorbis preSkip is zero.
        info.samples = int64_t(granule) - preSkip;
        if (info.samples < 0) info.samples = 0;
        return true;
    }
    return error = "Ogg file has no page with a position", false;
}

} // namespace

bool ReadAudioClipInfo(const std::string& bytes, AudioClipInfo& info, std::string& error) {
    info = {};
    if (bytes.size() >= 4 && bytes.compare(0, 4, "RIFF") == 0) return ReadWav(bytes, info, error);
    if (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0) return ReadOgg(bytes, info, error);
    return error = "not a WAV or Ogg file", false;
}

std::unique_ptr<AudioClip> AssetLoader<AudioClip>::Load(Assets& assets, const std::string& path,
                                                        std::string& error) {
    std::string bytes;
    if (!assets.ReadText(path, bytes)) return error = "sound '" + path + "' not found", nullptr;
    AudioClipInfo info;
    std::string why;
    if (!ReadAudioClipInfo(bytes, info, why)) return error = "'" + path + "': " + why, nullptr;
    return std::make_unique<AudioClip>(info, std::move(bytes));
}

} // namespace rg
