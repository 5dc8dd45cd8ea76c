// The reader against the public BMP Suite: every good file must match its
// reference picture, and every questionable and bad file must give the
// outcome written in the table below, so that any change of outcome is seen
// and decided on purpose. The suite's folder comes from QUORVEL_BMPSUITE;
// without it the test is skipped.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSentences.h"
#include "bmp/BmpTesting.h"

#ifndef QUORVEL_HAVE_PNG

TEST(BmpSuite, EveryFileHasItsRecordedOutcome) { GTEST_SKIP() << Say(test_sentences::kSkipNoLibpng); }

#else

#include "PngFile.h"

namespace {

namespace fs = std::filesystem;

// Decoded: read, but with no reference to match (or not matching it).
enum class Outcome { Matches, Decoded, Refused };

struct Expectation {
    Outcome outcome;
    // Matches: the accepted references, any one will do.
    std::vector<const char*> references;
    // Refused: why. Matches: whether channels that are not 8 bits wide may
    // differ by 1 from a reference that rounded them its own way.
    BmpError reason = BmpError::None;
    bool narrowChannels = false;
};

Expectation Match(std::vector<const char*> references, bool narrow = false)
{
    return {Outcome::Matches, std::move(references), BmpError::None, narrow};
}
Expectation Decoded() { return {Outcome::Decoded, {}, BmpError::None, false}; }
Expectation Refuse(BmpError reason) { return {Outcome::Refused, {}, reason, false}; }

// Every file of the suite and what the reader does with it.
const std::map<std::string, Expectation>& Table()
{
    static const std::map<std::string, Expectation> table = {
        // g/: every good file matches.
        {"g/pal1.bmp", Match({"pal1.png"})},
        {"g/pal1bg.bmp", Match({"pal1bg.png"})},
        {"g/pal1wb.bmp", Match({"pal1.png"})},
        {"g/pal4.bmp", Match({"pal4.png"})},
        {"g/pal4gs.bmp", Match({"pal4gs.png"})},
        {"g/pal4rle.bmp", Match({"pal4.png"})},
        {"g/pal8-0.bmp", Match({"pal8.png"})},
        {"g/pal8.bmp", Match({"pal8.png"})},
        {"g/pal8gs.bmp", Match({"pal8gs.png"})},
        {"g/pal8nonsquare.bmp", Match({"pal8nonsquare-e.png"})}, // the pixels as stored, not stretched
        {"g/pal8os2.bmp", Match({"pal8.png"})},
        {"g/pal8rle.bmp", Match({"pal8.png"})},
        {"g/pal8topdown.bmp", Match({"pal8.png"})},
        {"g/pal8v4.bmp", Match({"pal8.png"})},
        {"g/pal8v5.bmp", Match({"pal8.png"})},
        {"g/pal8w124.bmp", Match({"pal8w124.png"})},
        {"g/pal8w125.bmp", Match({"pal8w125.png"})},
        {"g/pal8w126.bmp", Match({"pal8w126.png"})},
        {"g/rgb16-565.bmp", Match({"rgb16-565.png"})},
        {"g/rgb16-565pal.bmp", Match({"rgb16-565.png"})},
        {"g/rgb16.bmp", Match({"rgb16.png"})},
        {"g/rgb16bfdef.bmp", Match({"rgb16.png"})},
        {"g/rgb24.bmp", Match({"rgb24.png"})},
        {"g/rgb24pal.bmp", Match({"rgb24.png"})},
        {"g/rgb32.bmp", Match({"rgb24.png"})},
        {"g/rgb32bf.bmp", Match({"rgb24.png"})},
        {"g/rgb32bfdef.bmp", Match({"rgb24.png"})},

        {"q/pal1p1.bmp", Match({"pal1p1.png"})},
        {"q/pal2.bmp", Match({"pal2.png"})},
        {"q/pal2color.bmp", Match({"pal2color.png"})},
        {"q/pal4rletrns.bmp", Match({"pal4rletrns.png", "pal4rletrns-0.png", "pal4rletrns-b.png"})},
        {"q/pal4rlecut.bmp", Match({"pal4rlecut.png", "pal4rlecut-0.png", "pal4rlecut-b.png"})},
        {"q/pal8rletrns.bmp", Match({"pal8rletrns.png", "pal8rletrns-0.png", "pal8rletrns-b.png"})},
        {"q/pal8rlecut.bmp", Match({"pal8rlecut.png", "pal8rlecut-0.png", "pal8rlecut-b.png"})},
        {"q/pal8offs.bmp", Match({"pal8.png"})},
        {"q/pal8oversizepal.bmp", Match({"pal8.png"})},
        {"q/pal8os2-sz.bmp", Match({"pal8.png"})},
        {"q/pal8os2-hs.bmp", Match({"pal8.png"})},
        {"q/pal8os2sp.bmp", Match({"pal8.png"})},
        {"q/pal8os2v2.bmp", Match({"pal8.png"})},
        {"q/pal8os2v2-16.bmp", Match({"pal8.png"})},
        {"q/pal8os2v2-sz.bmp", Match({"pal8.png"})},
        {"q/pal8os2v2-40sz.bmp", Match({"pal8.png"})},
        {"q/rgb24rle24.bmp", Refuse(BmpError::Os2Rle24)},
        {"q/pal1huffmsb.bmp", Refuse(BmpError::Os2Huffman)},
        {"q/rgb16faketrns.bmp", Match({"rgb16.png", "rgb16faketrns.png"})},
        {"q/rgb16-231.bmp", Match({"rgb16-231.png"})},
        {"q/rgb16-3103.bmp", Match({"rgb16-3103.png"})},
        {"q/rgba16-4444.bmp", Match({"rgba16-4444.png"})},
        {"q/rgba16-5551.bmp", Match({"rgba16-5551.png"})},
        {"q/rgba16-1924.bmp", Match({"rgba16-1924.png"})},
        {"q/rgb24largepal.bmp", Match({"rgb24.png"})},
        {"q/rgb24prof.bmp", Match({"rgb24.png"})},
        // The embedded profile swaps red and green back; profiles are not applied.
        {"q/rgb24prof2.bmp", Decoded()},
        {"q/rgb24lprof.bmp", Match({"rgb24.png"})},
        {"q/rgb24jpeg.bmp", Refuse(BmpError::EmbeddedJpeg)},
        {"q/rgb24png.bmp", Refuse(BmpError::EmbeddedPng)},
        {"q/rgb32h52.bmp", Match({"rgb24.png"})},
        {"q/rgb32-xbgr.bmp", Match({"rgb24.png"})},
        {"q/rgb32fakealpha.bmp", Match({"rgb24.png", "fakealpha.png"})},
        // 11- and 10-bit channels against an 8-bit reference: off by one at most.
        {"q/rgb32-111110.bmp", Match({"rgb24.png"}, true)},
        {"q/rgb32-7187.bmp", Match({"rgb32-7187.png"})},
        {"q/rgba32-1.bmp", Match({"rgba32.png"})},
        {"q/rgba32-2.bmp", Match({"rgba32.png"})},
        {"q/rgba32-1010102.bmp", Match({"rgba32-1010102.png"})},
        {"q/rgba32-81284.bmp", Match({"rgba32-81284.png"})},
        {"q/rgba32-61754.bmp", Match({"rgba32-61754.png"})},
        {"q/rgba32abf.bmp", Match({"rgba32.png"})},
        {"q/rgba32h56.bmp", Match({"rgba32.png"})},
        {"q/rgba64.bmp", Refuse(BmpError::UnsupportedBitDepth)},

        // b/: nothing crashes; what asks for the impossible is refused.
        {"b/badbitcount.bmp", Refuse(BmpError::UnsupportedBitDepth)},
        {"b/badheadersize.bmp", Refuse(BmpError::UnknownHeaderSize)},
        {"b/badplanes.bmp", Refuse(BmpError::BadPlanes)},
        {"b/badrle.bmp", Refuse(BmpError::RunOutsidePicture)},
        {"b/badrle4.bmp", Refuse(BmpError::RunOutsidePicture)},
        {"b/badrle4bis.bmp", Refuse(BmpError::RunOutsidePicture)},
        {"b/badrle4ter.bmp", Refuse(BmpError::RunOutsidePicture)},
        {"b/badrlebis.bmp", Refuse(BmpError::RunOutsidePicture)},
        {"b/badrleter.bmp", Refuse(BmpError::RunOutsidePicture)},
        {"b/badwidth.bmp", Refuse(BmpError::BadWidth)},
        {"b/reallybig.bmp", Refuse(BmpError::TooLarge)},
        {"b/rletopdown.bmp", Refuse(BmpError::TopDownRunLength)},
        {"b/shortfile.bmp", Refuse(BmpError::TruncatedPixels)},
        // Only a size or density field is wrong, and the reader does not use it.
        {"b/badbitssize.bmp", Decoded()},
        {"b/badfilesize.bmp", Decoded()},
        {"b/baddens1.bmp", Decoded()},
        {"b/baddens2.bmp", Decoded()},
        // The stated palette size is only an upper bound: the palette is read
        // up to the pixel data, as for OS/2 files that state none.
        {"b/badpalettesize.bmp", Decoded()},
        // Indices past the palette's end read as black, as for short palettes.
        {"b/pal8badindex.bmp", Decoded()},
        // A channel without bits is a channel of zero.
        {"b/rgb16-880.bmp", Match({"rgb16-880.png"})},
    };
    return table;
}

// An empty string when the record shows the reference, else why not.
std::string Compare(const AUX_RGBImageRec& record, const fixtures::Png& reference, bool narrow)
{
    if (record.sizeX != reference.width || record.sizeY != reference.height)
        return "size " + std::to_string(record.sizeX) + "x" + std::to_string(record.sizeY) + " instead of " +
               std::to_string(reference.width) + "x" + std::to_string(reference.height);
    long wrong = 0;
    for (int y = 0; y < record.sizeY; ++y) {
        for (int x = 0; x < record.sizeX; ++x) {
            const uint8_t* got = record.data + 3 * (size_t(y) * size_t(record.sizeX) + size_t(x));
            const uint8_t* want =
                reference.rgba.data() + 4 * (size_t(reference.height - 1 - y) * size_t(reference.width) + size_t(x));
            if (want[3] == 0)
                continue; // fully transparent: any colour
            for (int c = 0; c < 3; ++c)
                wrong += std::abs(int(got[c]) - int(want[c])) > (narrow ? 1 : 0);
        }
    }
    return wrong ? std::to_string(wrong) + " channel values differ" : "";
}

TEST(BmpSuite, EveryFileHasItsRecordedOutcome)
{
    const char* folder = std::getenv("QUORVEL_BMPSUITE");
    if (!folder || !*folder)
        GTEST_SKIP() << Say(test_sentences::kSkipNoBmpSuite);
    const fs::path suite(folder);
    for (const char* part : {"g", "q", "b", "html"}) {
        std::error_code error;
        if (!fs::is_directory(suite / part, error))
            FAIL() << "QUORVEL_BMPSUITE is " << folder << ", which has no " << part
                   << "/ folder: it must name the BMP Suite's top folder (the one holding g/, q/, b/ and html/)";
    }

    std::map<std::string, int> matched;
    std::vector<std::string> seen;
    for (const char* part : {"g", "q", "b"}) {
        for (const auto& entry : fs::directory_iterator(suite / part)) {
            const std::string name = std::string(part) + "/" + entry.path().filename().string();
            seen.push_back(name);
            std::ifstream in(entry.path(), std::ios::binary);
            const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            const BmpDecodeResult result = DecodeBmp(bytes.data(), bytes.size());

            const auto found = Table().find(name);
            std::string actual;
            if (!result.record) {
                actual = std::string("refused: ") + BmpErrorName(result.error);
            } else {
                actual = "decoded";
                if (found != Table().end()) {
                    for (const char* reference : found->second.references) {
                        fixtures::Png png;
                        ASSERT_TRUE(fixtures::ReadPng((suite / "html" / reference).c_str(), png)) << reference;
                        const std::string difference = Compare(*result.record, png, found->second.narrowChannels);
                        if (difference.empty()) {
                            actual = std::string("matches ") + reference;
                            break;
                        }
                        actual += std::string(", ") + reference + ": " + difference;
                    }
                }
            }
            DeletePixelRecord(result.record);
            std::printf("%-28s %s\n", name.c_str(), actual.c_str());

            if (found == Table().end()) {
                ADD_FAILURE() << name << " is not in the table; it was " << actual;
                continue;
            }
            const Expectation& e = found->second;
            switch (e.outcome) {
            case Outcome::Matches:
                EXPECT_EQ(actual.rfind("matches", 0), 0u) << name << ": " << actual;
                matched[part] += actual.rfind("matches", 0) == 0;
                break;
            case Outcome::Decoded: EXPECT_EQ(actual.rfind("decoded", 0), 0u) << name << ": " << actual; break;
            case Outcome::Refused: EXPECT_EQ(actual, std::string("refused: ") + BmpErrorName(e.reason)) << name; break;
            }
        }
    }
    for (const auto& [name, expectation] : Table())
        EXPECT_NE(std::find(seen.begin(), seen.end(), name), seen.end()) << name << " is missing from the suite";
    std::printf("matched: %d good, %d questionable\n", matched["g"], matched["q"]);
}

} // namespace

#endif
