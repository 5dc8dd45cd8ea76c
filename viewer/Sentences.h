// Every sentence the viewer and its screenshot tool say, in each language
// they speak, side by side:
// a third language is one more column in each row, and its detection
// (UserLanguage.cpp from a locale's name, System_win.cpp from Windows'). The reader's reasons are a table of their own, in the
// same form (image/bmp/BmpReader.h); a key's help is in its row (Keys.cpp,
// and the student's operations' table). A sentence with %d is a format,
// filled in where it is said (Fill). The four messages the viewer writes
// the same in every language ("Imagem carregada!" and the three others)
// stand where they are written.
#pragma once

#include <cstdio>
#include <string>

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
    "o visualizador terminou com o status %d depois das teclas, antes que o quadro fosse salvo%s\n"};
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

} // namespace sentences

// A format of the table, its %d and %s filled in with the values, in order
// (numbers, and C strings).
template <typename... Values>
std::string Fill(const char* format, Values... values)
{
    // A sentence without values holds no % (none of the table's does).
    if constexpr (sizeof...(Values) == 0) {
        return format;
    } else {
        const int length = std::snprintf(nullptr, 0, format, values...);
        std::string text(size_t(length > 0 ? length : 0), '\0');
        std::snprintf(text.data(), text.size() + 1, format, values...);
        return text;
    }
}

// A sentence of the table in that language, filled in.
template <typename... Values>
std::string Fill(const Words& sentence, Language language, Values... values)
{
    return Fill(sentence.In(language), values...);
}
