// The reader's reasons by name (BmpTesting.h): the words for them are the
// viewer's (viewer/BmpRefusal.cpp).
#include <cstddef>

#include "BmpTesting.h"

namespace {

constexpr const char* kNames[] = {
#define QUORVEL_BMP_ERROR_ROW(name) #name,
    QUORVEL_BMP_ERRORS(QUORVEL_BMP_ERROR_ROW)
#undef QUORVEL_BMP_ERROR_ROW
};

} // namespace

const char* BmpErrorName(BmpError error) { return kNames[size_t(error)]; }
