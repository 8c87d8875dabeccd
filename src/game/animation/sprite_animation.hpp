#pragma once
#include <string>
#include <vector>

namespace rg {
class Sprite;
}

namespace game {

// A named frame sequence, authored inside an animator's list and shared by every
// instance of the template it belongs to.
struct SpriteAnimation {
    std::string name;
    std::vector<const rg::Sprite*> animation; // at least one frame
    int fps = 8;                              // above 0
    bool loop = false;

    const std::string& Name() const { return name; }
    const std::vector<const rg::Sprite*>& Animation() const { return animation; }
    int Fps() const { return fps; }
    bool Loop() const { return loop; }
    // Seconds of one pass, regardless of the animator's speed.
    float Length() const { return fps > 0 ? (1.0f / float(fps)) * float(animation.size()) : 0.0f; }
};

} // namespace game
