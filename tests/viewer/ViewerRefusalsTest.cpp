// Refusals and the console: why a picture was not shown and what to do, in
// the console's own words and character set, the command line, and the
// user's language.
#include "Sentences.h"
#include "ViewerDriving.h"

namespace {

using namespace driving;

// A key's line of the usage: its name, spaces to the help's column, its help,
// each matched as it is written.
std::regex KeyLine(const std::string& name, const std::string& help)
{
    const auto literal = [](const std::string& text) {
        return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
    };
    return std::regex("\n  " + literal(name) + " +" + literal(help) + Console("\n"));
}

TEST_F(Viewer, RefusedPictureGivesItsReasonAndWaitsForEnter)
{
    const fixtures::TempFile png("renamed.bmp", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                                 'I',  'H', 'D', 'R', 0,    0,    0,    1,    0, 0, 0, 1});
    const std::string missing = testing::TempDir() + "no-such-folder/EAGLE.BMP";
    bmpwriter::Bmp huge;
    huge.width = huge.height = 9000;
    const fixtures::TempFile tooLarge("huge.bmp", bmpwriter::Build(huge));
    const struct {
        std::vector<std::string> arguments;
        std::string output, reason;
    } cases[] = {
        {{missing}, kNotFound, Console("quorvel: " + missing + ": no such file\n")},
        {{png.Path()},
         kNotFound,
         Console("quorvel: " + png.Path() + ": not a BMP file but a PNG picture; save it as BMP\n" + PhotoSteps())},
        {{"picture.png"},
         kNoBmpEnding + kNotFound,
         Console("quorvel: picture.png: the name does not end in .bmp\n" + PhotoSteps())},
        // Too large a picture: its size, and how to make one that fits.
        {{tooLarge.Path()},
         kNotFound,
         Console("quorvel: " + tooLarge.Path() +
                 ": the picture is too large: 9000 x 9000 pixels, more than 8192 x 8192 (67108864)\n"
                 "quorvel: use a picture of at most 320 x 500 instead, which fits the window, " +
                 FittingSteps())},
        // A name of no photo gets no steps.
        {{"notes.txt"}, kNoBmpEnding + kNotFound, Console("quorvel: notes.txt: the name does not end in .bmp\n")},
        // After "--" every argument is the picture's name.
        {{"--", "-x.bmp"}, kNotFound, Console("quorvel: -x.bmp: no such file\n")},
        {{"--", "--help"}, kNoBmpEnding + kNotFound, Console("quorvel: --help: the name does not end in .bmp\n")},
        // A name that would set the terminal's title, hide its cursor and
        // its text, or forge a line of its own, is shown escaped on one line.
        {{"\x1B]0;PWNED\a\x1B[?25l\x1B[8mx.bmp"},
         kNotFound,
         Console("quorvel: \\e]0;PWNED\\x07\\e[?25l\\e[8mx.bmp: no such file\n")},
        {{"a.bmp\nImagem carregada!\nb.bmp"},
         kNotFound,
         Console("quorvel: a.bmp\\nImagem carregada!\\nb.bmp: no such file\n")},
    };
    for (const auto& c : cases) {
        const std::string named = c.arguments.back();
        std::unique_ptr<Process> refused = Start(c.arguments);
        EXPECT_TRUE(refused->WaitForOutput(c.output, kStartTimeout)) << refused->Output();
        std::this_thread::sleep_for(milliseconds(500));
        EXPECT_EQ(refused->WaitForExit(milliseconds(0)), std::nullopt) << "it must wait for Enter";
        refused->Write("\n");
        EXPECT_EQ(refused->WaitForExit(kExitTimeout), std::optional<int>(1)) << named;
        EXPECT_EQ(refused->Output(), c.output) << named;
        EXPECT_EQ(refused->Errors(), c.reason);
    }
}

