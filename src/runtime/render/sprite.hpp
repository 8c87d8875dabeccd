#pragma once
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "runtime/asset.hpp"
#include "runtime/assets.hpp"

namespace rg {

// A rectangle of an image. Content paths: "sprites/bg.png" (the whole image) or
// "sprites/walker#Walk_0" (a named frame of the sheet "sprites/walker.sheet.json",
// whose "image" names the PNG beside it and whose "frames" give rect and pivot).
class Sprite final : public Asset {
public:
    std::string image;           // content path of the PNG
    glm::ivec4 rect{0, 0, 1, 1}; // x, y (from the top left), width, height in pixels
    glm::vec2 pivot{0.5f, 0.5f}; // 0..1 from the lower left of the rect
    float pixelsPerUnit = 100;
    glm::ivec2 imageSize{0, 0}; // pixels of the whole PNG; 0 when not known (made in code)

    glm::vec2 SizeInUnits() const { return glm::vec2(rect.z, rect.w) / pixelsPerUnit; }
};

template <>
struct AssetLoader<Sprite> {
    static std::unique_ptr<Sprite> Load(Assets& assets, const std::string& path, std::string& error);
};

// Width and height from a PNG's header; false when the data is not a PNG.
bool ReadPngSize(const std::string& bytes, int& width, int& height);

} // namespace rg
