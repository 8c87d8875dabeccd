#include "runtime/layers.hpp"

namespace rg {

Layers::Layers() {
    names_[0] = "Default";
    names_[1] = "TransparentFX";
    names_[2] = "Ignore Raycast";
    names_[4] = "Water";
    names_[5] = "UI";
    collisions_.fill(0xFFFFFFFFu);
}

int Layers::NameToLayer(const std::string& name) const {
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (names_[size_t(i)] == name) return i;
    return -1;
}

const std::string& Layers::LayerToName(int layer) const {
    return names_[size_t(layer & 31)];
}

void Layers::SetName(int layer, std::string name) {
    names_[size_t(layer & 31)] = std::move(name);
}

uint32_t Layers::GetMask(std::initializer_list<const char*> names) const {
    uint32_t mask = 0;
    for (const char* n : names) {
        int l = NameToLayer(n);
        if (l >= 0) mask |= 1u << l;
    }
    return mask;
}

bool Layers::Collides(int a, int b) const {
    return (collisions_[size_t(a & 31)] >> (b & 31)) & 1u;
}

void Layers::SetCollides(int a, int b, bool collide) {
    auto set = [&](int x, int y) {
        if (collide)
            collisions_[size_t(x & 31)] |= 1u << (y & 31);
        else
            collisions_[size_t(x & 31)] &= ~(1u << (y & 31));
    };
    set(a, b);
    set(b, a);
}

} // namespace rg
