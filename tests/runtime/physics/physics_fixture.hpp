/*
 * Gives physics tests a world to fill and step. The collider helpers place an object in the scene,
 * add the collider, set its fields and sync the world, so queries see the finished shape without a
 * step. A test that changes fields or transforms afterwards must call SyncTransforms or Step
 * before its queries see the change.
 */
#pragma once
#include <algorithm>
#include <string>
#include <vector>

#include "runtime/physics/box_collider_2d.hpp"
#include "runtime/physics/circle_collider_2d.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/physics/polygon_collider_2d.hpp"
#include "runtime/physics/rigidbody_2d.hpp"
#include "runtime_fixture.hpp"

// Objects with colliders built in the test's scene, stepped one physics step at a time.
class PhysicsTest : public RuntimeTest {
protected:
    rg::PhysicsWorld& World() { return runtime->Service<rg::PhysicsWorld>(); }
    // One frame of exactly one fixed step (0.02 s).
    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            runtime->Frame(0.02);
    }
    // Adds no collider: a test that brings its own must sync after setting the fields.
    rg::SceneObject* At(const std::string& name, glm::vec2 p, int layer = 0) {
        rg::SceneObject* o = Make(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition({p, 0});
        return o;
    }
    rg::BoxCollider2D* Box(const std::string& name, glm::vec2 p, glm::vec2 size, int layer = 0,
                           bool trigger = false) {
        auto* b = At(name, p, layer)->AddComponent<rg::BoxCollider2D>();
        b->size = size;
        b->isTrigger = trigger;
        World().SyncTransforms(); // fields set after enabling reach the world
        return b;
    }
    rg::CircleCollider2D* Circle(const std::string& name, glm::vec2 p, float r, int layer = 0,
                                 bool trigger = false) {
        auto* c = At(name, p, layer)->AddComponent<rg::CircleCollider2D>();
        c->radius = r;
        c->isTrigger = trigger;
        World().SyncTransforms();
        return c;
    }
    // Keeps the order of the hits, because that order is itself under test.
    static std::vector<std::string> Names(const std::vector<rg::RaycastHit2D>& hits) {
        std::vector<std::string> names;
        for (const auto& h : hits)
            names.push_back(h.object->Name());
        return names;
    }
    // Sorted by name, so expected lists are alphabetical and do not depend on the order in which
    // the world reports colliders.
    static std::vector<std::string> Names(const std::vector<rg::Collider*>& cs) {
        std::vector<std::string> names;
        for (const auto* c : cs)
            names.push_back(c->Object().Name());
        std::sort(names.begin(), names.end());
        return names;
    }
};
