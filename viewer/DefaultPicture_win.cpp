// On Windows the picture travels with the program: EAGLE.BMP in the folder
// that holds quorvel.exe, wherever that folder was unpacked or copied to.
#include <string>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "Viewer.h"

namespace {

constexpr const char* kPictureName = "EAGLE.BMP";

std::string ProgramFolder()
{
    std::string path(MAX_PATH, '\0');
    for (;;) {
        const DWORD length = GetModuleFileNameA(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return std::string();
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return path.substr(0, path.find_last_of("\\/") + 1);
}

} // namespace

const char* DefaultPicturePath()
{
    static const std::string path = ProgramFolder() + kPictureName;
    return path.c_str();
}
