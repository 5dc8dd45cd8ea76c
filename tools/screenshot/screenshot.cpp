// Shows the viewer in a private X server and saves its window as PNG files,
// before and after the key 2: screenshot VIEWER BEFORE.png AFTER.png
#include <chrono>
#include <cstdio>
#include <thread>

#include <png.h>

#include "XSession.h"

namespace {

using namespace xdrive;

constexpr milliseconds kTimeout(20000);

bool WritePng(const char* path, const Capture& capture)
{
    std::FILE* file = std::fopen(path, "wb");
    if (!file)
        return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    bool ok = false;
    if (info && !setjmp(png_jmpbuf(png))) {
        png_init_io(png, file);
        png_set_IHDR(png, info, png_uint_32(capture.width), png_uint_32(capture.height), 8, PNG_COLOR_TYPE_RGB,
                     PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        std::vector<png_byte> row(size_t(capture.width) * 3);
        for (int y = 0; y < capture.height; ++y) {
            for (int x = 0; x < capture.width; ++x) {
                const uint32_t c = capture.rgb[size_t(y) * size_t(capture.width) + size_t(x)];
                row[3 * size_t(x)] = png_byte(c >> 16);
                row[3 * size_t(x) + 1] = png_byte(c >> 8);
                row[3 * size_t(x) + 2] = png_byte(c);
            }
            png_write_row(png, row.data());
        }
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

// The frame has settled once two grabs a little apart agree.
Capture Settled(XClient& client, unsigned long window)
{
    Capture last = client.Grab(window);
    return client.GrabUntil(
        window,
        [&](const Capture& c) {
            const bool same = c.rgb == last.rgb;
            last = c;
            std::this_thread::sleep_for(milliseconds(100));
            return same;
        },
        kTimeout);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s VIEWER BEFORE.png AFTER.png\n", argv[0]);
        return 2;
    }
    VirtualXServer server(650, 500);
    if (!server.Ready()) {
        std::fprintf(stderr, "%s\n", server.Error().c_str());
        return 1;
    }
    XClient client(server.Name());
    Process viewer({argv[1]}, {{"DISPLAY", server.Name()}});
    const unsigned long window = client.FindWindow("Quorvel", kTimeout);
    if (!window) {
        std::fprintf(stderr, "the viewer's window did not appear; it printed: %s\n", viewer.Output().c_str());
        return 1;
    }
    if (!WritePng(argv[2], Settled(client, window)))
        return 1;
    client.Key(window, "2");
    std::this_thread::sleep_for(milliseconds(300));
    if (!WritePng(argv[3], Settled(client, window)))
        return 1;
    client.Key(window, "Escape");
    viewer.WaitForExit(milliseconds(5000));
    std::printf("Saved %s and %s\n", argv[2], argv[3]);
    return 0;
}