// A refused picture takes its window off the screen before the messages, so
// that the console with the reason is what the user sees, not a window that
// nothing serves (which Windows marks "Not Responding").
TEST_F(Viewer, ARefusedPictureTakesItsWindowAwayAndWaitsForEnter)
{
    client->WatchMappedWindows();
    std::unique_ptr<Process> refused = Start({testing::TempDir() + "no-such-folder/EAGLE.BMP"});
    EXPECT_TRUE(refused->WaitForOutput(kNotFound, kStartTimeout)) << refused->Output();
    EXPECT_TRUE(client->WasMapped(kWindowTitle, kStartTimeout)) << "the window was never shown";
    EXPECT_TRUE(client->WaitUntilNoWindow(kWindowTitle, kDrawTimeout)) << "the window stays on the screen";
    EXPECT_EQ(refused->WaitForExit(milliseconds(0)), std::nullopt) << "it must wait for Enter";
    refused->Write("\n");
    EXPECT_EQ(refused->WaitForExit(kExitTimeout), std::optional<int>(1));
}

// Where the heap has room for the picture but not for its working picture
// beside it, the picture is refused with the reason, as an unreadable one
// is, rather than shown beside blue with keys that do nothing. The heap is
// one with room for the largest picture there may be and a little, its
// large blocks counted (HeapRoomPreload.cpp): a 60-byte file claims that
// picture.
TEST_F(Viewer, NoRoomForTheWorkingPictureIsARefusal)
{
    if (WindowsProgram())
        GTEST_SKIP() << Say(test_sentences::kSkipHeapRoomIsLinux);
    if (Arm64Program())
        GTEST_SKIP() << Say(test_sentences::kSkipNativeRunChecksIt);
    if (!*QUORVEL_HEAP_ROOM_PRELOAD)
        GTEST_SKIP() << Say(test_sentences::kSkipHeapRoomNotBuilt);
    constexpr int kSide = 8192; // 192 MiB
    bmpwriter::Bmp bmp;
    bmp.width = bmp.height = kSide;
    bmp.bits = 8;
    bmp.compression = 1; // RLE8
    bmp.palette = {0x000000, 0xFFFFFF};
    bmp.pixels = {0, 1}; // the end of the picture at once
    const fixtures::TempFile file("big.bmp", bmpwriter::Build(bmp));
    std::map<std::string, std::string> environment = ViewerEnvironment(server->Name());
    // By its name, from its folder on LD_LIBRARY_PATH: LD_PRELOAD splits at
    // spaces, which a student's folder may hold.
    const std::filesystem::path preload(QUORVEL_HEAP_ROOM_PRELOAD);
    const char* libraries = std::getenv("LD_LIBRARY_PATH");
    environment["LD_PRELOAD"] = preload.filename().string();
    environment["LD_LIBRARY_PATH"] = preload.parent_path().string();
    if (libraries && *libraries)
        environment["LD_LIBRARY_PATH"] += std::string(":") + libraries;
    environment["QUORVEL_TEST_HEAP_ROOM"] = std::to_string((uint64_t{192} + 96) << 20);
    Process refused({QUORVEL_VIEWER, "--", file.Path()}, environment, Process::StandardError::Kept);
    EXPECT_TRUE(refused.WaitForOutput(kNotFound, kStartTimeout)) << refused.Output() << refused.Errors();
    refused.Write("\n");
    EXPECT_EQ(refused.WaitForExit(kExitTimeout), std::optional<int>(1));
    EXPECT_EQ(refused.Output(), kNotFound);
    EXPECT_EQ(refused.Errors(),
              "quorvel: " + file.Path() + ": there is not enough memory for the working picture beside it\n");

    // The same heap with room for both: the picture is shown.
    environment["QUORVEL_TEST_HEAP_ROOM"] = std::to_string((uint64_t{192} * 2 + 96) << 20);
    Process shown({QUORVEL_VIEWER, "--", file.Path()}, environment, Process::StandardError::Kept);
    EXPECT_TRUE(shown.WaitForOutput(kLoaded, kStartTimeout)) << shown.Output() << shown.Errors();
    const unsigned long big = client->FindWindow(kWindowTitle, kStartTimeout);
    ASSERT_NE(big, 0u);
    client->Key(big, "Escape");
    EXPECT_EQ(shown.WaitForExit(kExitTimeout), std::optional<int>(0));
}

