/*
 * Times one benchmark case on a scene that is built once and reused by every iteration.
 */
#include "bench/native/WorkBenchmarks.h"

#include "bench/native/HeapAllocations.h"
#include "bench/null/NullHost.h"
#include "display/MarkerGeometry.h"

void BenchWork(benchmark::State& state, const BenchCase* benchCase) {
    if (benchCase->drawsMarker && !MarkerShown(nullhost::Focus().pitch)) {
        state.SkipWithError("the null host's pitch leaves the marker undrawn");
        return;
    }
    Scene scene(benchCase->mode);
    // Read after the scene is built, so that its setup stays out of the loop's allocation count.
    const unsigned long long before = HeapAllocations();
    for (auto _ : state) {
        benchCase->run(scene);
        benchmark::ClobberMemory();
    }
    ReportNoAllocations(state, before);
}
