# The system the build is for, chosen once: what differs between systems
# lives in files named for them (_win or _posix; for the window system _win,
# _x11 or _glut), and OpenGL's and GLUT's headers choose theirs by #if
# (image/Gl.h, viewer/Glut.h). QUORVEL_CLASSIC_GLUT builds on Linux against
# the classic GLUT API alone, with the window file macOS uses.
option(QUORVEL_CLASSIC_GLUT "Use only the classic GLUT API, as Apple's GLUT has it" OFF)
set(QUORVEL_SYSTEM posix)
set(QUORVEL_WINDOW_SYSTEM x11)
if(WIN32)
  set(QUORVEL_SYSTEM win)
  set(QUORVEL_WINDOW_SYSTEM win)
  # Given to every file, the student's too, before any <windows.h>: NOMINMAX,
  # since the SDK's min and max macros break std::min (C2589);
  # WIN32_LEAN_AND_MEAN, which leaves out the rarely used APIs; and
  # _CRT_SECURE_NO_WARNINGS, since Visual Studio's C4996 at getenv and fopen
  # asks for Microsoft's own _s functions, which no other system has.
  add_compile_definitions(NOMINMAX WIN32_LEAN_AND_MEAN _CRT_SECURE_NO_WARNINGS)
elseif(APPLE)
  set(QUORVEL_WINDOW_SYSTEM glut)
  # Homebrew's GoogleTest and libpng, found without Homebrew on PATH too:
  # CMake.app, or a shell that never ran `brew shellenv`, lacks it. Its
  # prefix is /opt/homebrew on an Apple processor, /usr/local on Intel.
  find_program(QUORVEL_BREW brew PATHS /opt/homebrew/bin /usr/local/bin)
  if(QUORVEL_BREW)
    execute_process(COMMAND "${QUORVEL_BREW}" --prefix OUTPUT_VARIABLE QUORVEL_BREW_PREFIX
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE QUORVEL_BREW_STATUS)
    if(QUORVEL_BREW_STATUS EQUAL 0 AND IS_DIRECTORY "${QUORVEL_BREW_PREFIX}")
      list(APPEND CMAKE_PREFIX_PATH "${QUORVEL_BREW_PREFIX}")
    endif()
  endif()
elseif(QUORVEL_CLASSIC_GLUT)
  set(QUORVEL_WINDOW_SYSTEM glut)
endif()
