#include "ZipArchive.h"

#include <cctype>
#include <fstream>
#include <sstream>
#include <vector>

#include "Process.h"
#include "Sentences.h"

namespace classtool {

namespace fs = std::filesystem;

namespace {

// Every system has one of these.
#ifdef __APPLE__
constexpr const char* kUtf8Locale = "en_US.UTF-8";
#else
constexpr const char* kUtf8Locale = "C.UTF-8";
#endif
constexpr double kListingSeconds = 60;
constexpr double kUnpackingSeconds = 600;

struct Listed {
    char type = '?'; // ls -l's: '-' a file, 'd' a folder, 'l' and 'h' links
    uintmax_t size = 0;
    std::string name;
};

std::vector<std::string> Lines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file, std::ios::binary);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// A name as a sentence may hold it: a control character would break the
// line it is shown on.
std::string Shown(std::string name)
{
    for (char& c : name) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    }
    return name;
}

bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Whether an entry of that name is written inside the folder it is
// unpacked into. Backslashes count as separators too: libarchive turns
// them into slashes in the names of zips made on Windows.
bool LandsInside(const std::string& name)
{
    if (name[0] == '/' || name[0] == '\\' || (name.size() > 1 && name[1] == ':'))
        return false;
    std::string part;
    for (size_t i = 0; i <= name.size(); ++i) {
        if (i == name.size() || name[i] == '/' || name[i] == '\\') {
            if (part == "..")
                return false;
            part.clear();
        } else {
            part += name[i];
        }
    }
    return true;
}

// `cmake -E tar tf` gives the names, one a line; `tvf` the same entries
// in ls -l's columns (mode, links, owner, group, size, date), the name
// last, and after a link's name " -> " or " link to " and its target. A
// name that holds a line break splits both; the line it leaves without a
// mode shows it.
bool ReadListing(const std::vector<std::string>& names, const std::vector<std::string>& verbose,
                 std::vector<Listed>& entries, std::string& unclear)
{
    if (names.size() != verbose.size()) {
        unclear = std::to_string(names.size()) + " / " + std::to_string(verbose.size());
        return false;
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& line = verbose[i];
        std::istringstream columns(line);
        std::string mode, links, owner, group, size;
        columns >> mode >> links >> owner >> group >> size;
        const bool sized =
            !size.empty() && size.size() < 20 && size.find_first_not_of("0123456789") == std::string::npos;
        if (mode.size() != 10 || !sized) {
            unclear = line;
            return false;
        }
        Listed entry;
        entry.type = mode[0];
        entry.size = std::stoull(size);
        entry.name = names[i];
        // A file's or a folder's line ends with its name, and only a link's
        // says more: so no name is taken for another's.
        if ((entry.type == '-' || entry.type == 'd') && !names[i].empty() && !EndsWith(line, " " + names[i])) {
            unclear = line;
            return false;
        }
        entries.push_back(entry);
    }
    return true;
}

bool ListZip(const std::string& cmake, const fs::path& zip, const std::string& flags, const fs::path& output,
             std::vector<std::string>& lines, std::string& problem)
{
    ProcessOptions options;
    options.output = output;
    options.errors = output.string() + ".errors";
    options.environment = {{"LC_ALL", kUtf8Locale}};
    options.seconds = kListingSeconds;
    const ProcessResult result = RunProcess({cmake, "-E", "tar", flags, zip.string()}, options);
    const std::vector<std::string> errors = Lines(options.errors);
    if (!result.Succeeded() || !errors.empty()) {
        problem = result.timedOut ? std::to_string(int(kListingSeconds)) + " s"
                                  : (errors.empty() ? std::string("cmake -E tar ") + flags : errors.front());
        return false;
    }
    lines = Lines(output);
    return true;
}

// Extracted files keep the modes the zip gives them: a folder that its
// owner cannot enter could be neither read nor removed again.
void LetOwnerIn(const fs::path& folder, int depth)
{
    std::error_code error;
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, error);
    if (depth <= 0)
        return;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const fs::file_status status = it->symlink_status(error);
        if (fs::is_directory(status))
            LetOwnerIn(it->path(), depth - 1);
        else if (fs::is_regular_file(status))
            fs::permissions(it->path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add, error);
    }
}

} // namespace

