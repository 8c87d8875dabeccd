// Frame cost of a level in play as the number of walking enemies grows: walkers from the
// shipped walker template on closed loops of path nodes that cross a lowered bridge, a
// share of them striking walls that never fall, and a trigger zone on every loop that
// counts who passes (as a portal or a window does). Fixed steps (walking, physics, trigger
// contacts) included.
//
// Two layouts: "spread" gives every 100 walkers a road of their own (a level with many
// paths, or one long level), so the cost per walker must stay flat as the count grows;
// "crowded" puts them all on one road, where they overlap each other by the hundred.
#include <algorithm>
#include <vector>

#include "battlefield_pieces.hpp"
#include "game/battlefield/bridge.hpp"
#include "game/battlefield/node.hpp"
#include "game/battlefield/wall.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/physics/box_collider_2d.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/render/contact_cue.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "steady_state.hpp"

namespace {

using bench::MakeNode;
using bench::MakeWall;

constexpr int kWalkersPerRoad = 100;

// One road around `origin`: a rectangular loop of 8 nodes with a bridge on one of them, two
// short roads that end at walls, and a counting zone over the loop's whole top side.
struct Road {
    std::vector<game::Node*> loop;
    game::Node* roads[2] = {};
    game::Bridge* bridge = nullptr;

    Road(rg::Runtime& rt, rg::Scene* scene, glm::vec2 origin) {
        const glm::vec2 corners[] = {{-7, 3}, {0, 3}, {7, 3}, {7, 0}, {7, -3}, {0, -3}, {-7, -3}, {-7, 0}};
        for (glm::vec2 c : corners)
            loop.push_back(MakeNode(rt, scene, origin + c));
        for (size_t i = 0; i < loop.size(); ++i)
            loop[i]->nextNode = loop[(i + 1) % loop.size()];
        rg::SceneObject* bridgeObject = rt.CreateObject("Bridge", scene);
        bridgeObject->GetTransform().SetPosition({origin, 0});
        auto* planks = bridgeObject->AddComponent<rg::SpriteRenderer>();
        planks->sprite = rt.GetAssets().Get<rg::Sprite>("sprites/level/bridge#Deck");
        planks->size = {1.9f, 1.6f};
        bridge = bridgeObject->AddComponent<game::Bridge>();
        bridge->targetDown = 0.4f;
        bridge->downPerSecond = 10;
        loop[3]->bridge = bridge;
        game::Node* wallNodes[] = {MakeNode(rt, scene, origin + glm::vec2(-3, 0)),
                                   MakeNode(rt, scene, origin + glm::vec2(3, 0))};
        wallNodes[0]->destroyable = MakeWall(rt, scene, origin + glm::vec2(-3.5f, 0));
        wallNodes[1]->destroyable = MakeWall(rt, scene, origin + glm::vec2(3.5f, 0));
        roads[0] = MakeNode(rt, scene, origin + glm::vec2(-1, 0));
        roads[1] = MakeNode(rt, scene, origin + glm::vec2(1, 0));
        roads[0]->nextNode = wallNodes[0];
        roads[1]->nextNode = wallNodes[1];
        rg::SceneObject* zone = rt.CreateObject("Zone", scene);
        zone->GetTransform().SetPosition({origin + glm::vec2(0, 3), 0});
        auto* box = zone->AddComponent<rg::BoxCollider2D>();
        box->isTrigger = true;
        box->size = {14, 1.5f};
        zone->AddComponent<rg::ContactCue>();
    }
};

void BM_Level(benchmark::State& state) {
    const int walkers = int(state.range(0));
    const bool crowded = state.range(1) != 0;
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
    const int roadCount = crowded ? 1 : std::max(1, walkers / kWalkersPerRoad);
    std::vector<Road> roads;
    for (int r = 0; r < roadCount; ++r)
        roads.emplace_back(rt, scene, glm::vec2(float(r % 8) * 24, float(r / 8) * 12));

    rg::SceneObject* levelObject = rt.CreateObject("Level", scene);
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<game::LevelManager>();
    levelObject->SetActive(true);
    rt.Frame(1.0 / 60.0);
    for (Road& road : roads)
        road.bridge->OnLeverDown();
    for (int i = 0; i < 60; ++i)
        rt.Frame(1.0 / 60.0);
    for (Road& road : roads)
        if (!road.bridge->IsBridgeDown()) {
            state.SkipWithError("a bridge did not come down");
            return;
        }

    // Evenly along each loop, and as many striking walls as in a level's busy moment: 2 in 15.
    const int perRoad = (walkers + roadCount - 1) / roadCount;
    for (int i = 0; i < walkers; ++i) {
        Road& road = roads[size_t(i % roadCount)];
        const int k = i / roadCount;
        if (k % 15 < 2) {
            game::Node* start = road.roads[k % 2];
            level->SpawnEnemy(walker, glm::vec2(start->GetTransform().Position()), start, false);
            continue;
        }
        const size_t n = road.loop.size();
        game::Node* start = road.loop[size_t(k) % n];
        const glm::vec2 to(start->GetTransform().Position());
        const glm::vec2 from(road.loop[(size_t(k) + n - 1) % n]->GetTransform().Position());
        const float along = float(k / int(n)) / float(std::max(1, perRoad / int(n)));
        level->SpawnEnemy(walker, from + (to - from) * std::min(along, 1.0f), start, false);
    }

    bench::MeasureSteadyState(state, {.warmup = 600, .unit = "frame", .stepGameSeconds = 1.0 / 60.0},
                              [&] { rt.Frame(1.0 / 60.0); });

    std::vector<game::EnemyController*> live;
    rt.FindObjectsOfType(live);
    int striking = 0;
    for (auto* e : live)
        striking += e->IsAttacking() ? 1 : 0;
    state.counters["enemies"] = double(live.size());
    state.counters["striking"] = double(striking);
    state.counters["trigger_pairs"] = double(rt.Service<rg::PhysicsWorld>().TriggerContactCount());
    // Seconds of a frame per walker, the figure that must stay flat when spread.
    state.counters["per_walker"] =
        benchmark::Counter(double(state.iterations()) * double(walkers),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::string(crowded ? "crowded" : "spread") + ", one 1/60 s frame, fixed steps included");
}

} // namespace

BENCHMARK(BM_Level)
    ->ArgNames({"walkers", "crowded"})
    ->ArgsProduct({{100, 300, 1000, 3000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
