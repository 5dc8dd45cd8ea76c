#include "Viewer.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "BmpRefusal.h"
#include "bmp/BmpReader.h"
#include "Glut.h"
#include "Keys.h"
#include "PrintableName.h"
#include "Sentences.h"
#include "System.h"
#include "Window.h"
#include "WindowSystem.h"

const char* PicturePath = nullptr;

namespace {

// Whether a name ends as photos' names do, in any case.
bool NamesAPhoto(const char* path)
{
    if (!path)
        return false;
    std::string name = path;
    for (char& c : name)
        c = char(std::tolower(static_cast<unsigned char>(c)));
    for (const char* ending : {".jpg", ".jpeg", ".png", ".gif", ".heic", ".webp"}) {
        const size_t length = std::strlen(ending);
        if (name.size() >= length && name.compare(name.size() - length, length, ending) == 0)
            return true;
    }
    return false;
}

std::string Shown(const char* path) { return path ? PrintableName(path, NamesAreUtf8()) : Say(sentences::kNoPath); }

// Why the picture was not read, in one line on standard error; standard
// output keeps the viewer's own messages alone. The path is shown escaped:
// a file's name may hold anything, a terminal's commands included. The
// default picture may be missing for a reason of its own, said after.
std::string WhyRefused(const char* path, bool isDefault)
{
    const BmpDecodeResult failure = BmpLastFailure();
    const std::string why = LocalText(DescribeBmpRefusal(failure, UserLanguage()));
    std::string lines = "quorvel: " + Shown(path) + ": " + why + "\n";
    if (const std::string advice = isDefault ? DefaultPictureAdvice() : ""; !advice.empty())
        lines += "quorvel: " + LocalText(advice) + "\n";
    if (failure.error == BmpError::OtherPicture || (failure.error == BmpError::NoBmpEnding && NamesAPhoto(path)))
        lines += "quorvel: " + LocalText(HowToMakeABmp(kFittingWidth, kFittingHeight)) + "\n";
    if (failure.error == BmpError::TooLarge) {
        lines += "quorvel: " +
                 LocalText(Fill(sentences::kUseAFittingPicture, UserLanguage(), kFittingWidth, kFittingHeight) +
                           HowToMakeAFittingPicture(kFittingWidth, kFittingHeight)) +
                 "\n";
    }
    return lines;
}

// The one way out before the main loop: the window off the screen, so that
// the console with the reason is what the user sees, the reason, the two
// messages, and a wait for Enter.
[[noreturn]] void Refuse(const std::string& reason)
{
    WithdrawWindow();
    WriteText(stderr, reason);
    // The messages are ISO 8859-1: "\xE3" is the a with a tilde.
    WriteMessage("Imagem n\xE3o encontrada. Verifique o nome do Arquivo.\n");
    WaitForEnter();
    std::exit(1);
}

// A picture too big for its working picture to fit beside it in the window
// otherwise looks as if the keys did nothing.
void WarnIfTooBig(int width, int height)
{
    if (width <= kFittingWidth && height <= kFittingHeight)
        return;
    const std::string facts = Fill(sentences::kTooBigForTheWindow, UserLanguage(), width, height, kWindowWidth,
                                   kWindowHeight, kFittingWidth, kFittingHeight);
    WriteText(stderr, LocalText(facts + HowToMakeAFittingPicture(kFittingWidth, kFittingHeight)) + "\n");
}

} // namespace

void WaitForEnter()
{
    WriteMessage("Pressione ENTRE para encerrar.");
    std::getchar();
}

void init()
{
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);

    const bool isDefault = !PicturePath;
    if (isDefault)
        PicturePath = DefaultPicturePath();
    Image = new ImageClass();
    if (!Image->Load(PicturePath))
        Refuse(WhyRefused(PicturePath, isDefault));
    // The working picture is made before the picture is said to be loaded:
    // where the heap has no room for it, the window would show blue in its
    // place and 2 would do nothing, with no word.
    NovaImagem = new ImageClass(Image->SizeX(), Image->SizeY());
    if (NovaImagem->SizeX() != Image->SizeX())
        Refuse("quorvel: " + Shown(PicturePath) + ": " + Say(sentences::kNoRoomForTheWorkingPicture) + "\n");
    WriteMessage("Imagem carregada!\n");
    WarnIfTooBig(Image->SizeX(), Image->SizeY());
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

void keyboard(unsigned char key, int, int) { Press(KeyBinding::Character, key); }

void arrow_keys(int key, int, int) { Press(KeyBinding::Special, key); }
