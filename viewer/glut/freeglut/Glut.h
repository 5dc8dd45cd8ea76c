// freeglut's header, with its extensions (glutFullScreenToggle,
// glutLeaveMainLoop, GLUT_FULL_SCREEN), and OpenGL's and GLU's with it. The
// build picks this folder or another GLUT's (cmake/System.cmake).
#pragma once

#include <GL/freeglut.h>
