#include "Viewer.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "bmp/BmpReader.h"
#include "Glut.h"
#include "Keys.h"
#include "PrintableName.h"
#include "ScreenWindow.h"
#include "System.h"
#include "Window.h"

const char* PicturePath = nullptr;

namespace {

// Why the picture was not read, in one line on standard error; standard
// output keeps the viewer's own messages alone. The path is shown escaped:
// a file's name may hold anything, a terminal's commands included. The
// default picture may be missing for a reason of its own, said after.
void ExplainRefusal(const char* path, bool isDefault)
{
    const std::string why = DescribeBmpRefusal(BmpLastFailure());
    const std::string shown = path ? PrintableName(path, NamesAreUtf8()) : "(no path)";
    std::string lines = "quorvel: " + shown + ": " + why + "\n";
    if (const std::string advice = isDefault ? DefaultPictureAdvice() : ""; !advice.empty())
        lines += "quorvel: " + advice + "\n";
    WriteText(stderr, lines);
}

// A picture too big for its working picture to fit beside it in the window
// otherwise looks as if the keys did nothing.
void WarnIfTooBig(int width, int height)
{
    if (width <= kFittingWidth && height <= kFittingHeight)
        return;
    char facts[320];
    std::snprintf(facts, sizeof facts,
                  "quorvel: the picture is %d x %d, so the working picture beside it lies outside the %d x %d "
                  "window; press Up for full screen to see more of it, or use a picture of at most %d x %d, ",
                  width, height, kWindowWidth, kWindowHeight, kFittingWidth, kFittingHeight);
    WriteText(stderr, facts + HowToMakeAFittingPicture(kFittingWidth, kFittingHeight) + "\n");
}

} // namespace

void init()
{
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);

    const bool isDefault = !PicturePath;
    if (isDefault)
        PicturePath = DefaultPicturePath();
    Image = new ImageClass();
    if (!Image->Load(PicturePath)) {
        WithdrawWindow(); // the console, with the reason, is what the user must see now
        ExplainRefusal(PicturePath, isDefault);
        // The messages are ISO 8859-1: "\xE3" is the a with a tilde.
        WriteMessage("Imagem n\xE3o encontrada. Verifique o nome do Arquivo.\n");
        WriteMessage("Pressione ENTRE para encerrar.");
        std::getchar(); // any character, or the end of input, ends the wait
        std::exit(1);
    }
    WriteMessage("Imagem carregada!\n");
    WarnIfTooBig(Image->SizeX(), Image->SizeY());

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

namespace {

void Press(KeyBinding::Kind kind, int code)
{
    if (const KeyBinding* key = FindKey(kind, code)) {
        key->action();
        glutPostRedisplay();
    }
}

} // namespace

void keyboard(unsigned char key, int, int)
{
    Press(KeyBinding::Character, key);
}

void arrow_keys(int key, int, int)
{
    Press(KeyBinding::Special, key);
}
