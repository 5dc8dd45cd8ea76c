#include "BmpSystem.h"

#include <cstdlib>
#include <string>

#include <windows.h>

#include "Utf8.h"

// --- Files.

namespace {

// ReadFile counts in DWORDs; longer reads go in steps of this.
constexpr size_t kLargestRead = size_t{1} << 30;

HANDLE AsHandle(intptr_t handle) { return reinterpret_cast<HANDLE>(handle); }

} // namespace

RegularFile::RegularFile(const char* path) : handle_(reinterpret_cast<intptr_t>(INVALID_HANDLE_VALUE))
{
    // The viewer keeps names in UTF-8 and opens them through the wide
    // functions, so that no letter is lost to the ANSI code page or
    // best-fitted into another (Ω into O, a fullwidth backslash into a
    // folder's). Bytes that are no UTF-8, a lone surrogate's among them, name
    // no file: refused.
    std::wstring wide;
    if (!WideFromUtf8(path, wide) || wide.empty()) {
        systemError_ = path[0] ? int(GetLastError()) : ERROR_PATH_NOT_FOUND;
        return;
    }
    // Backup semantics let a folder open, so that it is refused as not a
    // file rather than as "access denied". Opening a pipe or a device never
    // waits; they are told apart from a disk file by their type.
    const HANDLE file = CreateFileW(wide.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        systemError_ = int(GetLastError());
        return;
    }
    handle_ = reinterpret_cast<intptr_t>(file);
    BY_HANDLE_FILE_INFORMATION information;
    if (GetFileType(file) != FILE_TYPE_DISK) {
        state_ = Opening::NotAFile;
    } else if (!GetFileInformationByHandle(file, &information)) {
        state_ = Opening::CannotMeasure;
        systemError_ = int(GetLastError());
    } else if (information.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
        state_ = Opening::NotAFile;
    } else {
        state_ = Opening::Opened;
        length_ = uint64_t(information.nFileSizeHigh) << 32 | information.nFileSizeLow;
    }
}

RegularFile::~RegularFile()
{
    if (AsHandle(handle_) != INVALID_HANDLE_VALUE)
        CloseHandle(AsHandle(handle_));
}

bool RegularFile::ReadAt(uint64_t offset, size_t count, uint8_t* into)
{
    for (size_t done = 0; done < count;) {
        const uint64_t at = offset + done;
        OVERLAPPED position = {};
        position.Offset = DWORD(at);
        position.OffsetHigh = DWORD(at >> 32);
        const DWORD wanted = DWORD(count - done < kLargestRead ? count - done : kLargestRead);
        DWORD got = 0;
        if (!ReadFile(AsHandle(handle_), into + done, wanted, &got, &position)) {
            const DWORD error = GetLastError();
            systemError_ = error == ERROR_HANDLE_EOF ? 0 : int(error);
            return false;
        }
        if (got == 0) {
            systemError_ = 0;
            return false;
        }
        done += got;
    }
    return true;
}

// A lone surrogate or other bytes that are no UTF-8 name no file at all.
CommonRefusal CommonRefusalOf(int systemError)
{
    switch (systemError) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return CommonRefusal::NoSuchFile;
    case ERROR_ACCESS_DENIED: return CommonRefusal::PermissionDenied;
    case ERROR_NO_UNICODE_TRANSLATION: return CommonRefusal::NotUnicode;
    default: return CommonRefusal::Other;
    }
}

// In the user's language (the language 0 asks for it), taken wide, so that
// its letters reach the line in UTF-8 as the names do, whatever the ANSI
// code page.
std::string SystemErrorText(int systemError)
{
    wchar_t* message = nullptr;
    const DWORD length =
        FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, DWORD(systemError), 0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::string text =
        length ? Utf8FromWide(std::wstring(message, length)) : "system error " + std::to_string(systemError);
    LocalFree(message);
    // The system's messages end with a full stop and a line break.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r' || text.back() == '.' || text.back() == ' '))
        text.pop_back();
    return text;
}

// --- Pixel memory.

// Windows backs the heap with large pages only for processes that hold the
// lock-pages privilege, which a student's account does not: the plain heap.
unsigned char* AllocatePixelBytes(size_t bytes) { return static_cast<unsigned char*>(std::malloc(bytes)); }

// --- Names.

namespace {

constexpr unsigned kHighSurrogate = 0xD800, kLowSurrogate = 0xDC00, kLastSurrogate = 0xDFFF;

bool IsHigh(unsigned unit) { return unit >= kHighSurrogate && unit < kLowSurrogate; }
bool IsLow(unsigned unit) { return unit >= kLowSurrogate && unit <= kLastSurrogate; }

// Pairs as code points, and a lone surrogate as if it were one.
std::string KeepingLoneSurrogates(const std::wstring& wide)
{
    std::string utf8;
    for (size_t i = 0; i < wide.size(); ++i) {
        const unsigned unit = unsigned(wide[i]);
        if (IsHigh(unit) && i + 1 < wide.size() && IsLow(unsigned(wide[i + 1]))) {
            AppendUtf8(utf8, 0x10000 + ((unit - kHighSurrogate) << 10) + (unsigned(wide[i + 1]) - kLowSurrogate));
            ++i;
        } else {
            AppendUtf8(utf8, unit);
        }
    }
    return utf8;
}

} // namespace

std::string Utf8FromWide(const std::wstring& wide)
{
    if (wide.empty())
        return std::string();
    const int length =
        WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), int(wide.size()), nullptr, 0, nullptr, nullptr);
    if (length <= 0)
        return KeepingLoneSurrogates(wide);
    std::string utf8(size_t(length), '\0');
    WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, wide.data(), int(wide.size()), utf8.data(), length, nullptr,
                        nullptr);
    return utf8;
}

bool WideFromUtf8(const std::string& utf8, std::wstring& wide)
{
    wide.clear();
    if (utf8.empty())
        return true;
    const int length = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), nullptr, 0);
    if (length <= 0)
        return false;
    wide.resize(size_t(length));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, utf8.data(), int(utf8.size()), wide.data(), length);
    return true;
}
