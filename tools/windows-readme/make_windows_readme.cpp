// Writes the README.txt of the Windows zip from its template, with the keys
// from the viewer's own table, so that it lists what the program does:
// make_windows_readme README.txt.in README.txt. Windows' Notepad wants
// CRLF line ends; the text is UTF-8.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "Keys.h"

namespace {

constexpr const char* kKeysMark = "@KEYS@\n";

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s TEMPLATE OUTPUT\n", argv[0]);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t mark = text.find(kKeysMark);
    if (!in || mark == std::string::npos) {
        std::fprintf(stderr, "%s: cannot read it, or it has no %s", argv[1], kKeysMark);
        return 1;
    }
    text.replace(mark, std::string(kKeysMark).size(), KeyList());
    std::string crlf;
    for (const char c : text)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    std::ofstream out(argv[2], std::ios::binary);
    if (!out.write(crlf.data(), long(crlf.size())) || !out.flush()) {
        std::perror(argv[2]);
        return 1;
    }
    return 0;
}
