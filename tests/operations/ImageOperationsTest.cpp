#include <cstdio>
#include <iterator>
#include <vector>

#include <gtest/gtest.h>

#include "EaglePicture.h"
#include "ImageOperations.h"
#include "TestSentences.h"

namespace {

struct Rgb {
    unsigned char r, g, b;
};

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
// saying what is missing. Press runs the operation of a key, as the viewer
// does, so that a test of a new operation needs no declaration of it.
class Operations : public testing::Test {
protected:
    void SetUp() override
    {
        Image = &source;
        NovaImagem = &working;
    }
    void Use(int width, int height)
    {
        source = ImageClass(width, height);
        working = ImageClass(width, height);
        used = true;
    }
    void Press(char key)
    {
        for (const OperationKey& binding : OperationKeys()) {
            if (binding.key == key)
                return binding.operation();
        }
        ADD_FAILURE() << Say(test_sentences::kNoOperationHasTheKey, key);
    }
    void TearDown() override
    {
        if (!used)
            ADD_FAILURE() << Say(test_sentences::kPicturesNeverMade);
        source.Delete();
        working.Delete();
        Image = NovaImagem = nullptr;
    }
    ImageClass source, working;
    bool used = false;
};

TEST_F(Operations, BlackAndWhiteSplitsAtIntensity100)
{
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
    ConvertBlackAndWhite();
    EXPECT_EQ(Bytes(working), first);
    EXPECT_EQ(Bytes(source), before);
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
    EXPECT_EQ(CountNeighbours(4, 4, &source), 42);
    // At a corner only the cells inside count: 16 in the window's quarter,
    // less the 4 on its diagonal.
    EXPECT_EQ(CountNeighbours(0, 0, &source), 12);
}

TEST_F(Operations, TheKeyTwoMakesBlackAndWhite)
{
    Use(2, 1);
    source.DrawPixel(0, 0, 99, 99, 99);
    Press('2');
    const std::vector<unsigned char> expected = {0, 0, 0, 255, 255, 255};
    EXPECT_EQ(Bytes(working), expected);
}

TEST_F(Operations, InsideTellsThePicturesPixels)
{
    Use(3, 2);
    const struct {
        int x, y;
        bool inside;
    } cases[] = {{0, 0, true}, {2, 1, true}, {3, 0, false}, {0, 2, false}, {-1, 0, false}, {0, -1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(Inside(&source, c.x, c.y), c.inside) << c.x << "," << c.y;
    const ImageClass empty;
    EXPECT_FALSE(Inside(&empty, 0, 0));
}

// Outside the picture the clamped reads give the nearest pixel inside: the
// corners' beyond the corners, the edge's beside it.
TEST_F(Operations, ClampedReadsRepeatTheEdgeOutwards)
{
    Use(3, 2);
    source.DrawPixel(0, 0, 10, 20, 30);
    source.DrawPixel(2, 0, 40, 50, 60);
    source.DrawPixel(1, 1, 70, 80, 90);
    const struct {
        int x, y;
        unsigned char r, g, b;
    } cases[] = {
        {0, 0, 10, 20, 30},   {-1, -1, 10, 20, 30}, {-5, 0, 10, 20, 30}, {3, 0, 40, 50, 60},
        {9, -9, 40, 50, 60},  {1, 2, 70, 80, 90},   {1, 7, 70, 80, 90},  {-1, 1, 255, 255, 255},
    };
    for (const auto& c : cases) {
        unsigned char r, g, b;
        ReadPixelClamped(&source, c.x, c.y, r, g, b);
        EXPECT_EQ(std::vector<int>({r, g, b}), std::vector<int>({c.r, c.g, c.b})) << c.x << "," << c.y;
    }
    source.DrawPixel(2, 1, 110, 80, 180);
    EXPECT_EQ(IntensityClamped(&source, 4, 3), 100.0);
    EXPECT_EQ(IntensityClamped(&source, 2, -1), 48.1);
}

TEST_F(Operations, CountNeighbours8CountsTheEightAroundBelowTheThreshold)
{
    Use(5, 5);
    EXPECT_EQ(CountNeighbours8(2, 2, &source, 200.0), 0); // all white
    for (int y = 0; y < 5; ++y)
        source.DrawLineH(y, 0, 4, 0, 0, 0);
    EXPECT_EQ(CountNeighbours8(2, 2, &source, 200.0), 8);
    EXPECT_EQ(CountNeighbours8(0, 0, &source, 200.0), 3);  // a corner
    EXPECT_EQ(CountNeighbours8(2, 0, &source, 200.0), 5);  // an edge
    EXPECT_EQ(CountNeighbours8(2, 2, &source, 0.0), 0);    // nothing is below 0

    // One pixel at a time: the centre and the ring beyond the eight are not
    // counted, and the threshold is strict.
    const struct {
        int x, y;
        Rgb colour;
        double below;
        int count;
    } single[] = {
        {2, 2, {0, 0, 0}, 200.0, 0},       {1, 1, {0, 0, 0}, 200.0, 1},       {3, 2, {0, 0, 0}, 200.0, 1},
        {4, 2, {0, 0, 0}, 200.0, 0},       {3, 3, {99, 99, 99}, 100.0, 1},    {3, 3, {100, 100, 100}, 100.0, 0},
        {1, 3, {110, 80, 180}, 100.0, 0},  {1, 3, {110, 80, 179}, 100.0, 1},
    };
    for (const auto& c : single) {
        source.Clear();
        source.DrawPixel(c.x, c.y, c.colour.r, c.colour.g, c.colour.b);
        EXPECT_EQ(CountNeighbours8(2, 2, &source, c.below), c.count) << c.x << "," << c.y;
    }
}

// Every key's operation runs on the project's picture and on one that holds
// every value of every channel, so that a colour that wraps anywhere in an
// operation is caught by the sanitizer build (make test's second half),
// whatever a test's own small pictures hold.
TEST_F(Operations, EveryKeysOperationRunsOnTheEagleAndOnEveryValue)
{
    Use(kEagleWidth, kEagleHeight);
    const std::vector<uint8_t> eagle = DrawEagle();
    for (int y = 0; y < kEagleHeight; ++y) {
        for (int x = 0; x < kEagleWidth; ++x) {
            const uint8_t* p = &eagle[(size_t(y) * kEagleWidth + size_t(x)) * 3];
            source.DrawPixel(x, y, p[0], p[1], p[2]);
        }
    }
    ImageClass everyValue(256, 256);
    for (int y = 0; y < 256; ++y)
        for (int x = 0; x < 256; ++x)
            everyValue.DrawPixel(x, y, uint8_t(x), uint8_t(y), uint8_t(255 - x));
    ImageClass everyValueWorking(256, 256);

    for (const OperationKey& key : OperationKeys()) {
        // Said before it runs, so that a crash's report follows its name;
        // a key that is no printable character by its number (the keys'
        // test refuses it).
        const unsigned char character = static_cast<unsigned char>(key.key);
        const bool printable = character > ' ' && character < 0x7F;
        std::fputs(Say(printable ? test_sentences::kEveryValueForTheKey : test_sentences::kEveryValueForTheKeyNumber,
                       int(character))
                       .c_str(),
                   stderr);
        Image = &source;
        NovaImagem = &working;
        key.operation();
        Image = &everyValue;
        NovaImagem = &everyValueWorking;
        key.operation();
    }
    Image = &source;
    NovaImagem = &working;
    everyValue.Delete();
    everyValueWorking.Delete();
}

} // namespace
