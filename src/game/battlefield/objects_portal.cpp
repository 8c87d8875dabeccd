/*
 * Carries an object from an entrance window to its target window with a wait in between. The
 * trigger on the entrance checks the layer and finds the root object, but the routine is started
 * on the target, so inside Transit the position, goToNode and enemyTeleporting are those of the
 * exit. The object is inactive during the wait and afterwards continues from the exit's node.
 */
#include "game/battlefield/objects_portal.hpp"

#include "game/battlefield/node.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/enemies/ranger_controller.hpp"
#include "runtime/field_traits.hpp"
#include "runtime/physics/collider.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"

namespace game {

RG_REGISTER_TYPE(ObjectsPortal, "ObjectsPortal") {
    type.Field("tpAllowed", &ObjectsPortal::tpAllowed)
        .Field("target", &ObjectsPortal::target)
        .Field("delayTime", &ObjectsPortal::delayTime)
        .Field("goToNode", &ObjectsPortal::goToNode)
        .State("started", &ObjectsPortal::started)
        .State("enemyTeleporting", &ObjectsPortal::enemyTeleporting);
}

void ObjectsPortal::Teleport(rg::Transform& obj, glm::vec3 pos) {
    obj.SetPosition(pos);
}

void ObjectsPortal::Start() {
    started = true;
    enemyTeleporting = false;
    // An exit-only window is drawn see-through.
    if (auto* sr = Object().GetComponent<rg::SpriteRenderer>())
        sr->SetColor(target ? rg::Color(1, 1, 1, 1) : rg::Color(1, 1, 1, 170.0f / 255.0f));
}

void ObjectsPortal::OnTriggerEnter(rg::Collider& other) {
    if (!target) return;
    int layer = other.Object().Layer();
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. Layer 3, for example, tests the bit of value 8.
    if (layer < 0 || layer > 31 || !(tpAllowed & (1u << layer))) return;
    // The collider may sit on a child, so the root is taken to move the object as a whole.
    rg::SceneObject* whole = &other.GetTransform().Root()->Object();
    target->StartRoutine(target->Transit(whole, delayTime));
}

rg::Routine ObjectsPortal::Transit(rg::SceneObject* obj, float delay) {
    obj->SetActive(false);
    enemyTeleporting = true;
    co_await rg::WaitSeconds(delay);
    enemyTeleporting = false;
    obj->SetActive(true);
    // With no exit node the window's own height serves instead.
    float y = goToNode ? goToNode->GetTransform().Position().y : GetTransform().Position().y;
    glm::vec3 here = GetTransform().Position();
    obj->GetTransform().SetPosition({here.x, y, here.z});
    if (auto* enemy = obj->GetComponent<EnemyController>()) enemy->SetNode(goToNode);
    // The ranger's cast loop ended with the deactivation.
    if (auto* ranger = obj->GetComponent<RangerController>()) ranger->OutRecast();
}

} // namespace game
