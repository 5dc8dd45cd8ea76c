// The Windows program as students get it: the zip's program, the layouts
// Visual Studio and freeglut's DLL make, a program opened inside its zip,
// the window's icon, and Wine's own processes.
#include "ViewerDriving.h"

namespace {

using namespace driving;

// The zip a teacher hands out, unpacked into an empty folder whose name no
// ANSI code page holds, and started in its folder quorvel/ with nothing on
// the command line, shows the picture that came in it.
TEST_F(Viewer, TheWindowsZipShowsItsOwnPicture)
{
    if (!WindowsProgram())
        GTEST_SKIP() << Say(test_sentences::kSkipLinuxPictureIsTheBuilds);
    const std::string zip = WindowsBuildFolder() + QUORVEL_WINDOWS_ZIP;
    const fixtures::TempFolder folder("\xCE\xA9mega \xE7\x85\xA7\xE7\x89\x87"); // Ωmega 照片
    Process unpack({"/bin/sh", "-c", "cd \"$1\" && cmake -E tar xf \"$2\"", "sh", folder.Path(), zip}, {});
    ASSERT_EQ(unpack.WaitForExit(kStartTimeout), std::optional<int>(0)) << zip;
    ASSERT_NO_FATAL_FAILURE(Opened(std::make_unique<Process>(
        std::vector<std::string>{"/bin/sh", "-c", "cd \"$1/quorvel\" && exec \"$2\" quorvel.exe", "sh", folder.Path(),
                                 QUORVEL_WINE_RUN},
        ViewerEnvironment(server->Name()), Process::StandardError::Kept)));
    QuitWithEscape();
}

// A Windows program as its build left it, started with nothing on the
// command line from another folder, shows the picture beside it.
std::unique_ptr<Process> StartFromElsewhere(const std::string& program, const std::string& display)
{
    return std::make_unique<Process>(
        std::vector<std::string>{"/bin/sh", "-c", "cd / && exec \"$1\" \"$2\"", "sh", QUORVEL_WINE_RUN, program},
        ViewerEnvironment(display), Process::StandardError::Kept);
}

// Visual Studio's layout, Debug\ and Release\ side by side: each
// configuration's program shows the picture beside it, its own copy, not
// the other's nor the build folder's.
TEST_F(Viewer, EachConfigurationsProgramShowsItsOwnPicture)
{
    const std::string built = QUORVEL_WINDOWS_MULTI_CONFIG;
    if (!WindowsProgram() || built.empty())
        GTEST_SKIP() << Say(test_sentences::kSkipNoMultiConfig);
    const fixtures::TempFolder copy("multi");
    Process copied({"/bin/cp", "-r", built + "/Release", built + "/Debug", copy.Path()}, {});
    ASSERT_EQ(copied.WaitForExit(kStartTimeout), std::optional<int>(0));
    // Debug's copy becomes another picture.
    const fixtures::TempFile changed("multi/Debug/EAGLE.BMP", SmallFile());
    for (const char* configuration : {"Release", "Debug"}) {
        SCOPED_TRACE(configuration);
        expected.picture = std::string(configuration) == "Debug" ? Small() : Eagle();
        ASSERT_NO_FATAL_FAILURE(
            Opened(StartFromElsewhere(copy.Path() + "/" + configuration + "/quorvel.exe", server->Name())));
        QuitWithEscape();
        viewer.reset();
        WineSession::End();
    }
}

// freeglut as a DLL, as vcpkg and MSYS2 install it: the build copies it
// beside the program, and it needs no MinGW runtime DLL of its own.
TEST_F(Viewer, TheProgramBuiltAgainstFreeglutsDllStartsWithIt)
{
    const std::string program = QUORVEL_WINDOWS_SHARED_PROGRAM;
    if (!WindowsProgram() || program.empty())
        GTEST_SKIP() << Say(test_sentences::kSkipNoSharedFreeglut);
    const std::string folder = program.substr(0, program.find_last_of('/') + 1);
    Process imports({"/bin/sh", "-c", "x86_64-w64-mingw32-objdump -p \"$1\"*freeglut*.dll", "sh", folder}, {},
                    Process::StandardError::Kept);
    ASSERT_EQ(imports.WaitForExit(kStartTimeout), std::optional<int>(0)) << "no freeglut DLL in " << folder;
    EXPECT_NE(imports.Output().find("DLL Name: OPENGL32.dll"), std::string::npos) << imports.Output();
    for (const char* runtime : {"libgcc_s", "libwinpthread", "libstdc++"})
        EXPECT_EQ(imports.Output().find(runtime), std::string::npos) << runtime;
    ASSERT_NO_FATAL_FAILURE(Opened(StartFromElsewhere(program, server->Name())));
    QuitWithEscape();
}

// Explorer opens a program inside a zip by copying it alone into the
// temporary folder, in a folder named for the zip, and 7-Zip and WinRAR in
// folders of their own there: the missing picture's reason then says to
// extract the zip. Copied alone anywhere else, it says only what is
// missing.
TEST_F(Viewer, TheWindowsProgramOpenedInsideItsZipSaysToExtractIt)
{
    if (!WindowsProgram())
        GTEST_SKIP() << Say(test_sentences::kSkipZipIsExplorers);
    const std::string advice = "quorvel: quorvel.exe was started from inside the zip";
    const std::string zipFolder = "Temp1_quorvel-windows-" + std::to_string(fixtures::ProcessId()) + ".zip";
    const fixtures::TempFolder elsewhere("alone");
    // Wine's temporary folder is C:\users\NAME\Temp, inside its Wine folder;
    // the script says how each case places the program there.
    const struct {
        const char* what;
        std::string folder;
        const char* temporary;
        bool advised;
    } cases[] = {
        {"inside the zip", "", "", true},
        {"inside the zip, the temporary folder named in its 8.3 form", "", "short", true},
        {"inside the zip, opened by 7-Zip", "", "7-zip", true},
        {"inside the zip, opened by WinRAR", "", "winrar", true},
        {"alone elsewhere", elsewhere.Path(), "", false},
        {"in a folder named for the zip outside the temporary folder", elsewhere.Path() + "/" + zipFolder + "/quorvel",
         "", false},
        // A folder of the temporary folder whose name only holds ".zip".
        {"in a folder notes.zip-old of the temporary folder", "", "zip-old", false},
    };
    std::map<std::string, std::string> environment = ViewerEnvironment(server->Name());
    environment["WINEDEBUG"] = "-all";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Process> started = std::make_unique<Process>(
            std::vector<std::string>{"/bin/sh", QUORVEL_RUN_FROM_TEMPORARY_FOLDER, c.folder, zipFolder,
                                     WindowsProgram(), QUORVEL_WINE_RUN, c.temporary},
            environment, Process::StandardError::Kept);
        EXPECT_TRUE(started->WaitForOutput(kNotFound, kStartTimeout)) << started->Output() << started->Errors();
        started->Write("\n");
        EXPECT_EQ(started->WaitForExit(kExitTimeout), std::optional<int>(1));
        EXPECT_NE(started->Errors().find("EAGLE.BMP: no such file"), std::string::npos) << started->Errors();
        EXPECT_EQ(started->Errors().find(advice) != std::string::npos, c.advised) << started->Errors();
        WineSession::End();
    }
}

