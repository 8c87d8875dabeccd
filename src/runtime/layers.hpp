#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace rg {

class Assets;

// The 32 named layers of scene objects and which pairs of them collide.
class Layers {
public:
    Layers();
    // Reads the game's layers from content's layers.json when it has one:
    //   {"names": {"8": "Enemy"}, "ignore": [["Enemy", "Enemy"]]}
    // names by layer number (0..31), and pairs of layer names that do not collide. Returns
    // the problems (file and entry in each); entries with a problem are left out.
    std::vector<std::string> LoadFile(const Assets& assets);
    // -1 when no layer has that name.
    int NameToLayer(const std::string& name) const;
    const std::string& LayerToName(int layer) const;
    void SetName(int layer, std::string name);
    // Mask with the bits of the named layers; unknown names add nothing.
    uint32_t GetMask(std::initializer_list<const char*> names) const;

    bool Collides(int a, int b) const;
    void SetCollides(int a, int b, bool collide);
    uint32_t CollisionMask(int layer) const { return collisions_[size_t(layer & 31)]; }

private:
    std::array<std::string, 32> names_;
    std::array<uint32_t, 32> collisions_;
};

} // namespace rg
