// Text from the students (names, help, compiler errors, file names) put
// into the pages and the CSV as text, never as markup or a formula.
#pragma once

#include <string>

namespace classtool {

// & < > " and ' as entities, and control characters (a newline in a
// name, say) as a space, which HTML would show anyway.
std::string EscapeHtml(const std::string& text);

// A relative link's path, each byte outside letters, digits, - . _ ~ and /
// as %XX, so that a file's name is only a name.
std::string EscapeLink(const std::string& path);

// A field of a CSV file: a ' before a leading = + - @ (a spreadsheet
// would take it for a formula), then quoted as RFC 4180 says where it holds
// a comma, a quote or a line break.
std::string CsvField(const std::string& text);

} // namespace classtool
