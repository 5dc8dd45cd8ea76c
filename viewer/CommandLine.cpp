#include "CommandLine.h"

#include <cstring>

#include "Keys.h"
#include "PrintableName.h"
#include "Sentences.h"
#include "System.h"

namespace {

constexpr const char* kEndOfOptions = "--";

bool IsEndOfOptions(const char* argument) { return std::strcmp(argument, kEndOfOptions) == 0; }

} // namespace

bool AsksForHelp(int argc, char** argv)
{
    for (int i = 1; i < argc && !IsEndOfOptions(argv[i]); ++i) {
        if (std::strcmp(argv[i], "-h") == 0 || std::strcmp(argv[i], "--help") == 0 || IsSystemHelpOption(argv[i]))
            return true;
    }
    return false;
}

bool PrintUsage(std::FILE* out, const char* program)
{
    // The program's name, as it was started, is anybody's to choose, and so
    // is the folder a Windows user unpacked it into.
    const std::string name = PrintableName(program, NamesAreUtf8());
    const std::string picture = PrintableName(DefaultPicturePath(), NamesAreUtf8());
    const std::string usage = Say(sentences::kUsage), argument = Say(sentences::kPictureArgument);
    return WriteText(out, usage + name + " [" + argument + "]\n" + std::string(usage.size(), ' ') + name + " -- " +
                              argument + "   " + Say(sentences::kUsageRest) + picture + ".\n\n" +
                              Say(sentences::kKeysHeading) + LocalText(KeyList(UserLanguage())));
}

CommandLine::CommandLine(int argc, char** argv) : program_(argc > 0 ? PrintableName(argv[0], NamesAreUtf8()) : "")
{
    // freeglut names the program by argv[0] in its own messages.
    if (argc > 0)
        glut_.push_back(program_.data());
    // freeglut names the display it failed to open as it was given: a value
    // that holds a terminal's commands is handed on escaped, which opens no
    // display either but shows what it held.
    int i = 1;
    for (; i < argc && !IsEndOfOptions(argv[i]); ++i) {
        if (i > 1 && std::strcmp(argv[i - 1], "-display") == 0 && display_.empty()) {
            display_ = PrintableName(argv[i], NamesAreUtf8());
            glut_.push_back(display_.data());
        } else {
            glut_.push_back(argv[i]);
        }
    }
    glutCount_ = int(glut_.size());
    glut_.push_back(nullptr); // argv's own end
    for (++i; i < argc; ++i)
        afterDashes_.push_back(argv[i]);
}

std::vector<char*> CommandLine::Remaining() const
{
    std::vector<char*> remaining(glut_.begin() + (glutCount_ > 0 ? 1 : 0), glut_.begin() + glutCount_);
    remaining.insert(remaining.end(), afterDashes_.begin(), afterDashes_.end());
    return remaining;
}

PictureArgument TakePictureArgument(const std::vector<char*>& arguments)
{
    if (arguments.size() > 1)
        return {false, nullptr};
    return {true, arguments.empty() ? nullptr : arguments[0]};
}
