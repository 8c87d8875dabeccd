/*
 * Reads the tutorial's on-screen hints and turns them into aims and taps. Look must run first: it
 * rebuilds the hints from the live objects, and Decide and TapWhilePaused work only from those.
 * Decide obeys one hint at a time, in the order end panel, arrow, practice target, aim circle. The
 * pointed button is tapped only through TapWhilePaused, and both paths share one tap timer.
 */
#include "autoplay/tutorial_lessons.hpp"

#include "game/tutorial/tutorial.hpp"
#include "game/tutorial/tutorial_target.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/rect_transform.hpp"

namespace autoplay {

namespace {
// Seconds between two taps on a panel or a button, so that one is seen before the next.
constexpr double kSecondsBetweenTaps = 0.5;
// A target's middle above its feet, world units (where its bullseye is drawn).
constexpr float kTargetMiddle = 0.75f;

bool Shown(const rg::SceneObject* o) {
    return o && o->ActiveInHierarchy();
}

// Corners 0 and 2 are opposite, so their average is the middle. A null object or one without a
// RectTransform gives no point.
std::optional<glm::vec2> ScreenMiddle(const rg::SceneObject* o) {
    auto* rect = o ? o->GetComponent<rg::RectTransform>() : nullptr;
    if (!rect) return std::nullopt;
    glm::vec2 corners[4];
    rect->GetScreenCorners(corners);
    return (corners[0] + corners[2]) * 0.5f;
}

// The button the finger points at: one of its poses shows, named for the button.
std::optional<glm::vec2> PointedButton(rg::Runtime& runtime, const rg::SceneObject* finger) {
    // Each pose also has a pressed form, such as "AtPopup" and "AtPopupPress"; either one showing
    // picks the same button.
    if (!Shown(finger)) return std::nullopt;
    const struct {
        const char* pose;
        const char* buttonTag;
    } poses[] = {{"AtPopup", "PopButton"}, {"AtAbility", "SpecialButton"}};
    for (const auto& p : poses) {
        const std::string press = std::string(p.pose) + "Press";
        if (Shown(finger->FindChild(p.pose)) || Shown(finger->FindChild(press)))
            return ScreenMiddle(runtime.FindWithTag(p.buttonTag));
    }
    return std::nullopt;
}
} // namespace

void TutorialLessons::Look(rg::Runtime& runtime) {
    // Starts from nothing each time, so a hint that has gone, or a tutorial that has ended, leaves
    // no old value behind.
    hints_ = {};
    game::Tutorial* tutorial = game::Tutorial::Instance();
    if (!tutorial) return;
    hints_.inTutorial = true;
    if (Shown(tutorial->shootCircle)) hints_.aimCircle = ScreenMiddle(tutorial->shootCircle);
    std::vector<game::TutorialTarget*> targets;
    runtime.FindObjectsOfType(targets);
    for (const game::TutorialTarget* t : targets)
        if (!t->IsDead()) {
            hints_.target = glm::vec2(t->GetTransform().Position()) + glm::vec2(0, kTargetMiddle);
            break;
        }
    if (rg::SceneObject* arrow = runtime.FindWithTag("TeleportIndicator"))
        hints_.indicator = glm::vec2(arrow->GetTransform().Position());
    hints_.pointedButton = PointedButton(runtime, tutorial->finger);
    // If both panels show, the loss panel wins, being looked at last.
    for (const rg::SceneObject* panel : {tutorial->win, tutorial->lost})
        if (Shown(panel)) hints_.panel = ScreenMiddle(panel);
}

std::optional<glm::vec2> TutorialLessons::PanelOrButton(double now) {
    std::optional<glm::vec2> tap = hints_.panel ? hints_.panel : hints_.pointedButton;
    // After a tap at 10.0 a call at 10.3 gives nothing and one at 10.5 taps again. The timer moves
    // only when a tap is given out.
    if (!tap || now - lastTap_ < kSecondsBetweenTaps) return std::nullopt;
    lastTap_ = now;
    return tap;
}

void TutorialLessons::Decide(const View& view, double now, Plan& plan) {
    if (!hints_.inTutorial) return;
    if (hints_.panel) {
        // Drops the aim of earlier strategies even while the tap timer is still running, so no
        // shooting goes on behind the panel.
        plan.aimAt.reset();
        plan.tapAt = PanelOrButton(now);
        return;
    }
    if (hints_.indicator) {
        // The spot's pad lies under the arrow: a tap there moves the character.
        plan.aimAt.reset();
        plan.target = nullptr;
        plan.tapAt = view.ToScreen(*hints_.indicator);
        return;
    }
    if (hints_.target) {
        // The target is in world units and must be converted; the aim circle below is already in
        // screen points.
        plan.aimAt = view.ToScreen(*hints_.target);
        plan.target = nullptr;
        plan.tapAt.reset();
        return;
    }
    if (hints_.aimCircle) {
        plan.aimAt = hints_.aimCircle;
        plan.tapAt.reset();
    }
}

std::optional<glm::vec2> TutorialLessons::TapWhilePaused(const View&, double realNow) {
    if (!hints_.inTutorial) return std::nullopt;
    return PanelOrButton(realNow);
}

} // namespace autoplay
