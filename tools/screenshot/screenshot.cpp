// Shows the viewer in a private X server and saves its window as PNG files,
// before and after keys (2 unless --keys names others, as X names keys:
// "3", "g", "Up", separated by spaces):
//   screenshot [--keys KEYS] VIEWER BEFORE.png AFTER.png [PICTURE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include "PngWriter.h"
#include "PrintableName.h"
#include "Sentences.h"
#include "System.h"
#include "Window.h"
#include "XSession.h"

namespace {

using namespace xdrive;

constexpr milliseconds kTimeout(20000);
constexpr milliseconds kRedrawTimeout(5000);
constexpr milliseconds kExitCheck(200);

bool WritePng(const char* path, const Capture& capture)
{
    std::vector<uint8_t> row(size_t(capture.width) * 3);
    return WritePngRows(path, capture.width, capture.height, [&](int y) {
        for (int x = 0; x < capture.width; ++x) {
            const uint32_t c = capture.rgb[size_t(y) * size_t(capture.width) + size_t(x)];
            row[3 * size_t(x)] = uint8_t(c >> 16);
            row[3 * size_t(x) + 1] = uint8_t(c >> 8);
            row[3 * size_t(x) + 2] = uint8_t(c);
        }
        return row.data();
    });
}

constexpr uint32_t kBackground = 0x0000FF; // the viewer clears to blue

// The viewer's first frame is on screen once the window shows its blue
// background; before that X shows the window's unpainted (black) contents.
// Then it has settled once two grabs a little apart agree.
bool Painted(const Capture& c) { return std::find(c.rgb.begin(), c.rgb.end(), kBackground) != c.rgb.end(); }

std::optional<Capture> Settled(XClient& client, unsigned long window, const std::function<bool(const Capture&)>& ready)
{
    std::optional<Capture> last;
    Capture c = client.GrabUntil(
        window,
        [&](const Capture& c) {
            if (!ready(c))
                return false;
            const bool same = last && c.rgb == last->rgb;
            last = c;
            std::this_thread::sleep_for(milliseconds(100));
            return same;
        },
        kTimeout);
    if (!ready(c) || !last || c.rgb != last->rgb)
        return std::nullopt;
    return c;
}

std::vector<std::string> KeyNames(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream in(text);
    for (std::string word; in >> word;)
        words.push_back(word);
    return words;
}

} // namespace

int main(int argc, char** argv)
{
    // Names from outside reach the terminal as text, in its character set.
    PrepareConsole();
    const auto shown = [](const std::string& name) { return PrintableName(name, NamesAreUtf8()); };
    const std::string program = shown(argv[0]);
    // In the user's language, its words as the console shows them; the
    // names filled in are shown as they are.
    const auto say = [](const Words& sentence, auto... values) {
        return Fill(LocalText(sentence.In(UserLanguage())).c_str(), values...);
    };
    std::vector<std::string> keys = {"2"};
    if (argc >= 3 && std::string(argv[1]) == "--keys") {
        keys = KeyNames(argv[2]);
        argc -= 2;
        argv += 2;
    }
    if ((argc != 4 && argc != 5) || keys.empty()) {
        WriteText(stderr, say(sentences::kScreenshotUsage, program.c_str()));
        return 2;
    }
    // A key X does not know would be pressed as no key at all, and the two
    // pictures would be the same with nothing said. A sign is named by X
    // in words.
    for (const std::string& key : keys) {
        if (!XClient::IsKeyName(key.c_str())) {
            const std::string xName = key.size() == 1 ? XClient::KeyNameOf(key[0]) : "";
            const std::string hint =
                xName.empty() ? say(sentences::kNameKeysAsX) : say(sentences::kXNamesThisKey, xName.c_str());
            WriteText(stderr, say(sentences::kNoKeyNamed, program.c_str(), shown(key).c_str(), hint.c_str()));
            return 2;
        }
    }
    VirtualXServer server(kWindowWidth, kWindowHeight);
    if (!server.Ready()) {
        std::fprintf(stderr, "%s\n", server.Error().c_str());
        return 1;
    }
    XClient client(server.Name());
    std::vector<std::string> command = {argv[1]};
    if (argc == 5) // after "--", so that a name starting with "-" is a name
        command.insert(command.end(), {"--", argv[4]});
    Process viewer(command, {{"DISPLAY", server.Name()}});
    const unsigned long window = client.FindWindow(kWindowTitle, kTimeout);
    if (!window) {
        WriteText(stderr, say(sentences::kNoWindow, viewer.Output().c_str()));
        return 1;
    }
    if (!viewer.WaitForOutput("Imagem carregada!\n", kTimeout)) {
        WriteText(stderr, say(sentences::kNotLoaded, viewer.Output().c_str()));
        return 1;
    }
    const std::optional<Capture> before = Settled(client, window, Painted);
    if (!before) {
        WriteText(stderr, say(sentences::kNeverSettled));
        return 1;
    }
    for (const std::string& key : keys)
        client.Key(window, key.c_str());
    // The window changes unless the keys leave it as it was (2 on a picture
    // whose black-and-white version is all white); give it the time to be
    // redrawn.
    client.GrabUntil(
        window, [&](const Capture& c) { return c.rgb != before->rgb; }, kRedrawTimeout);
    // An operation that crashes takes the window with it.
    if (const std::optional<int> status = viewer.WaitForExit(kExitCheck)) {
        const std::string signal = *status > 128 ? say(sentences::kKilledBySignal) : "";
        WriteText(stderr, say(sentences::kEndedAfterTheKeys, *status, signal.c_str()));
        return 1;
    }
    const std::optional<Capture> after = Settled(client, window, Painted);
    if (!after) {
        WriteText(stderr, say(sentences::kDidNotSettle));
        return 1;
    }
    // Up and Down are the viewer's own, and change no pixel here: full
    // screen on a virtual screen of the window's size looks the same, and
    // Down sizes the windows opened later.
    const bool viewersOwn =
        std::all_of(keys.begin(), keys.end(), [](const std::string& key) { return key == "Up" || key == "Down"; });
    if (after->rgb == before->rgb && viewersOwn)
        WriteText(stderr, say(sentences::kViewersOwnKeys));
    else if (after->rgb == before->rgb)
        WriteText(stderr, say(sentences::kChangedNothing));
    if (!WritePng(argv[2], *before) || !WritePng(argv[3], *after)) {
        WriteText(stderr, say(sentences::kCouldNotWrite, shown(argv[2]).c_str(), shown(argv[3]).c_str()));
        return 1;
    }
    client.Key(window, "Escape");
    viewer.WaitForExit(milliseconds(5000));
    WriteText(stdout, say(sentences::kSaved, shown(argv[2]).c_str(), shown(argv[3]).c_str()));
    return 0;
}
