// What the class tool shows: static files that open from the disk in any
// browser, with no network and no script: the class's page (index.html),
// a page per student, a contact sheet per student (one PNG) and the
// class's CSV. Names and texts from the students are escaped, never markup.
#pragma once

#include <string>

#include "ClassModel.h"
#include "Language.h"

namespace classtool {

// Writes everything under `out`. False, with `error`, where a file could
// not be written.
bool WriteClassPages(const ClassRun& run, const fs::path& out, Language language, std::string& error);

// class.csv's text: its header, then a line per student, column and
// usable picture (a sequence's keys apart by spaces, as the page shows
// them), lines ended by CR LF as RFC 4180 has them.
std::string ClassCsv(const ClassRun& run);

// A mark's word on the pages.
const char* MarkWord(Mark mark, Language language);

} // namespace classtool
