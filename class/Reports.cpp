/*
 * Finds the line that matters in the output of sanitizers, compilers, linkers and GoogleTest, by
 * patterns tried from the top down. ReadSanitizerReport, FirstCompileError and FirstTestFailure
 * share one path: the text is split into lines, the student's folder is spelled as the output may
 * have it, and a match gets its place from Place and its words from WithoutMachinePaths. Nothing
 * is kept between calls but the compiled patterns. Text without a match gives an empty string or
 * Kind::None.
 */
#include "Reports.h"

#include <regex>
#include <sstream>
#include <vector>

namespace classtool {

namespace {

constexpr size_t kLongestLine = 4096;

std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // A report's lines are short; a longer one is the program's own
        // output, kept from the patterns, whose matching recurses.
        if (line.size() > kLongestLine)
            line.clear();
        // A line emptied above still counts, so that index i + 1 stays the line after i for the
        // readers below.
        lines.push_back(line);
    }
    return lines;
}

// The operations' folder as the compiler may have written it: as given,
// and with its links resolved (macOS's /tmp is /private/tmp).
std::vector<std::string> FolderSpellings(const fs::path& operations)
{
    std::vector<std::string> out;
    std::error_code error;
    for (const fs::path& folder :
         {fs::absolute(operations, error).lexically_normal(), fs::weakly_canonical(operations, error)}) {
        std::string text = folder.string();
        while (!text.empty() && text.back() == '/')
            text.pop_back();
        // The closing slash keeps /w/ops from matching /w/ops2/a.cpp. An empty spelling, from a
        // failed call or the root folder, is left out, since a lone slash would match every
        // absolute path.
        if (!text.empty())
            out.push_back(text + "/");
    }
    return out;
}

// A path inside the student's folder, relative to it; empty for another.
std::string Inside(const std::string& path, const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        if (path.compare(0, folder.size(), folder) == 0)
            return path.substr(folder.size());
    }
    return "";
}

// Every path of the machine in `line` cut to what the student would know:
// relative to their folder, or the file's own name.
std::string WithoutMachinePaths(std::string line, const std::vector<std::string>& folders)
{
    for (const std::string& folder : folders) {
        for (size_t at; (at = line.find(folder)) != std::string::npos;)
            line.erase(at, folder.size());
    }
    static const std::regex path(R"((^|[\s'"`(])(/[^\s:'"`()]*/)([^\s/:'"`()]+))");
    // $1 puts back the space, quote or bracket before the path and $3 is the file's name: "in
    // /usr/include/x.h" becomes "in x.h". A relative path such as sub/a.cpp keeps its subfolder,
    // as the pattern wants a slash at the start.
    return std::regex_replace(line, path, "$1$3");
}

std::string Place(const std::string& path, const std::string& line, const std::vector<std::string>& folders)
{
    const std::string inside = Inside(path, folders);
    return inside.empty() ? "" : inside + ":" + line;
}

// The first stack frame in the student's files, from line `from` on, up to
// the report's end.
std::string FirstOwnFrame(const std::vector<std::string>& lines, size_t from, const std::vector<std::string>& folders)
{
    static const std::regex frame(R"(^\s*#\d+ 0x[0-9a-fA-F]+ in .* (/[^:]+):(\d+)(:\d+)?$)");
    // Frames outside the student's folder are passed over, as are those without a file and line.
    // The search goes on through the report's later stacks, so where the access has no frame of
    // the student's, the place may be where the memory was allocated.
    for (size_t i = from; i < lines.size(); ++i) {
        std::smatch match;
        if (std::regex_match(lines[i], match, frame)) {
            const std::string place = Place(match[1], match[2], folders);
            if (!place.empty())
                return place;
        }
        if (lines[i].rfind("SUMMARY: ", 0) == 0)
            break;
    }
    return "";
}

bool Contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

} // namespace

