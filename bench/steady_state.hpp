#pragma once
// The one measuring loop of every benchmark: a step (usually one 1/60 s frame) is run
// until the steady state is reached (textures loaded, pools, caches and scratch buffers
// grown), then once per benchmark iteration, counting the heap allocations of the
// iterations (the target is 0: a steady frame never touches the heap).
#include <string>

#include <benchmark/benchmark.h>

#include "alloc_counter.hpp"

namespace bench {

struct SteadyState {
    int warmup = 0;             // steps run before measuring
    std::string unit = "frame"; // names the counters: allocs_per_<unit>
    double stepGameSeconds = 0; // game time of one step; > 0 reports x_real_time
};

// Runs `step` as described above and reports allocs_per_<unit> and, for steps of game
// time, x_real_time (game seconds played per second of the benchmark's time).
template <class Step>
void MeasureSteadyState(benchmark::State& state, const SteadyState& how, Step&& step) {
    for (int i = 0; i < how.warmup; ++i)
        step();
    const long long before = Allocations();
    for (auto _ : state)
        step();
    const long long allocations = Allocations() - before;
    const double iterations = double(state.iterations());
    state.counters["allocs_per_" + how.unit] = iterations > 0 ? double(allocations) / iterations : 0;
    if (how.stepGameSeconds > 0)
        state.counters["x_real_time"] =
            benchmark::Counter(iterations * how.stepGameSeconds, benchmark::Counter::kIsRate);
}

} // namespace bench
