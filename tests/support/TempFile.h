// A file in the test's temporary folder that is removed again when the
// object goes, so that runs leave nothing behind.
#pragma once

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

namespace fixtures {

class TempFile {
public:
    // The name carries the process id: test processes may run side by side.
    TempFile(const std::string& name, const std::vector<uint8_t>& bytes)
        : path_(::testing::TempDir() + std::to_string(getpid()) + "-" + name)
    {
        std::ofstream(path_, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), long(bytes.size()));
    }
    ~TempFile() { std::remove(path_.c_str()); }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    const std::string& Path() const { return path_; }
    const char* c_str() const { return path_.c_str(); }

private:
    std::string path_;
};

} // namespace fixtures
