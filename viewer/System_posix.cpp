#include "System.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include "DefaultPicturePath.h"
#include "PrintableName.h"
#include "Sentences.h"
#include "Utf8.h"

// --- The console.

namespace {

bool utf8Locale = false, utf8Terminal = false, latin1Locale = false;
Language language = Language::English;

// The character set the user's locale gives, looked up without leaving the
// program in that locale.
enum class Codeset { Utf8, Latin1, Other };

Codeset LocaleCodeset()
{
    const char* before = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = before ? before : "C";
    if (!std::setlocale(LC_CTYPE, ""))
        return LocaleNameSaysUtf8(LocaleName()) ? Codeset::Utf8 : Codeset::Other;
    const std::string codeset = nl_langinfo(CODESET);
    std::setlocale(LC_CTYPE, saved.c_str());
    if (codeset == "UTF-8")
        return Codeset::Utf8;
    // ISO 8859-15 has Portuguese's letters where 8859-1 has them. glibc
    // spells them with a hyphen, macOS and the BSDs without.
    for (const char* latin1 : {"ISO-8859-1", "ISO-8859-15", "ISO8859-1", "ISO8859-15"}) {
        if (codeset == latin1)
            return Codeset::Latin1;
    }
    return Codeset::Other;
}

} // namespace

// File names are bytes to the kernel; what reads them is the terminal, whose
// character set the locale gives.
bool NamesAreUtf8() { return utf8Locale; }

// A terminal shows bytes in its own character set: in UTF-8 the lone byte
// 0xE3 of "não" is no character at all. A reader that leaves a pipe must not
// end the viewer with its window: a write to it fails instead.
void PrepareConsole()
{
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number, which is this one: the ones below
            // are open by now.
            open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
    std::signal(SIGPIPE, SIG_IGN);
    const Codeset codeset = LocaleCodeset();
    utf8Locale = codeset == Codeset::Utf8;
    latin1Locale = codeset == Codeset::Latin1;
    utf8Terminal = isatty(STDOUT_FILENO) && utf8Locale;
    // Portuguese only where its letters can be shown.
    language = codeset == Codeset::Other
                   ? Language::English
                   : LanguageOfLocaleNames(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

Language UserLanguage() { return language; }

void PrepareDisplayName()
{
    const char* display = std::getenv("DISPLAY");
    if (!display)
        return;
    const std::string shown = PrintableName(display, NamesAreUtf8());
    if (shown != display)
        setenv("DISPLAY", shown.c_str(), 1);
}

// A terminal stays open after the program, whoever started it.
bool OwnsItsConsole() { return false; }

std::string LocalText(const std::string& utf8)
{
    if (!latin1Locale)
        return utf8;
    // The program's words hold letters of ISO 8859-1 alone, two bytes each
    // in UTF-8.
    std::string latin1;
    for (size_t i = 0; i < utf8.size(); ++i) {
        const uint8_t byte = uint8_t(utf8[i]);
        if ((byte == 0xC2 || byte == 0xC3) && i + 1 < utf8.size()) {
            latin1 += char((byte & 0x03) << 6 | (uint8_t(utf8[++i]) & 0x3F));
        } else {
            latin1 += char(byte);
        }
    }
    return latin1;
}

void WriteMessage(const char* latin1) { WriteBytes(stdout, utf8Terminal ? Utf8FromLatin1(latin1) : latin1); }

// Names are bytes, and a terminal shows them as its locale reads bytes.
bool WriteText(std::FILE* stream, const std::string& text) { return WriteBytes(stream, text); }

// --- The command line: names are bytes, as argv has them.

ProgramArguments::ProgramArguments(int argc, char** argv) : strings_(argv, argv + argc) { PointAtStrings(); }

// --- Words and options.

bool IsSystemHelpOption(const char*) { return false; }

// ImageMagick, which every distribution packages.
std::string HowToMakeAFittingPicture(int width, int height)
{
    return Fill(sentences::kFittingPicturePosix, UserLanguage(), width, height);
}

std::string HowToMakeABmp(int width, int height)
{
    return Fill(sentences::kPhotoStepsPosix, UserLanguage(), width, height);
}

// --- The default picture, made absolute by the build from
// VIEWER_PICTURE_PATH, so that the viewer finds it from any folder.

const char* DefaultPicturePath() { return kDefaultPicturePath; }

std::string DefaultPictureAdvice() { return std::string(); }
