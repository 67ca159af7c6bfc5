// The benchmark binary: each piece of the module's work next to its floor,
// the replay of the library calls it made, then the ratio of the two.
// Exits non-zero when any benchmark failed, in particular when one
// allocated in its timed loop, or when a case has no replay.
#include <benchmark/benchmark.h>

#include <iostream>
#include <string>
#include <vector>

#include "bench/native/FloorBenchmarks.h"
#include "bench/native/HeapAllocations.h"
#include "bench/native/RatioReport.h"
#include "bench/native/WorkBenchmarks.h"

namespace {

std::vector<WorkAndFloor> pairs;

bool RegisterAll() {
    benchmark::RegisterBenchmark("HeapCount/SelfCheck", BenchHeapCountSelfCheck);
    bool complete = true;
    for (int i = 0; i < kBenchCaseCount; ++i) {
        const BenchCase* benchCase = &kBenchCases[i];
        const std::string work = BenchCaseName(*benchCase);
        const RecordedReplay* replay = ReplayFor(*benchCase);
        benchmark::RegisterBenchmark(work.c_str(), BenchWork, benchCase)
            ->ComputeStatistics(kMinimum, Minimum);
        if (replay == nullptr) {
            std::cerr << work << ": the recording has no replay of it\n";
            complete = false;
            continue;
        }
        const std::string floor = "Replay/" + work;
        benchmark::RegisterBenchmark(floor.c_str(), BenchReplay, benchCase, replay)
            ->ComputeStatistics(kMinimum, Minimum);
        pairs.push_back({work, floor});
    }
    return complete;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    const bool complete = RegisterAll();

    RatioReport report;
    benchmark::RunSpecifiedBenchmarks(&report);
    report.PrintSummary(std::cout, pairs);
    benchmark::Shutdown();
    return report.AnyFailed() || !complete ? 1 : 0;
}
