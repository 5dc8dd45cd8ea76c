// The viewer: one GLUT window showing the picture read from the file and,
// 10 pixels to its right, the working picture that the operations fill.
#pragma once

#include <string>

#include "ImageOperations.h"

// The picture shown when none is given: on Windows EAGLE.BMP beside the
// program; elsewhere the build sets it, by default the project's
// data/EAGLE.BMP.
const char* DefaultPicturePath();
// Why the default picture may be missing where the user would not guess it,
// in one line, or empty: on Windows, a program opened inside its zip.
std::string DefaultPictureAdvice();
// The picture init reads; main sets it from the command line, and without
// one init reads DefaultPicturePath().
extern const char* PicturePath;

void init();
void reshape(int w, int h);
void display();
void keyboard(unsigned char key, int x, int y);
void arrow_keys(int key, int x, int y);
