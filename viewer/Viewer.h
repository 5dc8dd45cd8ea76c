// The viewer: one GLUT window showing the picture read from the file and,
// 10 pixels to its right, the working picture that the operations fill.
#pragma once

#include "ImageOperations.h"

// The picture init reads; main sets it from the command line, and without
// one init reads DefaultPicturePath() (System.h).
extern const char* PicturePath;

// The viewer's last words before it ends on a refusal, which the user may
// be reading in a console that closes with it: "Pressione ENTRE para
// encerrar.", then a wait for Enter, any other character or the end of
// input.
void WaitForEnter();

void init();
void reshape(int w, int h);
void display();
void keyboard(unsigned char key, int x, int y);
void arrow_keys(int key, int x, int y);
