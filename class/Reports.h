// What a sanitizer's report says, read from a run's standard error: the
// kind of fault, its first line, and where in the student's own files it
// happened. The report's words are the sanitizer's, the same in every
// language; the marks' sentences are made from these parts.
#pragma once

#include <string>

#include "ClassModel.h"

namespace classtool {

struct SanitizerReport {
    enum class Kind {
        None,          // no report in the text
        Wrapped,       // UBSan's implicit conversion: a value cut to fewer bits
        Fault,         // any other report of AddressSanitizer or UBSan
        TooMuchMemory, // the memory bound, or an allocation past it
    };
    Kind kind = Kind::None;
    std::string headline; // "AddressSanitizer: heap-buffer-overflow (WRITE of size 4)", no address
    std::string where;    // "ImageOperations.cpp:42", the first place in the student's files, or empty
    std::string from;     // Wrapped: the value and its type, "600 (int)"
    std::string to;       // Wrapped: what it became, "88 (unsigned char)"
};

// The first report in `text`. `operations` is the student's folder of
// operations, as the compiler saw it: places inside it are given relative
// to it, and places elsewhere (the picture library, the system) are not
// the student's and are passed over.
SanitizerReport ReadSanitizerReport(const std::string& text, const fs::path& operations);

// The compiler's (or the linker's) first error in a build's output: the
// line with "error", its place made relative to `operations` (a path
// inside it is never shown whole). Empty where there is none.
std::string FirstCompileError(const std::string& text, const fs::path& operations);

// The first failed check in a GoogleTest program's output: its file and
// line (relative as above, or the file's name) and the check's next line,
// "ImageOperationsTest.cpp:42: Expected equality of these values:".
std::string FirstTestFailure(const std::string& text, const fs::path& operations);

// Whether the link failed because the student's files define main, which
// the class tool's program has of its own.
bool DefinesMain(const std::string& text);

} // namespace classtool
