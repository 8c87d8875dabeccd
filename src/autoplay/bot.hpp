#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "autoplay/strategy.hpp"
#include "autoplay/view.hpp"

namespace rg {
class Runtime;
}

namespace autoplay {

// Plays a level for tests and balance. Before each frame it looks at what a player sees
// (View), lets its strategies plan, and moves its finger through the platform's input, as a
// person's touches arrive: it never calls the game to kill, move or score.
//
// It plays with one real finger (the platform's finger 1): held down on its aim point while
// it fires, lifted and put down on a teleport spot for a quick tap.
class Bot {
public:
    // The lessons so far: aim at the enemy nearest the portal and fire, shoot power-up boxes
    // open while no enemy is near the portal, stand on the spot nearest the target, use a
    // power-up on the button when there are enemies to use it on, and the special ability
    // in a crowd or near the portal; in the tutorial, what its hints show (TutorialLessons).
    // With the names of the two weapons taken into the level, it also takes the second for
    // crowds (SwitchWeapons).
    Bot();
    explicit Bot(const std::vector<std::string>& weapons);
    explicit Bot(std::vector<std::unique_ptr<Strategy>> strategies) : strategies_(std::move(strategies)) {}

    // Looks and plans, and feeds this frame's finger events; call before the runtime's frame.
    void Step(rg::Runtime& runtime);
    // Lifts the finger (the bot is switched off).
    void Release(rg::Runtime& runtime);
    const View& LastView() const { return view_; }

private:
    enum class Hand { Free, Aiming, TapDown };
    void TapWhilePaused(rg::Runtime& runtime);
    static constexpr int kFinger = 1;

    Observer observer_;
    View view_;
    std::vector<std::unique_ptr<Strategy>> strategies_;
    Hand hand_ = Hand::Free;
    glm::vec2 fingerAt_{0, 0};
    std::optional<glm::vec2> pendingTap_; // a tap waiting for the aiming finger to be lifted
};

} // namespace autoplay
