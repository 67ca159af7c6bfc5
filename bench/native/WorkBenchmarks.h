// The module's own work on the null host: one run of a case an iteration.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/native/BenchCases.h"

void BenchWork(benchmark::State& state, const BenchCase* benchCase);
