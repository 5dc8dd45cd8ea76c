/*
 * Looks a function's address up among the dynamic symbols and gives its demangled name without the
 * parameters.
 */
#include "FunctionName.h"

#include <cstdlib>

#include <cxxabi.h>
#include <dlfcn.h>

namespace classtool {

std::string FunctionName(void (*function)())
{
    Dl_info info{};
    void* address = reinterpret_cast<void*>(function);
    // dladdr settles for the nearest symbol below the address, so a symbol that starts elsewhere
    // belongs to another function.
    if (!function || !dladdr(address, &info) || !info.dli_sname || info.dli_saddr != address)
        return "";
    int status = 0;
    char* demangled = abi::__cxa_demangle(info.dli_sname, nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : info.dli_sname;
    std::free(demangled);
    // "ConvertToGrayScale()" as the code calls it.
    const size_t parameters = name.find('(');
    return parameters == std::string::npos ? name : name.substr(0, parameters);
}

} // namespace classtool
