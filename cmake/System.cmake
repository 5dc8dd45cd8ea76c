# The system the build is for, chosen once. What differs between systems
# lives in files named for them: _win or _posix, and for the window system
# _win or _x11; and the folders of the OpenGL and GLUT headers it names
# (image/gl/, viewer/glut/). Adding a system is one more branch here and its
# files.
set(QUORVEL_GL_HEADERS common)
set(QUORVEL_GLUT_HEADERS freeglut)
if(WIN32)
  set(QUORVEL_SYSTEM win)
  set(QUORVEL_WINDOW_SYSTEM win)
else()
  set(QUORVEL_SYSTEM posix)
  set(QUORVEL_WINDOW_SYSTEM x11)
endif()
