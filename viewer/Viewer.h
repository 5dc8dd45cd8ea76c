// The viewer: one GLUT window showing the picture read from the file and,
// 10 pixels to its right, the working picture that the operations fill.
#pragma once

#include "ImageOperations.h"

// The picture init reads; main sets it from the command line, and without
// one init reads DefaultPicturePath() (DefaultPicture.h).
extern const char* PicturePath;

// What the keys call beside the operations: Escape ends the program with
// status 0, the pictures unreleased; Down sets the size of windows created
// later, the open one keeping its own.
void Quit();
void SizeLaterWindows();

void init();
void reshape(int w, int h);
void display();
void keyboard(unsigned char key, int x, int y);
void arrow_keys(int key, int x, int y);
