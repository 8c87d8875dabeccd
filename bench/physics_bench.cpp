// Physics cost in a busy level: 500 enemy triggers moved by code, 1,000 bullets that each
// cast one ray per fixed step (all hits, nearest first, as the game's rifle bullets do),
// 40 walls and 50 falling dynamic bodies that are teleported back up. Reports the cost of
// the physics step (sync, Box2D step, trigger contacts and their delivery), of the 1,000
// ray queries, of a whole headless frame, and heap allocations per step or frame in the
// steady state (the target is 0). The walkers listen to each other (the worst case).
#include <algorithm>
#include <cmath>
#include <vector>

#include <benchmark/benchmark.h>

#include "runtime/physics/box_collider_2d.hpp"
#include "runtime/physics/circle_collider_2d.hpp"
#include "runtime/physics/physics_world.hpp"
#include "runtime/physics/rigidbody_2d.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "steady_state.hpp"

namespace {

constexpr int kEnemies = 500;
constexpr int kBullets = 1000;
constexpr int kWalls = 40;
constexpr int kFalling = 50;
constexpr float kHalfWidth = 20, kHalfHeight = 12;
constexpr int kEnemyLayer = 8;

float wrap(float v, float half) {
    return v > half ? v - 2 * half : v < -half ? v + 2 * half : v;
}

// Walks a straight line across the field and wraps around; counts its trigger contacts.
class Walker : public rg::Component {
public:
    glm::vec2 velocity{0, 0};
    long contacts = 0;
    void FixedUpdate() override { Move(GetRuntime().GetClock().FixedDeltaTime()); }
    void Move(float dt) {
        glm::vec3 p = GetTransform().Position();
        GetTransform().SetPosition(
            {wrap(p.x + velocity.x * dt, kHalfWidth), wrap(p.y + velocity.y * dt, kHalfHeight), 0});
    }
    void OnTriggerEnter(rg::Collider&) override { ++contacts; }
    void OnTriggerExit(rg::Collider&) override { --contacts; }
};

// Casts its hit ray, then flies on.
class Bullet : public rg::Component {
public:
    glm::vec2 direction{1, 0};
    float speed = 12;
    long hits = 0;
    std::vector<rg::RaycastHit2D> found;
    rg::PhysicsWorld* world = nullptr;
    void FixedUpdate() override {
        Query();
        Fly(GetRuntime().GetClock().FixedDeltaTime());
    }
    void Query() {
        hits += world->RaycastAll(glm::vec2(GetTransform().Position()), direction, 0.5f, 1u << kEnemyLayer,
                                  found);
    }
    void Fly(float dt) {
        glm::vec3 p = GetTransform().Position();
        GetTransform().SetPosition({wrap(p.x + direction.x * speed * dt, kHalfWidth),
                                    wrap(p.y + direction.y * speed * dt, kHalfHeight), 0});
    }
};

// A dynamic body that falls through the field and is put back on top by code.
class Faller : public rg::Component {
public:
    void FixedUpdate() override {
        glm::vec3 p = GetTransform().Position();
        if (p.y < -kHalfHeight) GetTransform().SetPosition({p.x, kHalfHeight, 0});
    }
};

struct Level {
    rg::Runtime runtime;
    rg::PhysicsWorld& world;
    std::vector<Walker*> walkers;
    std::vector<Bullet*> bullets;

    static rg::RuntimeOptions Options() {
        rg::RuntimeOptions o;
        o.memorySettings = true;
        return o;
    }
    Level() : runtime(Options()), world(runtime.Service<rg::PhysicsWorld>()) {
        runtime.Log().SetEchoLevel(rg::LogLevel::Error);
        // The walkers stand for a crowd that listens to its own contacts: the game's layer
        // table keeps enemies apart, this measures the worst case of many listened pairs.
        runtime.GetLayers().SetCollides(kEnemyLayer, kEnemyLayer, true);
        rg::Scene* scene = runtime.CreateScene("Bench");
        rg::Random& random = runtime.GetRandom();
        auto place = [&](rg::SceneObject* o) {
            o->GetTransform().SetPosition(
                {random.Range(-kHalfWidth, kHalfWidth), random.Range(-kHalfHeight, kHalfHeight), 0});
        };
        for (int i = 0; i < kEnemies; ++i) {
            rg::SceneObject* o = runtime.CreateObject("Enemy", scene);
            o->SetLayer(kEnemyLayer);
            place(o);
            auto* c = o->AddComponent<rg::CircleCollider2D>();
            c->radius = 0.3f;
            c->isTrigger = true;
            auto* w = o->AddComponent<Walker>();
            float a = random.Range(0.0f, 6.2831853f);
            w->velocity = 1.5f * glm::vec2(std::cos(a), std::sin(a));
            walkers.push_back(w);
        }
        for (int i = 0; i < kBullets; ++i) {
            rg::SceneObject* o = runtime.CreateObject("Bullet", scene);
            place(o);
            auto* b = o->AddComponent<Bullet>();
            float a = random.Range(0.0f, 6.2831853f);
            b->direction = {std::cos(a), std::sin(a)};
            b->world = &world;
            b->found.reserve(16);
            bullets.push_back(b);
        }
        for (int i = 0; i < kWalls; ++i) {
            rg::SceneObject* o = runtime.CreateObject("Wall", scene);
            place(o);
            o->AddComponent<rg::BoxCollider2D>()->size = {1, 0.3f};
        }
        for (int i = 0; i < kFalling; ++i) {
            rg::SceneObject* o = runtime.CreateObject("Nade", scene);
            place(o);
            o->AddComponent<rg::Rigidbody2D>();
            o->AddComponent<rg::CircleCollider2D>()->radius = 0.15f;
            o->AddComponent<Faller>();
        }
        world.SyncTransforms();
    }
};

void report(benchmark::State& state, Level& level) {
    state.counters["trigger_pairs"] = double(level.world.TriggerContactCount());
    state.counters["colliders"] = double(level.world.ColliderCount());
    state.counters["tree_height"] = double(level.world.TreeHeight());
}

} // namespace

