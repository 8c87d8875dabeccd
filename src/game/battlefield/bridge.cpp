#include "game/battlefield/bridge.hpp"

#include <algorithm>
#include <cmath>

#include "runtime/field_traits.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(Bridge, "Bridge") {
    type.Base<IAction>()
        .Field("targetDown", &Bridge::targetDown)
        .Field("downPerSecond", &Bridge::downPerSecond)
        .State("targetUp", &Bridge::targetUp)
        .State("isBridgeDown", &Bridge::isBridgeDown)
        .State("inMiddle", &Bridge::inMiddle);
}

namespace {
glm::vec2 DrawnSize(const rg::SpriteRenderer& sr) {
    glm::vec2 own = sr.sprite ? sr.sprite->SizeInUnits() : glm::vec2(0);
    return {sr.size.x != 0 ? sr.size.x : own.x, sr.size.y != 0 ? sr.size.y : own.y};
}
} // namespace

void Bridge::Start() {
    isBridgeDown = false;
    inMiddle = false;
    sr = Object().GetComponent<rg::SpriteRenderer>();
    if (!sr) GetRuntime().Log().Error(Object().Name() + " Don't have sprite renderer attached to it.");
    targetUp = Height();
}

float Bridge::Height() const {
    return sr ? DrawnSize(*sr).y : 0.0f;
}

void Bridge::SetHeight(float height) {
    glm::vec2 size = DrawnSize(*sr);
    sr->size = {size.x, height};
}

void Bridge::OnLeverDown() {
    StartMove(targetDown);
}

void Bridge::OnLeverUp() {
    StartMove(targetUp);
}

void Bridge::StartMove(float target) {
    // A request that arrives while the bridge moves is lost.
    if (inMiddle || !sr) return;
    if (downPerSecond <= 0) {
        GetRuntime().Log().Error(Object().Name() +
                                 ": Bridge.downPerSecond must be above 0; the bridge stays.");
        return;
    }
    StartRoutine(MoveTowards(target));
}

rg::Routine Bridge::MoveTowards(float target) {
    float direction = target - Height();
    if (direction == 0) co_return;
    inMiddle = true;
    // The sign decides, so that heights less than a unit apart still count as down.
    direction = direction > 0 ? 1.0f : -1.0f;
    // A rising bridge stays crossable until fully up; a lowering one closes at once.
    isBridgeDown = direction == 1;
    rg::Transform& t = GetTransform();
    for (;;) {
        float height = Height();
        if (height == target) {
            inMiddle = false;
            isBridgeDown = direction == -1;
            co_return;
        }
        float step = downPerSecond * GetRuntime().GetClock().DeltaTime();
        float next = height < target ? std::min(target, height + step) : std::max(target, height - step);
        // Keep the top edge where it is.
        t.SetPosition(t.Position() + glm::vec3(0, -0.5f * (next - height), 0));
        SetHeight(next);
        co_await rg::EndOfFrame();
    }
}

} // namespace game
