#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/asset.hpp"
#include "runtime/assets.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/video/video_stream.hpp"

namespace rg {

class AudioClip;

// A video: either a sequence of pictures shown at `fps` ("videos/x.video.json":
// {"fps": 12, "frames": ["videos/x#0", ...], "sound": "sounds/x.wav"}, frames are sprite
// paths), or a video file ("videos/x.ogv", ".webm", ".mkv", ".mp4") decoded as it plays,
// whose own sound track becomes `sound`.
class VideoClip final : public Asset {
public:
    std::vector<const Sprite*> frames;
    float fps = 12;
    const AudioClip* sound = nullptr;
    // A decoded file: its stream, and the one picture its frames are drawn into (a dynamic
    // image named after the clip).
    std::unique_ptr<VideoStream> stream;
    Sprite picture;

    bool Decoded() const { return stream != nullptr; }
    int FrameCount() const {
        return Decoded() ? int(stream->Length() * stream->FrameRate() + 0.5) : int(frames.size());
    }
    // Seconds the pictures take.
    double Length() const {
        if (Decoded()) return stream->Length();
        return fps > 0 ? double(frames.size()) / double(fps) : 0.0;
    }
    // Whether a content path names a video file rather than a picture sequence.
    static bool IsVideoFile(const std::string& path);
};

template <>
struct AssetLoader<VideoClip> {
    static std::unique_ptr<VideoClip> Load(Assets& assets, const std::string& path, std::string& error);
};

} // namespace rg
