/*
 * Finds a case's recorded calls by the case's full name, mode included where it has one, and times
 * them with the heap count watched across the loop.
 */
#include "bench/native/FloorBenchmarks.h"

#include "bench/native/HeapAllocations.h"

const RecordedReplay* ReplayFor(const BenchCase& benchCase) {
    const std::string name = BenchCaseName(benchCase);
    for (int i = 0; i < kRecordedReplayCount; ++i)
        if (name == kRecordedReplays[i].name) return &kRecordedReplays[i];
    return nullptr;
}

void BenchReplay(benchmark::State& state, const BenchCase* benchCase,
                 const RecordedReplay* replay) {
    const Scene scene(benchCase->mode);
    const ReplayHandles handles = scene.Handles();
    // Read after the scene is built, so that its allocations are not charged to the loop.
    const unsigned long long before = HeapAllocations();
    for (auto _ : state) {
        replay->replay(handles);
        benchmark::ClobberMemory();
    }
    ReportNoAllocations(state, before);
    state.counters["calls"] = replay->calls;
}
