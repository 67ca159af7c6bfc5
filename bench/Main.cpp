// The benchmark binary: each piece of the module's work next to its floor,
// then the ratio of the two.  Exits non-zero when any benchmark failed,
// in particular when one allocated in its timed loop.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <vector>

#include "bench/FloorBenchmarks.h"
#include "bench/HeapAllocations.h"
#include "bench/RatioReport.h"
#include "bench/Scene.h"
#include "bench/WorkBenchmarks.h"

namespace {

typedef void (*ModeBenchmark)(benchmark::State&, DisplayMode);

std::vector<WorkAndFloor> pairs;

void RegisterPair(const std::string& work, void (*bench)(benchmark::State&),
                  void (*floor)(benchmark::State&)) {
    const std::string floorName = "Floor/" + work;
    benchmark::RegisterBenchmark(work.c_str(), bench);
    benchmark::RegisterBenchmark(floorName.c_str(), floor);
    pairs.push_back({work, floorName});
}

void RegisterPair(const std::string& step, DisplayMode mode, ModeBenchmark bench,
                  ModeBenchmark floor) {
    const std::string work = step + "/" + ModeLabel(mode);
    const std::string floorName = "Floor/" + work;
    benchmark::RegisterBenchmark(work.c_str(), bench, mode);
    benchmark::RegisterBenchmark(floorName.c_str(), floor, mode);
    pairs.push_back({work, floorName});
}

void RegisterAll() {
    benchmark::RegisterBenchmark("HeapCount/SelfCheck", BenchHeapCountSelfCheck);
    RegisterPair("ComputeHeadBearing", BenchComputeHeadBearing, FloorComputeHeadBearing);
    // The turned letters make head-up the rose's heavier mode.
    RegisterPair("DrawRose", DisplayMode::HeadUp, BenchDrawRose, FloorDrawRose);
    RegisterPair("DrawMarker", DisplayMode::HeadUp, BenchDrawMarker, FloorDrawMarker);
    RegisterPair("DrawReadouts", DisplayMode::HeadUp, BenchDrawReadouts, FloorDrawReadouts);
    for (DisplayMode mode : {DisplayMode::NorthUp, DisplayMode::HeadUp, DisplayMode::HeadingUp})
        RegisterPair("Update", mode, BenchUpdate, FloorUpdate);
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterAll();

    RatioReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.PrintSummary(std::cout, pairs);
    benchmark::Shutdown();
    return report.AnyFailed() ? 1 : 0;
}
