#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "generator.hpp"

namespace artgen {

// Frames packed left to right in rows into one PNG, with "<name>.sheet.json" beside it
// naming each frame's rectangle and pivot (the runtime's sprite paths "<name>#<frame>").
class SpriteSheet {
public:
    explicit SpriteSheet(float pixelsPerUnit = 100, int maxWidth = 1024)
        : pixelsPerUnit_(pixelsPerUnit), maxWidth_(maxWidth) {}

    // Pivot 0..1 from the frame's lower left corner.
    void Add(const std::string& name, const Image& frame, float pivotX = 0.5f, float pivotY = 0.5f);
    // Writes `out/<path>.png` and `out/<path>.sheet.json`; `path` like "sprites/demo/knight".
    bool Save(const std::filesystem::path& out, const std::string& path) const;

private:
    struct Frame {
        std::string name;
        Image image;
        float pivotX, pivotY;
    };
    float pixelsPerUnit_;
    int maxWidth_;
    std::vector<Frame> frames_;
};

} // namespace artgen
