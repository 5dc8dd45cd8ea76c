// The reader's refusals: each broken header for its own error, every
// truncated prefix, other picture formats by name, and each error's words.
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "bmp/PictureFormat.h"
#include "BmpReaderChecks.h"
#include "BmpRefusal.h"
#include "Language.h"

namespace {

using namespace bmp_checks;

// Spoils small files in one chosen way each and checks the error the reader gives, then the value
// and the words that go with it. Header faults are made either by overwriting a field of a valid
// file at its byte offset or by building a Bmp whose fields conflict. Other picture formats are
// given as raw leading bytes and go straight to DecodeBmp, since their refused value matters too.
// The last tests walk the error numbers from 0 to OutOfMemory and compare the descriptions in both
// languages.
TEST(BmpReaderRefusals, BrokenHeadersAreRefusedWithTheirReason)
{
    const Bytes valid = ValidFile();
    // The codes themselves are sound, a run of two pixels and an end of bitmap, so the negative
    // height is the only reason to refuse.
    Bmp topDownRle = RunLength(1, 2, -2, {2, 1, 0, 1});
    Bmp paletted8AsRle4 = RunLength(2, 2, 2, {0, 1});
    // RunLength was asked for compression 2, which is RLE4; only the depth is changed, so the two
    // disagree.
    paletted8AsRle4.bits = 8;
    Bmp badMasks;
    badMasks.compression = 3;
    badMasks.bits = 16;
    badMasks.pixels = {0, 0, 0, 0};
    // Copied before any masks are set, so the variants share the 16-bit bit-field header and
    // differ only in what follows.
    Bmp overlapping = badMasks, outside = badMasks, shortMasks = badMasks;
    // 0xF00F is two separate groups of bits. The three masks share no bit and stay within 16,
    // which leaves the gap as the one fault.
    badMasks.masks = {0xF00F, 0x00F0, 0x0F00};
    // Each mask is unbroken, but the first two share 0x0F00.
    overlapping.masks = {0xFF00, 0x0FF0, 0x000F};
    // 0xF0000 covers bits 16 to 19, while a 16-bit pixel ends at bit 15.
    outside.masks = {0xF0000, 0x00F0, 0x000F};
    shortMasks.masks = {};
    // The pixels go as well, so that no later bytes can be taken for the missing masks.
    shortMasks.pixels = {};
    Bmp os2Huffman = RunLength(3, 2, 2, {0, 0, 0, 0});
    // The header size decides what a compression number means: 3 is bit fields after a 40-byte
    // header, but Huffman coding after this 64-byte one.
    os2Huffman.headerSize = 64;
    os2Huffman.bits = 1;
    Bmp os2Rle24 = os2Huffman;
    // The same number 4 is expected to be EmbeddedJpeg in the valid file's header, so this case
    // fails if the header size is not looked at first.
    os2Rle24.compression = 4;
    os2Rle24.bits = 24;
    Bmp os2AlphaBitFields = os2Huffman;
    os2AlphaBitFields.compression = 6;
    os2AlphaBitFields.bits = 32;

    // Offsets count from the file's start: 10 is the pixel offset, 14 the header size, 18 the
    // width, 22 the height, 26 the planes, 28 the depth and 30 the compression. The limit is 1 <<
    // 26 pixels: 8192 x 8192 passes it and fails later for lack of data, while 8192 x 8193 is too
    // large. Height 0x80000000 is the lowest 32-bit integer, whose negative does not fit in 32
    // bits, so it cannot be turned into a row count that way.
    const struct {
        const char* what;
        Bytes file;
        BmpError error;
    } cases[] = {
        {"empty", {}, BmpError::TruncatedHeader},
        {"signature", WithU16(valid, 0, 0x4142), BmpError::BadSignature},
        {"header size", WithU32(valid, 14, 66), BmpError::UnknownHeaderSize},
        {"header past the end", WithU32(valid, 14, 124), BmpError::TruncatedHeader},
        {"zero width", WithU32(valid, 18, 0), BmpError::BadWidth},
        {"negative width", WithU32(valid, 18, uint32_t(-5)), BmpError::BadWidth},
        {"zero height", WithU32(valid, 22, 0), BmpError::BadHeight},
        {"unflippable height", WithU32(valid, 22, 0x80000000u), BmpError::BadHeight},
        {"planes", WithU16(valid, 26, 2), BmpError::BadPlanes},
        {"depth 7", WithU16(valid, 28, 7), BmpError::UnsupportedBitDepth},
        {"depth 64", WithU16(valid, 28, 64), BmpError::UnsupportedBitDepth},
        {"compression 9", WithU32(valid, 30, 9), BmpError::UnknownCompression},
        {"RLE8 at 24 bits", WithU32(valid, 30, 1), BmpError::CompressionDepthMismatch},
        {"RLE4 at 8 bits", Build(paletted8AsRle4), BmpError::CompressionDepthMismatch},
        {"bit fields at 24 bits", WithU32(valid, 30, 3), BmpError::CompressionDepthMismatch},
        {"JPEG", WithU32(valid, 30, 4), BmpError::EmbeddedJpeg},
        {"PNG", WithU32(valid, 30, 5), BmpError::EmbeddedPng},
        {"OS/2 Huffman", Build(os2Huffman), BmpError::Os2Huffman},
        {"OS/2 RLE24", Build(os2Rle24), BmpError::Os2Rle24},
        {"OS/2 with Windows CE's alpha bit fields", Build(os2AlphaBitFields), BmpError::UnknownCompression},
        {"top-down run-length", Build(topDownRle), BmpError::TopDownRunLength},
        {"masks with a gap", Build(badMasks), BmpError::BadBitMasks},
        {"masks that overlap", Build(overlapping), BmpError::BadBitMasks},
        {"mask outside the pixel", Build(outside), BmpError::BadBitMasks},
        {"masks cut off", Build(shortMasks), BmpError::TruncatedHeader},
        {"too many pixels", WithU32(WithU32(valid, 18, 0x7FFFFFFF), 22, 0x7FFFFFFF), BmpError::TooLarge},
        {"just over the limit", WithU32(WithU32(valid, 18, 1 << 13), 22, (1 << 13) + 1), BmpError::TooLarge},
        // Exactly the limit is inside it: refused only for its missing pixels.
        {"exactly the limit with no data", WithU32(WithU32(valid, 18, 1 << 13), 22, 1 << 13),
         BmpError::TruncatedPixels},
        {"pixel offset past the end", WithU32(valid, 10, 0xFFFFFFF0u), BmpError::BadPixelOffset},
        {"pixel offset in the header", WithU32(valid, 10, 20), BmpError::BadPixelOffset},
        {"pixel offset at the file's end", WithU32(valid, 10, uint32_t(valid.size())), BmpError::BadPixelOffset},
        {"more rows than data", WithU32(valid, 22, 4), BmpError::TruncatedPixels},
        {"a picture under the limit with no data", WithU32(WithU32(valid, 18, 1 << 13), 22, 1 << 12),
         BmpError::TruncatedPixels},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Refusal(c.file), c.error) << c.what << ": " << BmpErrorName(Refusal(c.file));
}

TEST(BmpReaderRefusals, EveryTruncatedPrefixIsRefused)
{
    const Bytes valid = ValidFile();
    // The last row may lack its filler: 5 pixels take 15 of its 16 bytes.
    for (size_t length = 0; length + 1 < valid.size(); ++length) {
        // A copy of exactly this length, so the reader is given no bytes past the cut. The loop
        // starts with an empty file and stops two bytes short of the whole one, as losing only the
        // filler byte is allowed.
        const Bytes prefix(valid.begin(), valid.begin() + long(length));
        const BmpError error = Refusal(prefix);
        // The error depends on where the cut falls: inside the header, right at the pixel offset,
        // which then equals the file's size, or among the pixels. The test accepts any of the
        // three at any length.
        EXPECT_TRUE(error == BmpError::TruncatedHeader || error == BmpError::BadPixelOffset ||
                    error == BmpError::TruncatedPixels)
            << length << ": " << BmpErrorName(error);
    }
}

// A photo renamed to .bmp is named for what it is; what the signature does
// not tell apart, or a file too short to tell, keeps the plain refusal, with
// the signature's two bytes as the value (the first in the low byte). The
// words around them are RefusalsAreDescribedInPlainWords'.
TEST(BmpReaderRefusals, OtherPictureFormatsAreNamed)
{
    // For OtherPicture the refused value is the format's own number, not the signature bytes.
    const auto other = [](PictureFormat format) { return uint32_t(format); };
    const struct {
        const char* what;
        // The length is given with each literal because the bytes contain zeros, at which a plain
        // C string would end. It must be kept in step with the bytes. The literals before "ftyp"
        // are split because the f would otherwise be read as one more digit of the hex escape.
        std::string file;
        BmpError error;
        // For BadSignature the bytes "RI", 0x52 and 0x49, give 0x4952. The MP4 file starts with
        // its box size, whose first two bytes are zero, hence 0. A single byte is no whole
        // signature, so its value is 0 as well.
        uint32_t value;
    } cases[] = {
        {"JPEG",
         {"\xFF\xD8\xFF\xE0\0\x10JFIF\0\1\1\0\0\1\0\1\0\0", 20},
         BmpError::OtherPicture,
         other(PictureFormat::Jpeg)},
        {"PNG", {"\x89PNG\r\n\x1A\n\0\0\0\x0DIHDR\0\0\0\1", 20}, BmpError::OtherPicture, other(PictureFormat::Png)},
        {"GIF", {"GIF89a\1\0\1\0\0\0\0\0\0\0\0\0\0\0", 20}, BmpError::OtherPicture, other(PictureFormat::Gif)},
        {"GIF87a", {"GIF87a\1\0\1\0\0\0\0\0\0\0\0\0\0\0", 20}, BmpError::OtherPicture, other(PictureFormat::Gif)},
        {"BigTIFF, little-endian",
         {"II+\0\x08\0\0\0\x10\0\0\0\0\0\0\0\0\0\0\0", 20},
         BmpError::OtherPicture,
         other(PictureFormat::Tiff)},
        {"BigTIFF, big-endian",
         {"MM\0+\0\x08\0\0\0\0\0\0\0\0\0\x10\0\0\0\0", 20},
         BmpError::OtherPicture,
         other(PictureFormat::Tiff)},
        {"TIFF, little-endian",
         {"II*\0\x08\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 20},
         BmpError::OtherPicture,
         other(PictureFormat::Tiff)},
        {"TIFF, big-endian",
         {"MM\0*\0\0\0\x08\0\0\0\0\0\0\0\0\0\0\0\0", 20},
         BmpError::OtherPicture,
         other(PictureFormat::Tiff)},
        {"WebP", {"RIFF\x24\0\0\0WEBPVP8 \x18\0\0\0", 20}, BmpError::OtherPicture, other(PictureFormat::WebP)},
        {"HEIC",
         {"\0\0\0\x18"
          "ftypheic\0\0\0\0mif1heic",
          24},
         BmpError::OtherPicture,
         other(PictureFormat::Heic)},
        {"HEIC behind a generic brand",
         {"\0\0\0\x1C"
          "ftypmif1\0\0\0\0mif1miafheic",
          28},
         BmpError::OtherPicture,
         other(PictureFormat::Heic)},
        {"AVIF",
         {"\0\0\0\x1C"
          "ftypavif\0\0\0\0avifmif1miaf",
          28},
         BmpError::OtherPicture,
         other(PictureFormat::Avif)},
        {"AVIF behind a generic brand",
         {"\0\0\0\x18"
          "ftypmif1\0\0\0\0mif1avif",
          24},
         BmpError::OtherPicture,
         other(PictureFormat::Avif)},
        // A brand past the box's end belongs to no box.
        {"an MP4 video",
         {"\0\0\0\x14"
          "ftypisom\0\0\0\0isomavif",
          24},
         BmpError::BadSignature,
         0x0000},
        {"a WAV sound", {"RIFF\x24\0\0\0WAVEfmt \x10\0\0\0", 20}, BmpError::BadSignature, 0x4952},
        {"two bytes of a JPEG", {"\xFF\xD8", 2}, BmpError::BadSignature, 0xD8FF},
        {"RIFF and no more", {"RIFF", 4}, BmpError::BadSignature, 0x4952},
        {"one byte", {"\xFF", 1}, BmpError::TruncatedHeader, 0},
    };
    for (const auto& c : cases) {
        const Bytes file(c.file.begin(), c.file.end());
        // Called directly because Refusal gives only the error, and the record and refused value
        // are checked here too.
        const BmpDecodeResult result = DecodeBmp(file.data(), file.size());
        EXPECT_EQ(result.record, nullptr) << c.what;
        // Names are compared instead of enum values so that a failure prints something readable.
        EXPECT_EQ(BmpErrorName(result.error), std::string(BmpErrorName(c.error))) << c.what;
        EXPECT_EQ(result.refusedValue, c.value) << c.what;
    }
}

// Each reason has words of its own: a reason whose words were copied from
// another's would tell the user the wrong thing.
TEST(BmpReaderRefusals, EveryReasonHasItsOwnNameAndWords)
{
    std::set<std::string> names, texts;
    // Relies on the errors being numbered without gaps from 0 and on OutOfMemory being the last;
    // an error added after it would not be tested.
    for (int e = 0; e <= int(BmpError::OutOfMemory); ++e) {
        const BmpError error = BmpError(e);
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate is found.
        EXPECT_TRUE(names.insert(BmpErrorName(error)).second) << BmpErrorName(error);
        // The same zero value goes with each error, so two texts can differ only through the error
        // itself.
        const std::string text = DescribeBmpRefusal({nullptr, error, 0});
        EXPECT_TRUE(texts.insert(text).second) << BmpErrorName(error) << ": " << text;
    }
}

// In Portuguese too every reason has words of its own, not the English ones,
// and the words around a value follow Portuguese grammar.
TEST(BmpReaderRefusals, EveryReasonHasItsOwnPortugueseWords)
{
    std::set<std::string> texts;
    for (int e = 0; e <= int(BmpError::OutOfMemory); ++e) {
        const BmpDecodeResult result = {nullptr, BmpError(e), 0};
        const std::string portuguese = DescribeBmpRefusal(result, Language::Portuguese);
        // Without a language the description is the English one, so a reason left untranslated
        // fails here.
        EXPECT_NE(portuguese, DescribeBmpRefusal(result)) << BmpErrorName(BmpError(e));
        EXPECT_TRUE(texts.insert(portuguese).second) << BmpErrorName(BmpError(e)) << ": " << portuguese;
    }
    // The fourth field is the refused value, left out where the words need none. 0x5A4D holds M
    // (0x4D) in its low byte and Z (0x5A) above it, so it must be printed as "MZ", in file order.
    // The expected texts spell accented letters as UTF-8 bytes, for example \xC3\xA3 for the a
    // with a tilde.
    const struct {
        BmpDecodeResult result;
        const char* text;
    } cases[] = {
        {{nullptr, BmpError::OtherPicture, 0, uint32_t(PictureFormat::Jpeg)},
         "n\xC3\xA3o \xC3\xA9 um arquivo BMP, mas uma imagem JPEG; salve-a como BMP"},
        {{nullptr, BmpError::OtherPicture, 0, uint32_t(PictureFormat::Avif)},
         "n\xC3\xA3o \xC3\xA9 um arquivo BMP, mas uma imagem AVIF; salve-a como BMP"},
        {{nullptr, BmpError::BadSignature, 0, 0x5A4D}, "n\xC3\xA3o \xC3\xA9 um arquivo BMP (assinatura \"MZ\")"},
        {{nullptr, BmpError::UnsupportedBitDepth, 0, 64}, "64 bits por pixel n\xC3\xA3o s\xC3\xA3o aceitos"},
        {{nullptr, BmpError::TruncatedPixels, 0}, "o arquivo termina no meio dos dados dos pixels"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DescribeBmpRefusal(c.result, Language::Portuguese), c.text);
    // This result comes from the file reader instead of being made by hand, so it also checks that
    // a path which cannot be found is reported as such.
    const BmpDecodeResult missing = ReadBmpFile("/no/such/file.bmp");
    EXPECT_EQ(DescribeBmpRefusal(missing, Language::Portuguese), "arquivo n\xC3\xA3o encontrado");
}

} // namespace
