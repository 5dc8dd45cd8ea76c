# The BMP reader's sources, for every build that compiles it: the picture
# library here and the fuzzer's project.
set(QUORVEL_BMP_READER_SOURCES
  ${CMAKE_CURRENT_LIST_DIR}/PixelRecord.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpHeader.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpPixels.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpRunLength.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpDecode.cpp
  ${CMAKE_CURRENT_LIST_DIR}/BmpFile.cpp)
