// Cost of the UI gallery scene per frame: the layout and event pass of step 1 (with a
// finger dragging the list) and the canvas's drawing into a draw list, with the heap
// allocations of each.
#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"
#include "runtime/render/draw_list.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/ui_events.hpp"

namespace {

struct Gallery {
    Gallery() {
        rg::RuntimeOptions o;
        o.memorySettings = true;
        o.dataFolder = std::filesystem::temp_directory_path() / "riftguard-ui-bench";
        runtime = std::make_unique<rg::Runtime>(o);
        runtime->SetScreenSize({1920, 1080});
        runtime->LoadSceneNow("UI Gallery");
        runtime->Frame(1.0 / 60.0);
        canvas = runtime->FindWithTag("Canvas")->GetComponent<rg::Canvas>();
    }
    std::unique_ptr<rg::Runtime> runtime;
    rg::Canvas* canvas = nullptr;
};

void BM_GalleryEventsAndLayout(benchmark::State& state) {
    Gallery g;
    rg::UiEvents& events = g.runtime->Service<rg::UiEvents>();
    rg::Input& input = g.runtime->GetInput();
    input.FingerDown(0, {1600, 500});
    input.BeginFrame();
    events.BeginFrame();
    float y = 500;
    long long allocations = 0;
    for (auto _ : state) {
        y = y > 900 ? 500 : y + 7;
        input.FingerMove(0, {1600, y});
        input.BeginFrame();
        const long long before = bench::Allocations();
        events.BeginFrame();
        allocations += bench::Allocations() - before;
    }
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_GalleryEventsAndLayout);

void BM_GalleryDraw(benchmark::State& state) {
    Gallery g;
    rg::DrawList list;
    rg::ViewInfo view;
    view.screenSize = {1920, 1080};
    long long allocations = 0;
    size_t commands = 0;
    for (auto _ : state) {
        list.Clear();
        const long long before = bench::Allocations();
        g.canvas->CollectDraws(list, view);
        allocations += bench::Allocations() - before;
        commands = list.Commands().size();
    }
    state.counters["commands"] = double(commands);
    state.counters["allocs/frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_GalleryDraw);

} // namespace

BENCHMARK_MAIN();
