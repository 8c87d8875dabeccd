/*
 * Steps coroutines through their waits. Start puts a routine in a slot and runs it to its first
 * suspension; an awaiter records in the promise what it waits for, and ResumeUpdate or
 * ResumeEndOfFrame continues it once that has come. Resume frees the slot when the routine has
 * ended or was asked to stop. A slot is named by index and generation, so handles go stale when it
 * is freed. The clock's frame count has to advance between updates, or waiting routines stay put.
 */
#include "runtime/scheduler.hpp"

#include "runtime/clock.hpp"
#include "runtime/component.hpp"

namespace rg {

Scheduler::Scheduler(const Clock& clock) : clock_(clock) {
    slots_.reserve(256);
}

Scheduler::~Scheduler() {
    for (uint32_t i = 0; i < slots_.size(); ++i)
        if (slots_[i].live) {
            slots_[i].running = false;
            Free(i);
        }
}

// A reused slot keeps its raised generation. Growing the vector can move the slots, so references
// taken before this call must not be used after it.
uint32_t Scheduler::Allocate() {
    if (freeHead_ != kNone) {
        uint32_t i = freeHead_;
        freeHead_ = slots_[i].nextFree;
        return i;
    }
    slots_.emplace_back();
    return uint32_t(slots_.size() - 1);
}

RoutineHandle Scheduler::Start(Component* owner, Routine&& routine) {
    if (routine.Empty()) return {};
    uint32_t i = Allocate();
    Slot& s = slots_[i];
    s.handle = routine.Release();
    s.owner = owner;
    s.live = true;
    s.running = false;
    s.stopRequested = false;
    s.nextFree = kNone;
    s.prevOwned = kNone;
    s.nextOwned = kNone;
    s.waiter = kNone;
    if (owner) {
        s.nextOwned = owner->routineHead_;
        if (owner->routineHead_ != kNone) slots_[owner->routineHead_].prevOwned = i;
        owner->routineHead_ = i;
    }
    auto& promise = s.handle.promise();
    promise.scheduler = this;
    promise.slot = i;
    promise.wait = {};
    ++live_;
    // Taken before the first step, which may end the routine and free the slot; the handle is then
    // already stale when returned.
    RoutineHandle handle{i, s.generation};
    Resume(i);
    return handle;
}

// The two stamps keep a routine from being picked up again in the pass that resumed it: Ready
// wants a later frame, and ResumeEndOfFrame a later epoch.
void Scheduler::MarkSuspended(WaitState& wait) const {
    wait.frame = clock_.FrameCount();
    wait.endOfFrameEpoch = endOfFrameEpoch_;
}

bool Scheduler::IsAlive(RoutineHandle h) const {
    return h.index < slots_.size() && slots_[h.index].live && slots_[h.index].generation == h.generation;
}

void Scheduler::Stop(RoutineHandle h) {
    if (!IsAlive(h)) return;
    Slot& s = slots_[h.index];
    if (s.running)
        s.stopRequested = true;
    else
        Free(h.index);
}

void Scheduler::StopAll(Component* owner) {
    if (!owner) return;
    uint32_t i = owner->routineHead_;
    while (i != kNone) {
        uint32_t next = slots_[i].nextOwned;
        if (slots_[i].running)
            slots_[i].stopRequested = true;
        else
            Free(i);
        i = next;
    }
}

size_t Scheduler::CountOwnedBy(const Component* owner) const {
    size_t n = 0;
    for (uint32_t i = owner->routineHead_; i != kNone; i = slots_[i].nextOwned)
        if (!slots_[i].stopRequested) ++n;
    return n;
}

bool Scheduler::Ready(const Slot& s) const {
    const WaitState& w = s.handle.promise().wait;
    if (w.kind == WaitKind::EndOfFrame) return false;
    if (clock_.FrameCount() <= w.frame) return false;
    switch (w.kind) {
    case WaitKind::None:
    case WaitKind::NextFrame:
        return true;
    case WaitKind::GameSeconds:
        return clock_.Time() + Clock::kEpsilon >= w.until;
    case WaitKind::RealSeconds:
        return clock_.RealTime() + Clock::kEpsilon >= w.until;
    case WaitKind::Until:
        return w.condition(w.context);
    case WaitKind::While:
        return !w.condition(w.context);
    case WaitKind::Routine:
        return !IsAlive(w.other);
    case WaitKind::EndOfFrame:
        return false;
    }
    return false;
}

// A slot holds one waiter, so a later one replaces the earlier; the replaced routine goes on
// through Ready in a later frame.
void Scheduler::SetWaiter(RoutineHandle other, uint32_t waiting) {
    if (IsAlive(other)) slots_[other.index].waiter = waiting;
}

void Scheduler::Resume(uint32_t i) {
    slots_[i].running = true;
    Routine::Handle h = slots_[i].handle;
    h.resume();
    // The vector may have grown while the routine ran; index again.
    Slot& s = slots_[i];
    s.running = false;
    if (!s.stopRequested && !h.done()) return;
    // A stopped routine does not wake its waiter here; the waiter goes on in a later ResumeUpdate,
    // when Ready finds the handle stale.
    bool finished = h.done() && !s.stopRequested;
    // Free raises the generation and may let a destructor reuse the slot, so the handle and the
    // waiter are copied first.
    RoutineHandle self{i, s.generation};
    uint32_t waiter = s.waiter;
    Free(i);
    // A routine waiting for this one goes on in the same frame.
    if (finished && waiter != kNone && waiter < slots_.size()) {
        // The waiter's slot may have been reused since; comparing the awaited handle, generation
        // included, keeps an unrelated routine from being resumed.
        Slot& w = slots_[waiter];
        if (w.live && !w.running && !w.stopRequested) {
            const WaitState& ws = w.handle.promise().wait;
            if (ws.kind == WaitKind::Routine && ws.other == self) Resume(waiter);
        }
    }
}

void Scheduler::Free(uint32_t i) {
    Slot& s = slots_[i];
    if (s.owner) {
        if (s.prevOwned != kNone)
            slots_[s.prevOwned].nextOwned = s.nextOwned;
        else
            s.owner->routineHead_ = s.nextOwned;
        if (s.nextOwned != kNone) slots_[s.nextOwned].prevOwned = s.prevOwned;
    }
    Routine::Handle h = s.handle;
    s.handle = nullptr;
    s.owner = nullptr;
    s.live = false;
    s.stopRequested = false;
    ++s.generation;
    s.nextFree = freeHead_;
    freeHead_ = i;
    --live_;
    // Destroy last: locals of the frame may run code in their destructors.
    if (h) h.destroy();
}

void Scheduler::ResumeUpdate() {
    // Slots added during the pass lie beyond n and are left for a later one. The reference is
    // fetched anew for each index because Resume may grow the vector.
    const size_t n = slots_.size();
    for (uint32_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        if (s.live && !s.running && Ready(s)) Resume(i);
    }
}

void Scheduler::ResumeEndOfFrame() {
    ++endOfFrameEpoch_;
    const size_t n = slots_.size();
    for (uint32_t i = 0; i < n; ++i) {
        Slot& s = slots_[i];
        if (!s.live || s.running) continue;
        const WaitState& w = s.handle.promise().wait;
        // A pass that raises the epoch from 4 to 5 resumes waits stamped 4; a routine that waits
        // again is stamped 5 and stays until the next pass.
        if (w.kind == WaitKind::EndOfFrame && w.endOfFrameEpoch < endOfFrameEpoch_) Resume(i);
    }
}

// --- Routine and awaiters ---

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = nullptr;
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

namespace {
WaitState& prepare(Routine::Handle h, WaitKind kind) {
    auto& p = h.promise();
    p.wait = {};
    p.wait.kind = kind;
    p.scheduler->MarkSuspended(p.wait);
    return p.wait;
}
} // namespace

void WaitSeconds::await_suspend(Routine::Handle h) const {
    WaitState& w = prepare(h, WaitKind::GameSeconds);
    // Stored as an absolute time: a wait of 0.5 begun at 10 is due at 10.5.
    w.until = h.promise().scheduler->GetClock().Time() + double(seconds);
}

void WaitRealSeconds::await_suspend(Routine::Handle h) const {
    WaitState& w = prepare(h, WaitKind::RealSeconds);
    w.until = h.promise().scheduler->GetClock().RealTime() + double(seconds);
}

void NextFrame::await_suspend(Routine::Handle h) const {
    prepare(h, WaitKind::NextFrame);
}

void EndOfFrame::await_suspend(Routine::Handle h) const {
    prepare(h, WaitKind::EndOfFrame);
}

bool WaitForRoutine::await_suspend(Routine::Handle h) const {
    Scheduler* scheduler = h.promise().scheduler;
    // Returning false from await_suspend makes the coroutine go on at once, since there is nothing
    // left to wait for.
    if (!scheduler->IsAlive(other)) return false;
    prepare(h, WaitKind::Routine).other = other;
    scheduler->SetWaiter(other, h.promise().slot);
    return true;
}

bool Routine::ChildAwaiter::await_suspend(Handle waiting) {
    auto& p = waiting.promise();
    Scheduler* scheduler = p.scheduler;
    // The child gets the same owner, so StopAll on that owner covers both. Start already runs the
    // child's first step, hence the check below that it is still alive before waiting.
    started = scheduler->Start(scheduler->OwnerOf(p.slot), std::move(child));
    if (!scheduler->IsAlive(started)) return false;
    prepare(waiting, WaitKind::Routine).other = started;
    scheduler->SetWaiter(started, p.slot);
    return true;
}

namespace detail {
void SuspendOnCondition(Routine::Handle h, WaitKind kind, bool (*fn)(const void*), const void* ctx) {
    WaitState& w = prepare(h, kind);
    // Just the pointers are stored; what ctx points to must stay valid until the wait ends.
    w.condition = fn;
    w.context = ctx;
}
} // namespace detail

} // namespace rg
