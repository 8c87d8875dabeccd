// Frame cost of the runtime core with many live routines and pool churn, and the
// heap allocations per frame in steady state (which should be zero).
#include <benchmark/benchmark.h>

#include "runtime/field_traits.hpp"
#include "runtime/pool.hpp"
#include "runtime/runtime.hpp"
#include "runtime/template.hpp"
#include "steady_state.hpp"

namespace {

// Carries many endless routines on one component; all of them count in the shared ticks.
class Blinker : public rg::Component {
public:
    int ticks = 0;
    // Never finishes by itself, so the routines started before the measurement are still waiting
    // and waking during it.
    rg::Routine Blink(float period) {
        for (;;) {
            ++ticks;
            co_await rg::WaitSeconds(period);
        }
    }
};

class Churner : public rg::Component {
public:
    const rg::Template* bullet = nullptr;
    std::vector<rg::SceneObject*> live;
    int perFrame = 1000;
    void Update() override {
        rg::Pool& pool = GetRuntime().GetPool();
        // Last frame's objects go back before new ones are taken, so from the second frame on
        // returns and spawns balance at perFrame.
        for (rg::SceneObject* o : live)
            pool.Despawn(o);
        // Keeps the vector's capacity, so the pushes below need no heap once it has grown.
        live.clear();
        for (int i = 0; i < perFrame; ++i)
            live.push_back(pool.Spawn(*bullet, {float(i), 0, 0}));
    }
};

// A pooled one-shot: starts a short routine each time it is spawned.
class Flash : public rg::Component {
public:
    // The wait is 0.1 s but Churner returns the object at its next Update, 1/60 s later, so the
    // wait has not run out by then.
    void OnEnable() override { StartRoutine(Fade()); }
    rg::Routine Fade() { co_await rg::WaitSeconds(0.1f); }
};

} // namespace

RG_REGISTER_TYPE(Blinker, "BenchBlinker") {}
RG_REGISTER_TYPE(Churner, "BenchChurner") {}
RG_REGISTER_TYPE(Flash, "BenchFlash") {}

static void BM_RoutinesAndPoolChurn(benchmark::State& state) {
    rg::RuntimeOptions o;
    o.memorySettings = true;
    rg::Runtime rt(o);
    rg::Scene* scene = rt.CreateScene("Bench");
    const int routines = int(state.range(0));
    // Whole hundreds only: 10000 makes 100 objects with 100 routines each, while 250 would make
    // 200 routines.
    for (int i = 0; i < routines / 100; ++i) {
        auto* b = rt.CreateObject("B", scene)->AddComponent<Blinker>();
        // The periods run from 0.05 to 0.11 s, so the routines don't all wake in the same frame.
        for (int k = 0; k < 100; ++k)
            b->StartRoutine(b->Blink(0.05f + 0.01f * float(k % 7)));
    }
    auto* root = rt.CreatePrototype("Bullet");
    root->AddComponent<Flash>();
    const rg::Template& bullet =
        *rt.GetAssets().Add("templates/bench_bullet.json", std::make_unique<rg::Template>(root));
    auto* churn = rt.CreateObject("Churn", scene)->AddComponent<Churner>();
    churn->bullet = &bullet;
    churn->perFrame = int(state.range(1));
    churn->live.reserve(size_t(churn->perFrame));
    // 120 warm-up frames are 2 s of game time, well past the longest wait of 0.11 s.
    bench::MeasureSteadyState(state, {.warmup = 120, .stepGameSeconds = 1.0 / 60.0},
                              [&] { rt.Frame(1.0 / 60.0); });
    state.counters["live_routines"] = double(rt.Routines().LiveCount());
    state.SetLabel("frame = " + std::to_string(routines) + " routines + " + std::to_string(churn->perFrame) +
                   " spawn/despawn");
}
BENCHMARK(BM_RoutinesAndPoolChurn)->Args({10000, 1000})->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