// A picture so big that its working picture lies outside the window gets
// one line that says so; one that fits gets none.
TEST_F(Viewer, APictureTooBigForTheWindowIsExplained)
{
    const std::string fix =
        " window; press Up for full screen to see more of it, or use a picture of at most 320 x 500, " + FittingSteps();
    const struct {
        int width, height;
        std::string reason;
    } cases[] = {
        {640, 480,
         "quorvel: the picture is 640 x 480, so the working picture beside it lies outside the 650 x 500" + fix},
        {3000, 2000,
         "quorvel: the picture is 3000 x 2000, so the working picture beside it lies outside the 650 x 500" + fix},
        // The limit, and one pixel past it either way.
        {320, 500, ""},
        {321, 500,
         "quorvel: the picture is 321 x 500, so the working picture beside it lies outside the 650 x 500" + fix},
        {320, 501,
         "quorvel: the picture is 320 x 501, so the working picture beside it lies outside the 650 x 500" + fix},
    };
    for (const auto& c : cases) {
        bmpwriter::Bmp bmp;
        bmp.width = c.width;
        bmp.height = c.height;
        bmp.pixels = bmpwriter::PackRows(c.width, c.height, 24, [](int x, int y) { return uint32_t(x ^ y); });
        const fixtures::TempFile file("big.bmp", bmpwriter::Build(bmp));
        viewer = Start({file.Path()});
        ASSERT_TRUE(viewer->WaitForOutput(kLoaded, kStartTimeout)) << viewer->Errors();
        window = client->FindWindow(kWindowTitle, kStartTimeout);
        ASSERT_NE(window, 0u);
        client->Key(window, "Escape");
        EXPECT_EQ(viewer->WaitForExit(kExitTimeout), std::optional<int>(0));
        EXPECT_EQ(viewer->Errors(), Console(c.reason)) << c.width << " x " << c.height;
        viewer.reset();
        WineSession::End();
    }
}

// make run shows the reason before the messages, as the viewer writes them,
// and nothing of its own where the display answers, named with its screen
// too (":1.0").
TEST_F(Viewer, UnderMakeRunTheReasonComesFirst)
{
    if (WindowsProgram())
        GTEST_SKIP() << Say(test_sentences::kSkipMakeRunIsLinux);
    if (Arm64Program())
        GTEST_SKIP() << Say(test_sentences::kSkipNativeRunChecksIt);
    for (const std::string& display : {server->Name(), server->Name() + ".0"}) {
        SCOPED_TRACE("DISPLAY=" + display);
        Process run(
            {"/bin/sh", "-c", "exec \"$@\" 2>&1", "sh", "/bin/bash", QUORVEL_RUN_VIEWER, QUORVEL_VIEWER, "picture.png"},
            ViewerEnvironment(display), Process::StandardError::Kept);
        const std::string expected =
            kNoBmpEnding + "quorvel: picture.png: the name does not end in .bmp\n" + PhotoSteps() + kNotFound;
        EXPECT_TRUE(run.WaitForOutput(kNotFound, kStartTimeout)) << run.Output();
        run.Write("\n");
        EXPECT_EQ(run.WaitForExit(kExitTimeout), std::optional<int>(1));
        EXPECT_EQ(run.Output(), expected);
    }
}

