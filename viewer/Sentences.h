// Every sentence the viewer and its screenshot tool say, in each language
// they speak, side by side:
// a third language is one more column in each row, and its detection
// (Language.h from a locale's name, System_win.cpp from Windows'). The reader's reasons are a table of their own, in the
// same form (image/bmp/BmpReader.h); a key's help is in its row (Keys.cpp,
// and the student's operations' table). A sentence with %d is a format,
// filled in where it is said (Fill). The four messages the viewer writes
// the same in every language ("Imagem carregada!" and the three others)
// stand where they are written.
#pragma once

#include "Language.h"

namespace sentences {

// --- The command line and --help

inline constexpr Words kUsage = {"usage: ", "uso: "};
inline constexpr Words kPictureArgument = {"PICTURE", "IMAGEM"};
inline constexpr Words kUsageRest = {
    "(for a name that starts with -)\n"
    "Shows a BMP picture and, beside it, a working picture that the keys fill.\n"
    "PICTURE defaults to ",
    "(para um nome que começa com -)\n"
    "Mostra uma imagem BMP e, ao lado dela, uma imagem de trabalho que as teclas preenchem.\n"
    "Sem IMAGEM, mostra "};
inline constexpr Words kKeysHeading = {"keys:\n", "teclas:\n"};
inline constexpr Words kUsageNotWritten = {"quorvel: the usage could not be written",
                                           "quorvel: não foi possível escrever o uso"};
inline constexpr Words kOnePictureAtATime = {"quorvel: drag one picture at a time onto quorvel.exe\n",
                                             "quorvel: arraste uma imagem por vez para o quorvel.exe\n"};

// --- The viewer's own keys: their names where they differ, and their help

inline constexpr Words kUpName = {"Up arrow", "Seta para cima"};
inline constexpr Words kUpHelp = {"full screen", "tela cheia"};
inline constexpr Words kDownName = {"Down arrow", "Seta para baixo"};
inline constexpr Words kDownHelp = {"sets the size of windows opened later to 700 x 500",
                                    "define o tamanho das janelas abertas depois para 700 x 500"};
inline constexpr Words kEscapeName = {"Escape", "Esc"};
inline constexpr Words kEscapeHelp = {"quits", "encerra o programa"};

// --- A picture refused, or too big for the window

inline constexpr Words kNoPath = {"(no path)", "(sem caminho)"};
inline constexpr Words kNoRoomForTheWorkingPicture = {
    "there is not enough memory for the working picture beside it",
    "não há memória suficiente para a imagem de trabalho ao lado dela"};
// The fitting size, twice; a way to make such a picture follows.
inline constexpr Words kUseAFittingPicture = {"use a picture of at most %d x %d instead, which fits the window, ",
                                              "use em vez dela uma imagem de no máximo %d x %d, que cabe na janela, "};
// The picture's size, the window's, then the fitting size; a way to make
// such a picture follows.
inline constexpr Words kTooBigForTheWindow = {
    "quorvel: the picture is %d x %d, so the working picture beside it lies outside the %d x %d window; press Up "
    "for full screen to see more of it, or use a picture of at most %d x %d, ",
    "quorvel: a imagem tem %d x %d, então a imagem de trabalho ao lado dela fica fora da janela de %d x %d; "
    "pressione a seta para cima para ver mais dela em tela cheia, ou use uma imagem de no máximo %d x %d, "};

// --- How to make a picture that fits, or a BMP file of a photo, with the
// --- tools of each system (ImageMagick is convert on Linux and macOS, and
// --- magick on Windows, where convert is the disk tool; Paint's menus as
// --- each language names them). The fitting size in each: %d x %d, then
// --- %dx%d. -auto-orient keeps a phone's portrait photo upright.

inline constexpr Words kFittingPicturePosix = {"such as one made by convert photo.jpg -auto-orient -resize %dx%d photo.bmp",
                                               "como uma feita com convert foto.jpg -auto-orient -resize %dx%d foto.bmp"};
inline constexpr Words kPhotoStepsPosix = {
    "to make a BMP file of a photo: convert photo.jpg -auto-orient -resize %dx%d photo.bmp (ImageMagick)",
    "para fazer um arquivo BMP de uma foto: convert foto.jpg -auto-orient -resize %dx%d foto.bmp (ImageMagick)"};
inline constexpr Words kFittingPictureWindows = {
    "such as one made in Paint (Resize, by pixels, to at most %d x %d, then Save as, 24-bit Bitmap) or by magick "
    "photo.jpg -auto-orient -resize %dx%d photo.bmp",
    "como uma feita no Paint (Redimensionar, em pixels, para no máximo %d x %d, depois Salvar como, Bitmap de 24 "
    "bits) ou com magick foto.jpg -auto-orient -resize %dx%d foto.bmp"};
inline constexpr Words kPhotoStepsWindows = {
    "to make a BMP file of a photo, open it in Paint, choose Resize, by pixels, to at most %d x %d, then Save as, "
    "24-bit Bitmap; or use magick photo.jpg -auto-orient -resize %dx%d photo.bmp",
    "para fazer um arquivo BMP de uma foto, abra-a no Paint, escolha Redimensionar, em pixels, para no máximo %d x "
    "%d, e depois Salvar como, Bitmap de 24 bits; ou use magick foto.jpg -auto-orient -resize %dx%d foto.bmp"};

// --- The Windows program opened inside its zip

inline constexpr Words kExtractTheZip = {
    "quorvel.exe was started from inside the zip, so the program alone was copied into a temporary folder, without "
    "the files beside it; extract the whole zip first (right-click it, Extract All...), then start quorvel.exe in "
    "the folder it makes",
    "o quorvel.exe foi aberto de dentro do zip, e por isso só o programa foi copiado para uma pasta temporária, sem "
    "os arquivos que o acompanham; extraia o zip inteiro primeiro (clique nele com o botão direito, Extrair "
    "Tudo...) e depois abra o quorvel.exe na pasta criada"};

// --- make screenshot's tool (tools/screenshot/): each %s a name or what the
// --- viewer printed, each %d a status

inline constexpr Words kScreenshotUsage = {"usage: %s [--keys KEYS] VIEWER BEFORE.png AFTER.png [PICTURE]\n",
                                           "uso: %s [--keys TECLAS] VISUALIZADOR ANTES.png DEPOIS.png [IMAGEM]\n"};
// The tool, the key, then the hint: X's name for it, or how X names keys.
inline constexpr Words kNoKeyNamed = {"%s: no key is named \"%s\"; %s\n", "%s: nenhuma tecla se chama \"%s\"; %s\n"};
inline constexpr Words kXNamesThisKey = {"X names this key \"%s\"", "o X chama esta tecla de \"%s\""};
inline constexpr Words kNameKeysAsX = {"name keys as X does: 2, g, plus, minus, Up, Down, Escape, F1",
                                       "dê às teclas os nomes do X: 2, g, plus, minus, Up, Down, Escape, F1"};
inline constexpr Words kNoWindow = {"the viewer's window did not appear; it printed: %s\n",
                                    "a janela do visualizador não apareceu; ele escreveu: %s\n"};
inline constexpr Words kNotLoaded = {"the viewer did not load its picture; it printed: %s\n",
                                     "o visualizador não carregou a imagem; ele escreveu: %s\n"};
inline constexpr Words kNeverSettled = {
    "the viewer's window never showed a settled frame with its blue background\n",
    "a janela do visualizador nunca mostrou um quadro estável com o fundo azul\n"};
inline constexpr Words kEndedAfterTheKeys = {
    "the viewer ended with status %d after the keys, before its frame was taken%s\n",
    "o visualizador terminou com o código de saída %d depois das teclas, antes que o quadro fosse salvo%s\n"};
inline constexpr Words kKilledBySignal = {" (killed by a signal: a crash or a division by zero)",
                                          " (morto por um sinal: uma falha ou uma divisão por zero)"};
inline constexpr Words kDidNotSettle = {"the viewer's window did not settle after the keys\n",
                                        "a janela do visualizador não ficou estável depois das teclas\n"};
inline constexpr Words kViewersOwnKeys = {
    "note: Up and Down change no pixel here: this virtual screen is the window's size, so full screen looks the "
    "same, and Down sizes the windows opened later\n",
    "nota: a seta para cima e a seta para baixo não mudam nenhum pixel aqui: esta tela virtual tem o tamanho da "
    "janela, então a tela cheia parece igual, e a seta para baixo só define o tamanho das janelas abertas depois\n"};
inline constexpr Words kChangedNothing = {
    "warning: the keys changed nothing on screen; a key without its row in kOperationKeys, or an operation that "
    "writes nothing to NovaImagem, looks like this\n",
    "aviso: as teclas não mudaram nada na tela; uma tecla sem a sua linha em kOperationKeys, ou uma operação que "
    "não escreve nada em NovaImagem, fica assim\n"};
inline constexpr Words kCouldNotWrite = {"could not write %s or %s\n", "não foi possível escrever %s ou %s\n"};
inline constexpr Words kSaved = {"Saved %s and %s\n", "Salvos %s e %s\n"};

// --- make's own lines and its scripts' (scripts/say.sh reads these rows;
// --- each is said on a line of its own) and the configure's refusals
// --- (cmake/Sentences.cmake): each %s a name, a path or a list; a row
// --- NAMEOnMac, where there is one, is said in its place on a Mac

inline constexpr Words kMakeTestEveryValue = {
    "== make test, first: every key's operation on every colour value, under the sanitizers, which name a colour\n"
    "   that wraps with its line and value",
    "== make test, antes de tudo: a operação de cada tecla em cada valor de cor, com os sanitizers, que apontam\n"
    "   a linha e o valor de uma cor que estoura"};
inline constexpr Words kMakeTestFirst = {"== make test, 1 of 2: every test, on the optimised build",
                                         "== make test, 1 de 2: todos os testes, na compilação otimizada"};
inline constexpr Words kMakeTestClassic = {
    "== make test, 1 of 2, again: the viewer in an X server, built with the classic GLUT API alone, as on macOS",
    "== make test, 1 de 2, de novo: o visualizador num servidor X, compilado só com a API clássica do GLUT, como "
    "no macOS"};
inline constexpr Words kMakeTestSanitized = {
    "== make test, 2 of 2: the tests again under AddressSanitizer and UBSan, but for those that run the viewer\n"
    "   in an X server: the GL driver's own allocations would drown the leak report",
    "== make test, 2 de 2: os testes de novo com o AddressSanitizer e o UBSan, menos os que rodam o visualizador\n"
    "   num servidor X: as alocações do próprio driver de GL poluiriam o relatório de vazamentos"};
// A Mac builds no X-server tests, and Apple's sanitizers have no leak checker.
inline constexpr Words kMakeTestSanitizedOnMac = {
    "== make test, 2 of 2: the tests again under AddressSanitizer and UBSan",
    "== make test, 2 de 2: os testes de novo com o AddressSanitizer e o UBSan"};
inline constexpr Words kTestOneNeedsAName = {
    "make test-one: name the test, for example: make test-one TEST=Negative",
    "make test-one: diga o nome do teste, por exemplo: make test-one TEST=Negative"};
// The build folder.
inline constexpr Words kTestOneFoundNone = {
    "make test-one: no test's name holds that TEST; ctest --test-dir %s -N lists them",
    "make test-one: nenhum teste tem esse TEST no nome; ctest --test-dir %s -N lista os testes"};
// The TEST given.
inline constexpr Words kTestOneBadPattern = {
    "make test-one: TEST=%s is not a regular expression that ctest can read (its words above)",
    "make test-one: TEST=%s não é uma expressão regular que o ctest consiga ler (as palavras dele estão acima)"};
// The BUILD given.
inline constexpr Words kCleanLeavesFolder = {
    "make clean: BUILD=%s is not a build folder that CMake made for this project, so it is left as it is",
    "make clean: BUILD=%s não é uma pasta de compilação que o CMake criou para este projeto, então ela fica como "
    "está"};
inline constexpr Words kMacUserlandNeedsTheKit = {
    "make test-mac-userland: name the kit: make test-mac-userland MAC_USERLAND=path/to/it",
    "make test-mac-userland: diga onde está o kit: make test-mac-userland MAC_USERLAND=caminho/do/kit"};
// A test's name, then the reason it gave.
inline constexpr Words kSkippedBecause = {"Skipped %s: %s", "Pulado %s: %s"};
inline constexpr Words kUnknownGroup = {"install-deps.sh: unknown group '%s'",
                                        "install-deps.sh: grupo desconhecido '%s'"};
inline constexpr Words kNoToolOnMac = {
    "install-deps.sh: no %s here. On macOS: xcode-select --install (the compiler), and CMake from\n"
    "cmake.org or Homebrew (brew install cmake); for the tests, brew install googletest libpng.",
    "install-deps.sh: não há %s aqui. No macOS: xcode-select --install (o compilador), e o CMake do\n"
    "cmake.org ou do Homebrew (brew install cmake); para os testes, brew install googletest libpng."};
inline constexpr Words kNoCommandLineTools = {
    "install-deps.sh: Apple's Command Line Tools, the compiler, are not installed (xcode-select -p finds none): "
    "run xcode-select --install, then make again",
    "install-deps.sh: as Command Line Tools da Apple, o compilador, não estão instaladas (o xcode-select -p não as "
    "encontra): rode xcode-select --install e depois o make de novo"};
inline constexpr Words kScreenshotNotOnMac = {
    "make screenshot runs on Linux only: it drives the viewer in a virtual X server, which macOS lacks; use make "
    "run and press the keys in its window",
    "o make screenshot só roda no Linux: ele controla o visualizador num servidor X virtual, que o macOS não tem; "
    "use o make run e aperte as teclas na janela dele"};
inline constexpr Words kBenchNotOnMac = {
    "make bench runs on Linux only: its start-up benchmark drives the viewer in an X server, which macOS lacks; "
    "run it on a Linux machine (docs/speed.md)",
    "o make bench só roda no Linux: o benchmark da abertura controla o visualizador num servidor X, que o macOS "
    "não tem; rode-o numa máquina Linux (docs/speed.md)"};
inline constexpr Words kFuzzNotOnMac = {
    "make fuzz runs on Linux only: Apple's clang has no libFuzzer; run it on a Linux machine (docs/fuzzing.md)",
    "o make fuzz só roda no Linux: o clang da Apple não tem o libFuzzer; rode-o numa máquina Linux "
    "(docs/fuzzing.md)"};
inline constexpr Words kNotDebian = {
    "install-deps.sh: this is not a Debian-like system, so nothing is installed here.\n"
    "Install these Debian packages or your system's equivalents, then run again with QUORVEL_SKIP_DEPS=1:\n"
    "  %s",
    "install-deps.sh: este não é um sistema como o Debian, então nada é instalado aqui.\n"
    "Instale estes pacotes do Debian, ou os equivalentes do seu sistema, e rode de novo com QUORVEL_SKIP_DEPS=1:\n"
    "  %s"};
inline constexpr Words kInstallingPackages = {"Installing the missing Debian packages: %s",
                                              "Instalando os pacotes do Debian que faltam: %s"};
inline constexpr Words kNoSudo = {
    "These packages are missing and there is no sudo to install them: %s\n"
    "Install them as root, or set QUORVEL_SKIP_DEPS=1 if you have them another way.",
    "Estes pacotes faltam e não há sudo para instalá-los: %s\n"
    "Instale-os como root, ou defina QUORVEL_SKIP_DEPS=1 se já os instalou de outro jeito."};
// One of the three reasons below.
inline constexpr Words kNoDisplay = {
    "%s, so the viewer cannot open its window.\n"
    "Run it from a desktop session (X11, or Wayland with XWayland), or use 'make screenshot'\n"
    "to see it under a virtual X server.",
    "%s, então o visualizador não consegue abrir a sua janela.\n"
    "Rode-o numa sessão de área de trabalho (X11, ou Wayland com XWayland), ou use 'make screenshot'\n"
    "para vê-lo num servidor X virtual."};
inline constexpr Words kNoDisplaySet = {"No display found (DISPLAY is not set)",
                                        "Nenhuma tela encontrada (DISPLAY não está definido)"};
inline constexpr Words kWaylandWithoutX = {
    "This Wayland session has no X display (DISPLAY is not set; freeglut needs XWayland)",
    "Esta sessão Wayland não tem tela X (DISPLAY não está definido; o freeglut precisa do XWayland)"};
// The display's name, quoted.
inline constexpr Words kNoXServerAnswers = {"No X server answers at DISPLAY=%s",
                                            "Nenhum servidor X responde em DISPLAY=%s"};
// A file of viewer/, or of the project's top folder.
inline constexpr Words kBuiltIntoNothing = {
    "%s is built into nothing: a file of operations goes in operations/, where every .cpp file is built "
    "into the operations",
    "%s não entra em nenhuma compilação: um arquivo de operações fica em operations/, onde todo arquivo .cpp "
    "é compilado junto com as operações"};
inline constexpr Words kInTheTopFolder = {"%s, in the project's top folder,", "%s, na pasta principal do projeto,"};
// A file of a tree from before the operations left viewer/, and its folder now.
inline constexpr Words kOperationsMoved = {
    "%s is where the operations' files were before they moved to %s: move it there, in place of the project's "
    "file of that name if there is one",
    "%s está onde ficavam os arquivos das operações antes de irem para %s: mova-o para lá, no lugar do arquivo do "
    "projeto com esse nome, se houver um"};
inline constexpr Words kNoTestLibraries = {
    "GoogleTest or libpng is not found, so the tests cannot be built. On macOS: brew install googletest libpng; on "
    "Debian, make test installs them (libgtest-dev libpng-dev).",
    "o GoogleTest ou a libpng não foram encontrados, então os testes não podem ser compilados. No macOS: brew "
    "install googletest libpng; no Debian, o make test os instala (libgtest-dev libpng-dev)."};
inline constexpr Words kTestsNotBuilt = {
    "GoogleTest or libpng not found: the tests are not built ('make test' installs them)",
    "o GoogleTest ou a libpng não foram encontrados: os testes não são compilados (o 'make test' os instala)"};
inline constexpr Words kTestsNotBuiltOnMac = {
    "GoogleTest or libpng not found: the tests are not built ('brew install googletest libpng' installs them)",
    "o GoogleTest ou a libpng não foram encontrados: os testes não são compilados (o 'brew install googletest "
    "libpng' os instala)"};
inline constexpr Words kNoWindowTestsOnMac = {
    "macOS draws through its own window system: the viewer's window tests, which drive it in an X server, are not "
    "built here; the picture's, the reader's and the operations' are",
    "o macOS desenha pelo seu próprio sistema de janelas: os testes da janela do visualizador, que o controlam num "
    "servidor X, não são compilados aqui; os da imagem, do leitor e das operações são"};

} // namespace sentences
