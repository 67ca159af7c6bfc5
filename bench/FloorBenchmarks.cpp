/*
 * Times only the library calls behind each piece of the drawing work, so that they can be set
 * against the work itself. Each function hands BenchFloor a lambda that says which calls to make;
 * BenchFloor builds the scene, computes the arguments once outside the timed loop and repeats the
 * calls on them. The rose, marker and readout lambdas each begin with a head bearing, and the
 * update lambda is those three in a row.
 */
#include "bench/FloorBenchmarks.h"

#include "bench/HeapAllocations.h"
#include "bench/LibraryCalls.h"
#include "bench/Scene.h"

namespace {

constexpr double kJitterStep = 1e-12;

template <typename Calls>
void BenchFloor(benchmark::State& state, DisplayMode mode, Calls calls) {
    Scene scene(mode);
    const RedrawCalls arguments = RedrawCallsFor(scene.mfd.View());
    unsigned step = 0;
    // Read once the scene and the arguments exist, so whatever they allocated stays out of the
    // loop's count.
    const unsigned long long before = HeapAllocations();
    for (auto _ : state) {
        // The mask runs the jitter through sixteen values, from 0 to 15 * 1e-12 = 1.5e-11, and
        // step 16 gives 0 again. It therefore stays tiny however many iterations run.
        const double jitter = static_cast<double>(step++ & 15u) * kJitterStep;
        calls(arguments, jitter);
    }
    ReportNoAllocations(state, before);
}

}  // namespace

void FloorComputeHeadBearing(benchmark::State& state) {
    BenchFloor(state, DisplayMode::NorthUp, [](const RedrawCalls& calls, double jitter) {
        CallForBearing(calls.bearing, jitter);
    });
}

void FloorDrawRose(benchmark::State& state, DisplayMode mode) {
    BenchFloor(state, mode, [](const RedrawCalls& calls, double jitter) {
        CallForBearing(calls.bearing, jitter);
        CallForRose(calls.rose, jitter);
    });
}

void FloorDrawMarker(benchmark::State& state, DisplayMode mode) {
    BenchFloor(state, mode, [](const RedrawCalls& calls, double jitter) {
        CallForBearing(calls.bearing, jitter);
        CallForMarker(calls.marker, jitter);
    });
}

void FloorDrawReadouts(benchmark::State& state, DisplayMode mode) {
    BenchFloor(state, mode, [](const RedrawCalls& calls, double jitter) {
        CallForBearing(calls.bearing, jitter);
        CallForPanel(calls.panel, jitter);
    });
}

void FloorUpdate(benchmark::State& state, DisplayMode mode) {
    BenchFloor(state, mode, [](const RedrawCalls& calls, double jitter) {
        CallForBearing(calls.bearing, jitter);
        CallForRose(calls.rose, jitter);
        CallForBearing(calls.bearing, jitter);
        CallForMarker(calls.marker, jitter);
        CallForBearing(calls.bearing, jitter);
        CallForPanel(calls.panel, jitter);
    });
}
