// The viewer's command line: quorvel [PICTURE], after GLUT's own options.
#pragma once

#include <cstdio>

// True when one argument is -h or --help. Looked at before GLUT starts,
// so that the usage shows where there is no display.
bool AsksForHelp(int argc, char** argv);

// The usage and the keys, as README.md lists them.
void PrintUsage(std::FILE* out, const char* program);

// What remains once GLUT has taken its options: none, or the picture's
// path, which becomes PicturePath. False for more than one.
bool TakePictureArgument(int argc, char** argv);
