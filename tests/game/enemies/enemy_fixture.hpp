#pragma once
#include <string>

#include "game/battlefield/battlefield_fixture.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/enemies/vector_equality.hpp"
#include "game/level/level_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/player/player.hpp"
#include "runtime/physics/box_collider_2d.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/ui/image.hpp"

using game::VectorsEqual;

class TestPlayer : public game::Player {};

// Enemies made from a real template through the pool, on a graph built per test.
class EnemyTest : public BattlefieldTest {
protected:
    void SetUp() override { BattlefieldTest::SetUp(); }
    void TearDown() override {
        runtime.reset();
        BattlefieldTest::TearDown();
    }

    // An enemy template: animator with the five sequences (Hit and Attack 0.3 s, Death
    // 0.5 s), a box collider, "HealthUI/Fill" and, for lever pullers, "CastUI/Fill".
    const rg::Template* EnemyTemplate(const std::string& name, float speed = 1, bool leverPuller = false) {
        rg::SceneObject* root = Prototype(name, nullptr);
        root->AddComponent<rg::SpriteRenderer>()->sprite = FrameSprite();
        auto* animator = root->AddComponent<game::SpriteAnimator>();
        animator->animations = {Sequence("Idle", 2, 10, true), Sequence("Walk", 2, 10, true),
                                Sequence("Attack", 3, 10), Sequence("Hit", 3, 10), Sequence("Death", 5, 10)};
        root->AddComponent<rg::BoxCollider2D>();
        rg::SceneObject* bar = Prototype("HealthUI", root);
        Prototype("Fill", bar)->AddComponent<rg::Image>();
        if (leverPuller) {
            rg::SceneObject* cast = Prototype("CastUI", root);
            Prototype("Fill", cast)->AddComponent<rg::Image>();
        }
        auto* enemy = root->AddComponent<game::EnemyController>();
        enemy->health = 100;
        enemy->damage = 10;
        enemy->speed = speed;
        enemy->attackRate = 1;
        enemy->leverPuller = leverPuller;
        enemy->leverPullTime = 2;
        // A path of its own: adding under a taken path would replace the earlier template.
        std::string path = "templates/" + name + std::to_string(++templates_) + ".json";
        return runtime->GetAssets().Add(path, std::make_unique<rg::Template>(root));
    }
    rg::SceneObject* Prototype(const std::string& name, rg::SceneObject* parent) {
        rg::SceneObject* o = runtime->CreatePrototype(name);
        if (parent) o->GetTransform().SetParent(&parent->GetTransform());
        return o;
    }
    game::EnemyController* Spawn(const rg::Template* t, game::Node* at) {
        rg::SceneObject* o = runtime->GetPool().Spawn(*t, at->GetTransform().Position());
        auto* enemy = o->GetComponent<game::EnemyController>();
        enemy->SetEnemy(at);
        return enemy;
    }
    // A level controller whose timeline spawns nothing and lasts `levelTime` (levers go
    // down for good after it).
    game::LevelManager* MakeLevel(float enemyTime = 1, float levelTime = 1000) {
        auto* o = Make("Level");
        o->SetActive(false);
        auto* level = o->AddComponent<game::LevelManager>();
        level->spawn = false;
        level->waves = {game::Wave{{}, levelTime, 0}};
        level->enemyTime = enemyTime;
        o->SetActive(true);
        return level;
    }
    game::Slot& UseSlot(float multiplier = 1) {
        auto* holder = Make("Database");
        holder->SetActive(false);
        auto* db = holder->AddComponent<game::Database>();
        db->difficulties = {game::Difficulty{game::DifficultyState::Normal, multiplier}};
        db->SetCurrentSlot(game::Slot{});
        runtime->GetInstances().Set(db);
        return *db->CurrentSlot();
    }
    static glm::vec3 Pos(const rg::Component* c) { return c->GetTransform().Position(); }
    static std::string Playing(const game::EnemyController* e) {
        auto p = e->Animator()->PlayingAnimation();
        return p ? p->name : "";
    }
    static rg::Image* Fill(const game::EnemyController* e, const char* bar) {
        return e->Object().FindChild(bar)->FindChild("Fill")->GetComponent<rg::Image>();
    }
    // Runs frames until `done` or 20 s; the frames it took, -1 when never.
    template <class F>
    int FramesUntil(F done) {
        for (int i = 1; i <= 1200; ++i) {
            Frames(1);
            if (done()) return i;
        }
        return -1;
    }

private:
    int templates_ = 0;
};
