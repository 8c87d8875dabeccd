/*
 * Turns the overlapping pairs of each physics step into enter, stay and exit callbacks. Add
 * gathers the pairs in fresh_, and FinishStep merges them with current_, the pairs of the step
 * before, into events_ and then delivers these. Ended takes a collider's pairs out of current_
 * between steps and parks their exits in pending_, which the next FinishStep sends first or
 * Destroyed sends early. Callbacks can re-enter Ended and Destroyed, so delivery looks contacts
 * and handles up again rather than trusting what it read before.
 */
#include "runtime/physics/trigger_contacts.hpp"

#include <algorithm>

#include "runtime/physics/collider.hpp"
#include "runtime/scene_object.hpp"

namespace rg {

TriggerContacts::TriggerContacts(ColliderSlots& slots) : slots_(slots) {
    Reserve(1024);
}

void TriggerContacts::Reserve(size_t pairs) {
    fresh_.reserve(pairs);
    current_.reserve(pairs);
    next_.reserve(pairs);
    events_.reserve(pairs);
    pending_.reserve(pairs / 4);
}

// The lower slot goes in the high half, so (7, 3) and (3, 7) both give 3 << 32 | 7 and a pair has
// one key whatever order it is reported in.
uint64_t TriggerContacts::KeyOf(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return uint64_t(a) << 32 | b;
}

void TriggerContacts::Add(uint32_t a, uint32_t b) {
    fresh_.push_back(KeyOf(a, b));
}

// Binary search, so current_ must be sorted by key. The pointer holds only until current_ changes,
// which a callback can cause through Ended.
TriggerContacts::Contact* TriggerContacts::Find(uint64_t key) {
    auto it = std::lower_bound(current_.begin(), current_.end(), key,
                               [](const Contact& c, uint64_t k) { return c.key < k; });
    return it != current_.end() && it->key == key ? &*it : nullptr;
}

void TriggerContacts::FinishStep() {
    std::sort(fresh_.begin(), fresh_.end());
    // A pair reported twice would otherwise enter twice and be counted twice in its slots'
    // `contacts`.
    fresh_.erase(std::unique(fresh_.begin(), fresh_.end()), fresh_.end());
    events_.clear();
    events_.insert(events_.end(), pending_.begin(), pending_.end());
    pending_.clear();
    next_.clear();
    auto handles = [&](uint64_t key, Phase phase) {
        Event e{phase, key,  slots_.HandleOf(uint32_t(key >> 32)), slots_.HandleOf(uint32_t(key)),
                false, false};
        return e;
    };
    auto count = [&](uint64_t key, int delta) {
        // A delta of -1 becomes the largest uint32_t, and adding that wraps round to one less.
        slots_[uint32_t(key >> 32)].contacts += uint32_t(delta);
        slots_[uint32_t(key)].contacts += uint32_t(delta);
    };
    size_t i = 0, j = 0;
    // Merges two sorted lists. With current_ keys {2, 5} and fresh_ keys {5, 9}, 2 exits, 5 stays
    // and 9 enters. next_ receives its keys in rising order, which keeps it sorted for Find and
    // for the next merge.
    while (i < current_.size() || j < fresh_.size()) {
        if (j == fresh_.size() || (i < current_.size() && current_[i].key < fresh_[j])) {
            Event e = handles(current_[i].key, Phase::Exit);
            e.toLo = current_[i].enteredLo;
            e.toHi = current_[i].enteredHi;
            events_.push_back(e);
            count(current_[i].key, -1);
            ++i;
        } else if (i == current_.size() || fresh_[j] < current_[i].key) {
            events_.push_back(handles(fresh_[j], Phase::Enter));
            next_.push_back({fresh_[j]});
            count(fresh_[j], 1);
            ++j;
        } else {
            if (HeardStay(fresh_[j])) events_.push_back(handles(fresh_[j], Phase::Stay));
            // The old contact is carried over whole, because its entered flags decide who hears
            // later stays and the exit.
            next_.push_back(current_[i]);
            ++i;
            ++j;
        }
    }
    // Swapped before delivery, since DeliverPairEvent looks pairs up in current_ and a callback
    // that reaches Ended must find the new contacts there.
    current_.swap(next_);
    Deliver();
}

bool TriggerContacts::HeardStay(uint64_t key) const {
    const uint8_t lo = slots_[uint32_t(key >> 32)].collider->Object().TriggerCallbacks();
    const uint8_t hi = slots_[uint32_t(key)].collider->Object().TriggerCallbacks();
    return ((lo | hi) & kTriggerStay) != 0;
}

void TriggerContacts::Deliver() {
    // events_ mixes the phases in key order, so one pass over it is made for each phase.
    for (Phase phase : {Phase::Exit, Phase::Enter, Phase::Stay})
        for (size_t i = 0; i < events_.size(); ++i) {
            if (events_[i].phase != phase) continue;
            if (phase == Phase::Exit)
                DeliverExit(events_[i]);
            else
                DeliverPairEvent(i, phase);
        }
    events_.clear();
}

void TriggerContacts::DeliverExit(Event& e) {
    // Copied and marked first: a callback may destroy a collider, which delivers what is
    // still marked (Destroyed) and may grow the event lists.
    const Event copy = e;
    e.toLo = e.toHi = false;
    if (copy.toLo) Send(copy.lo, copy.hi, Phase::Exit);
    if (copy.toHi) Send(copy.hi, copy.lo, Phase::Exit);
}

void TriggerContacts::DeliverPairEvent(size_t index, Phase phase) {
    const Event e = events_[index];
    for (int side = 0; side < 2; ++side) {
        // The contact may have ended in an earlier callback; look it up for each side.
        Contact* c = Find(e.key);
        if (!c) return;
        bool& entered = side == 0 ? c->enteredLo : c->enteredHi;
        // Set before the callback runs: if that callback ends the contact, Ended copies the flag
        // and this side still gets its exit.
        if (phase == Phase::Enter)
            entered = true;
        else if (!entered)
            continue;
        if (side == 0)
            Send(e.lo, e.hi, phase);
        else
            Send(e.hi, e.lo, phase);
    }
}

void TriggerContacts::Send(ColliderHandle receiver, ColliderHandle other, Phase phase) {
    if (!slots_.Alive(receiver) || !slots_.Alive(other)) return;
    SceneObject& object = slots_[receiver.slot].collider->Object();
    const uint8_t bit = phase == Phase::Enter  ? kTriggerEnter
                        : phase == Phase::Stay ? kTriggerStay
                                               : kTriggerExit;
    if (!(object.TriggerCallbacks() & bit)) return;
    // The component list is read afresh each round, as a callback may change it.
    for (size_t i = 0; i < object.Components().size(); ++i) {
        // Each callback may deactivate, despawn or destroy either side.
        if (!slots_.Alive(receiver) || !slots_.Alive(other)) return;
        Component* c = object.Components()[i].get();
        if (!(c->TriggerCallbacks() & bit) || !c->IsActiveAndEnabled()) continue;
        Collider& o = *slots_[other.slot].collider;
        switch (phase) {
        case Phase::Enter:
            c->OnTriggerEnter(o);
            break;
        case Phase::Stay:
            c->OnTriggerStay(o);
            break;
        case Phase::Exit:
            c->OnTriggerExit(o);
            break;
        }
    }
}

void TriggerContacts::Ended(uint32_t slot, bool ownObjectActive) {
    // The count spares a scan of current_ for a collider that touches nothing.
    if (slots_[slot].contacts == 0) return;
    size_t w = 0;
    for (size_t r = 0; r < current_.size(); ++r) {
        const Contact c = current_[r];
        const uint32_t lo = uint32_t(c.key >> 32), hi = uint32_t(c.key);
        if (lo != slot && hi != slot) {
            // Kept contacts move down in their old order, so current_ stays sorted.
            current_[w++] = c;
            continue;
        }
        Event e{Phase::Exit, c.key, slots_.HandleOf(lo), slots_.HandleOf(hi), c.enteredLo, c.enteredHi};
        if (!ownObjectActive) (lo == slot ? e.toLo : e.toHi) = false;
        pending_.push_back(e);
        // Only the other side is lowered here; this slot's own count is set to 0 after the loop.
        --slots_[lo == slot ? hi : lo].contacts;
    }
    current_.resize(w);
    slots_[slot].contacts = 0;
}

// Must run while the collider's handle is still alive, because Send drops an event when either
// handle is dead, and after Ended, which puts the exits of its current contacts into pending_.
void TriggerContacts::Destroyed(uint32_t slot) {
    auto involves = [slot](const Event& e) {
        return e.phase == Phase::Exit && (e.toLo || e.toHi) && (e.lo.slot == slot || e.hi.slot == slot);
    };
    // Rare (destruction before the next step): a local list keeps nested deliveries apart.
    std::vector<Event> now;
    for (Event& e : pending_)
        if (involves(e)) {
            now.push_back(e);
            e.toLo = e.toHi = false;
        }
    // These are only unmarked, not erased: Deliver may be walking events_ by index further up the
    // call stack.
    for (Event& e : events_)
        if (involves(e)) {
            now.push_back(e);
            e.toLo = e.toHi = false;
        }
    pending_.erase(
        std::remove_if(pending_.begin(), pending_.end(),
                       [](const Event& e) { return e.phase == Phase::Exit && !e.toLo && !e.toHi; }),
        pending_.end());
    for (Event& e : now)
        DeliverExit(e);
}

} // namespace rg
