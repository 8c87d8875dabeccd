// Cost of a drawn frame with 2,000 sprites on the off-screen surface (the same drawing
// code as the window), and the heap allocations per frame in steady state.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "runtime/render/camera.hpp"
#include "runtime/render/offscreen.hpp"
#include "runtime/render/renderer.hpp"
#include "runtime/render/sprite.hpp"
#include "runtime/render/sprite_renderer.hpp"
#include "runtime/runtime.hpp"

namespace {

// Sprites from the generated demo art, spread over the view, in a few sorting orders; a
// third are turned half about the vertical axis (mirrored). With `tilted` every one is
// also turned about z, which SDL cannot copy as a rectangle.
struct SpriteField {
    SpriteField(int count, bool tilted, bool draw) : runtime(Options()) {
        runtime.SetScreenSize({1280, 720});
        scene = runtime.CreateScene("Bench");
        auto* cam = runtime.CreateObject("Camera", scene);
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->AddComponent<rg::Camera>()->SetOrthographicSize(3.6f);
        const char* sprites[] = {"sprites/demo/crate.png", "sprites/demo/orb.png",
                                 "sprites/demo/guard#Walk_1", "sprites/particles/soft_dot.png"};
        for (int i = 0; i < count; ++i) {
            auto* o = runtime.CreateObject("S", scene);
            o->GetTransform().SetPosition({float(i % 50) * 0.25f - 6.2f, float(i / 50) * 0.18f - 3.5f, 0});
            o->GetTransform().SetEulerAngles(
                {0, i % 3 == 0 ? 180.0f : 0.0f, tilted ? float(i % 17 + 1) * 10 : 0.0f});
            auto* r = o->AddComponent<rg::SpriteRenderer>();
            r->SetSprite(runtime.GetAssets().Get<rg::Sprite>(sprites[i % 4]));
            r->SetColor({1, 1, 1, 0.8f});
            r->SetSortingOrder(i % 5);
        }
        rg::Renderer& renderer = runtime.Service<rg::Renderer>();
        if (draw) renderer.SetBackend(rg::MakeOffscreenBackend(runtime));
        for (int i = 0; i < 10; ++i)
            runtime.Frame(1.0 / 60.0); // textures, caches, scratch buffers
    }
    static rg::RuntimeOptions Options() {
        rg::RuntimeOptions o;
        o.memorySettings = true;
        return o;
    }
    rg::Runtime runtime;
    rg::Scene* scene = nullptr;
};

void Report(benchmark::State& state, long long allocations) {
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["sprites"] = double(state.range(0));
    state.SetLabel(state.range(1) ? "tilted" : "upright");
}

// A whole frame, drawn by the software renderer into the off-screen surface.
void BM_DrawnFrameOffscreen(benchmark::State& state) {
    SpriteField field(int(state.range(0)), state.range(1) != 0, true);
    const long long before = bench::Allocations();
    for (auto _ : state)
        field.runtime.Frame(1.0 / 60.0);
    Report(state, bench::Allocations() - before);
    state.counters["draw_commands"] =
        double(field.runtime.Service<rg::Renderer>().LastFrame().Commands().size());
}

// Collecting, projecting and sorting only: what the renderer adds before any backend.
void BM_CollectAndSort(benchmark::State& state) {
    SpriteField field(int(state.range(0)), state.range(1) != 0, false);
    rg::Renderer& renderer = field.runtime.Service<rg::Renderer>();
    renderer.BuildFrame();
    const long long before = bench::Allocations();
    for (auto _ : state)
        benchmark::DoNotOptimize(renderer.BuildFrame().Vertices().data());
    Report(state, bench::Allocations() - before);
}

} // namespace

BENCHMARK(BM_DrawnFrameOffscreen)->Args({2000, 0})->Args({2000, 1})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CollectAndSort)->Args({2000, 0})->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
