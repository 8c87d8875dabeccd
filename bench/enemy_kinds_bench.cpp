// Frame cost of a level in play with 300 enemies of the shipped templates, a third of them
// casters: in every block of the field, walkers and buffers go round a loop of path nodes
// over a lowered bridge (the buffers buffing whoever is in their area), walkers strike walls
// that never fall, shooters stand off such a wall firing shells at it, and rangers cast at
// one far down their lane and fire bolts at it. One duplicater copies itself up to the
// shared limit of six. Fixed steps (walking, physics, trigger contacts of the buff areas),
// routines, projectiles and their hit tests included; sounds play through the pool.
//
// The rangers stand where they are placed (speed 0), casting and firing for the whole run
// instead of reaching their wall, so that the field stays in a steady state.
#include <algorithm>
#include <vector>

#include "battlefield_pieces.hpp"
#include "game/battlefield/bridge.hpp"
#include "game/battlefield/node.hpp"
#include "game/battlefield/wall.hpp"
#include "game/enemies/buffer_controller.hpp"
#include "game/enemies/duplicater_controller.hpp"
#include "game/enemies/enemy_projectile.hpp"
#include "game/enemies/enemy_sound_controller.hpp"
#include "game/enemies/ranger_controller.hpp"
#include "game/level/level_manager.hpp"
#include "runtime/audio/audio_source.hpp"
#include "runtime/physics/box_collider_2d.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "steady_state.hpp"

namespace {

using bench::MakeNode;
using bench::MakeWall;

constexpr int kBlocks = 3;
constexpr int kBuffers = 49, kRangers = 45, kShooters = 70, kWalkers = 130; // + 6 duplicaters

// One block of the field around `origin`: a loop of 8 nodes with a bridge, two short roads
// that end at walls, a shooters' lane ending at a wall and a rangers' lane whose wall lies
// 30 units down it, in line.
struct Block {
    std::vector<game::Node*> loop;
    game::Node* roads[2] = {};
    game::Node* shooterLane = nullptr;
    game::Node* rangerLane = nullptr;
    game::Bridge* bridge = nullptr;

