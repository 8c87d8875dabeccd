// Video files decoded with the distribution's libavformat / libavcodec / libswscale /
// libswresample. Builds without them (the browser build) answer every file with a clear
// error instead, and the game shows that error in place of the video.
#include "runtime/video/video_stream.hpp"

#ifdef RIFTGUARD_HAVE_LIBAV

#include <algorithm>
#include <cstring>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace rg {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

// The file's bytes, read by libavformat through callbacks.
struct MemoryFile {
    std::string bytes;
    int64_t position = 0;

    // libavformat wants AVERROR_EOF at the end, not 0. Near the end a short read is normal: asked
    // for 32768 bytes with 10 left, it gives 10.
    static int Read(void* opaque, uint8_t* buffer, int size) {
        auto& f = *static_cast<MemoryFile*>(opaque);
        const int64_t left = int64_t(f.bytes.size()) - f.position;
        if (left <= 0) return AVERROR_EOF;
        const int n = int(std::min<int64_t>(size, left));
        std::memcpy(buffer, f.bytes.data() + f.position, size_t(n));
        f.position += n;
        return n;
    }
    static int64_t Seek(void* opaque, int64_t offset, int whence) {
        auto& f = *static_cast<MemoryFile*>(opaque);
        const int64_t size = int64_t(f.bytes.size());
        // A question for the size, which must not move the position. AVSEEK_FORCE is a mere flag
        // on top of the origin and is masked off below.
        if (whence & AVSEEK_SIZE) return size;
        int64_t to = 0;
        switch (whence & ~AVSEEK_FORCE) {
        case SEEK_SET:
            to = offset;
            break;
        case SEEK_CUR:
            to = f.position + offset;
            break;
        case SEEK_END:
            to = size + offset;
            break;
        default:
            return AVERROR(EINVAL);
        }
        if (to < 0 || to > size) return AVERROR(EINVAL);
        return f.position = to;
    }
};

// A container opened over memory with one stream's decoder.
class Demuxed {
public:
    // The format context goes before io, which it reads through: libavformat leaves a caller's own
    // AVIOContext open. The buffer is freed through io because libavformat may have replaced the
    // one it was given. What a failed Open did not reach is still null here.
    ~Demuxed() {
        avcodec_free_context(&codec);
        if (format) avformat_close_input(&format);
        if (io) {
            av_freep(&io->buffer);
            avio_context_free(&io);
        }
        av_packet_free(&packet);
        av_frame_free(&frame);
    }

    // False with the reason when the bytes hold no stream of `type` that can be decoded.
    bool Open(std::string bytes, AVMediaType type, std::string& error) {
        file.bytes = std::move(bytes);
        constexpr int kBuffer = 1 << 15;
        auto* buffer = static_cast<unsigned char*>(av_malloc(kBuffer));
        // The callbacks keep the address of file, so this object must stay where it is once it is
        // open.
        io = avio_alloc_context(buffer, kBuffer, 0, &file, &MemoryFile::Read, nullptr, &MemoryFile::Seek);
        format = avformat_alloc_context();
        if (!io || !format) return error = "out of memory", false;
        format->pb = io;
        int rc = avformat_open_input(&format, nullptr, nullptr, nullptr);
        if (rc < 0) {
            format = nullptr; // freed by the failed open
            return error = "not a video file libavformat reads (" + AvError(rc) + ")", false;
        }
        if ((rc = avformat_find_stream_info(format, nullptr)) < 0)
            return error = "its streams cannot be read (" + AvError(rc) + ")", false;
        const AVCodec* decoder = nullptr;
        index = av_find_best_stream(format, type, -1, -1, &decoder, 0);
        if (index < 0 || !decoder)
            return error = type == AVMEDIA_TYPE_VIDEO ? "it has no picture stream" : "it has no sound track",
                   false;
        codec = avcodec_alloc_context3(decoder);
        if (!codec || avcodec_parameters_to_context(codec, format->streams[index]->codecpar) < 0 ||
            (rc = avcodec_open2(codec, decoder, nullptr)) < 0)
            return error = std::string("its ") + decoder->name + " stream cannot be decoded", false;
        packet = av_packet_alloc();
        frame = av_frame_alloc();
        return packet && frame ? true : (error = "out of memory", false);
    }

