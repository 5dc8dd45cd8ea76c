/*
 * Rewrites text byte by byte for a page, a link or a CSV field. Bytes from 0x80 up pass through
 * EscapeHtml and CsvField unchanged, which keeps UTF-8 whole, while EscapeLink writes each as %XX.
 */
#include "HtmlText.h"

#include <cstdio>
#include <cstring>

namespace classtool {

std::string EscapeHtml(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default: out += (unsigned char)c < 0x20 || c == 0x7f ? ' ' : c;
        }
    }
    return out;
}

std::string EscapeLink(const std::string& path)
{
    std::string out;
    for (const char c : path) {
        const unsigned char byte = (unsigned char)c;
        // strchr also finds the null that ends its list, so a zero byte is ruled out first and
        // becomes %00.
        if ((byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') || (byte >= '0' && byte <= '9') ||
            (c && std::strchr("-._~/", c))) {
            out += c;
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", byte);
            out += hex;
        }
    }
    return out;
}

std::string CsvField(const std::string& text)
{
    std::string field = text;
    // Done before the test for quoting, so that the quotes enclose the apostrophe too: =1,2
    // becomes "'=1,2".
    if (!field.empty() && field[0] && std::strchr("=+-@", field[0]))
        field.insert(0, 1, '\'');
    if (field.find_first_of(",\"\r\n") == std::string::npos)
        return field;
    std::string quoted = "\"";
    for (const char c : field) {
        if (c == '"')
            quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

} // namespace classtool
