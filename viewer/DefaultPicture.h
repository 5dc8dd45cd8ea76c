// The picture shown when none is given: on Windows EAGLE.BMP beside the
// program; elsewhere the build sets it, by default the project's
// data/EAGLE.BMP. One implementation per system (DefaultPicture_posix.cpp.in,
// DefaultPicture_win.cpp).
#pragma once

#include <string>

const char* DefaultPicturePath();

// Why the default picture may be missing where the user would not guess it,
// in one line, or empty: on Windows, a program opened inside its zip.
std::string DefaultPictureAdvice();
