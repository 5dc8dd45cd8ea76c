// What the viewer asks of the system it runs on, in sections: the console,
// the command line, the words its users know, and the default picture. One
// file per system defines them all (System_posix.cpp, System_win.cpp),
// chosen by the build; beside it, only the window system's files
// (WindowSystem_*.cpp) include a system header.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "Language.h"

// --- The console the viewer's messages go to.
// Whether the names the program shows (paths, arguments) are read as
// UTF-8, rather than one byte a character: on Windows always, elsewhere
// where the locale's character set is UTF-8. PrepareConsole finds out.
bool NamesAreUtf8();

// First of all, before anything opens a file: the standard streams that the
// program was started without are opened on the null device, where the
// system would otherwise give their numbers to the next files opened (the
// connection to the X server, say), and the messages would be written into
// those. Then finds out how standard output shows letters: a terminal whose
// locale is UTF-8 gets the messages' ISO 8859-1 letters in UTF-8. Where a
// write to a pipe whose reader has left would end the program, it fails
// instead.
void PrepareConsole();

// Writes one of the viewer's messages, ISO 8859-1 text, to standard output
// and flushes it. A pipe or a file gets the ISO 8859-1 bytes as they stand;
// a console or terminal gets the letters as it shows them.
void WriteMessage(const char* latin1);

// Writes text made of the program's names and plain ASCII words (the usage,
// a reason on standard error) and flushes it; false when it could not be
// written. A Windows console gets it as characters, a pipe or a file as the
// bytes of the names.
bool WriteText(std::FILE* stream, const std::string& text);

// The user's language, as PrepareConsole found it: Portuguese where the
// user's language is Portuguese and the console can show its letters,
// English elsewhere. On Linux the first set of LC_ALL, LC_MESSAGES and LANG
// names it; on Windows the user's interface language.
Language UserLanguage();

// Text of the program's own, in UTF-8, as the console shows it: as it is
// in a UTF-8 locale and on Windows, in ISO 8859-1 in such a locale.
std::string LocalText(const std::string& utf8);

// Words in the user's language, as the console shows them.
inline std::string Say(const Words& words) { return LocalText(words.In(UserLanguage())); }

// Writes bytes as they are and flushes them; false when they could not be
// written. A failed write may show only in the stream's error flag, not in
// what fputs or fflush return (Wine's msvcrt lets fflush succeed after one).
inline bool WriteBytes(std::FILE* stream, const std::string& bytes)
{
    return std::fputs(bytes.c_str(), stream) >= 0 && std::fflush(stream) == 0 && !std::ferror(stream);
}

// Whether no other program shares the console: Explorer gives a program
// started by a double-click or a drop a console of its own, which closes
// as the program ends, so what it wrote must wait for Enter to be read.
bool OwnsItsConsole();

// Before glutInit: DISPLAY as freeglut may take it. freeglut names the
// display it failed to open as DISPLAY gives it, so a name that holds a
// terminal's commands is handed on escaped, which opens no display either
// but shows what it held.
void PrepareDisplayName();

// --- The command line.
// The program's command line, spelt as the rest of the viewer keeps names:
// argv as it is on POSIX systems, where names are bytes; on Windows the
// UTF-16 command line in UTF-8, since the narrow argv has passed through the
// ANSI code page, which loses or replaces every letter it lacks.
class ProgramArguments {
public:
    ProgramArguments(int argc, char** argv);
    ProgramArguments(const ProgramArguments&) = delete; // Vector points into it
    ProgramArguments& operator=(const ProgramArguments&) = delete;
    int Count() const { return int(strings_.size()); }
    // argv's shape, with a null at its end, for what takes one (glutInit).
    char** Vector() { return pointers_.data(); }

private:
    void PointAtStrings()
    {
        for (std::string& argument : strings_)
            pointers_.push_back(argument.data());
        pointers_.push_back(nullptr);
    }

    std::vector<std::string> strings_;
    std::vector<char*> pointers_;
};

// --- Words and options that users of each system know.
// Whether an argument asks for help in this system's own way, beside -h and
// --help ("/?" on Windows).
bool IsSystemHelpOption(const char* argument);

// How to make a picture of at most width x height from a photo, with the
// tools at hand there, to end a sentence; in UTF-8, in the user's language.
std::string HowToMakeAFittingPicture(int width, int height);

// How to make a BMP file of a photo, of at most width x height so that it
// fits the window, with the tools at hand there, as a sentence of its own;
// in UTF-8, in the user's language.
std::string HowToMakeABmp(int width, int height);

// --- The default picture: on Windows EAGLE.BMP beside the program;
// elsewhere the build sets it, by default the project's data/EAGLE.BMP.
const char* DefaultPicturePath();

// Why the default picture may be missing where the user would not guess it,
// in one line, or empty: on Windows, a program opened inside its zip. In
// UTF-8, in the user's language.
std::string DefaultPictureAdvice();
