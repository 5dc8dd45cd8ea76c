/*
 * Runs the registered benchmarks and prints, below the library's own table, the time of each
 * compared benchmark as a multiple of its baseline's. The pairs gather through ReportRatio in one
 * shared list, which has to be filled before main walks it. The reporter keeps seconds per
 * iteration by name as results arrive, and main joins the two by name once the run is over.
 */
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include <benchmark/benchmark.h>

#include "Ratios.h"
#include "ReaderFiles.h"

namespace {

struct Ratio {
    std::string name, baseline;
    double pixels;
};

// Held inside a function so that the list exists whenever another file's static initialiser calls
// ReportRatio, before main.
std::vector<Ratio>& Ratios()
{
    static std::vector<Ratio> ratios;
    return ratios;
}

// Keeps each benchmark's time per iteration as it reports it.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            // With repetitions the median comes after the single runs and replaces their time
            // under the same name.
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                seconds[run.run_name.function_name] = run.real_accumulated_time / double(run.iterations);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> seconds;
};

} // namespace

void BenchmarkMemcpy(benchmark::State& state, size_t bytes)
{
    std::vector<uint8_t> from(bytes, 1), to(bytes, 2);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
}

void ReportRatio(const std::string& name, const std::string& baseline, double pixels)
{
    Ratios().push_back({name, baseline, pixels});
}

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    std::printf("\n%-40s %-40s %10s %10s\n", "benchmark", "baseline", "ratio", "ns/pixel");
    for (const Ratio& r : Ratios()) {
        const auto a = reporter.seconds.find(r.name), b = reporter.seconds.find(r.baseline);
        // A filter on the command line can leave either of the two unrun.
        if (a == reporter.seconds.end() || b == reporter.seconds.end())
            continue;
        std::printf("%-40s %-40s %9.2fx", r.name.c_str(), r.baseline.c_str(), a->second / b->second);
        // 0.05 s over 4096 x 4096 pixels prints 2.98; the default of 0 leaves the column blank.
        if (r.pixels > 0)
            std::printf(" %10.2f", a->second * 1e9 / r.pixels);
        std::printf("\n");
    }
    PrintPixelComparison();
    benchmark::Shutdown();
    return 0;
}
