// The viewer: one GLUT window showing the picture read from the file and,
// 10 pixels to its right, the working picture that the operations fill.
#pragma once

#include "ImageClass.h"

// The picture file, compiled in (set by the build).
extern const char* const kPicturePath;

extern ImageClass* Image;      // the picture read from the file
extern ImageClass* NovaImagem; // the working picture, the same size

void init();
void reshape(int w, int h);
void display();
void keyboard(unsigned char key, int x, int y);
void arrow_keys(int key, int x, int y);
