#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "runtime/physics/collider_slots.hpp"

namespace rg {

// Trigger contacts between colliders. The world reports every overlapping pair that a
// component of either side listens to after each physics step; the pairs are diffed
// against the previous step's into exits, enters and stays, and delivered to every live
// component of each side's object whose type has that callback, with the other side's
// collider (stays only when a side has OnTriggerStay). Pairs are kept as sorted keys in reused vectors, so a
// steady state allocates nothing.
//
// Each side hears of a pair only between its own enter and exit: a side whose enter was
// skipped (the other collider left the simulation in an earlier callback of the same
// delivery) gets neither stays nor an exit.
class TriggerContacts {
public:
    explicit TriggerContacts(ColliderSlots& slots);

    void BeginStep() { fresh_.clear(); }
    // The colliders in these slots overlap now (either order, each pair once).
    void Add(uint32_t a, uint32_t b);
    // Diffs the step's pairs with the last step's and delivers exits (those of colliders
    // that left the simulation since the last step first), then enters, then stays.
    void FinishStep();

    // The collider left the simulation: its contacts end now and their exits go out after
    // the next step. Its own object's components get none when the object was deactivated.
    void Ended(uint32_t slot, bool ownObjectActive);
    // The collider is being destroyed: exits still waiting for it are delivered now.
    void Destroyed(uint32_t slot);

    size_t Count() const { return current_.size(); }
    // Memory for this many pairs is held from the start.
    void Reserve(size_t pairs);

private:
    enum class Phase : uint8_t { Exit, Enter, Stay };
    struct Contact {
        uint64_t key; // lower slot << 32 | higher slot
        bool enteredLo = false, enteredHi = false;
    };
    struct Event {
        Phase phase;
        uint64_t key;
        ColliderHandle lo, hi;
        bool toLo = false, toHi = false; // exits: the sides still to be told
    };

    static uint64_t KeyOf(uint32_t a, uint32_t b);
    Contact* Find(uint64_t key);
    void Deliver();
    void DeliverPairEvent(size_t index, Phase phase);
    // Either side's object has a component with OnTriggerStay.
    bool HeardStay(uint64_t key) const;
    void DeliverExit(Event& e);
    void Send(ColliderHandle receiver, ColliderHandle other, Phase phase);

    ColliderSlots& slots_;
    std::vector<uint64_t> fresh_;
    std::vector<Contact> current_, next_;
    std::vector<Event> pending_, events_;
};

} // namespace rg
