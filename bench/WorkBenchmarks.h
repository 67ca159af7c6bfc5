// The module's own work on the null host: one call per iteration.
#pragma once

#include <benchmark/benchmark.h>

#include "display/DisplayMode.h"

void BenchComputeHeadBearing(benchmark::State& state);
void BenchDrawRose(benchmark::State& state, DisplayMode mode);
void BenchDrawMarker(benchmark::State& state, DisplayMode mode);
void BenchDrawReadouts(benchmark::State& state, DisplayMode mode);
// A whole redraw as the host asks for it.
void BenchUpdate(benchmark::State& state, DisplayMode mode);
