// File names in other scripts than Latin, each with the name that Windows'
// best fit into a narrow code page would make of it, where that is another
// file's: the reader and the viewer must open the one named, never its
// look-alike.
#pragma once

#include <string>
#include <vector>

#include "TestSystem.h"

namespace fixtures {

struct ScriptName {
    std::string name;      // in UTF-8, within a test's folder
    std::string lookAlike; // the best-fit name, or empty
};

inline std::vector<ScriptName> ScriptNames()
{
    const std::string pid = std::to_string(ProcessId()); // the look-alike below lies outside the test's folder
    return {
        {"\xCE\xA6\xCF\x89\xCF\x84\xCE\xBF\xCE\xB3\xCF\x81\xCE\xB1\xCF\x86\xCE\xAF\xCE\xB1.bmp", ""}, // Φωτογραφία
        {"\xE7\x85\xA7\xE7\x89\x87.bmp", ""},                                                         // 照片
        {"\xC5\xA0\xE2\x82\xAC.bmp", ""},                                                             // Š€
        {"\xCE\xA9x.bmp", "Ox.bmp"},                                                                  // Ωx
        {"..\xEF\xBC\xBC" + pid + "-fy.bmp", "../" + pid + "-fy.bmp"}, // ..＼fy: a fullwidth backslash
    };
}

} // namespace fixtures
