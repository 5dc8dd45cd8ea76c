// Writes the Windows zip's README.txt or LEIA-ME.txt from its template,
// with the version and the keys from the viewer's own table, so that it
// lists what the program beside it does:
//   make_windows_readme en|pt VERSION TEMPLATE OUTPUT
// Windows' Notepad wants CRLF line ends; the text is UTF-8 and starts with
// a byte order mark, without which the Notepad of Windows 10 before its
// 2019 update reads it as the ANSI code page ("não" as "nÃ£o"): the English
// one too, which quotes the program's Portuguese messages.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "Keys.h"

namespace {

constexpr const char* kKeysMark = "@KEYS@\n";
constexpr const char* kVersionMark = "@VERSION@";
constexpr const char* kByteOrderMark = "\xEF\xBB\xBF";

void ReplaceAll(std::string& text, const std::string& mark, const std::string& by)
{
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + by.size()))
        text.replace(at, mark.size(), by);
}

} // namespace

int main(int argc, char** argv)
{
    const bool known = argc == 5 && (std::strcmp(argv[1], "en") == 0 || std::strcmp(argv[1], "pt") == 0);
    if (!known) {
        std::fprintf(stderr, "usage: %s en|pt VERSION TEMPLATE OUTPUT\n", argv[0]);
        return 2;
    }
    const Language language = std::strcmp(argv[1], "pt") == 0 ? Language::Portuguese : Language::English;
    std::ifstream in(argv[3], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!in || text.find(kKeysMark) == std::string::npos) {
        std::fprintf(stderr, "%s: cannot read it, or it has no %s", argv[3], kKeysMark);
        return 1;
    }
    ReplaceAll(text, kKeysMark, KeyList(language));
    ReplaceAll(text, kVersionMark, argv[2]);
    std::string crlf = kByteOrderMark;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream out(argv[4], std::ios::binary);
    if (!out.write(crlf.data(), long(crlf.size())) || !out.flush()) {
        std::perror(argv[4]);
        return 1;
    }
    return 0;
}
