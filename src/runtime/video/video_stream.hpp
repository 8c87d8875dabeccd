#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace rg {

// The pictures of a video file, decoded as they are needed (runtime/internal/ holds the
// decoder, on the distribution's libavformat and libavcodec).
class VideoStream {
public:
    virtual ~VideoStream() = default;
    virtual glm::ivec2 Size() const = 0;
    virtual double FrameRate() const = 0;
    // Seconds of pictures.
    virtual double Length() const = 0;
    // Decodes up to the picture shown at `seconds` from the start (going back starts over)
    // and writes it into `argb` (0xAARRGGBB rows from the top, Size() big); `changed` tells
    // whether it is another picture than the one written before. False with the reason when
    // the file cannot be decoded there.
    virtual bool PictureAt(double seconds, std::vector<uint32_t>& argb, bool& changed,
                           std::string& error) = 0;
};

// Whether this build can decode video files at all (the browser build cannot).
bool VideoDecodingAvailable();
// A stream over a video file's bytes; null with the reason when nothing can decode them.
std::unique_ptr<VideoStream> OpenVideoStream(std::string bytes, std::string& error);
// The file's first sound track as 16-bit PCM WAV bytes (44.1 kHz). False with the reason
// when the file has no sound or it cannot be decoded.
bool DecodeSoundTrack(const std::string& bytes, std::string& wav, std::string& error);

} // namespace rg
