// OpenCV's imread, a widely used reader, on the same files as ours, into its
// own 3-byte BGR picture.
#include <opencv2/imgcodecs.hpp>

#include "ReaderFiles.h"

namespace {

void Imread(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        cv::Mat picture = cv::imread(path, cv::IMREAD_COLOR);
        if (picture.empty()) {
            state.SkipWithError("OpenCV refused the file");
            break;
        }
        benchmark::DoNotOptimize(picture.data);
    }
}

const bool registered = RegisterOtherReader("OpenCv", true, Imread);

} // namespace
