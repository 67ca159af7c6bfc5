// The floor of each work benchmark: only the library calls the work cannot
// avoid, with its arguments, in the same run.
#pragma once

#include <benchmark/benchmark.h>

#include "display/DisplayMode.h"

void FloorComputeHeadBearing(benchmark::State& state);
void FloorDrawRose(benchmark::State& state, DisplayMode mode);
void FloorDrawMarker(benchmark::State& state, DisplayMode mode);
void FloorDrawReadouts(benchmark::State& state, DisplayMode mode);
// Three bearings, the rose, the marker and the panel.
void FloorUpdate(benchmark::State& state, DisplayMode mode);
