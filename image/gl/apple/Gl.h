// OpenGL's header on macOS (OpenGL.framework). Apple has marked it
// deprecated since 10.14, and says so at every call unless asked not to.
#pragma once

#define GL_SILENCE_DEPRECATION
#include <OpenGL/gl.h>
