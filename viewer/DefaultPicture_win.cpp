// On Windows the picture travels with the program: EAGLE.BMP in the folder
// that holds quorvel.exe, wherever that folder was unpacked or copied to.
#include <cwctype>
#include <string>

#include "WideText_win.h"

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "DefaultPicture.h"

namespace {

constexpr const char* kPictureName = "EAGLE.BMP";

std::wstring ProgramPath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), DWORD(path.size()));
        if (length == 0)
            return std::wstring();
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring Lowered(std::wstring text)
{
    for (wchar_t& c : text)
        c = wchar_t(std::towlower(std::wint_t(c)));
    return text;
}

std::wstring TemporaryFolder()
{
    wchar_t folder[MAX_PATH + 1];
    const DWORD length = GetTempPathW(MAX_PATH + 1, folder);
    return length > 0 && length <= MAX_PATH ? std::wstring(folder, length) : std::wstring();
}

// Explorer opens a program inside a zip by copying it alone into a folder
// of the temporary folder named for the zip (Temp1_quorvel-windows.zip),
// without the picture beside it.
bool RunsFromAnUnextractedZip()
{
    const std::wstring program = Lowered(ProgramPath());
    const std::wstring temporary = Lowered(TemporaryFolder());
    if (temporary.empty() || program.compare(0, temporary.size(), temporary) != 0)
        return false;
    const std::wstring zipFolder = L".zip\\";
    return program.find(zipFolder, temporary.size()) != std::wstring::npos;
}

} // namespace

const char* DefaultPicturePath()
{
    static const std::string path = [] {
        const std::string program = Utf8FromWide(ProgramPath());
        return program.substr(0, program.find_last_of("\\/") + 1) + kPictureName;
    }();
    return path.c_str();
}

std::string DefaultPictureAdvice()
{
    if (!RunsFromAnUnextractedZip())
        return std::string();
    return "quorvel.exe was started from inside the zip, which Windows copies alone into a temporary folder; "
           "extract the whole zip first (right-click it, Extract All...), then start quorvel.exe in the folder it "
           "makes";
}
