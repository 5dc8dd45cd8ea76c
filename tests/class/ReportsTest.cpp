/*
 * Feeds saved tool output to the report readers and checks what they draw from it.
 * ReadSanitizerReport sorts a run's error text into a kind, a headline and a place in the
 * student's files; FirstCompileError takes one line from a build's output; DefinesMain tells
 * whether a link failed over a second main. The first two are also given the student's folder, and
 * places come out as a bare file name and line.
 */
#include <string>

#include <gtest/gtest.h>

#include "Reports.h"

namespace {

using classtool::FirstCompileError;
using classtool::ReadSanitizerReport;
using classtool::SanitizerReport;
using Kind = SanitizerReport::Kind;

// Where the student's files were when these reports were made (Clang 14's
// sanitizers, Debian 12; cut to their first lines).
constexpr const char* kOperations = "/home/ana/turma/students/02-joao/operations";

// A saved error text and the fields expected from it. Fields that a report has nothing for are
// empty strings, as are all of them for Kind::None.
struct ReportCase {
    const char* what;
    const char* text;
    // The wording decides, not the tool: an implicit conversion that changed the value is Wrapped,
    // while a division by zero, also a "runtime error", is a Fault. Both the resident memory limit
    // and a single allocation that is too large are TooMuchMemory.
    Kind kind;
    // The report's first telling line without process number, path or addresses. For the overflow,
    // "WRITE of size 4" is brought up from the line after it, and for the large allocation the
    // text ends before the bracket about adjustments.
    const char* headline;
    // The first place in the student's own folder, without its column. In the picture library's
    // fault, frames 0 and 1 lie in ImageClass, so frame 2 gives ImageOperations.cpp:14.
    const char* where;
    // The value before and after a conversion, each with its type, filled for Wrapped alone. An
    // int of 338 stored in 8 bits leaves 338 - 256 = 82.
    const char* from;
    const char* to;
};

// Besides the kinds, the table covers differences in form: frames with a column and without one, a
// first frame that has a program and offset instead of a source line, and a memory report with no
// frames, whose place stays empty. The last text holds "runtime error" and "ERROR" as a student
// might print them, and must not count as a report.
const ReportCase kReports[] = {
    {"a colour cut to 8 bits",
     "/home/ana/turma/students/02-joao/operations/ImageOperations.cpp:11:41: runtime error: implicit conversion "
     "from type 'int' of value 338 (32-bit, signed) to type 'unsigned char' changed the value to 82 (8-bit, "
     "unsigned)\n"
     "    #0 0x55b0c1a3bbc4 in Brighten() /home/ana/turma/students/02-joao/operations/ImageOperations.cpp:11:41\n"
     "    #1 0x55b0c1a3ce5d in (anonymous namespace)::Run(char const*, char const*, std::__cxx11::basic_string<char, "
     "std::char_traits<char>, std::allocator<char> > const&) /opt/quorvel/class/StudentMain.cpp:124:9\n"
     "SUMMARY: UndefinedBehaviorSanitizer: undefined-behavior "
     "/home/ana/turma/students/02-joao/operations/ImageOperations.cpp:11:41 in \n",
     Kind::Wrapped,
     "runtime error: implicit conversion from type 'int' of value 338 (32-bit, signed) to type "
     "'unsigned char' changed the value to 82 (8-bit, unsigned)",
     "ImageOperations.cpp:11", "338 (int)", "82 (unsigned char)"},
    {"a write past the student's own array",
     "=================================================================\n"
     "==21502==ERROR: AddressSanitizer: heap-buffer-overflow on address 0x621000002500 at pc 0x55d1a4f5fc5d bp "
     "0x7ffd6d0c0f50 sp 0x7ffd6d0c0f48\n"
     "WRITE of size 4 at 0x621000002500 thread T0\n"
     "    #0 0x55d1a4f5fc5c in Brighten() /home/ana/turma/students/02-joao/operations/Filters.cpp:11:75\n"
     "    #1 0x55d1a4f60fad in main /opt/quorvel/class/StudentMain.cpp:143:16\n"
     "\n"
     "0x621000002500 is located 0 bytes to the right of 4096-byte region [0x621000001500,0x621000002500)\n",
     Kind::Fault, "AddressSanitizer: heap-buffer-overflow (WRITE of size 4)", "Filters.cpp:11", "", ""},
    {"a fault in the picture library, called from the student's line",
     "AddressSanitizer:DEADLYSIGNAL\n"
     "=================================================================\n"
     "==21828==ERROR: AddressSanitizer: SEGV on unknown address 0x000000000040 (pc 0x55f29754be6f bp "
     "0x7fff8bdd4070 sp 0x7fff8bdd4050 T0)\n"
     "==21828==The signal is caused by a READ memory access.\n"
     "    #0 0x55f29754be6f in ImageClass::Contains(int, int) const /opt/quorvel/image/ImageClass.h:66:16\n"
     "    #1 0x55f29754be6f in ImageClass::DrawPixel(int, int, unsigned char, unsigned char, unsigned char) "
     "/opt/quorvel/image/ImageClass.cpp:107:10\n"
     "    #2 0x55f297545bc3 in Brighten() /home/ana/turma/students/02-joao/operations/ImageOperations.cpp:14:75\n",
     Kind::Fault, "AddressSanitizer: SEGV", "ImageOperations.cpp:14", "", ""},
    {"a division by zero",
     "/home/ana/turma/students/02-joao/operations/ImageOperations.cpp:9:49: runtime error: division by zero\n"
     "    #0 0x562ca0ef3bc4 in Brighten() /home/ana/turma/students/02-joao/operations/ImageOperations.cpp:9:49\n",
     Kind::Fault, "runtime error: division by zero", "ImageOperations.cpp:9", "", ""},
    {"a recursion with no end, its frames without columns",
     "AddressSanitizer:DEADLYSIGNAL\n"
     "=================================================================\n"
     "==16530==ERROR: AddressSanitizer: stack-overflow on address 0x7fff4d87efcc (pc 0x556a7fbc7530 bp "
     "0x7fff4d87f030 sp 0x7fff4d87efc0 T0)\n"
     "    #0 0x556a7fbc7530 in Fill(int, int) /home/ana/turma/students/02-joao/operations/ImageOperations.cpp:30\n",
     Kind::Fault, "AddressSanitizer: stack-overflow", "ImageOperations.cpp:30", "", ""},
    {"the resident memory past its bound",
     "==22286==AddressSanitizer: hard rss limit exhausted (512Mb vs 534Mb)\n"
     "==22286==Process memory map follows:\n"
     "\t0x00007fff7000-0x00008fff7000\t\n",
     Kind::TooMuchMemory, "AddressSanitizer: hard rss limit exhausted (512Mb vs 534Mb)", "", "", ""},
    {"one allocation past the bound",
     "=================================================================\n"
     "==22854==ERROR: AddressSanitizer: requested allocation size 0x100000000 (0x100001000 after adjustments for "
     "alignment, red zones etc.) exceeds maximum supported size of 0x20000000 (thread T0)\n"
     "    #0 0x55aa2a00d46d in operator new[](unsigned long) (/home/ana/turma/students/02-joao/program+0xf146d) "
     "(BuildId: 892a293cb630315187fa55d1dcf4011ffab0fbd7)\n"
     "    #1 0x55aa2a00fcf8 in Brighten() /home/ana/turma/students/02-joao/operations/ImageOperations.cpp:11:32\n",
     Kind::TooMuchMemory, "AddressSanitizer: requested allocation size 0x100000000", "ImageOperations.cpp:11", "", ""},
    {"the student's own output, no report", "Imagem carregada!\nruntime error\n==1== ERROR\n", Kind::None, "", "", "",
     ""},
};

TEST(Reports, EachSanitizerReportGivesItsKindFirstLineAndTheStudentsLine)
{
    for (const ReportCase& c : kReports) {
        // The cases share one loop, so the label is what tells which report a failed check belongs
        // to.
        SCOPED_TRACE(c.what);
        const SanitizerReport report = ReadSanitizerReport(c.text, kOperations);
        EXPECT_EQ(report.kind, c.kind);
        EXPECT_EQ(report.headline, c.headline);
        EXPECT_EQ(report.where, c.where);
        EXPECT_EQ(report.from, c.from);
        EXPECT_EQ(report.to, c.to);
    }
}

TEST(Reports, TheFirstCompileErrorShowsNoPathOfTheMachine)
{
    // The line telling where a header was included is passed over for the error itself, and of two
    // errors the first is kept. A header outside the student's folder is still named, by its file
    // name alone. For the linker, the undefined reference is chosen over the object file line
    // before it and clang's closing "linker command failed". A build without errors gives an empty
    // string.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"In file included from /home/ana/turma/students/02-joao/operations/ImageOperations.cpp:3:\n"
         "/home/ana/turma/students/02-joao/operations/Filters.h:5:10: fatal error: 'windows.h' file not found\n"
         "#include <windows.h>\n",
         "Filters.h:5: fatal error: 'windows.h' file not found"},
        {"/home/ana/turma/students/02-joao/operations/ImageOperations.cpp:11:42: error: use of undeclared "
         "identifier 'rr'\n"
         "/home/ana/turma/students/02-joao/operations/ImageOperations.cpp:12:1: error: expected ';'\n",
         "ImageOperations.cpp:11: error: use of undeclared identifier 'rr'"},
        {"/opt/quorvel/image/ImageClass.h:40:5: error: unknown type name 'Pixel'\n",
         "ImageClass.h:40: error: unknown type name 'Pixel'"},
        {"/usr/bin/ld: CMakeFiles/student-02-joao.dir/home/ana/turma/students/02-joao/operations/"
         "ImageOperations.cpp.o: in function `Brighten()':\n"
         "/home/ana/turma/students/02-joao/operations/ImageOperations.cpp:20: undefined reference to `Blur()'\n"
         "clang: error: linker command failed with exit code 1 (use -v to see invocation)\n",
         "ImageOperations.cpp:20: undefined reference to `Blur()'"},
        {"[100%] Built target student-02-joao\n", ""},
    };
    // Columns go as well as folders: "Filters.h:5:10: fatal error" comes out as "Filters.h:5:
    // fatal error".
    for (const auto& c : cases)
        EXPECT_EQ(FirstCompileError(c.text, kOperations), c.error) << c.text;
}

TEST(Reports, ASecondMainIsToldFromOtherLinkErrors)
{
    // The GNU linker's wording, which names main between a backquote and a quote and calls it a
    // multiple definition.
    EXPECT_TRUE(classtool::DefinesMain("/usr/bin/ld: ImageOperations.cpp.o: in function `main':\n"
                                       "ImageOperations.cpp:25: multiple definition of `main'; "
                                       "StudentMain.cpp.o:StudentMain.cpp:140: first defined here\n"));
    // The wording of Apple's linker, where the symbol has a leading underscore.
    EXPECT_TRUE(classtool::DefinesMain("duplicate symbol '_main' in:\n    ImageOperations.cpp.o\n"));
    // main2 begins with main and the error is a missing function, not a repeated one, so a search
    // for the bare word would answer wrongly here.
    EXPECT_FALSE(classtool::DefinesMain("ImageOperations.cpp:20: undefined reference to `main2()'\n"));
}

} // namespace
