/*
 * Times the module's real work on the null host: the bearing alone, one drawing step, or a whole
 * redraw. The steps share BenchStep, which prepares the view before the loop, while BenchUpdate
 * goes through the display object. Each loop lies between a HeapAllocations reading and
 * ReportNoAllocations, so that an allocation inside it can be reported.
 */
#include "bench/WorkBenchmarks.h"

#include "bench/HeapAllocations.h"
#include "bench/Scene.h"
#include "display/DrawMarker.h"
#include "display/DrawReadouts.h"
#include "display/DrawRose.h"
#include "display/MarkerGeometry.h"
#include "hosts/null/NullHost.h"
#include "nav/HeadBearing.h"

namespace {

// Fails the benchmark up front when the null host's pitch would leave the
// marker out: the step would then measure an early return.
bool MarkerIsDrawn(benchmark::State& state) {
    if (MarkerShown(nullhost::Focus().pitch)) return true;
    state.SkipWithError("the null host's pitch leaves the marker undrawn");
    return false;
}

// One drawing step, handed the view as Update hands it.
template <typename Step>
void BenchStep(benchmark::State& state, DisplayMode mode, Step step) {
    Scene scene(mode);
    const DisplayView view = scene.mfd.View();
    // Taken after the scene and the view are built, so that only the loop is counted.
    const unsigned long long before = HeapAllocations();
    for (auto _ : state) {
        step(scene.dc, view);
        // Makes the compiler assume that memory is read here, so the step's writes cannot be
        // dropped or merged across iterations.
        benchmark::ClobberMemory();
    }
    ReportNoAllocations(state, before);
}

}  // namespace

void BenchComputeHeadBearing(benchmark::State& state) {
    const unsigned long long before = HeapAllocations();
    for (auto _ : state) {
        double bearing = ComputeHeadBearing();
        benchmark::DoNotOptimize(bearing);
    }
    ReportNoAllocations(state, before);
}

void BenchDrawRose(benchmark::State& state, DisplayMode mode) { BenchStep(state, mode, DrawRose); }

void BenchDrawMarker(benchmark::State& state, DisplayMode mode) {
    // SkipWithError only marks the state and does not leave the function, so the return has to be
    // made here.
    if (!MarkerIsDrawn(state)) return;
    BenchStep(state, mode, DrawMarker);
}

void BenchDrawReadouts(benchmark::State& state, DisplayMode mode) {
    BenchStep(state, mode, DrawReadouts);
}

void BenchUpdate(benchmark::State& state, DisplayMode mode) {
    if (!MarkerIsDrawn(state)) return;
    Scene scene(mode);
    const unsigned long long before = HeapAllocations();
    for (auto _ : state) {
        // No view is prepared outside the loop, so whatever Update does to get one is timed too.
        scene.mfd.Update(scene.dc);
        benchmark::ClobberMemory();
    }
    ReportNoAllocations(state, before);
}
