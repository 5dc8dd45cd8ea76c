// Benchmarks reported as ratios to a baseline measured in the same run, since
// absolute times on a shared machine say little.
#pragma once

#include <cstddef>
#include <string>

#include <benchmark/benchmark.h>

// After the run, name's time is printed as a multiple of baseline's.
void ReportRatio(const std::string& name, const std::string& baseline, double pixels = 0);

// The baseline: memcpy of bytes into a buffer that is already touched.
void BenchmarkMemcpy(benchmark::State& state, size_t bytes);
