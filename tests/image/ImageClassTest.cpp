/*
 * Checks ImageClass from the outside: construction, moving, drawing, copying, clearing and
 * loading, judged by the sizes and pixels it reports back. Pictures start out white or come from
 * BMP bytes built in memory and written to temporary files, and Read and Pixels turn them into
 * values that can be compared. Row 0 is the bottom row throughout. Pictures are released by
 * explicit Delete calls, which also have to work on empty and moved-from objects. The loading
 * tests look at the return value, the printed message and the failure kept by BmpLastFailure,
 * which the next Load may change, so it is read straight after the call.
 */
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "BmpFixtures.h"
#include "BmpRefusal.h"
#include "TempFile.h"
#include "TestSentences.h"
#include "TestSystem.h"
#include "bmp/BmpTesting.h"
#include "ImageClass.h"

namespace {

using bmpwriter::Bytes;

struct Rgb {
    unsigned char r, g, b;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

// The colour starts out unset, so comparisons rely on ReadPixel writing all three channels, for
// coordinates outside the picture and for empty pictures too.
Rgb Read(const ImageClass& image, int x, int y)
{
    Rgb c;
    image.ReadPixel(x, y, c.r, c.g, c.b);
    return c;
}

// Every pixel of the picture, bottom row first.
std::vector<Rgb> Pixels(const ImageClass& image)
{
    std::vector<Rgb> out;
    // Pixel (x, y) lands at index y * SizeX() + x, so in a 3 x 2 picture (2, 1) is entry 5, the
    // last one. An empty picture gives an empty vector.
    for (int y = 0; y < image.SizeY(); ++y)
        for (int x = 0; x < image.SizeX(); ++x)
            out.push_back(Read(image, x, y));
    return out;
}

const Rgb kWhite{255, 255, 255};
const Rgb kBlack{0, 0, 0};
// Three different channel values, so that a swapped channel order cannot go unnoticed.
const Rgb kRed{200, 10, 20};

// A 24-bit file's bytes whose pixel (x, y) is (x, y, 7), rows stored bottom up.
bmpwriter::Bytes GradientFile(int width, int height)
{
    bmpwriter::Bmp bmp;
    bmp.width = width;
    bmp.height = height;
    // Red sits in bits 16 to 23, green in 8 to 15 and blue below: pixel (4, 2) is 0x040207. Keep
    // both sides at 256 or less, or a coordinate spills out of its channel.
    bmp.pixels = bmpwriter::PackRows(width, height, 24, [](int x, int y) { return uint32_t(x << 16 | y << 8 | 7); });
    return bmpwriter::Build(bmp);
}

TEST(ImageClassConstruction, SizedPictureIsWhite)
{
    ImageClass image(3, 2);
    EXPECT_EQ(image.SizeX(), 3);
    EXPECT_EQ(image.SizeY(), 2);
    EXPECT_EQ(Pixels(image), std::vector<Rgb>(6, kWhite));
    image.Delete();
}

TEST(ImageClassConstruction, ImpossibleSizesGiveAnEmptyObject)
{
    // 8192 x 8193 is one row more than the largest picture the heap test below asks for. The last
    // pair and the INT_MIN pair have products whose low 32 bits are 1 and 0, so a size check done
    // in wrapped 32-bit arithmetic would let them through.
    const int sizes[][2] = {{-1, 5}, {5, -1}, {INT_MIN, INT_MIN}, {1 << 13, (1 << 13) + 1}, {INT_MAX, INT_MAX}};
    for (const auto& size : sizes) {
        ImageClass image(size[0], size[1]);
        EXPECT_EQ(image.SizeX(), 0) << size[0] << " x " << size[1];
        EXPECT_EQ(image.SizeY(), 0);
        image.DrawPixel(0, 0, 1, 2, 3);
        image.DrawLineH(0, 0, 10, 1, 2, 3);
        image.Clear();
        image.Display();
        EXPECT_EQ(Read(image, 0, 0), kBlack);
        image.Delete();
    }
}

TEST(ImageClassConstruction, EmptyPicturesDrawAndDeleteSafely)
{
    ImageClass empty;
    ImageClass zero(0, 0);
    for (ImageClass* image : {&empty, &zero}) {
        EXPECT_EQ(image->SizeX(), 0);
        EXPECT_EQ(image->SizeY(), 0);
        image->Display();
        image->Clear();
        EXPECT_EQ(image->GetPointIntensity(0, 0), 0.0);
        image->Delete();
        // The second Delete is deliberate: releasing an object that is already empty must do
        // nothing.
        image->Delete();
    }
}

#if !defined(QUORVEL_SANITIZED)
// Runs as the body of a death test, so the lowered limit and the exit stay in the child process.
// Exit code 0 means an empty object, 1 means it reported a size, and 2 means the limit could not
// be set, so a failed setup never counts as a pass.
[[noreturn]] void MakePictureWithoutHeap()
{
    // The largest picture there may be, 192 MiB, with room for less.
    if (!fixtures::LimitAddressSpace(fixtures::AddressSpaceInUse() + (uint64_t{96} << 20)))
        std::exit(2);
    ImageClass image(1 << 13, 1 << 13);
    std::exit(image.SizeX() == 0 && image.SizeY() == 0 ? 0 : 1);
}
#endif

TEST(ImageClassConstruction, HeapRefusalGivesAnEmptyObject)
{
#if defined(QUORVEL_SANITIZED)
    // The sanitizer's own allocator refuses what is over its limit once the
    // build's test list sets that limit for this test.
    const char* options = std::getenv("ASAN_OPTIONS");
    // Only the option's name is looked for, not its value; a limit of 192 MiB or more would let
    // the allocation below succeed and the test fail.
    if (!options || !std::strstr(options, "max_allocation_size_mb"))
        GTEST_SKIP() << Say(test_sentences::kSkipNoAllocationLimit);
    ImageClass image(1 << 13, 1 << 13);
    EXPECT_EQ(image.SizeX(), 0);
    EXPECT_EQ(image.SizeY(), 0);
#else
    if (!fixtures::CanLimitAddressSpace())
        GTEST_SKIP() << Say(test_sentences::kSkipCannotLimitAddressSpace);
    EXPECT_EXIT(MakePictureWithoutHeap(), testing::ExitedWithCode(0), "");
#endif
}

// A copy would share the record that Delete frees; the compiler refuses one.
static_assert(!std::is_copy_constructible_v<ImageClass> && !std::is_copy_assignable_v<ImageClass>,
              "an ImageClass owns its record and must not be copied");

TEST(ImageClassConstruction, MovingHandsThePictureOverAndLeavesTheSourceEmpty)
{
    ImageClass source(3, 2);
    source.DrawPixel(2, 1, 1, 2, 3);
    ImageClass moved(std::move(source));
    // Reading a moved-from object is intended here: being empty afterwards is part of what
    // ImageClass promises.
    EXPECT_EQ(source.SizeX(), 0);
    EXPECT_EQ(moved.SizeX(), 3);
    EXPECT_EQ(Read(moved, 2, 1), (Rgb{1, 2, 3}));

    // Into an object that holds a picture: that one is released (the leak
    // checker would see it otherwise) and the new one taken.
    ImageClass target(5, 5);
    target = std::move(moved);
    EXPECT_EQ(moved.SizeX(), 0);
    EXPECT_EQ(target.SizeX(), 3);
    EXPECT_EQ(Read(target, 2, 1), (Rgb{1, 2, 3}));
    // Both moved-from objects are deleted before the target, which still holds the record; they
    // must no longer refer to it.
    source.Delete();
    moved.Delete();
    target.Delete();
}

TEST(ImageClassPixels, ByteLayoutIsRowsFromTheBottomInRgbOrder)
{
    // A 2 x 2 picture copied into a 4 x 1 one lays its bytes out in a row.
    ImageClass square(2, 2), strip(4, 1);
    // Twelve different values, so any swap of rows, columns or channels shows. CopyTo carries
    // pixels over in storage order, not by coordinates: (0, 1) of the square is its third pixel
    // and arrives at (2, 0) of the strip, whose own size stays 4 x 1.
    square.DrawPixel(0, 0, 1, 2, 3);
    square.DrawPixel(1, 0, 4, 5, 6);
    square.DrawPixel(0, 1, 7, 8, 9);
    square.DrawPixel(1, 1, 10, 11, 12);
    square.CopyTo(&strip);
    EXPECT_EQ(Pixels(strip), (std::vector<Rgb>{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}}));
    EXPECT_EQ(strip.SizeX(), 4);
    EXPECT_EQ(strip.SizeY(), 1);
    square.Delete();
    strip.Delete();
}

TEST(ImageClassPixels, LoadedFileReadsBackPixelByPixel)
{
    ImageClass image;
    // Five pixels take 15 bytes, and BMP rows are padded to a multiple of four, so a reader that
    // ignored the padding byte would shift the upper rows. The temporary file object lives until
    // the end of the full expression, so it outlasts the Load call.
    ASSERT_EQ(image.Load(fixtures::TempFile("gradient.bmp", GradientFile(5, 3)).c_str()), 1);
    ASSERT_EQ(image.SizeX(), 5);
    ASSERT_EQ(image.SizeY(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(Read(image, x, y), (Rgb{uint8_t(x), uint8_t(y), 7}));
    image.Delete();
}

TEST(ImageClassPixels, OutsideCoordinatesWriteNothingAndReadBlack)
{
    ImageClass image(4, 3);
    // The first four lie one step beyond each edge. Checking only the combined offset would not
    // do: (4, 0) would come out as offset 4, which is pixel (0, 1).
    const int outside[][2] = {{-1, 0}, {0, -1}, {4, 0}, {0, 3}, {INT_MIN, 0}, {0, INT_MAX}, {INT_MAX, INT_MIN}};
    for (const auto& p : outside) {
        // Black on a white picture, so a stray write would show in the comparison after the loop.
        image.DrawPixel(p[0], p[1], 0, 0, 0);
        EXPECT_EQ(Read(image, p[0], p[1]), kBlack);
        EXPECT_EQ(image.GetPointIntensity(p[0], p[1]), 0.0);
    }
    EXPECT_EQ(Pixels(image), std::vector<Rgb>(12, kWhite));
    image.Delete();
}

TEST(ImageClassPixels, DrawPixelReachesBothCorners)
{
    ImageClass image(4, 3);
    image.DrawPixel(0, 0, 1, 2, 3);
    image.DrawPixel(3, 2, 4, 5, 6);
    EXPECT_EQ(Read(image, 0, 0), (Rgb{1, 2, 3}));
    EXPECT_EQ(Read(image, 3, 2), (Rgb{4, 5, 6}));
    image.Delete();
}

// The line is a row for DrawLineH and a column for DrawLineV; from and to are passed on as given,
// in either order, and both ends are coloured.
struct LineRun {
    int line, from, to;
    int first, last; // the coloured range, or first > last for none
};

TEST(ImageClassPixels, HorizontalAndVerticalRunsColourTheirRangeInside)
{
    // On a 12 x 12 picture: ends in falling and rising order, a single pixel, a run cut from
    // -5..100 to 0..11, a run starting just past the edge, and a line that is itself outside.
    const LineRun runs[] = {
        {5, 9, 2, 2, 9}, {5, 2, 9, 2, 9}, {5, 4, 4, 4, 4}, {5, -5, 100, 0, 11}, {5, 12, 30, 1, 0}, {-1, 0, 3, 1, 0},
    };
    for (const LineRun& run : runs) {
        ImageClass across(12, 12), up(12, 12);
        across.DrawLineH(run.line, run.from, run.to, kRed.r, kRed.g, kRed.b);
        up.DrawLineV(run.line, run.from, run.to, kRed.r, kRed.g, kRed.b);
        for (int i = 0; i < 12; ++i) {
            for (int j = 0; j < 12; ++j) {
                const bool inside = i == run.line && j >= run.first && j <= run.last;
                // The two pictures must be mirror images, so one expectation serves both with the
                // coordinates exchanged.
                EXPECT_EQ(Read(across, j, i), inside ? kRed : kWhite) << run.from << ".." << run.to;
                EXPECT_EQ(Read(up, i, j), inside ? kRed : kWhite) << run.from << ".." << run.to;
            }
        }
        across.Delete();
        up.Delete();
    }
}

TEST(ImageClassPixels, CopyToFillsAtMostTheDestination)
{
    ImageClass source(3, 2);
    source.DrawLineH(0, 0, 2, kRed.r, kRed.g, kRed.b);
    // This is the last pixel in storage order, so the equal-sized copy matches only if it is
    // carried through to the end.
    source.DrawPixel(2, 1, 9, 9, 9);

    ImageClass same(3, 2), smaller(2, 1), empty;
    source.CopyTo(&same);
    source.CopyTo(&smaller);
    source.CopyTo(&empty);
    EXPECT_EQ(Pixels(same), Pixels(source));
    // Two pixels fit, and they are the first two of the source's bottom row, both red.
    EXPECT_EQ(Pixels(smaller), std::vector<Rgb>(2, kRed));
    EXPECT_EQ(empty.SizeX(), 0);
    EXPECT_EQ(Read(source, 2, 1), (Rgb{9, 9, 9}));
    for (ImageClass* image : {&source, &same, &smaller})
        image->Delete();
}

TEST(ImageClassPixels, ClearMakesEveryPixelWhite)
{
    ImageClass image(5, 4);
    image.DrawLineV(1, 0, 3, 0, 0, 0);
    image.Clear();
    EXPECT_EQ(Pixels(image), std::vector<Rgb>(20, kWhite));
    // Column 1 was black before Clear, so this also shows that a white pixel has intensity 255.
    EXPECT_EQ(image.GetPointIntensity(1, 2), 255.0);
    image.Delete();
}

TEST(ImageClassLoad, ExtensionTestLooksAtTheThirdCharacterFromTheEnd)
{
    const fixtures::TempFile picture("picture.bmp", GradientFile(2, 2));
    const std::string file = picture.Path();
    // Only a b or B in third place from the end is asked for, which is why .b12 passes while .png
    // and .dib do not. A name of two characters has no such place and is turned away. Passing the
    // test is not loading: the missing files still return 0, but print nothing.
    const struct {
        std::string path;
        bool passes;
    } cases[] = {
        {file, true},
        {"/no/such/file.BMP", true},
        {"/no/such/file.b12", true},
        {"/no/such/file.png", false},
        {"/no/such/file.dib", false},
        {"bm", false},
        {"", false},
    };
    for (const auto& c : cases) {
        ImageClass image;
        testing::internal::CaptureStdout();
        const int result = image.Load(c.path.c_str());
        const std::string printed = testing::internal::GetCapturedStdout();
        EXPECT_EQ(printed, c.passes ? "" : "ImageClass:Imagem inexistente !\n") << c.path;
        EXPECT_EQ(result, c.path == file ? 1 : 0) << c.path;
        // The reason is where the reader's own are.
        const BmpError why = BmpLastFailure().error;
        if (!c.passes)
            EXPECT_EQ(DescribeBmpRefusal(BmpLastFailure()), "the name does not end in .bmp") << c.path;
        else
            EXPECT_TRUE(why == BmpError::None || why == BmpError::CannotOpen) << c.path << ": " << BmpErrorName(why);
        image.Delete();
    }
    // A null path is handled like a wrong ending, with the same message and the same recorded
    // error.
    ImageClass image;
    testing::internal::CaptureStdout();
    EXPECT_EQ(image.Load(nullptr), 0);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ImageClass:Imagem inexistente !\n");
    EXPECT_EQ(BmpLastFailure().error, BmpError::NoBmpEnding);
}

TEST(ImageClassLoad, FailedReloadKeepsThePicture)
{
    ImageClass image;
    ASSERT_EQ(image.Load(fixtures::TempFile("first.bmp", GradientFile(3, 2)).c_str()), 1);
    // Three failures at different stages follow: a file that cannot be opened, a name that is
    // turned away, and a file that opens but breaks off after four bytes. None may touch the 3 x 2
    // picture already held.
    EXPECT_EQ(image.Load("/no/such/file.bmp"), 0);
    testing::internal::CaptureStdout();
    EXPECT_EQ(image.Load("/no/such/file.png"), 0);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(image.Load(fixtures::TempFile("broken.bmp", Bytes{'B', 'M', 1, 2}).c_str()), 0);
    EXPECT_EQ(image.SizeX(), 3);
    // The gradient gives (2, 1, 7) here, so the old pixels survived as well as the old size.
    EXPECT_EQ(Read(image, 2, 1), (Rgb{2, 1, 7}));

    ASSERT_EQ(image.Load(fixtures::TempFile("second.bmp", GradientFile(5, 4)).c_str()), 1);
    EXPECT_EQ(image.SizeX(), 5);
    EXPECT_EQ(image.SizeY(), 4);
    image.Delete();
    // Delete leaves an empty object that can be loaded again, as the next lines check.
    EXPECT_EQ(image.SizeX(), 0);
    ASSERT_EQ(image.Load(fixtures::TempFile("third.bmp", GradientFile(1, 1)).c_str()), 1);
    EXPECT_EQ(image.SizeX(), 1);
    image.Delete();
}

} // namespace
