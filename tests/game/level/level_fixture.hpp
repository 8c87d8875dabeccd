#pragma once
#include <memory>
#include <string>
#include <vector>

#include "game/battlefield/node.hpp"
#include "game/enemies/enemy.hpp"
#include "game/level/level_manager.hpp"
#include "game/level/scene_transition_manager.hpp"
#include "game/persistence/database.hpp"
#include "game/store/windows_manager.hpp"
#include "runtime/analytics/analytics.hpp"
#include "runtime/template.hpp"
#include "runtime_fixture.hpp"

// An enemy that only records where the level put it.
class RecordingEnemy : public game::Enemy {
public:
    game::Node* givenNode = nullptr;
    int setCalls = 0;
    void SetEnemy(game::Node* node) override {
        givenNode = node;
        ++setCalls;
    }
};

// A level scene in miniature: a start node, an enemy template and a level controller
// whose waves the test fills in before calling StartLevel().
class LevelTest : public RuntimeTest {
protected:
    void SetUp() override {
        RuntimeTest::SetUp();
        startNode = Make("Start")->AddComponent<game::Node>();
        startNode->GetTransform().SetPosition({3, 1, 0});
        auto* root = runtime->CreatePrototype("Walker");
        root->AddComponent<RecordingEnemy>();
        enemy = runtime->GetAssets().Add("templates/test_walker.json", std::make_unique<rg::Template>(root));
        levelObject = Make("Level");
        levelObject->SetActive(false);
        level = levelObject->AddComponent<game::LevelManager>();
    }
    void TearDown() override {
        runtime.reset();
        RuntimeTest::TearDown();
    }

    // A group of `count` walkers at the start node.
    game::SingleWave Group(int count, float timeBetweenEach = 0.3f, float timeUntill = 0) {
        game::SingleWave g;
        g.enemies.assign(size_t(count), enemy);
        g.timeBetweenEach = timeBetweenEach;
        g.startPosition = startNode;
        g.timeUntill = timeUntill;
        return g;
    }
    game::Wave MakeWave(float timeUntillWave, float breakTime, std::vector<game::SingleWave> groups) {
        game::Wave w;
        w.timeUntillWave = timeUntillWave;
        w.breakTime = breakTime;
        w.waves = std::move(groups);
        return w;
    }
    void StartLevel() { levelObject->SetActive(true); }

    // A save slot held by a Database that never wakes (no autosave, no menu load).
    game::Slot& UseSlot(game::Slot slot = {}) {
        auto* holder = Make("Database");
        holder->SetActive(false);
        auto* db = holder->AddComponent<game::Database>();
        db->SetCurrentSlot(std::move(slot));
        runtime->GetInstances().Set(db);
        return *db->CurrentSlot();
    }

    int Spawned() const {
        std::vector<RecordingEnemy*> all;
        runtime->FindObjectsOfType(all);
        return int(all.size());
    }
    const std::vector<std::string>& Events() { return runtime->Service<rg::Analytics>().Events(); }
    float TimeScale() const { return runtime->GetClock().TimeScale(); }

    game::Node* startNode = nullptr;
    const rg::Template* enemy = nullptr;
    rg::SceneObject* levelObject = nullptr;
    game::LevelManager* level = nullptr;
};
