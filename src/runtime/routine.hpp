#pragma once
#include <cstdint>
#include <exception>

#include "runtime/coroutine.hpp"
#include "runtime/frame_pool.hpp"

namespace rg {

class Component;
class Scheduler;

// Identifies one started routine; stays safe to use after the routine ended.
struct RoutineHandle {
    uint32_t index = UINT32_MAX;
    uint32_t generation = 0;
    bool IsValid() const { return index != UINT32_MAX; }
    explicit operator bool() const { return IsValid(); }
    bool operator==(const RoutineHandle&) const = default;
};

enum class WaitKind : uint8_t {
    None,
    GameSeconds,
    RealSeconds,
    NextFrame,
    EndOfFrame,
    Until,
    While,
    Routine
};

// What a suspended routine waits for. Filled by the awaiters, read by the scheduler.
struct WaitState {
    WaitKind kind = WaitKind::None;
    double until = 0;   // wake time for second waits
    uint64_t frame = 0; // frame in which the routine suspended
    uint64_t endOfFrameEpoch = 0;
    bool (*condition)(const void*) = nullptr;
    const void* context = nullptr;
    RoutineHandle other;
};

// The return type of every timed routine: `Routine Blink() { co_await WaitSeconds(1); }`.
// A Routine does nothing until a component starts it (Component::StartRoutine).
class Routine {
public:
    struct promise_type {
        WaitState wait;
        Scheduler* scheduler = nullptr;
        uint32_t slot = UINT32_MAX;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        static void* operator new(std::size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { FramePool::Free(p, size); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the frame over (to the scheduler); the Routine becomes empty.
    Handle Release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }
    bool Empty() const { return !handle_; }

    // `co_await Child();` starts the child for the same component and waits until it ends.
    struct ChildAwaiter;
    ChildAwaiter operator co_await() &&;

private:
    Handle handle_ = nullptr;
};

struct Routine::ChildAwaiter {
    explicit ChildAwaiter(Routine&& r) : child(std::move(r)) {}
    Routine child;
    RoutineHandle started;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Handle waiting);
    void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && {
    return ChildAwaiter(std::move(*this));
}

// --- Awaiters. Each has a user-declared constructor: g++ 12 destroys a brace-built awaiter
// that holds a non-trivial member twice. ---

struct WaitSeconds {
    explicit WaitSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitRealSeconds {
    explicit WaitRealSeconds(float s) : seconds(s) {}
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct NextFrame {
    NextFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct EndOfFrame {
    EndOfFrame() {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

struct WaitForRoutine {
    explicit WaitForRoutine(RoutineHandle h) : other(h) {}
    RoutineHandle other;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

namespace detail {
void SuspendOnCondition(Routine::Handle h, WaitKind kind, bool (*fn)(const void*), const void* ctx);
}

// Waits until `condition()` is true (checked once per frame, from the next frame on).
// The condition may capture pointers or references only.
template <class F>
struct WaitUntil {
    explicit WaitUntil(F f) : condition(f) {}
    F condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOnCondition(
            h, WaitKind::Until, [](const void* c) { return bool((*static_cast<const F*>(c))()); },
            &condition);
    }
    void await_resume() const noexcept {}
};

// Waits while `condition()` is true.
template <class F>
struct WaitWhile {
    explicit WaitWhile(F f) : condition(f) {}
    F condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        detail::SuspendOnCondition(
            h, WaitKind::While, [](const void* c) { return bool((*static_cast<const F*>(c))()); },
            &condition);
    }
    void await_resume() const noexcept {}
};

} // namespace rg