    // The next decoded frame into `frame`; false at the end or at an error (`error` says).
    bool Next(std::string& error) {
        // The decoder is asked first, since one packet can give several frames or none; a new
        // packet is read when it answers EAGAIN. Packets of other streams are dropped.
        for (;;) {
            int rc = avcodec_receive_frame(codec, frame);
            if (rc == 0) return true;
            if (rc == AVERROR_EOF) return false;
            if (rc != AVERROR(EAGAIN)) return error = "decoding failed (" + AvError(rc) + ")", false;
            if (draining) return false;
            rc = av_read_frame(format, packet);
            if (rc == AVERROR_EOF) {
                draining = true;
                // The null packet makes the decoder give out the frames it still holds back; after
                // them it reports the end.
                avcodec_send_packet(codec, nullptr);
                continue;
            }
            if (rc < 0) return error = "the file breaks off (" + AvError(rc) + ")", false;
            if (packet->stream_index == index) rc = avcodec_send_packet(codec, packet);
            av_packet_unref(packet);
            if (rc < 0 && rc != AVERROR(EAGAIN))
                return error = "a damaged packet (" + AvError(rc) + ")", false;
        }
    }

    // After the end a decoder takes no packets until its buffers are flushed, and draining has to
    // be cleared for Next to read again.
    bool Rewind() {
        draining = false;
        avcodec_flush_buffers(codec);
        return av_seek_frame(format, index, 0, AVSEEK_FLAG_BACKWARD) >= 0;
    }

    AVStream* Stream() const { return format->streams[index]; }
    // Timestamps count in the stream's time base: 180000 at 1/90000 is 2.0 seconds.
    double Seconds(int64_t pts) const {
        return pts == AV_NOPTS_VALUE ? 0.0 : double(pts) * av_q2d(Stream()->time_base);
    }

    MemoryFile file;
    AVIOContext* io = nullptr;
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* frame = nullptr;
    int index = -1;
    bool draining = false;
};

class LibavStream final : public VideoStream {
public:
    ~LibavStream() override { sws_freeContext(scale_); }

    bool Open(std::string bytes, std::string& error) {
        if (!in_.Open(std::move(bytes), AVMEDIA_TYPE_VIDEO, error)) return false;
        size_ = {in_.codec->width, in_.codec->height};
        if (size_.x <= 0 || size_.y <= 0) return error = "its pictures have no size", false;
        const AVRational rate =
            in_.Stream()->avg_frame_rate.num ? in_.Stream()->avg_frame_rate : in_.Stream()->r_frame_rate;
        // A rate with a zero part falls back to 25, because fps_ is a divisor in Length and
        // Decode.
        fps_ = rate.num && rate.den ? av_q2d(rate) : 25.0;
        // The stream counts its duration in its time base, the container in units of AV_TIME_BASE.
        // With neither, length_ stays 0 and Length goes by the pictures decoded so far.
        if (in_.Stream()->duration != AV_NOPTS_VALUE)
            length_ = in_.Seconds(in_.Stream()->duration);
        else if (in_.format->duration != AV_NOPTS_VALUE)
            length_ = double(in_.format->duration) / AV_TIME_BASE;
        // The first picture proves the stream decodes.
        if (!Decode(error)) return error.empty() ? (error = "it holds no picture", false) : false;
        return true;
    }

    glm::ivec2 Size() const override { return size_; }
    double FrameRate() const override { return fps_; }
    // Not below the end of the pending picture, for files that state too short a duration: at 25
    // fps a picture at 9.96 s gives at least 10.0 s.
    double Length() const override { return std::max(length_, pendingTime_ + 1.0 / fps_); }

