// The window through the classic GLUT API alone, as Apple's GLUT (macOS)
// has it, where freeglut's extensions and the window system's own calls are
// not to be had. Also built on Linux against freeglut's classic header
// (QUORVEL_CLASSIC_GLUT), to prove that nothing more is used.
#include "WindowSystem.h"

#include <string>

#include <unistd.h>

#include "Glut.h"

// Classic GLUT keeps no full-screen state of its own to be wrong about:
// glutFullScreen asks again every time.
void FullScreen() { glutFullScreen(); }

// GLUT hides a window once its main loop runs, which it never does before
// a refusal's wait; that is the most classic GLUT can do.
void WithdrawWindow() { glutHideWindow(); }

// Apple's GLUT changes the working folder during glutInit, to the program's
// bundle: a picture named relative to the folder the student started in is
// looked for there again afterwards.
void StartGlut(int* argc, char** argv)
{
    std::string folder(4096, '\0');
    const bool known = getcwd(folder.data(), folder.size()) != nullptr;
    glutInit(argc, argv);
    // A folder gone by now is left: the picture is then looked for where
    // GLUT left the program.
    [[maybe_unused]] const bool back = known && chdir(folder.c_str()) == 0;
}
