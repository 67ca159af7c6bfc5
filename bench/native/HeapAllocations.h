// Every heap allocation the process makes is counted as it happens: the
// benchmark binary replaces the C library's allocation functions (and with
// them operator new, which allocates through malloc) by counting ones.
#pragma once

#include <benchmark/benchmark.h>

unsigned long long HeapAllocations();

// Call after the timed loop with the count from just before it: reports
// the allocations per call and fails the benchmark when there were any.
void ReportNoAllocations(benchmark::State& state, unsigned long long before);

// Checks that the counting sees operator new, malloc and ModuleAllocate:
// a benchmark that makes one of each per call and fails unless exactly
// those three are counted.
void BenchHeapCountSelfCheck(benchmark::State& state);