    // Brings argb to the picture due at `seconds`; `changed` tells whether a picture was converted
    // into it. Time going forward decodes onwards, time going back restarts from the beginning.
    // `error` must come in empty, since an empty one after a failed Decode means the end of the
    // video.
    bool PictureAt(double seconds, std::vector<uint32_t>& argb, bool& changed, std::string& error) override {
        changed = false;
        if (argb.size() != size_t(size_.x) * size_t(size_.y)) {
            argb.assign(size_t(size_.x) * size_t(size_.y), 0xFF000000u);
            shownTime_ = -1;
        }
        if (seconds + 1e-6 < shownTime_) {
            if (!in_.Rewind()) return error = "the video cannot go back to its start", false;
            hasPending_ = false;
            shownTime_ = -1;
            if (!Decode(error) && !error.empty()) return false;
        }
        // Show every decoded picture whose time has come; keep the next one waiting.
        while (hasPending_ && pendingTime_ <= seconds + 1e-6) {
            // Convert must come before Decode, which overwrites the one frame both use. At 25 fps
            // with `seconds` 0.1, the pictures at 0, 0.04 and 0.08 pass through here and the one
            // at 0.12 stays pending.
            Convert(argb);
            changed = true;
            shownTime_ = pendingTime_;
            if (!Decode(error)) {
                if (!error.empty()) return false;
                break;
            }
        }
        if (shownTime_ < 0 && hasPending_) { // before the first picture's time: show it anyway
            Convert(argb);
            changed = true;
            // The picture stays pending, so it is converted again once its own time comes.
            shownTime_ = 0;
        }
        return true;
    }

private:
    // The next picture into the pending frame; false at the end (error empty) or an error.
    bool Decode(std::string& error) {
        hasPending_ = false;
        if (!in_.Next(error)) return false;
        const int64_t pts = in_.frame->best_effort_timestamp;
        pendingTime_ = pts == AV_NOPTS_VALUE ? shownTime_ + 1.0 / fps_ : in_.Seconds(pts);
        // Times are counted from the stream's start: a timestamp of 1.44 s in a stream that starts
        // at 1.40 s becomes 0.04 s.
        if (in_.Stream()->start_time != AV_NOPTS_VALUE) pendingTime_ -= in_.Seconds(in_.Stream()->start_time);
        hasPending_ = true;
        return true;
    }

    void Convert(std::vector<uint32_t>& argb) {
        AVFrame* f = in_.frame;
        // The scaler is kept while the frame's size and format stay the same. A frame of another
        // size is scaled to size_, for which argb has its room.
        scale_ = sws_getCachedContext(scale_, f->width, f->height, AVPixelFormat(f->format), size_.x, size_.y,
                                      AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!scale_) return;
        // BGRA bytes are 0xAARRGGBB words on a little-endian machine.
        uint8_t* planes[1] = {reinterpret_cast<uint8_t*>(argb.data())};
        const int strides[1] = {size_.x * 4};
        sws_scale(scale_, f->data, f->linesize, 0, f->height, planes, strides);
    }

    Demuxed in_;
    SwsContext* scale_ = nullptr;
    glm::ivec2 size_{0, 0};
    double fps_ = 25, length_ = 0;
    bool hasPending_ = false;
    // pendingTime_ belongs to the frame waiting in in_.frame, shownTime_ to the one last
    // converted; -1 means none has been shown.
    double pendingTime_ = 0, shownTime_ = -1;
};

// Lowest byte first, as WAV files store numbers: 44100 in 4 bytes is 44 AC 00 00 in hex.
void PutLe(std::string& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back(char((v >> (8 * i)) & 0xFF));
}

} // namespace

bool VideoDecodingAvailable() {
    return true;
}

