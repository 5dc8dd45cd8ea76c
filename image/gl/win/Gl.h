// OpenGL's header on Windows. The Windows SDK's GL/gl.h, unlike MinGW's,
// uses WINGDIAPI and APIENTRY without defining them: <windows.h> comes
// first (with the NOMINMAX and WIN32_LEAN_AND_MEAN the build gives).
#pragma once

#include <windows.h>

#include <GL/gl.h>