const char* ZipLocale() { return kUtf8Locale; }

bool IsZip(const fs::path& file)
{
    char magic[4] = {};
    std::ifstream in(file, std::ios::binary);
    in.read(magic, sizeof magic);
    const std::string start(magic, size_t(in.gcount()));
    return start == std::string("PK\x03\x04", 4) || start == std::string("PK\x05\x06", 4);
}

bool UnpackZip(const std::string& cmake, const fs::path& zip, const std::string& shown, const fs::path& into,
               UnpackBudget& budget, Language language, std::string& refusal)
{
    const std::string zipName = Shown(shown);
    std::error_code error;
    fs::remove_all(into, error);
    fs::create_directories(into, error);
    if (error) {
        refusal = Fill(sentences::kClassCannotUnpack, language, Shown(into.string()).c_str(), error.message().c_str());
        return false;
    }
    const fs::path whole = fs::absolute(zip, error);
    const fs::path listing = into.string() + ".list";
    std::vector<std::string> names, verbose;
    std::string problem;
    const bool listed = ListZip(cmake, whole, "tf", listing, names, problem) &&
                        ListZip(cmake, whole, "tvf", listing.string() + "v", verbose, problem);
    for (const char* end : {"", ".errors", "v", "v.errors"})
        fs::remove(listing.string() + end, error);
    if (!listed) {
        refusal = Fill(sentences::kClassZipUnreadable, language, zipName.c_str(), Shown(problem).c_str());
        return false;
    }
    std::vector<Listed> entries;
    if (!ReadListing(names, verbose, entries, problem)) {
        refusal = Fill(sentences::kClassZipListingUnclear, language, zipName.c_str(), Shown(problem).c_str());
        return false;
    }
    uintmax_t bytes = 0;
    for (const Listed& entry : entries) {
        const char* name = entry.name.c_str();
        if (entry.name.empty())
            refusal = Fill(sentences::kClassZipNameNotUtf8, language, zipName.c_str());
        else if (!LandsInside(entry.name))
            refusal = Fill(sentences::kClassZipEntryOutside, language, zipName.c_str(), Shown(name).c_str());
        else if (entry.type == 'l' || entry.type == 'h')
            refusal = Fill(sentences::kClassZipEntryLink, language, zipName.c_str(), Shown(name).c_str());
        else if (entry.type != '-' && entry.type != 'd')
            refusal = Fill(sentences::kClassZipEntryNotAFile, language, zipName.c_str(), Shown(name).c_str());
        if (!refusal.empty())
            return false;
        // Sizes a zip lists may be made to wrap a sum around.
        bytes = entry.size > UINTMAX_MAX - bytes ? UINTMAX_MAX : bytes + entry.size;
    }
    if (bytes > budget.bytes || entries.size() > budget.entries) {
        refusal = Fill(sentences::kClassZipTooBig, language, zipName.c_str(), std::to_string(bytes >> 20).c_str(),
                       std::to_string(entries.size()).c_str(), std::to_string(budget.bytes >> 20).c_str(),
                       std::to_string(budget.entries).c_str());
        return false;
    }
    budget.bytes -= bytes;
    budget.entries -= entries.size();

    // CMake's own chdir rather than a working folder for RunProcess: it
    // does the same on every system CMake runs on.
    ProcessOptions options;
    options.output = into.string() + ".log";
    options.errors = options.output;
    options.environment = {{"LC_ALL", kUtf8Locale}};
    options.seconds = kUnpackingSeconds;
    const ProcessResult result =
        RunProcess({cmake, "-E", "chdir", into.string(), cmake, "-E", "tar", "xf", whole.string()}, options);
    const std::vector<std::string> log = Lines(options.output);
    fs::remove(options.output, error);
    LetOwnerIn(into, 64);
    if (!result.Succeeded()) {
        problem = result.timedOut ? std::to_string(int(kUnpackingSeconds)) + " s"
                                  : (log.empty() ? std::string("cmake -E tar xf") : log.front());
        refusal = Fill(sentences::kClassZipUnreadable, language, zipName.c_str(), Shown(problem).c_str());
        return false;
    }
    return true;
}

} // namespace classtool
