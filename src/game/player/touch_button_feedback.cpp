/*
 * Shows a coloured overlay on the canvas and fades it out. The static calls take an instance from
 * the pool and prepare it, then the instance call colours it and sets onScreen. From then on
 * Update lowers the alpha each frame until it reaches 0, when Remove hands the object back to the
 * pool.
 */
#include "game/player/touch_button_feedback.hpp"

#include <algorithm>

#include "game/weapons/weapon_manager.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "runtime/ui/image.hpp"

namespace game {

RG_REGISTER_TYPE(TouchButtonFeedback, "TouchButtonFeedback") {
    type.State("onScreen", &TouchButtonFeedback::onScreen)
        .State("defaultColor", &TouchButtonFeedback::defaultColor)
        .State("timeOnScreen", &TouchButtonFeedback::timeOnScreen);
}

namespace {
constexpr float kFadeSpeed = 0.6f;
}

TouchButtonFeedback* TouchButtonFeedback::Take(rg::Runtime& runtime) {
    WeaponManager* weapons = WeaponManager::Instance();
    const rg::Template* overlay = weapons ? weapons->TouchFeedbackTemplate() : nullptr;
    if (!overlay) return nullptr;
    rg::SceneObject* o = runtime.GetPool().Spawn(*overlay, {0, 0, 0});
    auto* feedback = o->GetComponent<TouchButtonFeedback>();
    if (!feedback) {
        runtime.Log().Error(o->Name() + ": the touch feedback template needs a TouchButtonFeedback.");
        // The object has already left the pool, so it must go back before giving up.
        runtime.GetPool().Despawn(o);
        return nullptr;
    }
    // The colourless static Call reads DefaultColor before the instance Call runs, so the colour
    // has to be captured by now.
    feedback->Initialize();
    return feedback;
}

void TouchButtonFeedback::Call(rg::Runtime& runtime, rg::Color colour) {
    if (TouchButtonFeedback* f = Take(runtime)) f->Call(colour, kFadeSpeed);
}

void TouchButtonFeedback::Call(rg::Runtime& runtime) {
    if (TouchButtonFeedback* f = Take(runtime)) f->Call(f->DefaultColor(), kFadeSpeed);
}

void TouchButtonFeedback::Initialize() {
    // Instances are reused after fading, when the image's alpha is 0. Capturing the colour again
    // then would make the default invisible, so this runs once per instance.
    if (initialized) return;
    initialized = true;
    image = Object().GetComponent<rg::Image>();
    if (rg::SceneObject* canvas = GetRuntime().FindWithTag("Canvas")) parent = &canvas->GetTransform();
    if (image) defaultColor = image->GetColor();
}

void TouchButtonFeedback::Call(rg::Color colour, float fadeSpeed) {
    Initialize();
    Object().SetActive(true);
    if (image) image->SetColor(colour);
    timeOnScreen = fadeSpeed;
    if (parent) GetTransform().SetParent(parent, false);
    GetTransform().SetLocalPosition({0, 0, 0});
    GetTransform().SetAsLastSibling(); // over the rest of the canvas
    onScreen = true;
}

void TouchButtonFeedback::Update() {
    if (!onScreen || !image) return;
    rg::Color c = image->GetColor();
    // Despite its name timeOnScreen is a speed: at 0.6 an alpha of 1 is gone after about 1.67
    // seconds. The clamp lands on exactly 0, which the comparison below depends on.
    c.a = std::max(0.0f, c.a - GetRuntime().GetClock().DeltaTime() * timeOnScreen);
    image->SetColor(c);
    if (c.a == 0) Remove();
}

void TouchButtonFeedback::Remove() {
    onScreen = false;
    GetRuntime().GetPool().Despawn(&Object());
}

} // namespace game
