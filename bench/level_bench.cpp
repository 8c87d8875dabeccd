// Frame cost of a level in play: 300 walking enemies from the shipped walker template on a
// closed loop of path nodes that crosses a lowered bridge, a group of them striking walls
// that never fall, fixed steps (walking, physics, trigger overlaps) included; and the heap
// allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "game/battlefield/bridge.hpp"
#include "game/battlefield/node.hpp"
#include "game/battlefield/wall.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"

namespace {

game::Node* MakeNode(rg::Runtime& rt, rg::Scene* scene, glm::vec2 at) {
    auto* node = rt.CreateObject("Node", scene)->AddComponent<game::Node>();
    node->GetTransform().SetPosition({at.x, at.y, 0});
    return node;
}

// A wall that never falls, so its attackers keep striking.
game::Wall* MakeWall(rg::Runtime& rt, rg::Scene* scene, glm::vec2 at) {
    rg::SceneObject* o = rt.CreateObject("Wall", scene);
    o->SetActive(false);
    o->GetTransform().SetPosition({at.x, at.y, 0});
    o->AddComponent<rg::SpriteRenderer>();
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

} // namespace

static void BM_LevelWith300Walkers(benchmark::State& state) {
    rg::RuntimeOptions o;
    o.memorySettings = true;
    o.dataFolder = std::filesystem::temp_directory_path() / "riftguard-level-bench";
    rg::Runtime rt(o);
    rt.Log().SetEchoLevel(rg::LogLevel::Error);
    rg::Scene* scene = rt.CreateScene("Bench");
    const rg::Template* walker = rt.GetAssets().Get<rg::Template>("templates/level/walker.json");
    if (!walker) {
        state.SkipWithError("templates/level/walker.json does not load");
        return;
    }

    // A rectangular loop of 8 nodes; the bridge sits on one of them.
    const glm::vec2 corners[] = {{-7, 3}, {0, 3}, {7, 3}, {7, 0}, {7, -3}, {0, -3}, {-7, -3}, {-7, 0}};
    std::vector<game::Node*> loop;
    for (glm::vec2 c : corners)
        loop.push_back(MakeNode(rt, scene, c));
    for (size_t i = 0; i < loop.size(); ++i)
        loop[i]->nextNode = loop[(i + 1) % loop.size()];
    rg::SceneObject* bridgeObject = rt.CreateObject("Bridge", scene);
    auto* planks = bridgeObject->AddComponent<rg::SpriteRenderer>();
    planks->sprite = rt.GetAssets().Get<rg::Sprite>("sprites/level/bridge#Deck");
    planks->size = {1.9f, 1.6f};
    auto* bridge = bridgeObject->AddComponent<game::Bridge>();
    bridge->targetDown = 0.4f;
    bridge->downPerSecond = 10;
    loop[3]->bridge = bridge;
    // Two short roads, each ending at a wall.
    game::Node* wallNodes[] = {MakeNode(rt, scene, {-3, 0}), MakeNode(rt, scene, {3, 0})};
    wallNodes[0]->destroyable = MakeWall(rt, scene, {-3.5f, 0});
    wallNodes[1]->destroyable = MakeWall(rt, scene, {3.5f, 0});
    game::Node* roads[] = {MakeNode(rt, scene, {-1, 0}), MakeNode(rt, scene, {1, 0})};
    roads[0]->nextNode = wallNodes[0];
    roads[1]->nextNode = wallNodes[1];

    rg::SceneObject* levelObject = rt.CreateObject("Level", scene);
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<game::LevelManager>();
    levelObject->SetActive(true);
    rt.Frame(1.0 / 60.0);
    bridge->OnLeverDown();
    for (int i = 0; i < 60; ++i)
        rt.Frame(1.0 / 60.0);
    if (!bridge->IsBridgeDown()) {
        state.SkipWithError("the bridge did not come down");
        return;
    }

    const int walkers = 300, attackers = 40;
    for (int i = 0; i < walkers; ++i) {
        game::Node* start = i < attackers ? roads[i % 2] : loop[size_t(i) % loop.size()];
        glm::vec2 at = glm::vec2(start->GetTransform().Position()) + glm::vec2(0.3f, 0.1f * float(i % 7));
        level->SpawnEnemy(walker, at, start, false);
    }
    for (int i = 0; i < 600; ++i)
        rt.Frame(1.0 / 60.0); // reach the steady state

    long long before = bench::Allocations();
    long long frames = 0;
    for (auto _ : state) {
        rt.Frame(1.0 / 60.0);
        ++frames;
    }
    const long long allocations = bench::Allocations() - before;
    std::vector<game::EnemyController*> live;
    rt.FindObjectsOfType(live);
    int striking = 0;
    for (auto* e : live)
        striking += e->IsAttacking() ? 1 : 0;
    state.counters["allocs_per_frame"] = double(allocations) / double(frames);
    state.counters["enemies"] = double(live.size());
    state.counters["striking"] = double(striking);
    state.counters["fixed_steps_per_frame"] = 60.0 / 50.0;
    state.SetLabel("one 1/60 s frame, fixed steps of 0.02 s included");
}
BENCHMARK(BM_LevelWith300Walkers)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