// libav's own notes (a warning about a sound packet's timestamps) stay out of the game's output.
void QuietLibav() {
    av_log_set_level(AV_LOG_ERROR);
}

std::unique_ptr<VideoStream> OpenVideoStream(std::string bytes, std::string& error) {
    QuietLibav();
    auto stream = std::make_unique<LibavStream>();
    if (!stream->Open(std::move(bytes), error)) return nullptr;
    return stream;
}

// Writes the sound as a 16-bit PCM WAV at 44100 Hz into wav, which is left alone on failure.
// `error` must come in empty: it tells a damaged file from a normal end once Next returns false.
bool DecodeSoundTrack(const std::string& bytes, std::string& wav, std::string& error) {
    QuietLibav();
    Demuxed in;
    if (!in.Open(bytes, AVMEDIA_TYPE_AUDIO, error)) return false;
    constexpr int kRate = 44100;
    // Mono stays mono; more than two channels, such as 5.1, are mixed down to stereo.
    const int channels = std::clamp(in.codec->ch_layout.nb_channels, 1, 2);
    AVChannelLayout outLayout;
    av_channel_layout_default(&outLayout, channels);
    SwrContext* swr = nullptr;
    if (swr_alloc_set_opts2(&swr, &outLayout, AV_SAMPLE_FMT_S16, kRate, &in.codec->ch_layout,
                            in.codec->sample_fmt, in.codec->sample_rate, 0, nullptr) < 0 ||
        swr_init(swr) < 0) {
        swr_free(&swr);
        return error = "its sound cannot be converted", false;
    }
    std::string pcm;
    std::vector<uint8_t> chunk;
    bool ok = true;
    while (in.Next(error)) {
        // An upper bound, in samples per channel; each takes 2 bytes for every channel. The real
        // count n can be smaller, so the append below goes by n.
        const int most = swr_get_out_samples(swr, in.frame->nb_samples);
        chunk.resize(size_t(std::max(most, 1)) * size_t(channels) * 2);
        uint8_t* out[1] = {chunk.data()};
        const int n = swr_convert(swr, out, most, const_cast<const uint8_t**>(in.frame->extended_data),
                                  in.frame->nb_samples);
        if (n < 0) {
            ok = false;
            error = "its sound cannot be converted";
            break;
        }
        pcm.append(reinterpret_cast<const char*>(chunk.data()), size_t(n) * size_t(channels) * 2);
    }
    swr_free(&swr);
    if (!ok || !error.empty()) return false;
    if (pcm.empty()) return error = "its sound track is empty", false;
    wav.clear();
    wav += "RIFF";
    // The RIFF size leaves out its own first 8 bytes: the header is 44 bytes long, so 36 remain
    // besides the samples.
    PutLe(wav, uint32_t(36 + pcm.size()), 4);
    wav += "WAVEfmt ";
    PutLe(wav, 16, 4);
    PutLe(wav, 1, 2); // PCM
    PutLe(wav, uint32_t(channels), 2);
    PutLe(wav, kRate, 4);
    // Bytes per second, then bytes per sample frame: 176400 and 4 for stereo.
    PutLe(wav, uint32_t(kRate * channels * 2), 4);
    PutLe(wav, uint32_t(channels * 2), 2);
    PutLe(wav, 16, 2);
    wav += "data";
    PutLe(wav, uint32_t(pcm.size()), 4);
    wav += pcm;
    return true;
}

} // namespace rg

#else // no decoder in this build

namespace rg {

bool VideoDecodingAvailable() {
    return false;
}

// Keeps the interface of the decoding build, so callers need no case of their own beyond a null
// stream.
std::unique_ptr<VideoStream> OpenVideoStream(std::string, std::string& error) {
    error = "this build of the game has no video decoder";
    return nullptr;
}

bool DecodeSoundTrack(const std::string&, std::string&, std::string& error) {
    error = "this build of the game has no video decoder";
    return false;
}

} // namespace rg

#endif
