#include "StudentBuild.h"

#include <fstream>
#include <sstream>

#include "ClassPaths.h"
#include "FieldLine.h"
#include "FileText.h"
#include "Process.h"
#include "Reports.h"
#include "StudentProgram.h"
#include "Sentences.h"

namespace classtool {

namespace {

// make test-one's checks: the sanitizers stop at the first fault, with the
// file and line (-g); O1 keeps a student's build short.
constexpr const char* kChecks = "-fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer -g -O1";
// For the student's own files, as operations/CMakeLists.txt has them: a
// colour cut to 8 bits stops the run with its value (Clang's check), and a
// constant out of range stops the build.
constexpr const char* kStudentChecks =
    "$<$<CXX_COMPILER_ID:Clang,AppleClang>:-fsanitize=implicit-integer-truncation;-Werror=constant-conversion>"
    "$<$<CXX_COMPILER_ID:GNU>:-Werror=overflow>";
// --list runs no operation: past this it is stuck in the student's static
// initialisation.
constexpr double kListSeconds = 30;
constexpr int kListMegabytes = 1024;

fs::path StudentFolder(const Student& student) { return student.operations.parent_path(); }

std::string TargetName(const Student& student) { return "student-" + student.folder; }
std::string TestsTargetName(const Student& student) { return TargetName(student) + "-tests"; }

// A CMake bracket argument: taken as it is, whatever a file's name holds.
std::string Quoted(const std::string& text)
{
    // The closing bracket must not occur in the text, nor begin in its end.
    std::string level;
    while ((text + "]").find("]" + level + "]") != std::string::npos)
        level += "=";
    return "[" + level + "[" + text + "]" + level + "]";
}

std::string Quoted(const fs::path& path) { return Quoted(fs::absolute(path).lexically_normal().string()); }

// Whether the student's program can take the main built once: where they
// handed in no ImageOperations.h of their own, or one the same as the
// project's, the table it reads is laid out alike.
bool SharesMain(const Student& student, const fs::path& project)
{
    const fs::path own = student.operations / "ImageOperations.h";
    std::error_code error;
    if (!fs::exists(own, error))
        return true;
    return FileText(own) == FileText(project / "operations" / "ImageOperations.h");
}

// The file rewritten only where it changed, so that a second run's build
// rechecks nothing it need not.
bool WriteIfChanged(const fs::path& path, const std::string& text)
{
    std::error_code error;
    if (fs::exists(path, error) && FileText(path) == text)
        return true;
    std::ofstream out(path, std::ios::binary);
    out << text;
    return bool(out.flush());
}

// A student's source as CMake can take it. Brackets and semicolons in a
// name would split CMake's lists, and a line end would split a Makefile's
// line, so such a file is compiled through one of plain name in the
// class's folder that includes it: its errors and reports still name the
// student's file. One whose name no #include can spell either (a quote
// as well) is left out, rather than stop the class's configure: its
// functions are then missing from the link, which says so.
std::string Source(const fs::path& path, const fs::path& wrappers, size_t index)
{
    const std::string name = fs::absolute(path).lexically_normal().string();
    if (name.find_first_of("[];\n\r") == std::string::npos)
        return Quoted(name);
    if (name.find('"') != std::string::npos || name.find_first_of("\n\r") != std::string::npos)
        return "";
    std::error_code error;
    fs::create_directories(wrappers, error);
    const fs::path wrapper = wrappers / (std::to_string(index) + ".cpp");
    WriteIfChanged(wrapper, "#include \"" + name + "\"\n");
    return Quoted(wrapper);
}

std::string StudentTarget(const Student& student, const fs::path& project, const fs::path& work)
{
    std::ostringstream out;
    std::vector<std::string> sources;
    for (size_t i = 0; i < student.files.size(); ++i) {
        const fs::path path = student.operations / student.files[i];
        const std::string source = path.extension() == ".cpp" ? Source(path, work / "sources" / student.folder, i) : "";
        if (!source.empty())
            sources.push_back(source);
    }
    const std::string name = TargetName(student);
    out << "add_executable(" << name << "\n  "
        << (SharesMain(student, project) ? "$<TARGET_OBJECTS:class_main>"
                                         : Quoted(project / "class" / "StudentMain.cpp"));
    for (const std::string& source : sources)
        out << "\n  " << source;
    out << ")\n";
    out << "quorvel_student(" << name << " " << Quoted(StudentFolder(student)) << " " << Quoted(student.operations)
        << ")\n";
    if (!sources.empty()) {
        out << "set_source_files_properties(";
        for (const std::string& source : sources)
            out << "\n  " << source;
        out << "\n  PROPERTIES COMPILE_OPTIONS \"${student_checks}\")\n";
    }
    return out.str();
}

// The student's tests, where they handed them in: their file with the
// project's tests' main and support, over their operations.
std::string TestsTarget(const Student& student, const fs::path& work)
{
    std::ostringstream out;
    const std::string name = TestsTargetName(student);
    out << "if(quorvel_tests)\n  add_executable(" << name << " ${tests_main} " << Quoted(student.testsFile);
    for (size_t i = 0; i < student.files.size(); ++i) {
        if (fs::path(student.files[i]).extension() == ".cpp")
            out << "\n    " << Source(student.operations / student.files[i], work / "sources" / student.folder, i);
    }
    out << ")\n  quorvel_student_tests(" << name << " " << Quoted(StudentFolder(student)) << " "
        << Quoted(student.operations) << ")\nendif()\n";
    return out.str();
}

std::string ClassProject(const BuildSetup& setup, const fs::path& work, const std::vector<const Student*>& students)
{
    std::ostringstream out;
    out << "# Made by quorvel-class, remade on each run: every student's operations\n"
           "# built into a program of their own against the project's picture library.\n"
           "cmake_minimum_required(VERSION 3.16)\n"
           "project(quorvel_class CXX)\n"
           // The language of the project, for the students' files too.
           "set(CMAKE_CXX_STANDARD 17)\n"
           "set(CMAKE_CXX_STANDARD_REQUIRED ON)\n"
           // Builds of several students run at once in this tree: no
           // progress files for them to share.
           "set_property(GLOBAL PROPERTY RULE_MESSAGES OFF)\n"
           // The picture library's imported target links OpenGL.
           "find_package(OpenGL REQUIRED)\n"
           "include("
        << Quoted(std::string(kTargetsFile)) << ")\n"
        << "set(checks " << kChecks << ")\n"
        << "set(student_checks \"" << kStudentChecks << "\")\n"
        << "add_library(class_main OBJECT " << Quoted(setup.project / "class" / "StudentMain.cpp") << ")\n"
        << "add_library(class_names OBJECT " << Quoted(setup.project / "class" / "FunctionName_posix.cpp") << ")\n"
        << "foreach(part class_main class_names)\n"
           "  target_include_directories(${part} PRIVATE "
        << Quoted(setup.project / "operations") << " " << Quoted(setup.project / "class")
        << ")\n"
           "  target_link_libraries(${part} PRIVATE quorvel::image quorvel::bmp_writer)\n"
           "  target_compile_options(${part} PRIVATE ${checks})\n"
           "endforeach()\n"
        << "function(quorvel_student name folder operations)\n"
           "  target_sources(${name} PRIVATE $<TARGET_OBJECTS:class_names>)\n"
           "  target_include_directories(${name} PRIVATE ${operations} "
        << Quoted(setup.project / "operations") << " " << Quoted(setup.project / "class")
        << ")\n"
           "  target_link_libraries(${name} PRIVATE quorvel::image quorvel::bmp_writer)\n"
           "  target_compile_options(${name} PRIVATE ${checks})\n"
           // -rdynamic: the program names its operations by dladdr.
           "  target_link_options(${name} PRIVATE -fsanitize=address,undefined -rdynamic)\n"
           "  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder} OUTPUT_NAME program)\n"
           "endfunction()\n"
           // The students' tests, where the project's build made its tests'
           // support: their main, their sentences, GoogleTest.
           "find_package(GTest QUIET)\n"
           "set(test_support "
        << Quoted(fs::path(kProjectBuild) / "tests" / "libtest_system.a") << ")\n"
        << "set(quorvel_tests FALSE)\n"
           "if(TARGET GTest::gtest AND EXISTS ${test_support})\n"
           "  set(quorvel_tests TRUE)\n"
           "endif()\n"
           "set(tests_main "
        << Quoted(setup.project / "tests" / "operations" / "OperationsTestMain.cpp") << ")\n"
        << "function(quorvel_student_tests name folder operations)\n"
           "  target_include_directories(${name} PRIVATE ${operations} "
        << Quoted(setup.project / "operations") << " " << Quoted(setup.project / "tests" / "operations") << " "
        << Quoted(setup.project / "tests" / "support") << " " << Quoted(fs::path(kProjectBuild) / "tests" / "sentences")
        << ")\n"
           "  target_compile_definitions(${name} PRIVATE QUORVEL_SANITIZED)\n"
           "  target_link_libraries(${name} PRIVATE quorvel::image quorvel::eagle quorvel::bmp_writer ${test_support}\n"
           "    quorvel::bmp_refusal GTest::gtest)\n"
           "  target_compile_options(${name} PRIVATE ${checks})\n"
           "  target_link_options(${name} PRIVATE -fsanitize=address,undefined)\n"
           "  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${folder} OUTPUT_NAME tests-program)\n"
           "endfunction()\n";
    for (const Student* student : students) {
        out << "\n" << StudentTarget(*student, setup.project, work);
        if (!student->testsFile.empty())
            out << TestsTarget(*student, work);
    }
    return out.str();
}

// The last lines of a log, for an error that has no line of its own.
std::string Tail(const std::string& text, size_t lines)
{
    size_t at = text.size();
    while (at > 0 && text[at - 1] == '\n')
        --at;
    for (size_t n = 0; at > 0; --at) {
        if (text[at - 1] == '\n' && ++n == lines)
            break;
    }
    return text.substr(at);
}

// The student's tests built where handed in and where the class's project
// could (it has the project's tests' support): what stopped the build is
// the outcome's detail.
void BuildTests(const BuildSetup& setup, const fs::path& tree, Student& student)
{
    student.tests = TestsOutcome();
    if (student.testsFile.empty())
        return;
    student.tests.handedIn = true;
    ProcessOptions options;
    options.output = StudentFolder(student) / "tests.log";
    options.errors = options.output;
    options.seconds = setup.seconds;
    const ProcessResult build =
        RunProcess({setup.tools.cmake, "--build", tree.string(), "--target", TestsTargetName(student)}, options);
    student.tests.built = build.Succeeded();
    if (student.tests.built)
        return;
    const std::string log = FileText(options.output);
    if (build.timedOut)
        student.tests.detail = Fill(sentences::kClassBuildTooSlow, setup.language, int(setup.seconds));
    else if (log.find("No rule to make target") != std::string::npos)
        student.tests.detail = sentences::kClassNoTestSupport.In(setup.language);
    else
        student.tests.detail = FirstCompileError(log, student.operations);
    if (student.tests.detail.empty())
        student.tests.detail = sentences::kClassBuildFailed.In(setup.language);
}

} // namespace

bool ReadRows(const std::string& listing, std::vector<KeyRow>& rows)
{
    std::istringstream in(listing);
    bool whole = true;
    // The student's own output may come first on the line.
    for (std::string line; std::getline(in, line);) {
        const size_t at = line.find("row\t");
        if (at == std::string::npos)
            continue;
        const std::vector<std::string> fields = LineFields(line.substr(at + 4));
        if (fields.size() != 4 || fields[0].size() != 1) {
            whole = false;
            continue;
        }
        rows.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return whole;
}

bool ConfigureClass(const BuildSetup& setup, const std::vector<const Student*>& students, std::string& error)
{
    std::error_code failure;
    const fs::path work = fs::absolute(setup.work).lexically_normal();
    fs::create_directories(work, failure);
    if (failure || !WriteIfChanged(work / "CMakeLists.txt", ClassProject(setup, work, students))) {
        error = work.string() + ": " + (failure ? failure.message() : "cannot be written");
        return false;
    }
    ProcessOptions options;
    options.output = work / "configure.log";
    options.errors = options.output;
    options.seconds = setup.seconds;
    const std::string tree = (work / "tree").string();
    ProcessResult result = RunProcess({setup.tools.cmake, "-S", work.string(), "-B", tree, "-G", "Unix Makefiles",
                                       std::string("-DCMAKE_CXX_COMPILER=") + kCompiler, "-DCMAKE_BUILD_TYPE="},
                                      options);
    // The main the students share, built once before their builds run side
    // by side.
    if (result.Succeeded()) {
        options.output = work / "main.log";
        options.errors = options.output;
        result = RunProcess({setup.tools.cmake, "--build", tree, "--target", "class_main", "class_names"}, options);
    }
    if (!result.Succeeded()) {
        error = Tail(FileText(options.output), 5);
        return false;
    }
    return true;
}

void BuildStudent(const BuildSetup& setup, Student& student)
{
    if (!student.problem.empty())
        return;
    const fs::path folder = StudentFolder(student);
    const fs::path tree = fs::absolute(setup.work).lexically_normal() / "tree";
    student.compileError.clear();
    student.rows.clear();
    ProcessOptions options;
    options.output = folder / "build.log";
    options.errors = options.output;
    options.seconds = setup.seconds;
    const ProcessResult build =
        RunProcess({setup.tools.cmake, "--build", tree.string(), "--target", TargetName(student)}, options);
    if (!build.Succeeded()) {
        const std::string log = FileText(options.output);
        if (build.timedOut)
            student.compileError = Fill(sentences::kClassBuildTooSlow, setup.language, int(setup.seconds));
        else if (DefinesMain(log))
            student.compileError = sentences::kClassDefinesMain.In(setup.language);
        else
            student.compileError = FirstCompileError(log, student.operations);
        if (student.compileError.empty())
            student.compileError = sentences::kClassBuildFailed.In(setup.language);
        return;
    }

    BuildTests(setup, tree, student);

    ProcessOptions list;
    list.output = folder / "keys.txt";
    list.errors = folder / "keys.log";
    list.environment = RunEnvironment(kListMegabytes);
    list.seconds = kListSeconds;
    const ProcessResult listed = RunProcess(Bounded({ProgramPath(student).string(), "--list"}, kListMegabytes), list);
    // A row the listing cannot give (a key of byte 0) is left out; the
    // others stand.
    if (!listed.Succeeded()) {
        const SanitizerReport report = ReadSanitizerReport(FileText(list.errors), student.operations);
        std::string why = report.headline;
        if (listed.timedOut)
            why = Fill(sentences::kClassTookTooLong, setup.language, std::to_string(int(kListSeconds)).c_str());
        if (!report.where.empty())
            why = Fill(sentences::kClassFaultAt, setup.language, why.c_str(), report.where.c_str());
        if (why.empty() && listed.signal)
            why = Fill(sentences::kClassSignal, setup.language, listed.signal, SignalName(listed.signal));
        if (why.empty())
            why = Fill(sentences::kClassEndedInside, setup.language, listed.exitCode);
        student.compileError = Fill(sentences::kClassNoTable, setup.language, why.c_str());
        return;
    }
    ReadRows(FileText(list.output), student.rows);
}

} // namespace classtool
