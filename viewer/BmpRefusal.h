// A refusal of the BMP reader in the user's words: the reader says what
// went wrong and with which values (BmpDecodeResult), and the viewer says
// it, as lodepng and stb_image leave their callers to.
#pragma once

#include <string>

#include "Language.h"
#include "bmp/BmpReader.h"

// A refusal in plain words, with what was refused where that helps:
// "not a BMP file (signature "\x89P")", "no such file",
// "64 bits per pixel are not supported"; in UTF-8.
std::string DescribeBmpRefusal(const BmpDecodeResult& result, Language language = Language::English);
