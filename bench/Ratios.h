// Benchmarks reported as ratios to a baseline measured in the same run, since
// absolute times on a shared machine say little.
#pragma once

#include <string>

// After the run, name's time is printed as a multiple of baseline's.
void ReportRatio(const std::string& name, const std::string& baseline, double pixels = 0);
