# The BMP reader's sources, with the picture record it fills, for every
# build that compiles it (the reader's library, the fuzzer's project): all
# of this folder's but the other systems' files.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/System.cmake)
file(GLOB QUORVEL_BMP_READER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER QUORVEL_BMP_READER_SOURCES EXCLUDE REGEX "_(posix|win)\\.cpp$")
list(APPEND QUORVEL_BMP_READER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/BmpSystem_${QUORVEL_SYSTEM}.cpp)