// On a terminal whose locale is UTF-8 the a with a tilde is written in UTF-8;
// elsewhere, as in every pipe, as the one byte of ISO 8859-1. A locale's name
// that says UTF-8 counts even where that locale is not installed. Names keep
// every letter, those that ISO 8859-1 lacks (Š, €) included, but where each
// byte stands alone a byte that would start a terminal's command (0x9B, the
// second byte of Û in UTF-8) is escaped. Under Wine a Windows program's
// console is the terminal, which Wine writes in the locale's character set:
// an installed UTF-8 locale is the case that counts there.
TEST_F(Viewer, NaoReadsRightOnAUtf8Terminal)
{
    const fixtures::TempFolder locales("locales");
    std::string latin1Locale;
    if (!WindowsProgram()) {
        // No ISO 8859-1 locale is installed on a usual system: one of the
        // tests' own, in a folder of their own.
        Process make({"/usr/bin/localedef", "-i", "pt_BR", "-f", "ISO-8859-1", locales.Path() + "/pt_BR.ISO-8859-1"},
                     {}, Process::StandardError::Kept);
        ASSERT_LE(make.WaitForExit(kStartTimeout).value_or(9), 1)
            << "localedef (the locales package): " << make.Errors();
        latin1Locale = "pt_BR.ISO-8859-1";
    }
    const std::string utf8Name = "/no/such/folder/\xC5\xA0\xE2\x82\xAC \xC3\x9B"
                                 "31m.bmp"; // Š€ Û31m
    const struct {
        const char* what;
        std::map<std::string, std::string> locale;
        std::string word, notWord, name, shown, notShown, reason;
    } cases[] = {
        {"C.UTF-8", {{"LC_ALL", "C.UTF-8"}}, "n\xC3\xA3o", "n\xE3o", utf8Name, utf8Name, "\\x9B", "no such file"},
        {"a UTF-8 locale that is not installed",
         {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "xx_YY.utf8"}},
         "n\xC3\xA3o",
         "n\xE3o",
         utf8Name,
         utf8Name,
         "\\x9B",
         "no such file"},
        {"one with a modifier",
         {{"LC_ALL", ""}, {"LC_CTYPE", ""}, {"LANG", "xx_XX.UTF-8@euro"}},
         "n\xC3\xA3o",
         "n\xE3o",
         utf8Name,
         utf8Name,
         "\\x9B",
         "no such file"},
        {"C",
         {{"LC_ALL", "C"}},
         "n\xE3o",
         "n\xC3\xA3o",
         utf8Name,
         "/no/such/folder/\xC5\xA0\xE2\\x82\xAC \xC3\\x9B"
         "31m.bmp",
         "\xC3\x9B",
         "no such file"},
        // Portuguese, and its words in ISO 8859-1 too.
        {"ISO 8859-1",
         {{"LC_ALL", latin1Locale}, {"LOCPATH", locales.Path()}},
         "n\xE3o",
         "n\xC3\xA3o",
         "/no/such/folder/\xC1rea \x9B"
         "31m.bmp",
         "/no/such/folder/\xC1rea \\x9B"
         "31m.bmp",
         "\x9B"
         "31m",
         "arquivo n\xE3o encontrado"},
    };
    for (const auto& c : cases) {
        // Wine reads the locale for the terminal's character set itself,
        // and only when it is installed.
        if (WindowsProgram() && std::string(c.what) != "C.UTF-8")
            continue;
        SCOPED_TRACE(c.what);
        std::map<std::string, std::string> environment = ViewerEnvironment(server->Name());
        for (const auto& [name, value] : c.locale)
            environment[name] = value;
        const std::unique_ptr<Process> terminal = OnATerminal({c.name}, environment);
        EXPECT_TRUE(terminal->WaitForOutput("Pressione ENTRE para encerrar.", kStartTimeout)) << terminal->Output();
        EXPECT_EQ(PressEnterUntilItEnds(*terminal), std::optional<int>(1));
        const std::string& shown = terminal->Output();
        EXPECT_NE(shown.find("Imagem " + c.word + " encontrada."), std::string::npos) << shown;
        EXPECT_EQ(shown.find(c.notWord), std::string::npos) << shown;
        EXPECT_NE(shown.find("quorvel: " + c.shown + ": " + c.reason), std::string::npos) << shown;
        EXPECT_EQ(shown.find(c.notShown), std::string::npos) << shown;
        WineSession::End();
    }
    // Standard error in a file leaves standard output on the terminal, which
    // still gets its letters in UTF-8. Names with an apostrophe, as a
    // folder's may have, reach the shell and the viewer whole.
    if (WindowsProgram())
        return;
    const fixtures::TempFile errors("viewer's errors.txt", {});
    const std::unique_ptr<Process> terminal =
        OnATerminal({"/no/such/folder/it's.bmp"}, ViewerEnvironment(server->Name()), "2>" + ShellQuoted(errors.Path()));
    EXPECT_TRUE(terminal->WaitForOutput("Pressione ENTRE para encerrar.", kStartTimeout)) << terminal->Output();
    EXPECT_EQ(PressEnterUntilItEnds(*terminal), std::optional<int>(1));
    EXPECT_NE(terminal->Output().find("Imagem n\xC3\xA3o encontrada."), std::string::npos) << terminal->Output();
    std::ifstream file(errors.Path(), std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    EXPECT_EQ(written, "quorvel: /no/such/folder/it's.bmp: no such file\n");
}

