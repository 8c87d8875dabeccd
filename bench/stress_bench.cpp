// A level under stress: 300 walkers from the shipped walker template on six closed roads
// across the view, 1,000 rifle bullets of the shipped bullet template in flight that test
// their hit rays against them every physics step (a bullet that dies is fired again from the
// left edge, as a player firing without pause would), the hit sparks, the enemies' health
// bars and the path's dots: about 2,000 sprites.
//
// Two costs per frame, apart: the game's update (input, fixed steps with the walking, the
// bullets and physics, the frame's updates, routines), with drawing off; and the drawing of
// the same scene (collect, sort and draw into the off-screen surface a screenshot uses).
// Heap allocations per frame in steady state are reported for both (target 0 for the update).
#include <algorithm>
#include <filesystem>
#include <vector>

#include "game/battlefield/node.hpp"
#include "game/bullets/rifle_bullet_controller.hpp"
#include "game/enemies/enemy_controller.hpp"
#include "game/level/level_manager.hpp"
#include "game/weapons/weapon.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/pool.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/offscreen.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "steady_state.hpp"

namespace {

constexpr int kWalkers = 300;
constexpr int kBullets = 1000;
constexpr int kRoads = 6;
constexpr int kDots = 600;

struct StressLevel {
    rg::Runtime rt;
    rg::Scene* scene = nullptr;
    game::Weapon* rifle = nullptr;
    const rg::Template* bullet = nullptr;
    std::vector<game::RifleBulletController*> bullets;
    int fired = 0;
    std::string error;

    static rg::RuntimeOptions Options() {
        rg::RuntimeOptions o;
        o.memorySettings = true;
        o.dataFolder = std::filesystem::temp_directory_path() / "riftguard-stress-bench";
        return o;
    }

    explicit StressLevel(bool draw) : rt(Options()) {
        rt.Log().SetEchoLevel(rg::LogLevel::Error);
        rt.SetScreenSize({1280, 720});
        scene = rt.CreateScene("Stress");
        auto* cam = rt.CreateObject("Main Camera", scene);
        cam->SetTag("MainCamera");
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<rg::Camera>()->SetOrthographicSize(5);
        if (draw) rt.Service<rg::Renderer>().SetBackend(rg::MakeOffscreenBackend(rt));
        const rg::Template* walker = rt.GetAssets().Get<rg::Template>("templates/level/walker.json");
        rifle = rt.GetAssets().GetRecord<game::Weapon>("Weapons/rifle.json");
        if (!walker || !rifle) {
            error = "the shipped walker or rifle does not load";
            return;
        }
        rifle->SetToDefaultValues();
        bullet = rifle->CurrentProjectile() ? rifle->CurrentProjectile()->projectile : nullptr;
        if (!bullet) {
            error = "the rifle has no bullet template";
            return;
        }
        rg::SceneObject* levelObject = rt.CreateObject("Level", scene);
        levelObject->SetActive(false);
        auto* level = levelObject->AddComponent<game::LevelManager>();
        level->spawn = false;
        levelObject->SetActive(true);
        // Six narrow loops across the view, one above the other; 50 walkers on each.
        const rg::Sprite* dot = rt.GetAssets().Get<rg::Sprite>("sprites/level/path.png");
        for (int r = 0; r < kRoads; ++r) {
            const float y = -3.9f + float(r) * 1.5f;
            const glm::vec2 corners[] = {{-8, y}, {8, y}, {8, y + 0.6f}, {-8, y + 0.6f}};
            std::vector<game::Node*> loop;
            for (glm::vec2 c : corners) {
                auto* node = rt.CreateObject("Node", scene)->AddComponent<game::Node>();
                node->GetTransform().SetPosition({c, 0});
                loop.push_back(node);
            }
            for (size_t i = 0; i < loop.size(); ++i)
                loop[i]->nextNode = loop[(i + 1) % loop.size()];
            for (int i = 0; i < kWalkers / kRoads; ++i) {
                const glm::vec2 at(-8 + 16.0f * float(i) / float(kWalkers / kRoads), y);
                game::Enemy* e = level->SpawnEnemy(walker, at, loop[1], false);
                // They never fall, so the count stays.
                if (e) e->health = e->currentHealth = 1e12f;
            }
            for (int i = 0; i < kDots / kRoads; ++i) {
                auto* o = rt.CreateObject("Dot", scene);
                o->GetTransform().SetPosition({-8 + 16.0f * float(i) / float(kDots / kRoads), y - 0.2f, 0});
                auto* s = o->AddComponent<rg::SpriteRenderer>();
                s->sprite = dot;
                s->size = {0.3f, 0.3f};
                s->sortingOrder = -40;
            }
        }
        bullets.reserve(kBullets);
        for (int i = 0; i < kBullets; ++i)
            bullets.push_back(Fire());
    }

    // A bullet from the pool at the left part of the field, at a height and distance of its
    // own, flying right.
    game::RifleBulletController* Fire() {
        const float x = -8.5f + float((fired * 7) % 17);
        const float y = -4.6f + float((fired * 37) % 92) * 0.1f;
        ++fired;
        auto* b = rt.GetPool().Spawn(*bullet, {x, y, 0})->GetComponent<game::RifleBulletController>();
        b->SetWeapon(rifle);
        b->Fire({1, 0});
        return b;
    }

    // One 1/60 s frame; every bullet that ended its flight is fired again first.
    void Step() {
        for (game::RifleBulletController*& b : bullets)
            if (!b->Object().ActiveSelf()) b = Fire();
        rt.Frame(1.0 / 60.0);
    }
    int InFlight() const {
        return int(std::count_if(bullets.begin(), bullets.end(), [](const game::RifleBulletController* b) {
            return b->Object().ActiveSelf();
        }));
    }
};

void BM_StressUpdate(benchmark::State& state) {
    StressLevel level(false);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    bench::MeasureSteadyState(state, {.warmup = 600, .unit = "frame", .stepGameSeconds = 1.0 / 60.0},
                              [&] { level.Step(); });
    std::vector<game::EnemyController*> walking;
    level.rt.FindObjectsOfType(walking);
    std::vector<rg::SpriteRenderer*> sprites;
    level.rt.FindObjectsOfType(sprites);
    state.counters["sprites"] = double(sprites.size());
    state.counters["enemies"] = double(walking.size());
    state.counters["bullets"] = double(level.InFlight());
    state.counters["bullets_fired_per_frame"] =
        double(level.fired - kBullets) / double(std::max<int64_t>(1, state.iterations() + 600));
    state.SetLabel("one 1/60 s frame, fixed steps and physics included, nothing drawn");
}

void BM_StressDraw(benchmark::State& state) {
    StressLevel level(true);
    if (!level.error.empty()) {
        state.SkipWithError(level.error.c_str());
        return;
    }
    rg::Renderer& renderer = level.rt.Service<rg::Renderer>();
    renderer.SetDrawing(false);
    for (int i = 0; i < 600; ++i)
        level.Step(); // a busy moment: bullets everywhere, sparks on the walkers
    // The world holds still; each iteration draws it once.
    renderer.SetDrawing(true);
    bench::MeasureSteadyState(state, {.warmup = 30, .unit = "frame"}, [&] { renderer.Draw(); });
    std::vector<rg::SpriteRenderer*> sprites;
    level.rt.FindObjectsOfType(sprites);
    state.counters["sprites"] = double(sprites.size());
    state.counters["draw_batches"] = double(renderer.LastFrame().Commands().size());
    state.SetLabel("collect, sort and draw into the off-screen surface");
}

} // namespace

BENCHMARK(BM_StressUpdate)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StressDraw)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
