// The floor of each work benchmark: the replay of the library calls that
// one run of the work made (bench/native/Replay.h), on the same scene, in
// the same run.
#pragma once

#include <benchmark/benchmark.h>

#include "bench/native/BenchCases.h"

// The case's replay, or null when the recording has none of that name.
const RecordedReplay* ReplayFor(const BenchCase& benchCase);

void BenchReplay(benchmark::State& state, const BenchCase* benchCase, const RecordedReplay* replay);
