#include "bench/native/BenchCases.h"

#include <benchmark/benchmark.h>

#include "display/DrawMarker.h"
#include "display/DrawReadouts.h"
#include "display/DrawRose.h"
#include "nav/HeadBearing.h"

namespace {

void RunComputeHeadBearing(Scene&) { benchmark::DoNotOptimize(ComputeHeadBearing()); }
// Each drawing step is handed the view as Update hands it.
void RunDrawRose(Scene& scene) { DrawRose(scene.dc, scene.view); }
void RunDrawMarker(Scene& scene) { DrawMarker(scene.dc, scene.view); }
void RunDrawReadouts(Scene& scene) { DrawReadouts(scene.dc, scene.view); }
// A whole redraw as the host asks for it.
void RunUpdate(Scene& scene) { scene.mfd.Update(scene.dc); }

}  // namespace

// The turned letters make head-up the rose's heavier mode.
const BenchCase kBenchCases[] = {
    {"ComputeHeadBearing", DisplayMode::NorthUp, false, false, RunComputeHeadBearing},
    {"DrawRose", DisplayMode::HeadUp, true, false, RunDrawRose},
    {"DrawMarker", DisplayMode::HeadUp, true, true, RunDrawMarker},
    {"DrawReadouts", DisplayMode::HeadUp, true, false, RunDrawReadouts},
    {"Update", DisplayMode::NorthUp, true, true, RunUpdate},
    {"Update", DisplayMode::HeadUp, true, true, RunUpdate},
    {"Update", DisplayMode::HeadingUp, true, true, RunUpdate},
};
const int kBenchCaseCount = sizeof kBenchCases / sizeof kBenchCases[0];

std::string BenchCaseName(const BenchCase& benchCase) {
    std::string name = benchCase.step;
    if (benchCase.namedForMode) name += std::string("/") + ModeLabel(benchCase.mode);
    return name;
}
