// make screenshot's tool: the frames it saves, and what it says of keys that
// X does not know, that end the viewer or that change nothing.
#include "Sentences.h"
#include "ViewerDriving.h"

namespace {

using namespace driving;

// A misspelt key would be pressed as no key, and the pictures would be the
// same with nothing said: the tool refuses it, by name (as text, whatever
// it holds), before it starts; a sign, by the name X gives it. In the
// user's language.
TEST_F(Screenshot, RefusesAKeyThatXDoesNotKnow)
{
    const struct {
        const char* keys;
        const char* locale;
        const char* says;
    } cases[] = {
        {"2 bogus", "C.UTF-8", "no key is named \"bogus\"; name keys as X does"},
        {"+", "C.UTF-8", "no key is named \"+\"; X names this key \"plus\""},
        {"\x1B]0;PWNED\x07", "C.UTF-8", "no key is named \"\\e]0;PWNED\\x07\""},
        {"+", "pt_BR.UTF-8", "nenhuma tecla se chama \"+\"; o X chama esta tecla de \"plus\""},
    };
    for (const auto& c : cases) {
        Process tool({QUORVEL_SCREENSHOT, "--keys", c.keys, QUORVEL_VIEWER, "before.png", "after.png"},
                     {{"LC_ALL", c.locale}}, Process::StandardError::Kept);
        EXPECT_EQ(tool.WaitForExit(kStartTimeout), std::optional<int>(2)) << c.keys;
        EXPECT_NE(tool.Errors().find(c.says), std::string::npos) << tool.Errors();
    }
}

// make screenshot saves the first frame as drawn and the frame after 2,
// never the window before it was painted (black) or half a frame. Three
// runs, since a grab that comes too early comes early only now and then.
TEST_F(Screenshot, SavesTheFirstFrameAndTheFrameAfterTwo)
{
    for (int run = 0; run < 3; ++run) {
        const fixtures::TempFile before("before.png", {}), after("after.png", {});
        // The last run names its keys, as make screenshot KEYS="Down 2" does.
        std::vector<std::string> command = {QUORVEL_SCREENSHOT};
        if (run == 2)
            command.insert(command.end(), {"--keys", "Down 2"});
        command.insert(command.end(), {QUORVEL_VIEWER, before.Path(), after.Path(), QUORVEL_EAGLE_BMP});
        Process tool(command, {{"LC_ALL", "C.UTF-8"}});
        ASSERT_EQ(tool.WaitForExit(kStartTimeout + kStartTimeout), std::optional<int>(0)) << tool.Output();
        Expected expected;
        for (const auto* file : {&before, &after}) {
            fixtures::Png png;
            ASSERT_TRUE(fixtures::ReadPng(file->c_str(), png)) << file->Path();
            Capture capture{png.width, png.height, {}};
            for (int y = 0; y < png.height; ++y)
                for (int x = 0; x < png.width; ++x)
                    capture.rgb.push_back(png.RgbAt(x, y));
            EXPECT_EQ(expected.Differences(capture, kWindowWidth, kWindowHeight), "")
                << (file == &before ? "before" : "after") << ", run " << run;
            expected.blackAndWhite = true;
        }
    }
}

// A digit or letter that no key of the viewer's table is bound to, as X
// names it: a student's tree binds 3, or any other, to an operation of
// their own.
std::string UnboundKey()
{
    for (const char* key = "0123456789abcdefghijklmnopqrstuvwxyz"; *key; ++key) {
        if (!FindKey(KeyBinding::Character, *key))
            return std::string(1, *key);
    }
    return "";
}

// A key that ends the viewer, as an operation that crashes does, leaves no
// frame to save: the tool fails and says so. A key that changes nothing is
// saved with a warning, since it looks like a key without its operation;
// but the viewer's own Up and Down, which change no pixel there, are not
// called keys without their rows.
TEST_F(Screenshot, SaysWhenTheViewerEndedOrTheKeysChangedNothing)
{
    const std::string unbound = UnboundKey();
    ASSERT_NE(unbound, "") << "every digit and letter has a key binding";
    const Language english = Language::English;
    const struct {
        std::string keys;
        const char* locale;
        int status;
        std::string says;
        const char* saved;
    } cases[] = {
        // The tool's rows, filled in with what each case must make it say.
        {"Escape", "C.UTF-8", 1, Fill(sentences::kEndedAfterTheKeys, english, 0, ""), "Saved"},
        {unbound, "C.UTF-8", 0, sentences::kChangedNothing.In(english), "Saved"},
        {"Up Down", "C.UTF-8", 0, sentences::kViewersOwnKeys.In(english), "Saved"},
        {"Up Down", "pt_BR.UTF-8", 0, sentences::kViewersOwnKeys.In(Language::Portuguese), "Salvos"},
    };
    for (const auto& c : cases) {
        const fixtures::TempFile before("before.png", {}), after("after.png", {});
        Process tool(
            {QUORVEL_SCREENSHOT, "--keys", c.keys, QUORVEL_VIEWER, before.Path(), after.Path(), QUORVEL_EAGLE_BMP},
            {{"LC_ALL", c.locale}}, Process::StandardError::Kept);
        EXPECT_EQ(tool.WaitForExit(kStartTimeout + kStartTimeout), std::optional<int>(c.status)) << c.keys;
        EXPECT_NE(tool.Errors().find(c.says), std::string::npos) << c.keys << ": " << tool.Errors();
        EXPECT_EQ(tool.Errors().find("kOperationKeys") != std::string::npos, c.keys == unbound) << c.keys;
        EXPECT_EQ(tool.Output().find(c.saved) != std::string::npos, c.status == 0) << c.keys;
    }
}

} // namespace
