// The GLUT that comes with macOS (GLUT.framework): the classic API, with
// OpenGL's and GLU's headers. Apple has marked it deprecated since 10.9,
// and says so at every call unless asked not to.
#pragma once

#define GL_SILENCE_DEPRECATION
#include <GLUT/glut.h>
