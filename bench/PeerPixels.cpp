// Other readers' pixels against ours, file by file, so that a ratio is
// read beside what each reader gave: the same picture, one that differs
// (16-bit channels rounded otherwise), or a refusal.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bmp/BmpTesting.h"
#include "ReaderFiles.h"

namespace {

// A reader's name as printed, and the function that decodes a file for the comparison, apart from
// its timed loop.
struct Peer {
    std::string name;
    PeerDecode decode;
};

// Built on first use, because readers add themselves from static initialisers in other files,
// whose order is not fixed.
std::vector<Peer>& Peers()
{
    static std::vector<Peer> peers;
    return peers;
}

// Ours, top row first as the others give it: the record's rows go bottom up.
PeerPicture Ours(const std::string& path)
{
    PeerPicture picture;
    AUX_RGBImageRec* record = auxDIBImageLoadA(path.c_str());
    if (!record)
        return picture;
    picture.width = record->sizeX;
    picture.height = record->sizeY;
    // The record's rows are taken as packed, with no padding between them: at width 5, row 2
    // starts at byte 30.
    const size_t row = size_t(record->sizeX) * 3;
    for (int y = record->sizeY - 1; y >= 0; --y)
        picture.rgb.insert(picture.rgb.end(), record->data + size_t(y) * row, record->data + size_t(y + 1) * row);
    DeletePixelRecord(record);
    return picture;
}

// Compares channel by channel but counts pixels. Ours 10, 20, 30 against 10, 22, 29 is one
// differing pixel, off by up to 2, the largest gap in any one channel.
std::string Compared(const PeerPicture& ours, const PeerPicture& theirs)
{
    // Tested before the sizes, since a refused picture is 0 x 0 and would otherwise be reported as
    // another size.
    if (theirs.rgb.empty())
        return "refused";
    // Equal byte counts are also what keeps the loop below inside theirs.
    if (theirs.width != ours.width || theirs.height != ours.height || theirs.rgb.size() != ours.rgb.size())
        return "another size, " + std::to_string(theirs.width) + " x " + std::to_string(theirs.height);
    size_t differing = 0;
    int most = 0;
    for (size_t i = 0; i < ours.rgb.size(); i += 3) {
        int worst = 0;
        for (size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int(ours.rgb[i + c]) - int(theirs.rgb[i + c])));
        differing += worst > 0;
        most = std::max(most, worst);
    }
    if (differing == 0)
        return "the same";
    return std::to_string(differing) + " of " + std::to_string(ours.rgb.size() / 3) + " pixels differ, by up to " +
           std::to_string(most);
}

} // namespace

void ReportPixels(const std::string& reader, const PeerDecode& decode) { Peers().push_back({reader, decode}); }

void PrintPixelComparison()
{
    // With no other reader registered, not even the heading is printed, and ours decodes nothing.
    if (Peers().empty())
        return;
    struct File {
        std::string name;
        // A pointer to member, because the paths themselves are known only once ReaderFiles() is
        // called below.
        std::string ReaderFileNames::*path;
    };
    std::vector<File> files;
    for (const ReaderForm& form : kReaderForms)
        files.push_back({form.name, form.file});
    // Added by hand because it is not among kReaderForms, whose entries are all timed.
    files.push_back({"Read16Bit565V5", &ReaderFileNames::rgb565V5});
    std::printf("\n%-10s %-22s %s\n", "reader", "file", "pixels against ours");
    for (const File& file : files) {
        const std::string& path = ReaderFiles().*file.path;
        // Decoded once a file and shared by the peers, each of which decodes the same path afresh.
        const PeerPicture ours = Ours(path);
        for (const Peer& peer : Peers())
            std::printf("%-10s %-22s %s\n", peer.name.c_str(), file.name.c_str(),
                        Compared(ours, peer.decode(path)).c_str());
    }
}
