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
        // The Mat frees its pixels at the end of each pass, so that release is timed along with
        // the decoding.
        benchmark::DoNotOptimize(picture.data);
    }
}

PeerPicture Decode(const std::string& path)
{
    PeerPicture picture;
    const cv::Mat bgr = cv::imread(path, cv::IMREAD_COLOR);
    if (bgr.empty())
        return picture;
    picture.width = bgr.cols;
    picture.height = bgr.rows;
    // Each row is found through ptr, as a Mat's rows need not be contiguous, and its bytes are
    // turned round: blue, green, red 1, 2, 3 is stored as 3, 2, 1.
    for (int y = 0; y < bgr.rows; ++y) {
        const uint8_t* row = bgr.ptr<uint8_t>(y);
        for (int x = 0; x < bgr.cols; ++x)
            picture.rgb.insert(picture.rgb.end(), {row[3 * x + 2], row[3 * x + 1], row[3 * x]});
    }
    return picture;
}

const bool registered = RegisterOtherReader("OpenCv", true, Imread, Decode);

} // namespace
