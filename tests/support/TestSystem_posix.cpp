#include "TestSystem.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>

#include <langinfo.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "TempFile.h"

namespace fixtures {

Language TestLanguage()
{
    static const Language language = [] {
        const char* before = std::setlocale(LC_CTYPE, nullptr);
        const std::string saved = before ? before : "C";
        const bool utf8 = std::setlocale(LC_CTYPE, "") ? std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0
                                                       : LocaleNameSaysUtf8(LocaleName());
        std::setlocale(LC_CTYPE, saved.c_str());
        return utf8 ? LanguageOfLocaleNames(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"))
                    : Language::English;
    }();
    return language;
}

int ProcessId() { return int(getpid()); }

bool NamesAreUtf16() { return false; }

bool SystemAllowsAvx2() { return true; }

void SetEnvironment(const char* name, const char* value)
{
    if (value)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

std::string TemporaryFolder() { return testing::TempDir(); }

const char* NullDevice() { return "/dev/null"; }

Pipe::Pipe(const std::string& name) : path_(TempPath(name)) { made_ = mkfifo(path_.c_str(), 0600) == 0; }

Pipe::~Pipe()
{
    if (made_)
        std::remove(path_.c_str());
}

uint64_t AddressSpaceInUse()
{
    long pages = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return uint64_t(pages) * uint64_t(sysconf(_SC_PAGESIZE));
}

bool LimitAddressSpace(uint64_t bytes)
{
    const rlimit limit = {rlim_t(bytes), rlim_t(bytes)};
    return setrlimit(RLIMIT_AS, &limit) == 0;
}

// An emulator such as qemu's user mode takes the limit and ignores it: a
// child process asks for what the limit forbids.
bool CanLimitAddressSpace()
{
    static const bool can = [] {
        const pid_t child = fork();
        if (child == 0) {
            constexpr uint64_t kRoom = uint64_t{64} << 20;
            if (!LimitAddressSpace(AddressSpaceInUse() + kRoom))
                _exit(2);
            // Kept in a volatile, since Clang drops a malloc whose block is
            // never used and takes it to have succeeded.
            void* volatile block = std::malloc(4 * kRoom);
            _exit(block ? 1 : 0);
        }
        int status = 0;
        return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    return can;
}

// A terminal has no code page of its own to set.
bool UseNewConsole(unsigned) { return false; }

unsigned ConsoleCodePage() { return 0; }

std::string ConsoleScreen() { return std::string(); }

} // namespace fixtures
