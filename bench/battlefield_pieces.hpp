#pragma once
#include <glm/glm.hpp>

#include "game/battlefield/node.hpp"
#include "game/battlefield/wall.hpp"
#include "runtime/physics/box_collider_2d.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"

// The path nodes and walls the level benchmarks build their fields from.
namespace bench {

inline game::Node* MakeNode(rg::Runtime& rt, rg::Scene* scene, glm::vec2 at) {
    auto* node = rt.CreateObject("Node", scene)->AddComponent<game::Node>();
    node->GetTransform().SetPosition({at.x, at.y, 0});
    return node;
}

// A wall that never falls, so that its attackers keep striking. `solid` gives it a collider
// for the projectiles that hit walls from afar.
inline game::Wall* MakeWall(rg::Runtime& rt, rg::Scene* scene, glm::vec2 at, bool solid = false) {
    rg::SceneObject* o = rt.CreateObject("Wall", scene);
    o->SetActive(false);
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->AddComponent<rg::SpriteRenderer>();
    if (solid) o->AddComponent<rg::BoxCollider2D>()->size = {0.8f, 1.6f};
    for (const char* child : {"HealEffect", "ImmortalEffect"}) {
        rg::SceneObject* c = rt.CreateObject(child, scene);
        c->GetTransform().SetParent(&o->GetTransform(), false);
        c->AddComponent<rg::SpriteRenderer>();
    }
    auto* wall = o->AddComponent<game::Wall>();
    wall->health = 1e12f;
    o->SetActive(true);
    return wall;
}

} // namespace bench
