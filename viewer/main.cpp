#include <cerrno>
#include <cstdio>
#include <string>

#include "CommandLine.h"
#include "Glut.h"
#include "Sentences.h"
#include "System.h"
#include "Viewer.h"
#include "Window.h"
#include "WindowSystem.h"

int main(int argc, char** argv)
{
    PrepareConsole(); // first: before anything opens a file
    ProgramArguments arguments(argc, argv);
    if (AsksForHelp(arguments.Count(), arguments.Vector())) {
        errno = 0;
        if (PrintUsage(stdout, arguments.Vector()[0]))
            return 0;
        const std::string failed = Say(sentences::kUsageNotWritten);
        if (errno)
            std::perror(failed.c_str());
        else
            std::fputs((failed + "\n").c_str(), stderr);
        return 1;
    }
    PrepareDisplayName();
    CommandLine line(arguments.Count(), arguments.Vector());
    StartGlut(line.GlutCount(), line.GlutArguments()); // takes GLUT's own options out
    const PictureArgument picture = TakePictureArgument(line.Remaining());
    if (!picture.valid) {
        // Two pictures dropped at once: the console Explorer opened for
        // them would close before the usage is read. What to do comes
        // first, above the usage's lines.
        const bool dropped = OwnsItsConsole();
        if (dropped)
            WriteText(stderr, Say(sentences::kOnePictureAtATime));
        PrintUsage(stderr, arguments.Vector()[0]);
        if (dropped)
            WaitForEnter();
        return 2;
    }
    PicturePath = picture.path;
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
