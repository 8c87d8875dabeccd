#pragma once
#include <string>

#include <glm/glm.hpp>

namespace rg {

// How a renderer lays its texture over its shape. The texture repeats, so moving the
// offset each frame scrolls a background. Offset and scale are in texture widths/heights.
struct Material {
    static constexpr const char* kMainTexture = "_MainTex";

    glm::vec2 mainTextureOffset{0, 0};
    glm::vec2 mainTextureScale{1, 1};

    // Only the main texture ("_MainTex") exists; other names are ignored.
    void SetTextureOffset(const std::string& property, glm::vec2 offset) {
        if (property == kMainTexture) mainTextureOffset = offset;
    }
    glm::vec2 GetTextureOffset(const std::string& property) const {
        return property == kMainTexture ? mainTextureOffset : glm::vec2(0, 0);
    }
    bool Tiles() const { return mainTextureOffset != glm::vec2(0, 0) || mainTextureScale != glm::vec2(1, 1); }
};

} // namespace rg
