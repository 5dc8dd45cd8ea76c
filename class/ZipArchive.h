// Zips, opened with CMake (cmake -E tar, which reads them with libarchive)
// rather than a reader of the project's own. CMake's extraction writes an
// entry wherever its name or a link on its way points, so the entries are
// listed first and a zip is unpacked only where every one of them is a
// file or a folder that lands inside the folder it is unpacked into.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "Language.h"

namespace classtool {

// What may still be unpacked, by the sizes the zips list: against zip
// bombs, and a class that would fill the disk.
struct UnpackBudget {
    uintmax_t bytes = 0;
    uintmax_t entries = 0;
};

// The locale CMake is run in for zips: it lists and writes names through
// the locale's wide characters, and in the C locale it stops at the first
// name that is not ASCII. A UTF-8 locale takes every UTF-8 name.
const char* ZipLocale();

// Whether the file begins as a zip does: a first entry's header, or the
// end record of a zip of nothing.
bool IsZip(const std::filesystem::path& file);

// Unpacks `zip` into the folder `into` (made, and emptied first) with the
// CMake at `cmake`, taking what it unpacks from `budget`. False, with
// `refusal` in the given language naming the zip (as `shown`) and the
// first entry at fault, where the zip cannot be read, an entry would land outside `into`
// (a `..`, an absolute path), an entry is a link or neither a file nor a
// folder, an entry's name cannot be checked (it is not UTF-8), or the zip
// would take more than the budget; nothing is unpacked then. The zip is
// refused whole rather than in part: no course platform writes such an
// entry, and a class with a piece silently missing would be shown as if it
// were whole. Anything a zip's files name is only read.
bool UnpackZip(const std::string& cmake, const std::filesystem::path& zip, const std::string& shown,
               const std::filesystem::path& into, UnpackBudget& budget, Language language, std::string& refusal);

} // namespace classtool
