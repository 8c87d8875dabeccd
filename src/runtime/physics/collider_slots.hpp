#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace rg {

class Collider;

// Names a collider for as long as it exists: a slot index and the slot's generation,
// which changes when the collider is destroyed. Lets delivery skip colliders that a
// callback destroyed without touching freed memory.
struct ColliderHandle {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
};

// Every collider that has ever been enabled, from its first OnEnable to its destruction.
class ColliderSlots {
public:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Slot {
        Collider* collider = nullptr;
        uint32_t generation = 0;
        uint32_t registered = kNone; // index in the world's list of colliders in the simulation
        uint32_t contacts = 0;       // trigger contacts it is part of
        uint32_t stamp = 0;          // last query that saw it (de-duplicates multi-piece shapes)
        uint32_t scratch = 0;        // that query's index of it in its results
        uint32_t nextFree = kNone;
    };

    uint32_t Allocate(Collider* c) {
        uint32_t i;
        if (freeHead_ != kNone) {
            i = freeHead_;
            freeHead_ = slots_[i].nextFree;
        } else {
            i = uint32_t(slots_.size());
            slots_.emplace_back();
        }
        Slot& s = slots_[i];
        s.collider = c;
        s.registered = kNone;
        s.contacts = 0;
        s.stamp = 0;
        s.nextFree = kNone;
        return i;
    }
    void Free(uint32_t i) {
        Slot& s = slots_[i];
        s.collider = nullptr;
        ++s.generation;
        s.registered = kNone;
        s.nextFree = freeHead_;
        freeHead_ = i;
    }
    bool Alive(ColliderHandle h) const {
        return h.slot < slots_.size() && slots_[h.slot].collider && slots_[h.slot].generation == h.generation;
    }
    ColliderHandle HandleOf(uint32_t i) const { return {i, slots_[i].generation}; }
    Slot& operator[](uint32_t i) { return slots_[i]; }
    const Slot& operator[](uint32_t i) const { return slots_[i]; }
    size_t Size() const { return slots_.size(); }

private:
    std::vector<Slot> slots_;
    uint32_t freeHead_ = kNone;
};

} // namespace rg
