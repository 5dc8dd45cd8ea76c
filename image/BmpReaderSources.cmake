# The BMP reader's sources, for every build that compiles it: the picture
# library here and the fuzzer's project. What differs between systems sits
# in one file per system, named for it.
include(${CMAKE_CURRENT_LIST_DIR}/../cmake/System.cmake)
set(QUORVEL_BMP_READER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PixelRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PixelAllocation_${QUORVEL_SYSTEM}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpHeaders.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpPixels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpPixelKernels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/CpuFeatures_${QUORVEL_SYSTEM}.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpRunLength.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpDecode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpErrors.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpFile.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PictureFormat.cpp
  ${CMAKE_CURRENT_LIST_DIR}/RegularFile_${QUORVEL_SYSTEM}.cpp)
if(QUORVEL_SYSTEM STREQUAL "win")
  # Names in UTF-8, as Windows' wide functions take them in UTF-16.
  list(APPEND QUORVEL_BMP_READER_SOURCES ${CMAKE_CURRENT_LIST_DIR}/WideText_win.cpp)
endif()