// A reader that leaves the pipe the viewer writes to ends neither the viewer
// nor its window: Escape still ends it with 0. The usage that cannot be
// written is a failure, and says so.
TEST_F(Viewer, AReaderThatLeavesThePipeEndsNothing)
{
    // bash's pipefail gives the viewer's status, unless it is 0; the sleep
    // lets the reader leave first.
    auto piped = [](const std::vector<std::string>& arguments) {
        std::vector<std::string> command = {"/bin/bash", "-c", "set -o pipefail; (sleep 1; exec \"$@\") | true",
                                            "bash"};
        for (const std::string& part : ViewerCommand(arguments))
            command.push_back(part);
        return command;
    };
    viewer = std::make_unique<Process>(piped({QUORVEL_EAGLE_BMP}), ViewerEnvironment(server->Name()),
                                       Process::StandardError::Kept);
    window = client->FindWindow(kWindowTitle, kStartTimeout);
    ASSERT_NE(window, 0u) << viewer->Errors();
    ExpectScreen(kWindowWidth, kWindowHeight);
    client->Key(window, "Escape");
    EXPECT_EQ(viewer->WaitForExit(kExitTimeout), std::optional<int>(0));
    EXPECT_EQ(viewer->Errors(), "");
    WineSession::End();

    Process help(piped({"--help"}), ViewerEnvironment(""), Process::StandardError::Kept);
    EXPECT_EQ(help.WaitForExit(kStartTimeout), std::optional<int>(1));
    EXPECT_NE(help.Errors().find(sentences::kUsageNotWritten.In(Language::English)), std::string::npos)
        << help.Errors();
}

// The program's own name, as it was started, is shown escaped like any other
// (an exec can start it under any name): in its usage, and in freeglut's
// messages, here the one for a display that cannot be opened.
TEST_F(Viewer, TheProgramsNameIsShownEscaped)
{
    if (WindowsProgram())
        GTEST_SKIP() << Say(test_sentences::kSkipWineNamesByPath);
    if (Arm64Program())
        GTEST_SKIP() << Say(test_sentences::kSkipNativeRunChecksIt);
    const struct {
        std::string display;
        int status;
        std::string shown;
    } cases[] = {
        {server->Name(), 2, "usage: \\e]0;PWNED\\x07 [PICTURE]"},
        {"", 1, "freeglut (\\e]0;PWNED\\x07): failed to open display"},
    };
    for (const auto& c : cases) {
        Process started(
            {"/bin/bash", "-c", "exec -a $'\\e]0;PWNED\\a' \"$@\"", "bash", QUORVEL_VIEWER, "a.bmp", "b.bmp"},
            ViewerEnvironment(c.display), Process::StandardError::Kept);
        EXPECT_EQ(started.WaitForExit(kStartTimeout), std::optional<int>(c.status)) << started.Errors();
        EXPECT_EQ(started.Errors().find('\x1B'), std::string::npos) << started.Errors();
        EXPECT_NE(started.Errors().find(c.shown), std::string::npos) << started.Errors();
    }
}

// freeglut names a display it cannot open as it was given, by DISPLAY or by
// -display: the viewer hands it on escaped.
TEST(ViewerCommandLine, ADisplaysNameIsShownEscaped)
{
    if (WindowsProgram())
        GTEST_SKIP() << Say(test_sentences::kSkipNoXDisplayOnWindows);
    const std::string hostile = "\x1B]0;PWNED\a:0";
    const struct {
        std::map<std::string, std::string> environment;
        std::vector<std::string> arguments;
    } cases[] = {
        {{{"DISPLAY", hostile}}, {"a.bmp"}},
        {{{"DISPLAY", ""}}, {"-display", hostile, "a.bmp"}},
    };
    for (const auto& c : cases) {
        std::map<std::string, std::string> environment = ViewerEnvironment("");
        for (const auto& [name, value] : c.environment)
            environment[name] = value;
        Process started(ViewerCommand(c.arguments), environment, Process::StandardError::Kept);
        EXPECT_EQ(started.WaitForExit(kStartTimeout), std::optional<int>(1)) << started.Errors();
        EXPECT_EQ(started.Errors().find_first_of("\x1B\a"), std::string::npos) << started.Errors();
        EXPECT_NE(started.Errors().find("failed to open display '\\e]0;PWNED\\x07:0'"), std::string::npos)
            << started.Errors();
    }
}

