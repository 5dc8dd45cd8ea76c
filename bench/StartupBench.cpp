// Time from process start to the first frame on screen, under Xvfb: the
// viewer against a minimal freeglut program that draws a picture of the same
// size, measured the same way and interleaved, as a ratio of medians.
//   startup_bench VIEWER BASELINE [RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <thread>
#include <vector>

#include "EaglePicture.h"
#include "Window.h"
#include "XSession.h"

namespace {

using namespace xdrive;

constexpr milliseconds kTimeout(20000);

// Milliseconds until the window shows the expected colour at (2, 2) from its
// lower-left corner; negative when it never does.
double FirstFrame(XClient& client, const std::string& display, const std::vector<std::string>& command,
                  uint32_t expected)
{
    const auto start = Clock::now();
    Process process(command, {{"DISPLAY", display}});
    const auto end = start + kTimeout;
    unsigned long window = 0;
    while (Clock::now() < end) {
        if (!window)
            window = client.FindWindow(kWindowTitle, milliseconds(0));
        if (window && client.PixelAt(window, 2, 2) == expected)
            return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        std::this_thread::sleep_for(std::chrono::microseconds(250));
    }
    return -1;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s VIEWER BASELINE [RUNS]\n", argv[0]);
        return 2;
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 15;
    VirtualXServer server(1280, 1024);
    if (!server.Ready()) {
        std::fprintf(stderr, "%s\n", server.Error().c_str());
        return 1;
    }
    XClient client(server.Name());
    const std::vector<uint8_t> eagle = DrawEagle();
    const uint8_t* corner = eagle.data() + (2 * size_t(kEagleWidth) + 2) * 3;
    const uint32_t viewerColour = uint32_t(corner[0]) << 16 | uint32_t(corner[1]) << 8 | corner[2];

    std::vector<double> viewer, baseline;
    for (int i = 0; i < runs; ++i) {
        const double b = FirstFrame(client, server.Name(), {argv[2]}, 0x808080);
        // The project's picture, whatever picture the build shows by default.
        const double v = FirstFrame(client, server.Name(), {argv[1], QUORVEL_EAGLE_BMP}, viewerColour);
        if (b < 0 || v < 0) {
            std::fprintf(stderr, "a first frame never appeared\n");
            return 1;
        }
        baseline.push_back(b);
        viewer.push_back(v);
    }
    const double v = Median(viewer), b = Median(baseline);
    std::printf(
        "\nfirst frame under Xvfb (median of %d): viewer %.1f ms, minimal freeglut program %.1f ms, ratio %.2fx\n",
        runs, v, b, v / b);
    return 0;
}
