#include "Console.h"

#include <cerrno>
#include <clocale>
#include <cstdint>
#include <cstring>

#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

namespace {

bool utf8Terminal = false;

// The character set the user's locale gives, looked up without leaving the
// program in that locale.
bool LocaleIsUtf8()
{
    const char* before = std::setlocale(LC_CTYPE, nullptr);
    const std::string saved = before ? before : "C";
    if (!std::setlocale(LC_CTYPE, ""))
        return false;
    const bool utf8 = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    std::setlocale(LC_CTYPE, saved.c_str());
    return utf8;
}

} // namespace

void KeepStandardStreamsOpen()
{
    for (int stream = STDIN_FILENO; stream <= STDERR_FILENO; ++stream) {
        if (fcntl(stream, F_GETFD) == -1 && errno == EBADF) {
            // The lowest free number, which is this one: the ones below
            // are open by now.
            open("/dev/null", stream == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        }
    }
}

// File names are bytes to the kernel; desktops and their tools write them in
// UTF-8.
bool NamesAreUtf8()
{
    return true;
}

// A terminal shows bytes in its own character set: in UTF-8 the lone byte
// 0xE3 of "não" is no character at all.
void PrepareConsole()
{
    utf8Terminal = isatty(STDOUT_FILENO) && LocaleIsUtf8();
}

namespace {

std::string ConsoleText(const char* latin1)
{
    if (!utf8Terminal)
        return latin1;
    // ISO 8859-1 is the first 256 code points: two bytes each past ASCII.
    std::string text;
    for (const char* c = latin1; *c; ++c) {
        const uint8_t byte = uint8_t(*c);
        if (byte < 0x80) {
            text += char(byte);
        } else {
            text += char(0xC0 | byte >> 6);
            text += char(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

} // namespace

void WriteMessage(const char* latin1)
{
    WriteText(stdout, ConsoleText(latin1));
}

// A failed write may show only in the stream's error flag, not in what
// fputs or fflush return.
bool WriteText(std::FILE* stream, const std::string& text)
{
    return std::fputs(text.c_str(), stream) >= 0 && std::fflush(stream) == 0 && !std::ferror(stream);
}
