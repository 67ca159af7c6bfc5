// The pieces of the module's work that the benchmarks time, each on its
// scene.  The work benchmarks run them; the recorder (RecordReplays.cpp)
// runs each once on a recording copy of the module, and the replay of
// the library calls it saw is the case's floor.
#pragma once

#include <string>

#include "bench/native/Scene.h"

struct BenchCase {
    const char* step;  // "DrawRose"
    DisplayMode mode;  // the scene's
    bool namedForMode;
    // Fails up front when the null host's pitch leaves the marker out:
    // the step would then measure an early return.
    bool drawsMarker;
    void (*run)(Scene& scene);
};

extern const BenchCase kBenchCases[];
extern const int kBenchCaseCount;

// "DrawRose/head-up" (the mode's command word), or the step alone.
std::string BenchCaseName(const BenchCase& benchCase);
