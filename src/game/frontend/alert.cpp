/*
 * Slides one pooled message card in, holds it and slides it out again. SetAlert prepares the card
 * and starts SlideIn, which after the hold starts SlideOut; that takes the card off the manager's
 * list and despawns it. The cancel button goes straight to SlideOut. Both ends of the path come
 * from xOutPos, which is set on first use.
 */
#include "game/frontend/alert.hpp"

#include <glm/glm.hpp>

#include "game/frontend/alert_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/transform.hpp"
#include "runtime/ui/button.hpp"
#include "runtime/ui/text.hpp"

namespace game {

RG_REGISTER_TYPE(Alert, "Alert") {
    type.RequireChild("Contain")
        .State("screenTimeDuration", &Alert::screenTimeDuration)
        .State("transitionDuration", &Alert::transitionDuration)
        .State("xOutPos", &Alert::xOutPos)
        .State("initialized", &Alert::initialized)
        .State("movingOut", &Alert::movingOut);
}

void Alert::SetAlert(const std::string& message, float screenTime, float transition) {
    rg::SceneObject* containObject = Object().FindChild("Contain");
    if (!containObject) {
        GetRuntime().Log().Error(Object().Name() + ": an alert card needs a child \"Contain\".");
        return;
    }
    // The padding shift adds to the present position, so a reused card must not take it twice.
    // With x at -300 and a shift of 60, the card starts at -240 and xOutPos becomes 240.
    if (!initialized) {
        contain = &containObject->GetTransform();
        if (rg::SceneObject* t = containObject->FindChild("Text")) text = t->GetComponent<rg::Text>();
        AlertManager* manager = AlertManager::Instance();
        glm::vec3 p = contain->LocalPosition();
        p.x += float(manager ? manager->LeftPaddingDifference() : 0);
        contain->SetLocalPosition(p);
        xOutPos = -p.x;
        initialized = true;
    }
    if (text) text->SetText(message);
    screenTimeDuration = screenTime;
    transitionDuration = transition;
    glm::vec3 p = contain->LocalPosition();
    contain->SetLocalPosition({-xOutPos, p.y, 0});
    GetTransform().SetLocalScale({1, 1, 1});
    movingOut = false;
    if (rg::SceneObject* cancel = containObject->FindChild("Cancel"))
        if (auto* button = cancel->GetComponent<rg::Button>()) {
            // A reused card would otherwise gain one more listener with each message.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([this] {
                // Ends the slide-in or hold still running, which would otherwise start a second
                // SlideOut later.
                StopAllRoutines();
                StartRoutine(SlideOut());
            });
        }
    StartRoutine(SlideIn());
}

// Moves "Contain" a fixed fraction of the way to targetX each frame: fast at first, then easing.
void Alert::StepTowards(float targetX) {
    glm::vec3 p = contain->LocalPosition();
    // With transitionDuration at 1 each frame covers 1% of the remaining way: from -240 towards
    // 0.3 the first step is about 2.4. The pace depends on frames, not on elapsed time.
    p.x += (targetX - p.x) * transitionDuration * 0.01f;
    contain->SetLocalPosition({p.x, p.y, 0});
}

rg::Routine Alert::SlideIn() {
    // The target lies just past 0, so the card arrives in a finite number of frames.
    while (contain->LocalPosition().x < 0) {
        StepTowards(0.3f);
        co_await rg::EndOfFrame();
    }
    co_await rg::WaitRealSeconds(screenTimeDuration);
    StartRoutine(SlideOut());
}

rg::Routine Alert::SlideOut() {
    movingOut = true;
    while (contain->LocalPosition().x < xOutPos) {
        StepTowards(xOutPos + 0.3f);
        co_await rg::EndOfFrame();
    }
    movingOut = false;
    // The card leaves the list before it goes back to the pool, so the manager cannot pick it as
    // its oldest and despawn it again.
    if (AlertManager* manager = AlertManager::Instance()) manager->RemoveFromList(this);
    Despawn();
}

void Alert::Despawn() {
    GetTransform().SetParent(nullptr);
    GetRuntime().GetPool().Despawn(&Object());
}

} // namespace game