    Block(rg::Runtime& rt, rg::Scene* scene, glm::vec2 origin) {
        const glm::vec2 corners[] = {{-7, 3}, {0, 3}, {7, 3}, {7, 0}, {7, -3}, {0, -3}, {-7, -3}, {-7, 0}};
        for (glm::vec2 c : corners)
            loop.push_back(MakeNode(rt, scene, origin + c));
        for (size_t i = 0; i < loop.size(); ++i)
            loop[i]->nextNode = loop[(i + 1) % loop.size()];
        rg::SceneObject* planks = rt.CreateObject("Bridge", scene);
        planks->GetTransform().SetPosition({origin, 0});
        planks->AddComponent<rg::SpriteRenderer>()->size = {1.9f, 1.6f};
        bridge = planks->AddComponent<game::Bridge>();
        bridge->targetDown = 0.4f;
        bridge->downPerSecond = 10;
        loop[3]->bridge = bridge;
        for (int side = 0; side < 2; ++side) {
            const float x = side ? 3.0f : -3.0f;
            game::Node* wallNode = MakeNode(rt, scene, origin + glm::vec2(x, 0));
            wallNode->destroyable = MakeWall(rt, scene, origin + glm::vec2(x * 1.15f, 0), true);
            roads[side] = MakeNode(rt, scene, origin + glm::vec2(x / 3, 0));
            roads[side]->nextNode = wallNode;
        }
        shooterLane = Lane(rt, scene, origin + glm::vec2(-7, -6), 14);
        rangerLane = Lane(rt, scene, origin + glm::vec2(-7, 6), 30);
    }
    // A straight lane of `length` to the right of `from` ending at a wall, and a node after it.
    static game::Node* Lane(rg::Runtime& rt, rg::Scene* scene, glm::vec2 from, float length) {
        game::Node* start = MakeNode(rt, scene, from);
        game::Node* wallNode = MakeNode(rt, scene, from + glm::vec2(length, 0));
        wallNode->destroyable = MakeWall(rt, scene, from + glm::vec2(length + 0.4f, 0), true);
        wallNode->nextNode = MakeNode(rt, scene, from + glm::vec2(length + 4, 0));
        start->nextNode = wallNode;
        return start;
    }
    // A place `along` (0..1) the way round the loop and the node to head for from there.
    std::pair<glm::vec2, game::Node*> OnLoop(float along) const {
        const float at = along * float(loop.size());
        const size_t k = size_t(at) % loop.size();
        game::Node* next = loop[(k + 1) % loop.size()];
        const glm::vec2 from(loop[k]->GetTransform().Position()), to(next->GetTransform().Position());
        return {from + (to - from) * (at - float(int(at))), next};
    }
};

const rg::Template* Load(rg::Runtime& rt, benchmark::State& state, const char* path) {
    const rg::Template* t = rt.GetAssets().Get<rg::Template>(path);
    if (!t) state.SkipWithError((std::string(path) + " does not load").c_str());
    return t;
}

void BM_EnemyKinds(benchmark::State& state) {
    rg::RuntimeOptions o;
    o.memorySettings = true;
    o.dataFolder = std::filesystem::temp_directory_path() / "riftguard-special-enemies-bench";
    rg::Runtime rt(o);
    rt.Log().SetEchoLevel(rg::LogLevel::Error);
    rg::Scene* scene = rt.CreateScene("Bench");
    const rg::Template* walker = Load(rt, state, "templates/level/walker.json");
    const rg::Template* buffer = Load(rt, state, "templates/enemies/buffer.json");
    const rg::Template* ranger = Load(rt, state, "templates/enemies/ranger.json");
    const rg::Template* shooter = Load(rt, state, "templates/enemies/shooter.json");
    const rg::Template* duplicater = Load(rt, state, "templates/enemies/duplicater.json");
    const rg::Template* sound = Load(rt, state, "templates/level/sound_object.json");
    if (!walker || !buffer || !ranger || !shooter || !duplicater || !sound) return;
    ranger->Root().GetComponent<game::RangerController>()->speed = 0;

    // A camera that sees every block, so that shots fly until they hit their wall.
    rg::SceneObject* eye = rt.CreateObject("Main Camera", scene);
    eye->SetTag("MainCamera");
    eye->GetTransform().SetPosition({24, 6, -10});
    eye->AddComponent<rg::Camera>()->SetOrthographicSize(40);
    rg::SceneObject* sounds = rt.CreateObject("EnemySounds", scene);
    sounds->SetActive(false);
    sounds->AddComponent<rg::AudioSource>();
    sounds->AddComponent<game::EnemySoundController>()->oneShotSound = sound;
    sounds->SetActive(true);
    std::vector<Block> blocks;
    for (int b = 0; b < kBlocks; ++b)
        blocks.emplace_back(rt, scene, glm::vec2(float(b) * 24, 0));
    rg::SceneObject* levelObject = rt.CreateObject("Level", scene);
    levelObject->SetActive(false);
    auto* level = levelObject->AddComponent<game::LevelManager>();
    level->SetWinAfterKillAll(false);
    levelObject->SetActive(true);
    rt.Frame(1.0 / 60.0);
    for (Block& block : blocks)
        block.bridge->OnLeverDown();

    auto spread = [&](const rg::Template* t, int count, auto&& place) {
        for (int i = 0; i < count; ++i) {
            const Block& block = blocks[size_t(i % kBlocks)];
            const int k = i / kBlocks, perBlock = (count + kBlocks - 1) / kBlocks;
            auto [at, node] = place(block, k, perBlock);
            level->SpawnEnemy(t, at, node, false);
        }
    };
    auto onLoop = [](const Block& block, int k, int perBlock) {
        return block.OnLoop(float(k) / float(perBlock));
    };
    spread(walker, kWalkers, [](const Block& block, int k, int perBlock) {
        // As many striking walls as in a level's busy moment: 2 in 15.
        if (k % 15 < 2) {
            game::Node* road = block.roads[k % 2];
            return std::pair{glm::vec2(road->GetTransform().Position()), road};
        }
        return block.OnLoop(float(k) / float(perBlock));
    });
    spread(buffer, kBuffers, onLoop);
    spread(shooter, kShooters, [](const Block& block, int k, int) {
        game::Node* lane = block.shooterLane;
        return std::pair{glm::vec2(lane->GetTransform().Position()) - glm::vec2(0.3f * float(k), 0), lane};
    });
    spread(ranger, kRangers, [](const Block& block, int k, int) {
        game::Node* lane = block.rangerLane;
        return std::pair{glm::vec2(lane->GetTransform().Position()) + glm::vec2(0.4f * float(k), 0), lane};
    });
    auto [at, node] = blocks[0].OnLoop(0.5f);
    level->SpawnEnemy(duplicater, at, node, false);

    bench::MeasureSteadyState(state, {.warmup = 3600, .unit = "frame", .stepGameSeconds = 1.0 / 60.0},
                              [&] { rt.Frame(1.0 / 60.0); });

    int enemies = 0, casters = 0, casting = 0, buffed = 0, flying = 0;
    std::vector<game::EnemyController*> live;
    rt.FindObjectsOfType(live);
    for (auto* e : live) {
        if (e->Dead()) continue;
        ++enemies;
        buffed += e->Buffed() ? 1 : 0;
        if (auto* c = dynamic_cast<game::CasterController*>(e)) {
            ++casters;
            casting += c->CurrentlyCasting() ? 1 : 0;
        }
    }
    std::vector<game::EnemyProjectile*> shots;
    rt.FindObjectsOfType(shots);
    for (auto* p : shots)
        flying += p->IsMoving() ? 1 : 0;
    state.counters["enemies"] = enemies;
    state.counters["casters"] = casters;
    state.counters["casting_now"] = casting;
    state.counters["buffed_now"] = buffed;
    state.counters["shots_flying"] = flying;
    state.counters["trigger_pairs"] = double(rt.Service<rg::PhysicsWorld>().TriggerContactCount());
    state.SetLabel("300 enemies, a third casters; one 1/60 s frame, fixed steps included");
}

} // namespace

BENCHMARK(BM_EnemyKinds)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
