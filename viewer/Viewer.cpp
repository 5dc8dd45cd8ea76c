#include "Viewer.h"

#include <cstdio>
#include <cstdlib>

#include <GL/freeglut.h>

#include "ImageOperations.h"

ImageClass* Image;
ImageClass* NovaImagem;

namespace {

constexpr int kGapBetweenPictures = 10;
constexpr unsigned char kEscapeKey = 27;
constexpr unsigned char kBlackAndWhiteKey = '2';

// Standard output may be a pipe; every message goes out as it is printed.
void Say(const char* message)
{
    std::fputs(message, stdout);
    std::fflush(stdout);
}

} // namespace

void init()
{
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);

    Image = new ImageClass();
    if (!Image->Load(kPicturePath)) {
        // The messages are ISO 8859-1: "\xE3" is the a with a tilde.
        Say("Imagem n\xE3o encontrada. Verifique o nome do Arquivo.\n");
        Say("Pressione ENTRE para encerrar.");
        std::getchar(); // any character, or the end of input, ends the wait
        std::exit(1);
    }
    Say("Imagem carregada!\n");

    NovaImagem = new ImageClass(Image->SizeX(), Image->SizeY());
    NovaImagem->SetPos(Image->SizeX() + kGapBetweenPictures, 0);
}

void reshape(int w, int h)
{
    // One unit per window pixel, origin at the lower-left corner, so the
    // pictures keep their place and scale whatever the window's size.
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glViewport(0, 0, w, h);
    gluOrtho2D(0, w, 0, h);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

void display()
{
    glClear(GL_COLOR_BUFFER_BIT);
    glMatrixMode(GL_MODELVIEW);
    Image->Display();
    NovaImagem->Display();
    glutSwapBuffers();
}

void keyboard(unsigned char key, int, int)
{
    switch (key) {
    case kEscapeKey:
        std::exit(0);
    case kBlackAndWhiteKey:
        ConvertBlackAndWhite();
        glutPostRedisplay();
        break;
    default:
        break;
    }
}

void arrow_keys(int key, int, int)
{
    switch (key) {
    case GLUT_KEY_UP:
        glutFullScreen();
        break;
    case GLUT_KEY_DOWN:
        // Only the size of windows created later; the open one keeps its own.
        glutInitWindowSize(700, 500);
        break;
    default:
        break;
    }
}
