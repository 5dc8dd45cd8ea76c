// The classic GLUT API alone (freeglut's <GL/glut.h>, without its
// extensions), as Apple's GLUT has it: a build with this folder proves on
// Linux that the viewer needs nothing more (QUORVEL_CLASSIC_GLUT).
#pragma once

#include <GL/glut.h>
