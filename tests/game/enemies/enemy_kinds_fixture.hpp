#pragma once
#include <string>
#include <vector>

#include "enemy_fixture.hpp"
#include "game/battlefield/destroyable.hpp"
#include "game/enemies/buff_area.hpp"
#include "game/enemies/caster_controller.hpp"
#include "game/enemies/enemy_projectile.hpp"
#include "runtime/physics/circle_collider_2d.hpp"
#include "runtime/render/camera.hpp"

// Special enemies made from templates built per test, with the parts their kinds expect:
// an animator with the five sequences (Idle and Walk loop; Attack and Hit 0.3 s, Death
// 0.5 s) and the ones a test adds, a trigger box on the layer "Enemy", "HealthUI/Fill" and
// "CastUI/Fill".
class SpecialEnemyTest : public EnemyTest {
protected:
    // The root of a kind's template with every part but its controller.
    rg::SceneObject* Body(const std::string& name, std::vector<game::AnimationRef> extra = {}) {
        rg::SceneObject* root = Prototype(name, nullptr);
        root->SetLayer(runtime->GetLayers().NameToLayer("Enemy"));
        root->AddComponent<rg::SpriteRenderer>()->sprite = FrameSprite();
        auto* animator = root->AddComponent<game::SpriteAnimator>();
        animator->animations = {Sequence("Idle", 2, 10, true), Sequence("Walk", 2, 10, true),
                                Sequence("Attack", 3, 10), Sequence("Hit", 3, 10), Sequence("Death", 5, 10)};
        for (auto& a : extra)
            animator->animations.push_back(a);
        auto* box = root->AddComponent<rg::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {0.5f, 0.5f};
        for (const char* bar : {"HealthUI", "CastUI"})
            Prototype("Fill", Prototype(bar, root))->AddComponent<rg::Image>();
        return root;
    }
    // A child area that collects the enemies within `radius`.
    void AddBuffArea(rg::SceneObject* root, float radius) {
        rg::SceneObject* area = Prototype("BuffArea", root);
        area->SetLayer(runtime->GetLayers().NameToLayer("BuffArea"));
        auto* circle = area->AddComponent<rg::CircleCollider2D>();
        circle->isTrigger = true;
        circle->radius = radius;
        area->AddComponent<game::BuffArea>();
    }
    // The controller of a kind on `root`, with the stats of the plain enemies of the fixture.
    template <class T>
    T* Controller(rg::SceneObject* root, float speed = 1) {
        auto* enemy = root->AddComponent<T>();
        enemy->health = 100;
        enemy->damage = 10;
        enemy->speed = speed;
        enemy->attackRate = 1;
        return enemy;
    }
    const rg::Template* Finish(rg::SceneObject* root) {
        std::string path = "templates/" + root->Name() + std::to_string(++kinds_) + ".json";
        return runtime->GetAssets().Add(path, std::make_unique<rg::Template>(root));
    }
    // A plain walker on the layer "Enemy" (buff areas see it).
    const rg::Template* Walker(float speed = 1) {
        rg::SceneObject* root = Body("walker");
        Controller<game::EnemyController>(root, speed);
        return Finish(root);
    }
    template <class T>
    T* SpawnAs(const rg::Template* t, game::Node* at) {
        return dynamic_cast<T*>(Spawn(t, at));
    }
    // An obstacle on the layer Default (mask 1) with a box of `size`; live after a frame.
    game::Destroyable* Obstacle(glm::vec3 at, float health = 100, glm::vec2 size = {0.5f, 2}) {
        rg::SceneObject* o = Make("Obstacle");
        o->GetTransform().SetPosition(at);
        o->AddComponent<rg::BoxCollider2D>()->size = size;
        auto* d = o->AddComponent<game::Destroyable>();
        d->health = health;
        return d;
    }
    // A projectile template: a box of 0.2 (read only, kept disabled), 0.2 s "Start", "Idle",
    // 0.3 s "Death".
    const rg::Template* ProjectileTemplate(bool withStart = true) {
        rg::SceneObject* root = Prototype("Shot", nullptr);
        root->AddComponent<rg::SpriteRenderer>()->sprite = FrameSprite();
        auto* animator = root->AddComponent<game::SpriteAnimator>();
        animator->animations = {Sequence("Idle", 1, 10, true), Sequence("Death", 3, 10)};
        if (withStart) animator->animations.push_back(Sequence("Start", 2, 10));
        auto* box = root->AddComponent<rg::BoxCollider2D>();
        box->size = {0.2f, 0.2f};
        box->SetEnabled(false);
        root->AddComponent<game::EnemyProjectile>();
        return Finish(root);
    }
    // The main camera: half height 5, aspect 16:9, so shots end beyond x 10.67 and y 6.
    void MakeCamera() {
        auto* camera = Make("Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<rg::Camera>()->SetAspect(16.0f / 9.0f);
    }
    static float CastFill(const game::EnemyController* e) { return Fill(e, "CastUI")->FillAmount(); }
    static bool CastBarShown(const game::EnemyController* e) {
        return e->Object().FindChild("CastUI")->ActiveSelf();
    }
    template <class T>
    std::vector<T*> Live() const {
        std::vector<T*> all;
        runtime->FindObjectsOfType(all);
        return all;
    }
    // Frames until `done`; -1 after `limit` frames.
    template <class F>
    int FramesUntil(F done, int limit = 1200) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }

private:
    int kinds_ = 0;
};
