// gdk-pixbuf, the reader of GNOME's and GTK's programs, on the same files
// as ours, into its own picture of 3 or 4 bytes a pixel.
#include <gdk-pixbuf/gdk-pixbuf.h>

#include "ReaderFiles.h"

namespace {

void Load(benchmark::State& state, const std::string& path)
{
    for (auto _ : state) {
        GdkPixbuf* picture = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
        // The benchmark library needs the loop left after SkipWithError, hence the break.
        if (!picture) {
            state.SkipWithError("gdk-pixbuf refused the file");
            break;
        }
        benchmark::DoNotOptimize(gdk_pixbuf_read_pixels(picture));
        g_object_unref(picture);
    }
}

PeerPicture Decode(const std::string& path)
{
    PeerPicture picture;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), nullptr);
    // The picture is still empty here, which the comparison prints as "refused".
    if (!pixbuf)
        return picture;
    picture.width = gdk_pixbuf_get_width(pixbuf);
    picture.height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
    const uint8_t* pixels = gdk_pixbuf_read_pixels(pixbuf);
    for (int y = 0; y < picture.height; ++y) {
        // Rows are stepped by stride, since they may end in padding: 3 pixels of 3 bytes fill 9
        // bytes but may take 12.
        const uint8_t* row = pixels + size_t(y) * size_t(stride);
        // Steps by channels but copies 3 bytes, so a fourth, alpha, is left out.
        for (int x = 0; x < picture.width; ++x)
            picture.rgb.insert(picture.rgb.end(), row + size_t(x) * channels, row + size_t(x) * channels + 3);
    }
    g_object_unref(pixbuf);
    return picture;
}

// Initialising this constant is what registers the reader, before main runs; true puts it on the
// run-length forms too.
const bool registered = RegisterOtherReader("GdkPixbuf", true, Load, Decode);

} // namespace
