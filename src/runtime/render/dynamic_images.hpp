#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "runtime/subsystem.hpp"

namespace rg {

class Runtime;

// Pictures made while the game runs (decoded video frames). They are drawn like content
// images, under names that start with "dynamic:"; a backend uploads a picture again when
// its version changes.
class DynamicImages final : public Subsystem {
public:
    static constexpr const char* kPrefix = "dynamic:";

    struct Picture {
        glm::ivec2 size{0, 0};
        std::vector<uint32_t> argb; // 0xAARRGGBB, rows from the top
        uint64_t version = 0;       // raised by whoever changes the pixels
    };

    explicit DynamicImages(Runtime&) {}

    // The picture of that name, made empty on first use.
    Picture& Get(const std::string& name) { return pictures_[name]; }
    const Picture* Find(const std::string& name) const {
        auto it = pictures_.find(name);
        return it == pictures_.end() ? nullptr : &it->second;
    }
    void Remove(const std::string& name) { pictures_.erase(name); }
    static bool IsDynamic(const std::string& image) { return image.rfind(kPrefix, 0) == 0; }

private:
    std::unordered_map<std::string, Picture> pictures_;
};

} // namespace rg