// One physics step after the enemies and bodies moved by code (their moves included).
static void BM_PhysicsFixedStep(benchmark::State& state) {
    Level level;
    const float dt = level.runtime.GetClock().FixedDeltaTime();
    bench::MeasureSteadyState(state, {.warmup = 300, .unit = "step"}, [&] {
        for (Walker* w : level.walkers)
            w->Move(dt);
        level.world.FixedStep();
    });
    report(state, level);
    state.SetLabel("500 moving triggers + 40 walls + 50 dynamic bodies");
}
BENCHMARK(BM_PhysicsFixedStep)->Unit(benchmark::kMicrosecond);

// The 1,000 bullets' ray queries of one step.
static void BM_BulletRayQueries(benchmark::State& state) {
    Level level;
    for (int i = 0; i < 300; ++i)
        level.runtime.Frame(1.0 / 60.0);
    long long steps = 0, hits = 0;
    bench::MeasureSteadyState(state, {.unit = "step"}, [&] {
        for (Bullet* b : level.bullets)
            b->Query();
        ++steps;
    });
    for (Bullet* b : level.bullets)
        hits += b->hits;
    report(state, level);
    state.counters["hits_per_step"] = double(hits) / double(std::max(1LL, steps));
    state.SetLabel("1000 RaycastAll of 0.5 units against 500 triggers");
}
BENCHMARK(BM_BulletRayQueries)->Unit(benchmark::kMicrosecond);

// A whole headless frame of 1/60 s (five frames in six hold one fixed step). The warm-up is
// long: Box2D grows its pair buffer whenever a step finds more new pairs than any before,
// which the falling bodies do now and then for the first thousand frames.
static void BM_HeadlessFrame(benchmark::State& state) {
    Level level;
    bench::MeasureSteadyState(state, {.warmup = 1500, .stepGameSeconds = 1.0 / 60.0},
                              [&] { level.runtime.Frame(1.0 / 60.0); });
    report(state, level);
    state.SetLabel("per frame: 1000 bullets' rays, 500 walkers, physics step");
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);

// Arrows from the pool: every frame 100 are returned and 100 taken again (a Rigidbody2D
// and a trigger box each, pushed by a force), on top of the busy level.
static void BM_PooledBodiesChurn(benchmark::State& state) {
    Level level;
    rg::SceneObject* root = level.runtime.CreatePrototype("Arrow");
    root->AddComponent<rg::Rigidbody2D>()->gravityScale = 0.5f;
    auto* box = root->AddComponent<rg::BoxCollider2D>();
    box->size = {0.6f, 0.1f};
    box->isTrigger = true;
    const rg::Template& arrow =
        *level.runtime.GetAssets().Add("templates/bench_arrow.json", std::make_unique<rg::Template>(root));
    rg::Pool& pool = level.runtime.GetPool();
    std::vector<rg::SceneObject*> live;
    live.reserve(100);
    auto churn = [&] {
        for (rg::SceneObject* o : live)
            pool.Despawn(o);
        live.clear();
        for (int i = 0; i < 100; ++i) {
            rg::SceneObject* o = pool.Spawn(arrow, {float(i % 20) - 10, float(i / 20), 0});
            o->GetComponent<rg::Rigidbody2D>()->AddForce({80, 40});
            live.push_back(o);
        }
        level.runtime.Frame(1.0 / 60.0);
    };
    bench::MeasureSteadyState(state, {.warmup = 1500}, churn);
    report(state, level);
    state.SetLabel("per frame: 100 despawned + 100 spawned bodies, and the level");
}
BENCHMARK(BM_PooledBodiesChurn)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
