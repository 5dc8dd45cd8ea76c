/*
 * Checks the black-and-white conversion and the neighbour count on small pictures drawn pixel by
 * pixel. The conversion takes no arguments: it works on the globals Image and NovaImagem, which
 * the fixture points at its own two pictures for the length of a test. A test calls Use first,
 * draws the source, runs the operation and then reads the working picture or the count.
 */
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "ImageOperations.h"

namespace {

struct Rgb {
    unsigned char r, g, b;
};

// The picture's pixels as r, g, b triples, row by row from y = 0, so that whole pictures compare
// with ==.
std::vector<unsigned char> Bytes(const ImageClass& image)
{
    std::vector<unsigned char> out;
    for (int y = 0; y < image.SizeY(); ++y) {
        for (int x = 0; x < image.SizeX(); ++x) {
            unsigned char r, g, b;
            image.ReadPixel(x, y, r, g, b);
            out.insert(out.end(), {r, g, b});
        }
    }
    return out;
}

// Installs a source and a working picture as the viewer's globals. Until
// Use is called they are empty guards, so that an operation run without
// pictures of its own does nothing rather than crash, and the test fails
// saying what is missing.
class Operations : public testing::Test {
protected:
    void SetUp() override
    {
        Image = &source;
        NovaImagem = &working;
    }
    void Use(int width, int height)
    {
        // Assigned in place: the globals hold the addresses of these two members, which stay the
        // same.
        source = ImageClass(width, height);
        working = ImageClass(width, height);
        used = true;
    }
    void TearDown() override
    {
        if (!used)
            ADD_FAILURE() << "the pictures were never made: call Use(width, height) first, then draw the source";
        source.Delete();
        working.Delete();
        Image = NovaImagem = nullptr;
    }
    ImageClass source, working;
    bool used = false;
};

TEST_F(Operations, BlackAndWhiteSplitsAtIntensity100)
{
    // Intensity is (30 r + 59 g + 11 b) / 100. {110, 80, 180} gives 3300 + 4720 + 1980 = 10000,
    // just white; with r = 109 the sum is 9970, black.
    const struct {
        Rgb colour;
        bool white;
    } cases[] = {
        {{99, 99, 99}, false},  {{100, 100, 100}, true}, {{110, 80, 180}, true}, {{0, 168, 8}, true},
        {{255, 0, 0}, false},   {{0, 255, 0}, true},     {{0, 0, 255}, false},   {{0, 0, 0}, false},
        {{255, 255, 255}, true}, {{109, 80, 180}, false},
    };
    Use(int(std::size(cases)), 1);
    for (int x = 0; x < int(std::size(cases)); ++x)
        source.DrawPixel(x, 0, cases[x].colour.r, cases[x].colour.g, cases[x].colour.b);
    ConvertBlackAndWhite();
    for (int x = 0; x < int(std::size(cases)); ++x) {
        unsigned char r, g, b;
        working.ReadPixel(x, 0, r, g, b);
        const unsigned char expected = cases[x].white ? 255 : 0;
        EXPECT_TRUE(r == expected && g == expected && b == expected) << "case " << x;
    }
}

TEST_F(Operations, BlackAndWhiteFollowsTheIntegerRuleAndLeavesTheSourceAlone)
{
    Use(61, 47);
    for (int y = 0; y < 47; ++y)
        for (int x = 0; x < 61; ++x)
            source.DrawPixel(x, y, uint8_t(x * 37 + y), uint8_t(y * 53 + x * 3), uint8_t(x * y));
    const std::vector<unsigned char> before = Bytes(source);
    working.DrawPixel(3, 3, 1, 2, 3); // a stale pixel must be overwritten

    ConvertBlackAndWhite();
    const std::vector<unsigned char> first = Bytes(working);
    // A second run must give the same picture, whatever the first left in working.
    ConvertBlackAndWhite();
    EXPECT_EQ(Bytes(working), first);
    EXPECT_EQ(Bytes(source), before);
    // Three bytes a pixel, so i / 3 in the message is y * 61 + x.
    for (size_t i = 0; i < before.size(); i += 3) {
        const int weighted = 30 * before[i] + 59 * before[i + 1] + 11 * before[i + 2];
        const unsigned char expected = weighted < 10000 ? 0 : 255;
        ASSERT_TRUE(first[i] == expected && first[i + 1] == expected && first[i + 2] == expected) << i / 3;
    }
}

TEST_F(Operations, CountNeighboursCountsDarkCellsOffTheRisingDiagonal)
{
    Use(9, 9);
    EXPECT_EQ(CountNeighbours(4, 4, &source), 0); // all white

    // One pixel at an offset from the centre (4, 4). The last two sit on either side of the limit
    // for dark: {74, 254, 254} weighs 2220 + 14986 + 2794 = 20000 and is not counted, while one
    // less blue gives 19989 and is.
    const struct {
        int dx, dy;
        Rgb colour;
        int count;
    } single[] = {
        {1, 1, {0, 0, 0}, 0},  {1, 0, {0, 0, 0}, 1},       {-3, 3, {0, 0, 0}, 1},
        {0, 0, {0, 0, 0}, 0},  {2, -1, {74, 254, 254}, 0}, {2, -1, {74, 254, 253}, 1},
    };
    for (const auto& c : single) {
        source.Clear();
        source.DrawPixel(4 + c.dx, 4 + c.dy, c.colour.r, c.colour.g, c.colour.b);
        EXPECT_EQ(CountNeighbours(4, 4, &source), c.count) << c.dx << "," << c.dy;
    }

    for (int y = 0; y < 9; ++y)
        source.DrawLineH(y, 0, 8, 0, 0, 0);
    // All cells dark: the window of 7 by 7 holds 49, less the 7 where dx equals dy.
    EXPECT_EQ(CountNeighbours(4, 4, &source), 42);
    // At a corner only the cells inside count: 16 in the window's quarter,
    // less the 4 on its diagonal.
    EXPECT_EQ(CountNeighbours(0, 0, &source), 12);
}

} // namespace
