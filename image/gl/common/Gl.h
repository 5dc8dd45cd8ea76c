// OpenGL's header where it is GL/gl.h: Linux, Windows and the BSDs. The
// build picks this folder or another system's (cmake/System.cmake), so that
// the picture's code names OpenGL the same way everywhere.
#pragma once

#include <GL/gl.h>
