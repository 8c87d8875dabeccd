#pragma once
#include <deque>
#include <functional>
#include <string>

#include "autoplay/hands.hpp"
#include "autoplay/screen.hpp"

namespace rg {
class Runtime;
}

namespace autoplay {

// On the menus the screen is read ten times a second, as a person looks before a tap.
inline constexpr int kFramesBetweenLooks = 6;

// A job on the menus (visit the shop, start a level) as a list of steps, each looking at
// the screen and using the hands. A step answers Done (go on), Wait (look again next time)
// or Fail (the errand stops); a step may add the steps that follow from what it saw.
class Errand {
public:
    enum class Result { Done, Wait, Fail };
    enum class State { Running, Finished, Failed };
    using Act = std::function<Result(const Screen&, Hands&, Errand&)>;

    explicit Errand(std::string name) : name_(std::move(name)) {}

    // Adds a step at the end; `patience` is how many looks it may wait.
    Errand& Then(std::string what, Act act, int patience = 60);
    // Adds a step right after the one running (several in a row keep their order).
    Errand& Next(std::string what, Act act, int patience = 60);

    // One look: runs the current step.
    State Step(const Screen& screen, Hands& hands);
    const std::string& Name() const { return name_; }
    // Why the running step answers Fail, when the step's name alone does not say it.
    void Because(std::string why) { because_ = std::move(why); }
    // What failed, when it did: the step and why.
    const std::string& Failure() const { return failure_; }

    // Common steps.
    // Taps the control labelled `label` (within `context`) once it shows.
    static Act TapLabel(std::string label, std::string context = {});
    // Taps the first control whose label starts with `prefix` once it shows.
    static Act TapStarting(std::string prefix);
    // Waits until a text reads `text`.
    static Act WaitForText(std::string text);

private:
    struct Entry {
        std::string what;
        Act act;
        int patience;
    };
    std::string name_;
    std::deque<Entry> steps_;
    size_t insertAt_ = 0; // where Next puts a step: after the running one and those it added
    std::string failure_;
    std::string because_;
};

// Plays frames of `runtime` until the errand is over or `frameLimit` frames have passed
// (then it counts as failed), looking at the screen as the campaign does. For tests and tools.
Errand::State RunErrand(rg::Runtime& runtime, Errand& errand, uint64_t frameLimit);

} // namespace autoplay
