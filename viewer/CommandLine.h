// The viewer's command line: quorvel [GLUT options] [--] [PICTURE].
#pragma once

#include <cstdio>
#include <string>
#include <vector>

// True when an argument before any "--" is -h, --help or the system's own
// (/? on Windows). Looked at before GLUT starts, so that the usage shows
// where there is no display.
bool AsksForHelp(int argc, char** argv);

// The usage and the keys, as README.md lists them; false when they could not
// be written.
bool PrintUsage(std::FILE* out, const char* program);

// The command line split at its first "--": GLUT looks for its options only
// before it, and whatever follows is the viewer's own, even a picture whose
// name starts with "-".
class CommandLine {
public:
    CommandLine(int argc, char** argv);
    CommandLine(const CommandLine&) = delete; // GlutArguments points into it
    CommandLine& operator=(const CommandLine&) = delete;
    // For glutInit, which takes its options out of them.
    int* GlutCount() { return &glutCount_; }
    char** GlutArguments() { return glut_.data(); }
    // What is left for the viewer once glutInit has run.
    std::vector<char*> Remaining() const;

private:
    std::string program_; // argv[0], escaped
    std::string display_; // -display's value, escaped
    std::vector<char*> glut_;
    int glutCount_;
    std::vector<char*> afterDashes_;
};

// The viewer's own arguments: none, or the picture's path.
struct PictureArgument {
    bool valid;       // false for more than one
    const char* path; // null when none is given
};
PictureArgument TakePictureArgument(const std::vector<char*>& arguments);
