#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include "runtime/asset.hpp"
#include "runtime/assets.hpp"

namespace rg {

// What a sound file's header says: enough to know its length without decoding it.
struct AudioClipInfo {
    enum class Format { Wav, OggVorbis, OggOpus } format = Format::Wav;
    int frequency = 0; // samples per second per channel
    int channels = 0;
    int64_t samples = 0; // per channel
    double Length() const { return frequency > 0 ? double(samples) / double(frequency) : 0.0; }
};

// Reads the header of a WAV (PCM or float) or Ogg (Vorbis or Opus) file. False with the
// reason when the data is not one of those or is cut short.
bool ReadAudioClipInfo(const std::string& bytes, AudioClipInfo& info, std::string& error);

// A sound by content path ("sounds/hit.wav"), with its length in seconds from the file's
// header, the same in every audio backend. The encoded bytes are kept for the device.
class AudioClip final : public Asset {
public:
    AudioClip(AudioClipInfo info, std::string bytes) : info_(info), bytes_(std::move(bytes)) {}

    float Length() const { return float(info_.Length()); }
    double LengthSeconds() const { return info_.Length(); }
    int Frequency() const { return info_.frequency; }
    int Channels() const { return info_.channels; }
    int64_t Samples() const { return info_.samples; }
    const AudioClipInfo& Info() const { return info_; }
    const std::string& Bytes() const { return bytes_; }

private:
    AudioClipInfo info_;
    std::string bytes_;
};

template <>
struct AssetLoader<AudioClip> {
    static std::unique_ptr<AudioClip> Load(Assets& assets, const std::string& path, std::string& error);
};

} // namespace rg
