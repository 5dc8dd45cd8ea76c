// What the tests say to the one who runs them, in each language the viewer
// speaks, side by side, in the form of the viewer's own table
// (viewer/Sentences.h): why a test is skipped, and the slips a student's
// operation, key or test makes. Checks of the values themselves stay in
// GoogleTest's words. The shell tests speak through scripts/say.sh, which
// reads this table too. A sentence with %s or %d is a format (Fill).
#pragma once

#include <string>

#include "Language.h"
#include "TestSystem.h"

namespace test_sentences {

// The tests' sentences are a kind of Words of their own, so that Say below
// takes them exactly and wins over the viewer's Say (System.h), which takes
// any Words and speaks the user's language as PrepareConsole last found it.
struct Words : ::Words {};

// --- Why a test is skipped here, and where it runs instead

inline constexpr Words kSkipNoCodePages = {
    "this system's terminals have no code page to set; the Windows build runs this test",
    "os terminais deste sistema não têm página de código para definir; a compilação do Windows roda este teste"};
inline constexpr Words kSkipViewersLanguageIsWindows = {
    "the viewer's language follows Windows' interface language, which a test cannot change; the Linux build runs "
    "this test",
    "o idioma do visualizador segue o idioma da interface do Windows, que um teste não consegue mudar; a compilação "
    "do Linux roda este teste"};
inline constexpr Words kSkipWindowsConsoleWords = {
    "a Windows console takes characters and the interface language chooses the words; the Linux build runs this test",
    "um console do Windows recebe caracteres, e o idioma da interface escolhe as palavras; a compilação do Linux "
    "roda este teste"};
inline constexpr Words kSkipNoLocaledef = {
    "no glibc localedef here to make a locale with (macOS's reads source files, and its libc ignores LOCPATH); the "
    "Linux build runs this test",
    "não há aqui um localedef da glibc para criar um locale (o do macOS lê arquivos-fonte, e a libc dele ignora o "
    "LOCPATH); a compilação do Linux roda este teste"};
inline constexpr Words kSkipScreenshotIsLinux = {
    "make screenshot shows the Linux viewer; the Linux run of this test checks it",
    "o make screenshot mostra o visualizador do Linux; a execução deste teste no Linux confere isso"};
inline constexpr Words kSkipNativeRunChecksIt = {
    "it starts this machine's own build; the run of that build checks it",
    "ele abre o programa compilado para esta própria máquina; a execução dessa compilação confere isso"};
inline constexpr Words kSkipLinuxPictureIsTheBuilds = {
    "the Linux viewer's own picture is the build's choice (VIEWER_PICTURE_PATH); the Windows run checks the zip's",
    "a imagem do visualizador do Linux é escolha da compilação (VIEWER_PICTURE_PATH); a execução do Windows "
    "confere a do zip"};
inline constexpr Words kSkipNoMultiConfig = {
    "needs a multi-configuration Windows build; make test-windows makes one",
    "precisa de uma compilação do Windows com várias configurações; o make test-windows cria uma"};
inline constexpr Words kSkipNoSharedFreeglut = {
    "needs a Windows build against freeglut's DLL; make test-windows makes one",
    "precisa de uma compilação do Windows com a DLL do freeglut; o make test-windows cria uma"};
inline constexpr Words kSkipZipIsExplorers = {
    "only Windows' Explorer runs a program from inside a zip; the Windows run checks it",
    "só o Explorador do Windows abre um programa de dentro de um zip; a execução do Windows confere isso"};
inline constexpr Words kSkipIconIsWindows = {"a Windows program's icon; the Windows run checks it",
                                             "o ícone de um programa do Windows; a execução do Windows confere isso"};
inline constexpr Words kSkipWinesProcesses = {"Wine's own processes are the Windows run's",
                                              "os processos do próprio Wine são da execução do Windows"};
inline constexpr Words kSkipHeapRoomIsLinux = {
    "the heap with a room of its own is a Linux library; the Linux run checks this",
    "o heap com um espaço só seu é uma biblioteca do Linux; a execução do Linux confere isso"};
inline constexpr Words kSkipHeapRoomNotBuilt = {"the heap with a room of its own is built on Linux alone",
                                                "o heap com um espaço só seu só é compilado no Linux"};
inline constexpr Words kSkipMakeRunIsLinux = {
    "make run starts the Linux viewer; the Linux run of this test checks it",
    "o make run abre o visualizador do Linux; a execução deste teste no Linux confere isso"};
inline constexpr Words kSkipWineNamesByPath = {
    "Wine names a Windows program by its own path; the Linux run checks this",
    "o Wine chama um programa do Windows pelo próprio caminho; a execução do Linux confere isso"};
inline constexpr Words kSkipNoXDisplayOnWindows = {
    "a Windows program has no X display to name; the Linux run checks this",
    "um programa do Windows não tem tela X para nomear; a execução do Linux confere isso"};
inline constexpr Words kSkipConsoleClosesOnWindows = {
    "only Windows closes a program's console with it; the Windows run checks it",
    "só o Windows fecha o console de um programa junto com ele; a execução do Windows confere isso"};
// Then the reason the classic GLUT API cannot be held to it, one of the
// three below.
inline constexpr Words kSkipClassicGlut = {"with the classic GLUT API on freeglut: %s",
                                           "com a API clássica do GLUT sobre o freeglut: %s"};
inline constexpr Words kClassicFullScreenState = {
    "freeglut keeps its own full-screen state and ignores glutFullScreen while it believes the window is full "
    "screen; Apple's GLUT is not known to, and is not run here",
    "o freeglut guarda o seu próprio estado de tela cheia e ignora o glutFullScreen enquanto acha que a janela está "
    "em tela cheia; não se sabe se o GLUT da Apple faz o mesmo, e ele não roda aqui"};
inline constexpr Words kClassicDeferredHide = {
    "freeglut defers glutHideWindow to its main loop, which a refusal's wait never reaches; whether Apple's GLUT "
    "hides the window at once is not known here",
    "o freeglut adia o glutHideWindow para o seu laço principal, que a espera de uma recusa nunca alcança; não se "
    "sabe aqui se o GLUT da Apple esconde a janela na hora"};
inline constexpr Words kSkipSanitizerAddressSpace = {
    "the sanitizer reserves more address space than the limit this test sets; the plain build (make test's first "
    "phase) runs it",
    "o sanitizer reserva mais espaço de endereçamento que o limite que este teste define; a compilação comum (a "
    "primeira fase do make test) o roda"};
inline constexpr Words kSkipCannotLimitAddressSpace = {
    "this system cannot limit a process's address space, or an emulator ignores the limit; the Linux build on its "
    "own processor runs this test",
    "este sistema não consegue limitar o espaço de endereçamento de um processo, ou um emulador ignora o limite; "
    "a compilação do Linux no seu próprio processador roda este teste"};
inline constexpr Words kSkipNamesAreBytes = {
    "names here are bytes, with no surrogates; the Windows build runs this test",
    "aqui os nomes são bytes, sem surrogates; a compilação do Windows roda este teste"};
inline constexpr Words kSkipNoAllocationLimit = {
    "this run has no allocation limit; HeapRefusalUnderTheSanitizer runs this test with one, and the plain build "
    "runs it with an address-space limit",
    "esta execução não tem limite de alocação; o HeapRefusalUnderTheSanitizer roda este teste com um, e a "
    "compilação comum o roda com um limite de espaço de endereçamento"};
// The kernels' level: SSSE3, AVX2, NEON.
inline constexpr Words kSkipNoSuchKernels = {"this processor or system cannot run the %s kernels",
                                             "este processador ou sistema não roda os kernels %s"};
inline constexpr Words kSkipNoUpperHalvesRecord = {
    "this processor does not report whether the upper halves of its vector registers are in use (XGETBV with ECX = 1)",
    "este processador não informa se as metades superiores dos seus registradores vetoriais estão em uso (XGETBV com "
    "ECX = 1)"};
inline constexpr Words kSkipNoCpuinfo = {"no /proc/cpuinfo to tell what this processor has",
                                         "não há /proc/cpuinfo para dizer o que este processador tem"};
inline constexpr Words kSkipPlainLoopsAlone = {
    "this build has no kernels for this processor (plain loops alone)",
    "esta compilação não tem kernels para este processador (só os laços simples)"};
inline constexpr Words kSkipNoLibpng = {
    "the suite's reference pictures are PNG files, and this build has no libpng; the Linux build runs this test",
    "as imagens de referência da suíte são arquivos PNG, e esta compilação não tem libpng; a compilação do Linux "
    "roda este teste"};
inline constexpr Words kSkipNoBmpSuite = {
    "QUORVEL_BMPSUITE is not set: no BMP Suite folder to check the reader against; CI sets it, and "
    "QUORVEL_BMPSUITE=path/to/bmpsuite make test runs it",
    "o QUORVEL_BMPSUITE não está definido: não há pasta da BMP Suite para conferir o leitor; a CI o define, e "
    "QUORVEL_BMPSUITE=caminho/da/bmpsuite make test roda este teste"};

// --- The shell tests' reasons (scripts/say.sh)

// What the project holds of the recipe's: names and keys.
inline constexpr Words kSkipRecipesNamesTaken = {
    "the project here holds what the README's recipe adds already (%s), as a tree where the recipe was followed "
    "does, so their own tests check them; the recipe is followed on the project as it ships, its last commit where "
    "git has one, in which these are free",
    "o projeto aqui já contém o que a receita do README acrescenta (%s), como uma árvore em que a receita foi "
    "seguida, então os próprios testes deles os conferem; a receita é seguida no projeto como ele é distribuído, o "
    "último commit onde há git, em que eles estão livres"};
inline constexpr Words kSkipMacHasNoXDisplay = {
    "on macOS the viewer draws through Apple's own window system, with no X display to be without: run-viewer.sh "
    "starts it at once",
    "no macOS o visualizador desenha pelo sistema de janelas da própria Apple, sem tela X que possa faltar: o "
    "run-viewer.sh o abre na hora"};
// The folder that was looked in.
inline constexpr Words kSkipNoUnicodeData = {
    "no Unicode Character Database in %s (Debian's unicode-data package; macOS has none) to check the table against",
    "não há Unicode Character Database em %s (o pacote unicode-data do Debian; o macOS não tem) para conferir a "
    "tabela"};
// The table's Unicode version, this machine's, the folder, then this
// machine's version again.
inline constexpr Words kSkipOtherUnicode = {
    "the table was made from Unicode %s and this machine has %s, which lists other characters; make it again with: "
    "scripts/invisible-characters.sh %s %s >viewer/InvisibleCharacters.inc",
    "a tabela foi feita a partir do Unicode %s e esta máquina tem o %s, que lista outros caracteres; faça-a de novo "
    "com: scripts/invisible-characters.sh %s %s >viewer/InvisibleCharacters.inc"};
inline constexpr Words kSkipNoVcpkgReleases = {
    "QUORVEL_VCPKG_RELEASES is not set: no list of vcpkg's releases to check the manifest's baseline against; CI "
    "sets it",
    "o QUORVEL_VCPKG_RELEASES não está definido: não há lista das versões do vcpkg para conferir a baseline do "
    "manifesto; a CI o define"};
inline constexpr Words kSkipNoMsvcHeaders = {
    "QUORVEL_MSVC_HEADERS is not set: no stand-in for the Windows SDK's headers to compile the Windows build's files "
    "against; CI sets it",
    "o QUORVEL_MSVC_HEADERS não está definido: não há substituto dos cabeçalhos do SDK do Windows para compilar os "
    "arquivos da compilação do Windows; a CI o define"};

// --- A student's slips

inline constexpr Words kNoOperationHasTheKey = {
    "no operation has the key '%c': give it its row in kOperationKeys (operations/ImageOperations.cpp)",
    "nenhuma operação tem a tecla '%c': dê a ela a sua linha em kOperationKeys "
    "(operations/ImageOperations.cpp)"};
inline constexpr Words kPicturesNeverMade = {
    "the pictures were never made: call Use(width, height) first, then draw the source",
    "as imagens nunca foram criadas: chame Use(largura, altura) primeiro e depois desenhe a origem"};
// The suite and the test, then the test again.
inline constexpr Words kCrashedOutsideTheFixture = {
    "\n%s.%s crashed with Image or NovaImagem null: they are set only in a test written as\n"
    "TEST_F(Operations, %s), which makes its pictures with Use(width, height).\n",
    "\n%s.%s falhou com Image ou NovaImagem nulos: eles só existem num teste escrito como\n"
    "TEST_F(Operations, %s), que cria as suas imagens com Use(largura, altura).\n"};
inline constexpr Words kATest = {"a test", "um teste"};
// The test's name, twice.
inline constexpr Words kTestNamedLikeTheFixture = {
    "\nOperations.%s is written with TEST, but Operations is the fixture's name: write it as\n"
    "TEST_F(Operations, %s), which makes its pictures with Use(width, height).\n",
    "\nOperations.%s está escrito com TEST, mas Operations é o nome da fixture: escreva-o como\n"
    "TEST_F(Operations, %s), que cria as suas imagens com Use(largura, altura).\n"};
// The key as a character, or by its number.
inline constexpr Words kEveryValueForTheKey = {"key '%c' on the eagle, then on every value\n",
                                               "tecla '%c' na águia, depois em todos os valores\n"};
inline constexpr Words kEveryValueForTheKeyNumber = {"key %d on the eagle, then on every value\n",
                                                     "tecla %d na águia, depois em todos os valores\n"};
// A row's number, then its table.
inline constexpr Words kRowOf = {"row %d of %s", "linha %d de %s"};
inline constexpr Words kViewersOwnKey = {"the viewer's own %s", "tecla %s do próprio visualizador"};
// The key, then the places of its two rows.
inline constexpr Words kKeyBoundTwice = {
    "the key %s is bound twice, by %s and by %s; a key does one thing: give one of them another key",
    "a tecla %s está associada duas vezes, pela %s e pela %s; uma tecla faz uma coisa só: dê outra tecla a uma "
    "delas"};
// The row's number, the table, the character's number and, for Escape,
// kEscapeQuits.
inline constexpr Words kKeyNotTyped = {
    "row %d of %s binds the character %d%s; an operation's key is a letter, a digit or a sign that the keyboard "
    "types, such as '3'",
    "a linha %d de %s usa o caractere %d%s; a tecla de uma operação é uma letra, um algarismo ou um sinal que o "
    "teclado digita, como '3'"};
inline constexpr Words kEscapeQuits = {" (Escape, which quits the viewer)", " (Esc, que encerra o visualizador)"};
// The README, then the key, then the line to add.
inline constexpr Words kReadmeLacksTheKey = {
    "%s's table of keys has no row for %s; add this line to it, with the words of your choice:\n%s",
    "a tabela de teclas de %s não tem linha para %s; acrescente a ela esta linha, com as palavras que quiser:\n%s"};
// The README, then the key.
inline constexpr Words kReadmeHasAStaleKey = {
    "%s's table of keys has a row for %s, a key the viewer does not have; take the row out, or give the key its "
    "row in kOperationKeys (operations/ImageOperations.cpp)",
    "a tabela de teclas de %s tem uma linha para %s, uma tecla que o visualizador não tem; tire a linha, ou dê à "
    "tecla a sua linha em kOperationKeys (operations/ImageOperations.cpp)"};

} // namespace test_sentences

// A sentence of the table in the language the tests speak, filled in.
template <typename... Values>
std::string Say(const test_sentences::Words& sentence, Values... values)
{
    return Fill(sentence, fixtures::TestLanguage(), values...);
}