// The 32 x 32 image of the program's icon file, 0xAARRGGBB, top row first,
// as a window manager gets it: the file's rows are bottom first, BGRA.
std::vector<uint32_t> IconFile32()
{
    std::ifstream in(QUORVEL_ICON, std::ios::binary);
    const std::vector<uint8_t> ico((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    constexpr size_t kDirectory = 6, kEntry = 16, kInfoHeader = 40;
    constexpr int kSize = 32;
    auto u32 = [&](size_t at) {
        return uint32_t(ico[at]) | uint32_t(ico[at + 1]) << 8 | uint32_t(ico[at + 2]) << 16 |
               uint32_t(ico[at + 3]) << 24;
    };
    const size_t images = ico.size() >= kDirectory ? size_t(ico[4] | ico[5] << 8) : 0;
    for (size_t i = 0; i < images; ++i) {
        const size_t entry = kDirectory + i * kEntry;
        if (ico[entry] != kSize)
            continue;
        const size_t pixels = u32(entry + 12) + kInfoHeader;
        std::vector<uint32_t> image;
        for (int y = kSize - 1; y >= 0; --y) {
            for (int x = 0; x < kSize; ++x) {
                const uint8_t* p = &ico[pixels + (size_t(y) * kSize + size_t(x)) * 4];
                image.push_back(uint32_t(p[3]) << 24 | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0]);
            }
        }
        return image;
    }
    return {};
}

// freeglut gives its windows the icon named GLUT_ICON, else Windows' own:
// the viewer's window shows the eagle, as Wine hands it to the X server.
TEST_F(Viewer, TheWindowShowsTheEagleAsItsIcon)
{
    if (!WindowsProgram())
        GTEST_SKIP() << Say(test_sentences::kSkipIconIsWindows);
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::vector<uint32_t> expected = IconFile32();
    ASSERT_EQ(expected.size(), 32u * 32u) << "no 32 x 32 image in " << QUORVEL_ICON;
    const std::vector<uint32_t> icons = client->Icons(window);
    bool found = false;
    for (size_t at = 0; at + 2 <= icons.size(); at += 2 + size_t(icons[at]) * icons[at + 1]) {
        if (icons[at] != 32 || icons[at + 1] != 32 || at + 2 + expected.size() > icons.size())
            continue;
        found = true;
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), icons.begin() + long(at) + 2))
            << "the window's 32 x 32 icon is not the eagle's";
    }
    EXPECT_TRUE(found) << "the window has no 32 x 32 icon (" << icons.size() << " values)";
    QuitWithEscape();
}

