# The reader's sources with the pixel record it fills, for each build of it
# (its library, the fuzzers): this folder's, but the other systems' files.
file(GLOB QUORVEL_BMP_READER_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/*.cpp)
list(FILTER QUORVEL_BMP_READER_SOURCES EXCLUDE REGEX "_(posix|win)\\.cpp$")
list(APPEND QUORVEL_BMP_READER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/BmpSystem_${QUORVEL_SYSTEM}.cpp)