SanitizerReport ReadSanitizerReport(const std::string& text, const fs::path& operations)
{
    const std::vector<std::string> folders = FolderSpellings(operations);
    const std::vector<std::string> lines = Lines(text);
    static const std::regex ubsan(R"(^(.*):(\d+):\d+: runtime error: (.*)$)");
    static const std::regex truncation(
        R"(implicit conversion from type '([^']+)' of value (-?\d+) \([^)]*\) to type '([^']+)' changed the value to (-?\d+) .*)");
    static const std::regex asan(R"(^==\d+==ERROR: (AddressSanitizer: .*)$)");
    static const std::regex rss(R"(^==\d+==(AddressSanitizer: hard rss limit exhausted.*)$)");
    SanitizerReport report;
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        if (std::regex_match(lines[i], match, ubsan)) {
            const std::string message = match[3];
            report.where = Place(match[1], match[2], folders);
            // A fault reported outside the student's folder is placed at their first frame in the
            // stack below, if one was printed.
            if (report.where.empty())
                report.where = FirstOwnFrame(lines, i + 1, folders);
            std::smatch value;
            if (std::regex_match(message, value, truncation)) {
                report.kind = SanitizerReport::Kind::Wrapped;
                // The groups are type, value, type, value: "from type 'int' of value 600 (32-bit,
                // signed) to type 'unsigned char' changed the value to 88" gives "600 (int)" here
                // and "88 (unsigned char)" next, 600 less 2 x 256.
                report.from = value[2].str() + " (" + value[1].str() + ")";
                report.to = value[4].str() + " (" + value[3].str() + ")";
            } else {
                report.kind = SanitizerReport::Kind::Fault;
            }
            report.headline = "runtime error: " + WithoutMachinePaths(message, folders);
            return report;
        }
        if (std::regex_match(lines[i], match, rss)) {
            report.kind = SanitizerReport::Kind::TooMuchMemory;
            report.headline = match[1];
            return report;
        }
        if (std::regex_match(lines[i], match, asan)) {
            std::string headline = match[1];
            // Asked before the cuts below, which can take these words away: an oversized request
            // has " (0x" ahead of "exceeds maximum supported size".
            const bool memory = Contains(headline, "exceeds maximum supported size") ||
                                Contains(headline, "out of memory") || Contains(headline, "allocation-size-too-big");
            // The addresses differ from run to run and say nothing to a
            // student: the kind of fault, and what the access was.
            for (const char* cut : {" on address", " on unknown address", " at pc ", " (pc ", " (thread", " (0x"}) {
                const size_t at = headline.find(cut);
                if (at != std::string::npos)
                    headline.erase(at);
            }
            static const std::regex access(R"(^(READ|WRITE) of size \d+.*)");
            // AddressSanitizer puts the access on the next line: "WRITE of size 4 at 0x60 thread
            // T0" adds " (WRITE of size 4)".
            if (i + 1 < lines.size() && std::regex_match(lines[i + 1], access))
                headline += " (" + lines[i + 1].substr(0, lines[i + 1].find(" at ")) + ")";
            report.kind = memory ? SanitizerReport::Kind::TooMuchMemory : SanitizerReport::Kind::Fault;
            report.headline = WithoutMachinePaths(headline, folders);
            report.where = FirstOwnFrame(lines, i + 1, folders);
            return report;
        }
    }
    return report;
}

std::string FirstCompileError(const std::string& text, const fs::path& operations)
{
    const std::vector<std::string> folders = FolderSpellings(operations);
    const std::vector<std::string> lines = Lines(text);
    // The compiler's "FILE:LINE:COLUMN: error: ...", shown as FILE:LINE.
    static const std::regex diagnostic(R"(^(.*?):(\d+):\d+: ((fatal )?error: .*)$)");
    for (const std::string& line : lines) {
        std::smatch match;
        if (std::regex_match(line, match, diagnostic)) {
            const std::string place = Place(match[1], match[2], folders);
            // Outside the student's folder the compiler's own path is used, then cut to the file's
            // name: /usr/include/x.h:10 becomes x.h:10.
            return WithoutMachinePaths(
                (place.empty() ? match[1].str() + ":" + match[2].str() : place) + ": " + match[3].str(), folders);
        }
    }
    // Then the linker's, which has no column, and the driver's last.
    for (const char* mark : {"undefined reference to", "multiple definition of", "duplicate symbol", "error:"}) {
        // Each mark is sought in the whole text before the next, so an "undefined reference to" on
        // a late line wins over an "error:" on an early one, which may say only that the linker
        // failed.
        for (const std::string& line : lines) {
            if (Contains(line, mark))
                return WithoutMachinePaths(line, folders);
        }
    }
    return "";
}

std::string FirstTestFailure(const std::string& text, const fs::path& operations)
{
    const std::vector<std::string> folders = FolderSpellings(operations);
    const std::vector<std::string> lines = Lines(text);
    static const std::regex failure(R"(^(.*):(\d+): Failure$)");
    for (size_t i = 0; i < lines.size(); ++i) {
        std::smatch match;
        if (!std::regex_match(lines[i], match, failure))
            continue;
        const std::string place = Place(match[1], match[2], folders);
        const std::string shown = place.empty() ? match[1].str() + ":" + match[2].str() : place;
        // The line after "FILE:LINE: Failure" says what was expected; where the output stops
        // there, the place stands alone.
        return WithoutMachinePaths(shown + (i + 1 < lines.size() ? ": " + lines[i + 1] : std::string()), folders);
    }
    return "";
}

bool DefinesMain(const std::string& text)
{
    // Linkers word it differently: GNU ld opens the quote with a backtick or an apostrophe, and
    // others say "duplicate symbol", with or without quotes and with the underscore macOS puts
    // before C names.
    static const std::regex twice(R"((multiple definition of [`']main'|duplicate symbol:? '?_?main'?))");
    return std::regex_search(text, twice);
}

} // namespace classtool
