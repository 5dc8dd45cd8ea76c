// The least a freeglut program can do to show a picture: the viewer's window,
// cleared, with one picture of the same size drawn by glDrawPixels. The
// start-up benchmark measures the viewer against it.
#include <vector>

#include "EaglePicture.h"
#include "Glut.h"
#include "Window.h"

namespace {

std::vector<unsigned char> picture(size_t(kEagleWidth) * kEagleHeight * 3, 128);

void Display()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glRasterPos2f(0, 0);
    glDrawPixels(kEagleWidth, kEagleHeight, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
    glutSwapBuffers();
}

void Reshape(int w, int h)
{
    glViewport(0, 0, w, h);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluOrtho2D(0, w, 0, h);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace

int main(int argc, char** argv)
{
    glutInit(&argc, argv);
    glutInitDisplayMode(GLUT_RGB | GLUT_DOUBLE | GLUT_DEPTH);
    glutInitWindowPosition(kWindowX, kWindowY);
    glutInitWindowSize(kWindowWidth, kWindowHeight);
    glutCreateWindow(kWindowTitle);
    glClearColor(0, 0, 1, 1);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glutDisplayFunc(Display);
    glutReshapeFunc(Reshape);
    glutMainLoop();
    return 0;
}
