// The UI gallery scene (every widget, a scroll view of 30 pooled entries) played headless:
// whole frames of 1/60 s standing still and with a finger dragging the list, and the
// canvas's drawing into a draw list while a text changes every frame; the heap allocations
// per frame of each (the target is 0) and how many times faster than real time it plays.
#include <cstdio>
#include <string>

#include "runtime/render/draw_list.hpp"
#include "runtime/runtime.hpp"
#include "runtime/ui/canvas.hpp"
#include "runtime/ui/text.hpp"
#include "runtime/ui/ui_events.hpp"
#include "steady_state.hpp"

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
    void Frame() { runtime->Frame(1.0 / 60.0); }
    std::unique_ptr<rg::Runtime> runtime;
    rg::Canvas* canvas = nullptr;
};

constexpr bench::SteadyState kFrames{.warmup = 120, .unit = "frame", .stepGameSeconds = 1.0 / 60.0};

void BM_GalleryHeadlessFrame(benchmark::State& state) {
    Gallery g;
    bench::MeasureSteadyState(state, kFrames, [&] { g.Frame(); });
}
BENCHMARK(BM_GalleryHeadlessFrame);

// A finger down on the list, moving up and down it every frame: ray casts, the drag, the
// scroll view clamping its content.
void BM_GalleryDraggingFrame(benchmark::State& state) {
    Gallery g;
    rg::Input& input = g.runtime->GetInput();
    input.FingerDown(0, {1600, 500});
    float y = 500;
    bench::MeasureSteadyState(state, kFrames, [&] {
        y = y > 900 ? 500 : y + 7;
        input.FingerMove(0, {1600, y});
        g.Frame();
    });
}
BENCHMARK(BM_GalleryDraggingFrame);

// The canvas's drawing (layout pass included) while the title shows a new number every
// frame, as a score or a timer does: the text is laid out again each time.
void BM_GalleryDrawChangingText(benchmark::State& state) {
    Gallery g;
    rg::Text* title = nullptr;
    for (const rg::UiNode& n : g.canvas->Nodes())
        if (auto* t = n.object->GetComponent<rg::Text>(); t && !title) title = t;
    rg::DrawList list;
    rg::ViewInfo view;
    view.screenSize = {1920, 1080};
    char buffer[64];
    long frame = 0;
    size_t commands = 0;
    bench::MeasureSteadyState(state, kFrames, [&] {
        if (title) {
            std::snprintf(buffer, sizeof buffer, "Frame %ld of the gallery", ++frame);
            title->SetText(buffer);
        }
        list.Clear();
        g.canvas->CollectDraws(list, view);
        commands = list.Commands().size();
    });
    state.counters["commands"] = double(commands);
}
BENCHMARK(BM_GalleryDrawChangingText);

} // namespace

BENCHMARK_MAIN();
