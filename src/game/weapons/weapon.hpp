#pragma once

namespace game {

// A weapon asset record. The weapons subsystem fills in its authored fields and current
// values; save data needs only its identity, the authored `id`.
class Weapon {
public:
    virtual ~Weapon() = default;

    int id = 0;
    int ID() const { return id; }
};

} // namespace game
