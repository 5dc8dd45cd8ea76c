// A line of fields apart by tabs, each escaped so that it holds no tab nor
// line end: the students' programs' listings of their tables, and the
// results the tool keeps for a second run.
#pragma once

#include <cctype>
#include <cstdio>
#include <string>
#include <vector>

namespace classtool {

// Backslash, tab and line feed as C writes them; other control bytes as
// \xHH.
inline std::string EscapedField(const std::string& text)
{
    std::string out;
    for (const char c : text) {
        const unsigned char byte = static_cast<unsigned char>(c);
        if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (byte < 0x20 || byte == 0x7f) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02x", byte);
            out += hex;
        } else {
            out += c;
        }
    }
    return out;
}

// The fields of such a line, unescaped. An escape EscapedField never writes
// stands for its second character, and a backslash at the end for itself.
inline std::vector<std::string> LineFields(const std::string& line)
{
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '\t') {
            fields.emplace_back();
            continue;
        }
        if (c != '\\' || i + 1 == line.size()) {
            fields.back() += c;
            continue;
        }
        const char next = line[++i];
        if (next == 't') {
            fields.back() += '\t';
        } else if (next == 'n') {
            fields.back() += '\n';
        } else if (next == 'x' && i + 2 < line.size() && std::isxdigit(static_cast<unsigned char>(line[i + 1])) &&
                   std::isxdigit(static_cast<unsigned char>(line[i + 2]))) {
            fields.back() += char(std::stoi(line.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            fields.back() += next;
        }
    }
    return fields;
}

} // namespace classtool
