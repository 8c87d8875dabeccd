#pragma once
#include <memory>
#include <string>
#include <vector>

#include "runtime/asset.hpp"
#include "runtime/assets.hpp"

namespace rg {

class Sprite;
class AudioClip;

// A video as a sequence of pictures shown at `fps`, with an optional sound track.
// File ("videos/ending.video.json"): {"fps": 12, "frames": ["videos/ending#0", ...],
// "sound": "sounds/ending.wav"}; frames are sprite paths (whole PNGs or sheet frames).
class VideoClip final : public Asset {
public:
    std::vector<const Sprite*> frames;
    float fps = 12;
    const AudioClip* sound = nullptr;

    int FrameCount() const { return int(frames.size()); }
    // Seconds the pictures take at `fps`.
    double Length() const { return fps > 0 ? double(frames.size()) / double(fps) : 0.0; }
};

template <>
struct AssetLoader<VideoClip> {
    static std::unique_ptr<VideoClip> Load(Assets& assets, const std::string& path, std::string& error);
};

} // namespace rg
