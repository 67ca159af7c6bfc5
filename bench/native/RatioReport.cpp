/*
 * Sits between the benchmark library and its usual display: every batch of runs goes on to the
 * display, and the times are kept by benchmark name. Once the runs are over, PrintSummary looks up
 * both names of a pair and prints their ratio. It relies on ReportRuns having filled the maps, so
 * it belongs after the benchmarks have run.
 */
#include "bench/native/RatioReport.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr double kGoal = 1.5;

}  // namespace

double Minimum(const std::vector<double>& values) {
    // min_element returns end() for an empty vector, which must not be dereferenced.
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

RatioReport::RatioReport() : display(benchmark::CreateDefaultDisplayReporter()) {}

bool RatioReport::ReportContext(const Context& context) { return display->ReportContext(context); }

void RatioReport::ReportRuns(const std::vector<Run>& runs) {
    for (const Run& run : runs) {
        if (run.error_occurred) {
            // A failed run leaves no time behind but still reaches the display below.
            anyFailed = true;
            continue;
        }
        // The run name carries no aggregate suffix, so single runs and their "min" share one key.
        const std::string name = run.run_name.str();
        // Dividing by the unit's multiplier gives seconds: 2 us is 2 / 1e6 * 1e9 = 2000 ns.
        const double ns =
            run.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
        if (run.run_type == Run::RT_Iteration)
            perRun[name].push_back(ns);
        else if (run.aggregate_name == kMinimum)
            minima[name] = ns;
    }
    display->ReportRuns(runs);
}

void RatioReport::Finalize() { display->Finalize(); }

double RatioReport::NanosecondsPerCall(const std::string& name) const {
    const auto minimum = minima.find(name);
    if (minimum != minima.end()) return minimum->second;
    const auto found = perRun.find(name);
    if (found == perRun.end()) return -1.0;
    return Minimum(found->second);
}

void RatioReport::PrintSummary(std::ostream& out, const std::vector<WorkAndFloor>& pairs) const {
    bool header = false;
    for (const WorkAndFloor& pair : pairs) {
        const double work = NanosecondsPerCall(pair.work);
        const double floor = NanosecondsPerCall(pair.floor);
        // Skips a pair with a missing side (-1.0), and a zero floor, which would be the ratio's
        // divisor.
        if (work < 0.0 || floor <= 0.0) continue;
        if (!header) {
            out << "\nWork against the replay of the library calls it made"
                   " (CPU time per call, the fastest repetition; goal: within 1.5x);\n"
                   "its own code is the difference, shown as a share of the work\n";
            header = true;
        }
        // Work of 30 ns over a floor of 20 ns gives 1.50x, still within the goal, and 10 ns or
        // 33.3 % own code.
        const double ratio = work / floor;
        char line[200];
        std::snprintf(line, sizeof line,
                      "  %-24s %10.1f ns   replay %10.1f ns   %5.2fx   own code %7.1f ns %5.1f %%"
                      "  %s\n",
                      pair.work.c_str(), work, floor, ratio, work - floor,
                      100.0 * (work - floor) / work, ratio <= kGoal ? "within goal" : "ABOVE GOAL");
        out << line;
    }
}
