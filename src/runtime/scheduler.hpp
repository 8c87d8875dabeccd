#pragma once
#include <cstdint>
#include <vector>

#include "runtime/routine.hpp"

namespace rg {

class Clock;
class Component;

// Runs the timed routines of one runtime. Routines live in slots that are
// reused, so a steady state of starting and ending routines allocates nothing.
class Scheduler {
public:
    explicit Scheduler(const Clock& clock);
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Runs the routine's first step at once; returns an invalid handle when the
    // routine is empty. `owner` may be null for routines that belong to the runtime.
    RoutineHandle Start(Component* owner, Routine&& routine);
    // Ends the routine; a routine that is executing right now ends at its next wait.
    void Stop(RoutineHandle handle);
    void StopAll(Component* owner);
    bool IsAlive(RoutineHandle handle) const;
    size_t LiveCount() const { return live_; }
    size_t CountOwnedBy(const Component* owner) const;

    // Frame steps: routines waiting on seconds, next frame and conditions; then end of frame.
    void ResumeUpdate();
    void ResumeEndOfFrame();

    const Clock& GetClock() const { return clock_; }
    uint64_t EndOfFrameEpoch() const { return endOfFrameEpoch_; }
    // Marks a suspension in the routine's promise (used by the awaiters).
    void MarkSuspended(WaitState& wait) const;
    Component* OwnerOf(uint32_t slot) const { return slots_[slot].owner; }
    // `waiting` waits for `other`; it resumes as soon as `other` ends.
    void SetWaiter(RoutineHandle other, uint32_t waiting);

private:
    static constexpr uint32_t kNone = UINT32_MAX;
    struct Slot {
        Routine::Handle handle = nullptr;
        Component* owner = nullptr;
        uint32_t generation = 0;
        uint32_t prevOwned = kNone, nextOwned = kNone, nextFree = kNone;
        uint32_t waiter = kNone; // a routine waiting for this one to end
        bool live = false, running = false, stopRequested = false;
    };

    bool Ready(const Slot& slot) const;
    void Resume(uint32_t index);
    void Free(uint32_t index);
    uint32_t Allocate();

    const Clock& clock_;
    std::vector<Slot> slots_;
    uint32_t freeHead_ = kNone;
    size_t live_ = 0;
    uint64_t endOfFrameEpoch_ = 0;
};

} // namespace rg
