/*
 * Has the default pictures drawn into a temporary folder from one source BMP, then checks them
 * twice: the list read back gives names, order, sizes and empty refusals, and the drawn files,
 * decoded again by the BMP reader, give single pixels. A last test passes in a file of another
 * format and expects a refusal in words instead of a size.
 */
#include <cstdint>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "ClassPaths.h"
#include "ClassPictures.h"
#include "TempFile.h"
#include "bmp/BmpReader.h"

namespace {

using namespace classtool;

// One expected pixel of a drawn picture. The row counts down from the top and the colour is packed
// as 0xRRGGBB, so 0x110000 is 17 in red alone.
struct PixelCase {
    const char* picture;
    int x, yFromTop;
    uint32_t rgb;
};

TEST(ClassPictures, TheDefaultPicturesHaveTheirSizesAndPixels)
{
    fixtures::TempFolder folder("pictures");
    const std::vector<fs::path> paths =
        DrawClassPictures(fs::path(kProjectSource) / "data" / "EAGLE.BMP", fs::path(folder.Path()) / "drawn");
    const std::vector<Picture> pictures = ReadPictures(paths, Language::English);
    const std::vector<std::tuple<std::string, int, int>> sizes = {{"EAGLE.BMP", 318, 420},
                                                                  {"every-value.bmp", 256, 24},
                                                                  {"lines-and-edges.bmp", 64, 48},
                                                                  {"one-pixel-wide.bmp", 1, 32},
                                                                  {"odd-size.bmp", 33, 17}};
    // The loop below indexes both lists by the same i, so a difference in length must end the test
    // here.
    ASSERT_EQ(pictures.size(), sizes.size());
    for (size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(pictures[i].name, std::get<0>(sizes[i]));
        EXPECT_EQ(pictures[i].width, std::get<1>(sizes[i])) << pictures[i].name;
        EXPECT_EQ(pictures[i].height, std::get<2>(sizes[i])) << pictures[i].name;
        EXPECT_EQ(pictures[i].refusal, "") << pictures[i].name;
    }
    const PixelCase cases[] = {
        {"every-value.bmp", 200, 0, 0xc8c8c8},     {"every-value.bmp", 17, 4, 0x110000},
        {"every-value.bmp", 255, 11, 0x00ff00},    {"every-value.bmp", 0, 12, 0x000000},
        {"every-value.bmp", 9, 16, 0x09f689},      {"every-value.bmp", 9, 23, 0xf65eb3},
        {"lines-and-edges.bmp", 63, 0, 0xff0000},  {"lines-and-edges.bmp", 0, 47, 0x0000ff},
        {"lines-and-edges.bmp", 63, 47, 0x00ff00}, {"lines-and-edges.bmp", 8, 3, 0x000000},
        {"lines-and-edges.bmp", 9, 3, 0xffffff},   {"lines-and-edges.bmp", 32, 24, 0xffffff},
        {"lines-and-edges.bmp", 33, 24, 0x000000}, {"one-pixel-wide.bmp", 0, 0, 0x00ff80},
        {"one-pixel-wide.bmp", 0, 31, 0xf80780},   {"odd-size.bmp", 0, 0, 0x0000ff},
        {"odd-size.bmp", 32, 16, 0xffff00},
    };
    for (const PixelCase& c : cases) {
        const BmpDecodeResult read = ReadBmpFile((fs::path(folder.Path()) / "drawn" / c.picture).c_str());
        ASSERT_NE(read.record, nullptr) << c.picture;
        const AUX_RGBImageRec& r = *read.record;
        // The record keeps its bottom row first, three bytes a pixel with no padding between rows,
        // so the row is turned over. In the 33 x 17 picture, x 32 at 16 from the top is stored row
        // 0, byte 96.
        const unsigned char* p = r.data + 3 * (size_t(r.sizeY - 1 - c.yFromTop) * size_t(r.sizeX) + size_t(c.x));
        EXPECT_EQ(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2], c.rgb)
            << c.picture << " " << c.x << ", " << c.yFromTop;
        // The caller owns the decoded record, and one is read for each case. EXPECT_EQ goes on
        // after a mismatch, so this is still reached.
        DeletePixelRecord(read.record);
    }
}

TEST(ClassPictures, APictureTheReaderRefusesHasItsReasonInWords)
{
    // The name ends in .bmp while the bytes open with the GIF89a signature, so the words expected
    // below can only come from the content.
    const fixtures::TempFile gif("not-a-picture.bmp", {'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                                                       0,   0,   0,   0,   0,   0,   0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
    const std::vector<Picture> pictures = ReadPictures({gif.Path()}, Language::English);
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].width, 0);
    EXPECT_EQ(pictures[0].refusal, "not a BMP file but a GIF picture; save it as BMP");
}

} // namespace
