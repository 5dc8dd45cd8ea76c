#include <GL/freeglut.h>

#include "CommandLine.h"
#include "Console.h"
#include "ScreenWindow.h"
#include "Viewer.h"
#include "Window.h"

int main(int argc, char** argv)
{
    PrepareConsole();
    if (AsksForHelp(argc, argv)) {
        PrintUsage(stdout, argv[0]);
        return 0;
    }
    PrepareWindowSystem();
    glutInit(&argc, argv); // takes GLUT's own options out of argv
    if (!TakePictureArgument(argc, argv)) {
        PrintUsage(stderr, argv[0]);
        return 2;
    }
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(kWindowX, kWindowY);
    glutInitWindowSize(kWindowWidth, kWindowHeight);
    glutCreateWindow(kWindowTitle);
    init(); // after the window: the pictures set OpenGL state
    glutDisplayFunc(display);
    glutReshapeFunc(reshape);
    glutKeyboardFunc(keyboard);
    glutSpecialFunc(arrow_keys);
    glutMainLoop();
    return 0;
}
