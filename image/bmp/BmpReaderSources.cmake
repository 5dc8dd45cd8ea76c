# The BMP reader's sources, with the picture record it fills, for every
# build that compiles it: the reader's library and the fuzzer's project.
# What differs between systems is one file per system.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/System.cmake)
set(QUORVEL_BMP_READER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PixelRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpHeaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpDecode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpPixels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpRunLength.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpPixelKernels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpPixelKernels_x86.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpPixelKernels_neon.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpErrors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpSystem_${QUORVEL_SYSTEM}.cpp)
