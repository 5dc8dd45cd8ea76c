// OpenGL's header, named the same way on every system, so that the
// picture's code has one include for it.
#pragma once

#if defined(_WIN32)
// The Windows SDK's GL/gl.h, unlike MinGW's, uses WINGDIAPI and APIENTRY
// without defining them: <windows.h> comes first (with the NOMINMAX and
// WIN32_LEAN_AND_MEAN the build gives).
#include <windows.h>

#include <GL/gl.h>
#elif defined(__APPLE__)
// OpenGL.framework: Apple has marked it deprecated since 10.14, and says so
// at every call unless asked not to.
#define GL_SILENCE_DEPRECATION
#include <OpenGL/gl.h>
#else
#include <GL/gl.h>
#endif
