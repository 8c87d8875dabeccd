/*
 * Flies a pooled icon along a curve from where it stands to the power-up button and hands it back
 * to the pool. OnCreate takes the template size, and OnEnable starts Fly, which fixes both end
 * points once and then moves and shrinks the icon frame by frame. The size must be taken before
 * the first flight, because a flight begins by restoring it.
 */
#include "game/powerups/popup_icon_flight.hpp"

#include <algorithm>

#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/rect_transform.hpp"

namespace game {

RG_REGISTER_TYPE(PopupIconFlight, "PopupIconFlight") {
    type.Field("flightTime", &PopupIconFlight::flightTime)
        .Field("arcHeight", &PopupIconFlight::arcHeight)
        .Field("endScale", &PopupIconFlight::endScale)
        .State("from", &PopupIconFlight::from)
        .State("to", &PopupIconFlight::to)
        .State("elapsed", &PopupIconFlight::elapsed);
}

// A pooled icon comes back shrunk: its template size is taken once.
void PopupIconFlight::OnCreate() {
    startScale_ = GetTransform().LocalScale();
}

void PopupIconFlight::OnEnable() {
    StartRoutine(Fly());
}

bool PopupIconFlight::ButtonInField(rg::Runtime& runtime, glm::vec3& point) {
    rg::SceneObject* button = runtime.FindWithTag("PopButton");
    auto* rect = button ? button->GetComponent<rg::RectTransform>() : nullptr;
    const rg::Camera* camera = rg::Camera::Main(runtime);
    if (!rect || !camera) return false;
    glm::vec2 corners[4];
    rect->GetScreenCorners(corners);
    const glm::vec2 centre = (corners[0] + corners[2]) * 0.5f;
    point = camera->ScreenToWorldPoint({centre.x, centre.y, 0});
    point.z = 0;
    return true;
}

rg::Routine PopupIconFlight::Fly() {
    from = GetTransform().Position();
    // Without a button and with arcHeight 1.5, the flight ends 1.5 units straight above its start.
    if (!ButtonInField(GetRuntime(), to)) to = from + glm::vec3(0, arcHeight, 0);
    // A quadratic arc whose middle point stands above both ends.
    const glm::vec3 bend = (from + to) * 0.5f + glm::vec3(0, arcHeight, 0);
    // The floor keeps the division by `seconds` valid when flightTime is 0 or negative.
    const float seconds = std::max(flightTime, 0.01f);
    elapsed = 0;
    GetTransform().SetLocalScale(startScale_);
    while (elapsed < seconds) {
        co_await rg::EndOfFrame();
        elapsed += GetRuntime().GetClock().DeltaTime();
        const float t = std::min(elapsed / seconds, 1.0f);
        const float u = t * t; // slow out of the box, fast into the button
        // At u = 0.5 the icon stands half of arcHeight above the straight line, 0.75 units for
        // 1.5.
        const glm::vec3 at = (1 - u) * (1 - u) * from + 2 * (1 - u) * u * bend + u * u * to;
        GetTransform().SetPosition(at);
        // The size follows t, not u: with endScale 0.45 it is 0.725 of the start size at half
        // time.
        GetTransform().SetLocalScale(startScale_ * (1 - (1 - endScale) * t));
    }
    GetRuntime().GetPool().Despawn(&Object());
}

} // namespace game