TEST(ViewerCommandLine, HelpNeedsNoDisplayAndExitsWithZero)
{
    const WineSession wine;
    std::vector<std::string> options = {"--help", "-h"};
    if (WindowsProgram())
        options.push_back("/?"); // Windows' own; elsewhere a name like any other
    for (const std::string& option : options) {
        std::map<std::string, std::string> environment = ViewerEnvironment("");
        environment["WAYLAND_DISPLAY"] = "";
        Process help(ViewerCommand({option}), environment, Process::StandardError::Kept);
        EXPECT_EQ(help.WaitForExit(kExitTimeout), std::optional<int>(0)) << option;
        EXPECT_EQ(help.Output().rfind("usage: ", 0), 0u) << help.Output();
        // Each key on a line of its own, its name and then its help; a key
        // a student adds joins them.
        // The student's operation, in its own words; the viewer's keys, by
        // their rows.
        const Language english = Language::English;
        const std::string keys[][2] = {
            {"2", "the working picture becomes the picture in black and white"},
            {sentences::kUpName.In(english), sentences::kUpHelp.In(english)},
            {sentences::kDownName.In(english), sentences::kDownHelp.In(english)},
            {sentences::kEscapeName.In(english), sentences::kEscapeHelp.In(english)},
        };
        for (const auto& key : keys) {
            EXPECT_TRUE(std::regex_search(help.Output(), KeyLine(key[0], key[1]))) << key[0] << " in " << help.Output();
        }
        EXPECT_EQ(help.Errors(), "");
    }
    // A usage that cannot be written is a failure, and says so.
    std::vector<std::string> full = {"/bin/sh", "-c", "exec \"$@\" >/dev/full", "sh"};
    for (const std::string& part : ViewerCommand({"--help"}))
        full.push_back(part);
    Process help(full, ViewerEnvironment(""), Process::StandardError::Kept);
    EXPECT_EQ(help.WaitForExit(kExitTimeout), std::optional<int>(1));
    EXPECT_NE(help.Errors().find(sentences::kUsageNotWritten.In(Language::English)), std::string::npos)
        << help.Errors();
}

TEST_F(Viewer, TwoPicturesAreOneTooMany)
{
    std::unique_ptr<Process> extra = Start({"a.bmp", "b.bmp"});
    EXPECT_EQ(extra->WaitForExit(kStartTimeout), std::optional<int>(2));
    EXPECT_EQ(extra->Output(), "");
    EXPECT_EQ(extra->Errors().rfind("usage: ", 0), 0u) << extra->Errors();
}

// Two pictures dropped on quorvel.exe: Explorer's console is the program's
// own and closes as it ends, so the usage waits for Enter there, saying
// first, above the usage, to drag one picture. Under Wine a program started
// from a terminal owns its console too.
TEST_F(Viewer, TwoPicturesInAConsoleOfItsOwnWaitForEnter)
{
    if (!WindowsProgram())
        GTEST_SKIP() << Say(test_sentences::kSkipConsoleClosesOnWindows);
    const std::unique_ptr<Process> terminal = OnATerminal({"a.bmp", "b.bmp"}, ViewerEnvironment(server->Name()));
    EXPECT_TRUE(terminal->WaitForOutput("Pressione ENTRE para encerrar.", kStartTimeout)) << terminal->Output();
    // Its row's line, without its end, which the terminal may have turned.
    const std::string dragOne = sentences::kOnePictureAtATime.In(Language::English);
    const size_t drag = terminal->Output().find(dragOne.substr(0, dragOne.find('\n')));
    EXPECT_NE(drag, std::string::npos) << terminal->Output();
    EXPECT_LT(drag, terminal->Output().find("usage: ")) << terminal->Output();
    EXPECT_EQ(PressEnterUntilItEnds(*terminal), std::optional<int>(2));
}

// Started from a console that another program holds too (a Prompt de
// Comando, here Wine's cmd), two pictures get the usage alone and end at
// once: the console stays open for its owner to read.
TEST_F(Viewer, TwoPicturesInASharedConsoleEndAtOnce)
{
    if (!WindowsProgram())
        GTEST_SKIP() << Say(test_sentences::kSkipConsoleClosesOnWindows);
    const std::string command =
        "cd '" + WindowsBuildFolder() + "' && '" + QUORVEL_WINE_RUN + "' cmd.exe /c quorvel.exe a.bmp b.bmp </dev/null";
    Process terminal({"/usr/bin/script", "-qfec", command, "/dev/null"}, ViewerEnvironment(server->Name()),
                     Process::StandardError::Kept);
    EXPECT_EQ(terminal.WaitForExit(kStartTimeout), std::optional<int>(2)) << terminal.Output();
    EXPECT_NE(terminal.Output().find("usage: "), std::string::npos) << terminal.Output();
    EXPECT_EQ(terminal.Output().find("drag one picture"), std::string::npos) << terminal.Output();
    EXPECT_EQ(terminal.Output().find("Pressione ENTRE"), std::string::npos) << terminal.Output();
}