// What a descriptor of a process is open on ("pipe:[1234]"), or "" where it
// cannot be read.
std::string OpenOn(const std::string& process, int descriptor)
{
    std::error_code error;
    const auto target = std::filesystem::read_symlink("/proc/" + process + "/fd/" + std::to_string(descriptor), error);
    return error ? std::string() : target.string();
}

// Wine's own processes (its services, the hosts of its device drivers) start
// with a session's first program and would keep that program's standard
// streams: a crash of theirs under load would read as the viewer's own
// words, and a check of those words could not tell the two apart. None of
// them writes where the viewer does.
TEST_F(Viewer, WinesOwnProcessesWriteElsewhere)
{
    if (!WindowsProgram())
        GTEST_SKIP() << Say(test_sentences::kSkipWinesProcesses);
    ASSERT_NO_FATAL_FAILURE(Open());
    const std::string viewerId = std::to_string(viewer->Id());
    const std::string output = OpenOn(viewerId, 1), errors = OpenOn(viewerId, 2);
    ASSERT_NE(errors, "");
    int wines = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string id = entry.path().filename().string();
        std::ifstream commandLine(entry.path() / "cmdline");
        std::string program;
        if (id == viewerId || !std::getline(commandLine, program, '\0'))
            continue;
        for (char& c : program)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        if (program.rfind("c:\\windows\\system32\\", 0) != 0)
            continue;
        ++wines;
        for (const int stream : {1, 2}) {
            // A process may end between the listing and the reading.
            const std::string on = OpenOn(id, stream);
            EXPECT_TRUE(on.empty() || (on != output && on != errors))
                << program << "'s descriptor " << stream << " is the viewer's " << on;
        }
    }
    EXPECT_GT(wines, 0) << "no process of Wine's own was found beside the viewer";
    QuitWithEscape();
}

} // namespace
