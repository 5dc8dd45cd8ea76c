// GLUT's header, with OpenGL's and GLU's, named the same way for every
// GLUT the viewer is built against.
#pragma once

#if defined(__APPLE__)
// The GLUT that comes with macOS (GLUT.framework): the classic API. Apple
// has marked it deprecated since 10.9, and says so at every call unless
// asked not to.
#define GL_SILENCE_DEPRECATION
#include <GLUT/glut.h>
#elif defined(QUORVEL_CLASSIC_GLUT)
// The classic GLUT API alone (freeglut's <GL/glut.h>, without its
// extensions), as Apple's GLUT has it: this build proves on Linux that the
// viewer needs nothing more (cmake -DQUORVEL_CLASSIC_GLUT=ON).
#include <GL/glut.h>
#else
// freeglut's, with its extensions (glutFullScreenToggle, glutLeaveMainLoop,
// GLUT_FULL_SCREEN).
#include <GL/freeglut.h>
#endif
