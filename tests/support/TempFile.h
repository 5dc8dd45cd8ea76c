// Files and folders in the test's temporary folder that are removed again
// when the object goes, so that runs leave nothing behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "TestSystem.h"

namespace fixtures {

// Paths are UTF-8, as the reader takes them on every system; on Windows the
// files are made and removed through the wide functions as well.
inline std::filesystem::path FileSystemPath(const std::string& utf8) { return std::filesystem::u8path(utf8); }

// A path in the test's temporary folder for name. It carries the process id:
// test processes may run side by side.
inline std::string TempPath(const std::string& name)
{
    return TemporaryFolder() + std::to_string(ProcessId()) + "-" + name;
}

// A folder in the test's temporary folder, removed with what it holds.
class TempFolder {
public:
    explicit TempFolder(const std::string& name) : path_(TempPath(name))
    {
        std::filesystem::create_directory(FileSystemPath(path_));
    }
    ~TempFolder()
    {
        std::error_code ignored;
        std::filesystem::remove_all(FileSystemPath(path_), ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

class TempFile {
public:
    // A name may start with a TempFolder's name.
    TempFile(const std::string& name, const std::vector<uint8_t>& bytes) : path_(TempPath(name))
    {
        std::ofstream(FileSystemPath(path_), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    ~TempFile()
    {
        std::error_code ignored;
        std::filesystem::remove(FileSystemPath(path_), ignored);
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }
    const char* c_str() const { return path_.c_str(); }

private:
    std::string path_;
};

} // namespace fixtures
