// What the viewer says and takes that differs with the system its users
// know. One implementation per system (SystemWords_posix.cpp,
// SystemWords_win.cpp).
#pragma once

#include <string>

// Whether an argument asks for help in this system's own way, beside -h and
// --help ("/?" on Windows).
bool IsSystemHelpOption(const char* argument);

// How to make a picture of at most width x height from a photo, with the
// tools at hand there, to end a sentence.
std::string HowToMakeAFittingPicture(int width, int height);
