/*
 * Runs a menu job as a queue of steps, one act per look at the screen. The front step stays until
 * it answers Done; the whole job fails when it answers Fail or uses up its patience. RunErrand
 * drives such a job without a campaign: it feeds the hands, looks when they are idle, then
 * advances the game by a frame.
 */
#include "autoplay/errand.hpp"

#include "runtime/runtime.hpp"

namespace autoplay {

Errand& Errand::Then(std::string what, Act act, int patience) {
    steps_.push_back({std::move(what), std::move(act), patience});
    return *this;
}

Errand& Errand::Next(std::string what, Act act, int patience) {
    // With A running and B behind it, adding X and then Y gives A, X, Y, B. The clamp keeps the
    // position inside a shorter list.
    const size_t at = std::min(insertAt_, steps_.size());
    steps_.insert(steps_.begin() + long(at), {std::move(what), std::move(act), patience});
    ++insertAt_;
    return *this;
}

Errand::State Errand::Step(const Screen& screen, Hands& hands) {
    if (!failure_.empty()) return State::Failed;
    if (steps_.empty()) return State::Finished;
    insertAt_ = 1;
    // The act may add steps: run a copy so the entry can move.
    Act act = steps_.front().act;
    const Result r = act(screen, hands, *this);
    // Fetched after the act, because an insert by Next invalidates references into the deque. The
    // running step is still at the front, since Next inserts behind it.
    Entry& step = steps_.front();
    if (r == Result::Done) {
        steps_.pop_front();
    } else if (r == Result::Fail) {
        failure_ = step.what + ": " + (because_.empty() ? "not possible" : because_);
    } else if (--step.patience <= 0) {
        // Only Wait costs patience: a step with 60 fails on its sixtieth Wait.
        failure_ = step.what + ": the screen never showed it";
    }
    if (!failure_.empty()) return State::Failed;
    return steps_.empty() ? State::Finished : State::Running;
}

Errand::Act Errand::TapLabel(std::string label, std::string context) {
    return [label, context](const Screen& s, Hands& h, Errand&) {
        const Control* c = s.Find(label, context);
        if (!c) return Result::Wait;
        h.Tap(c->at);
        return Result::Done;
    };
}

Errand::Act Errand::TapStarting(std::string prefix) {
    return [prefix](const Screen& s, Hands& h, Errand&) {
        const Control* c = s.FindStarting(prefix);
        if (!c) return Result::Wait;
        h.Tap(c->at);
        return Result::Done;
    };
}

Errand::Act Errand::WaitForText(std::string text) {
    return [text](const Screen& s, Hands&, Errand&) { return s.Shows(text) ? Result::Done : Result::Wait; };
}

Errand::State RunErrand(rg::Runtime& runtime, Errand& errand, uint64_t frameLimit) {
    Hands hands;
    ScreenReader reader;
    Screen screen;
    for (uint64_t frame = 1; frame <= frameLimit; ++frame) {
        hands.Feed(runtime.GetInput());
        if (!hands.Busy() && frame % kFramesBetweenLooks == 0) {
            reader.Read(runtime, screen);
            const Errand::State state = errand.Step(screen, hands);
            if (state != Errand::State::Running) return state;
        }
        runtime.Frame(1.0 / 60.0);
    }
    // Running out of frames leaves Failure() empty, as no step failed.
    return Errand::State::Failed;
}

} // namespace autoplay