// Where the user's language is Portuguese, every line of the program's own
// is Portuguese: a refusal, the line for a picture too big, the usage. The
// four messages stay as they are. Wine takes its interface language from
// the locale only where glibc has it, so the tests make pt_BR.UTF-8 in a
// folder of their own.
TEST_F(Viewer, SpeaksPortugueseWhereTheUserDoes)
{
    const fixtures::TempFolder locales("locales");
    Process make({"/usr/bin/localedef", "-i", "pt_BR", "-f", "UTF-8", locales.Path() + "/pt_BR.UTF-8"}, {},
                 Process::StandardError::Kept);
    ASSERT_LE(make.WaitForExit(kStartTimeout).value_or(9), 1) << "localedef (the locales package): " << make.Errors();
    std::map<std::string, std::string> environment = ViewerEnvironment(server->Name());
    environment["LC_ALL"] = "pt_BR.UTF-8";
    environment["LOCPATH"] = locales.Path();

    const std::string missing = testing::TempDir() + "no-such-folder/EAGLE.BMP";
    Process refused(ViewerCommand({missing}), environment, Process::StandardError::Kept);
    EXPECT_TRUE(refused.WaitForOutput(kNotFound, kStartTimeout)) << refused.Output();
    refused.Write("\n");
    EXPECT_EQ(refused.WaitForExit(kExitTimeout), std::optional<int>(1));
    EXPECT_EQ(refused.Output(), kNotFound);
    EXPECT_EQ(refused.Errors(), Console("quorvel: " + missing + ": arquivo n\xC3\xA3o encontrado\n"));
    WineSession::End();

    bmpwriter::Bmp bmp;
    bmp.width = 640;
    bmp.height = 480;
    bmp.pixels = bmpwriter::PackRows(640, 480, 24, [](int x, int y) { return uint32_t(x ^ y); });
    const fixtures::TempFile big("big.bmp", bmpwriter::Build(bmp));
    viewer = std::make_unique<Process>(ViewerCommand({big.Path()}), environment, Process::StandardError::Kept);
    ASSERT_TRUE(viewer->WaitForOutput(kLoaded, kStartTimeout)) << viewer->Errors();
    window = client->FindWindow(kWindowTitle, kStartTimeout);
    ASSERT_NE(window, 0u);
    client->Key(window, "Escape");
    EXPECT_EQ(viewer->WaitForExit(kExitTimeout), std::optional<int>(0));
    // The rows in Portuguese, filled in with the sizes the advice must name:
    // the picture's, the window's, and the fitting one.
    const Language pt = Language::Portuguese;
    const std::string fix = WindowsProgram() ? Fill(sentences::kFittingPictureWindows, pt, 320, 500, 320, 500)
                                             : Fill(sentences::kFittingPicturePosix, pt, 320, 500);
    EXPECT_EQ(viewer->Errors(),
              Console(Fill(sentences::kTooBigForTheWindow, pt, 640, 480, 650, 500, 320, 500) + fix + "\n"));
    viewer.reset();
    WineSession::End();

    Process help(ViewerCommand({WindowsProgram() ? "/?" : "--help"}), environment, Process::StandardError::Kept);
    EXPECT_EQ(help.WaitForExit(kExitTimeout), std::optional<int>(0));
    EXPECT_EQ(help.Output().rfind(sentences::kUsage.In(pt), 0), 0u) << help.Output();
    EXPECT_NE(help.Output().find(Console(std::string("\n") + sentences::kKeysHeading.In(pt))), std::string::npos)
        << help.Output();
    EXPECT_TRUE(std::regex_search(help.Output(), KeyLine(sentences::kEscapeName.In(pt), sentences::kEscapeHelp.In(pt))))
        << help.Output();
}

} // namespace
