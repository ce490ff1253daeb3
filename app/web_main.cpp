// Quarn in the browser: the page hands the game the bundled city's archive, which
// the game reads in its own memory, with the city's pictures prepared when the site
// was built; a folder the player opens goes into the browser's memory file system,
// has the browser decode its pictures, and starts a new game.

#include <emscripten/bind.h>
#include <emscripten/emscripten.h>
#include <emscripten/val.h>

#include <memory>
#include <string>

#include "checker/level_check.h"
#include "core/archive_folder.h"
#include "core/game_error.h"
#include "core/game_path.h"
#include "core/picture_load.h"
#include "core/readout_face.h"
#include "homes/web/browser_pictures.h"
#include "homes/web/browser_settings.h"
#include "homes/web/page_values.h"
#include "homes/web/web_application.h"
#include "shell/form_loop_client.h"
#include "shell/headless_game.h"
#include "shell/readout.h"
#include "shell/start_up.h"

namespace {

using namespace quarn;

std::unique_ptr<WebApplication> home;
std::unique_ptr<TextFont> font;
std::unique_ptr<TMainForm> form;
std::unique_ptr<FormLoopClient> loopClient;
std::shared_ptr<const ArchiveFolder> openedArchive;

HomeParts browserParts() {
    HomeParts parts;
    parts.decodePicture = pictureDecodedByBrowser;
    parts.readRegionalSettings = readBrowserRegionalSettings;
    parts.readoutFont = font.get();
    parts.showReport = [](const std::string& line) { home->showErrorReport(line); };
    parts.present = [](const BackSurface& surface) { home->present(surface); };
    return parts;
}

// Ends the game that runs, if any, as when its window is closed.
void endGame() {
    home->setClient(nullptr);
    loopClient.reset();
    form.reset();
    resetGameState();
}

// Starts the game on a game folder, after the page has had its pictures decoded; a
// game already running ends first. Returns whether start-up went through; otherwise
// its error has been reported.
bool startOn(GameFolder folder) {
    endGame();
    form = startGame(browserParts(), std::move(folder));
    loopClient = std::make_unique<FormLoopClient>(*form);
    home->setClient(loopClient.get());
    if (!form->DXTimer.Enabled) return false;
    // A page opened in the background would stay black until it gets the focus: one
    // tick draws the first frame, and the game waits on it, paused, for the player.
    if (!home->playing()) form->DXTimerTimer();
    return true;
}

// Starts the game on a game folder of the memory file system.
bool startFolder(const std::string& folder) {
    return startOn(folder);
}

// Reads a game folder packed as a tar archive, for startArchive. Returns the empty
// text when the archive is read, else what is wrong with it.
std::string openArchive(const std::string& archive) {
    try {
        openedArchive = std::make_shared<const ArchiveFolder>(archive);
    } catch (const GameError& error) {
        openedArchive.reset();
        return error.what();
    }
    return {};
}

// How many pictures of the opened archive the browser must decode before it starts:
// none when all are prepared.
int archivePicturesToDecode() {
    int count = 0;
    if (openedArchive) {
        for (const ArchiveFolder::File& file : openedArchive->files()) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(file.contents.data());
            if (browserMustDecode(bytes, file.contents.size())) ++count;
        }
    }
    return count;
}

// Starts the game on the opened archive.
bool startArchive() {
    return startOn(openedArchive);
}

// A touch control of the page pressed or let go: control numbers it, key names the
// key it holds as a keyboard event's key value does ("ArrowUp", "s").
void touchControl(int control, const std::string& key, bool down) {
    home->touchControl(static_cast<uint32_t>(control), key.c_str(), down);
}

// The level checker's report on a game folder of the memory file system, after the
// page has had its pictures decoded: every problem's text, then their count; empty
// when there is none.
emscripten::val checkFolder(const std::string& folder) {
    setGameFolder(folder);
    installPictureDecoder(pictureDecodedByBrowser);
    readBrowserRegionalSettings();
    const CheckedFolder checked = checkGameFolder();
    emscripten::val lines = emscripten::val::array();
    if (checked.problems.empty()) return lines;
    int index = 0;
    for (const FolderProblem& problem : checked.problems) lines.set(index++, problem.text());
    lines.set(index, problemCountText(checked.problems.size()));
    return lines;
}

// The browser cancelled the touches: every touch control lets go.
// The six lines of the readout as the game draws them, for a page that shows the
// picture too small to read them; none while no game runs.
emscripten::val readout() {
    emscripten::val lines = emscripten::val::array();
    if (!form || !MainForm) return lines;
    int index = 0;
    for (const std::string& line : readoutTexts()) lines.set(index++, line);
    return lines;
}

void touchesCancelled() {
    home->touchesCancelled();
}

void reportClosed() {
    home->reportClosed();
}

// Stops the animation-frame ticks and runs count ticks with a fixed frame time, as
// the simulator does, so that a frame can be compared with its; returns the
// milliseconds the ticks took. Only the last frame reaches the canvas, after the
// ticks: the page could show no other, and the time is the ticks' alone, as the
// native tick's is.
double runTicks(int count, double frameSeconds) {
    home->stopTicking();
    if (!form || !form->DXTimer.Enabled) return 0.0;  // no ticks after a start-up error
    home->holdPresents();
    const double start = emscripten_get_now();
    for (int tick = 0; tick < count; ++tick) runTickWithFrameSeconds(frameSeconds);
    const double ms = emscripten_get_now() - start;
    home->releasePresents();
    return ms;
}

// The animation frames that drove the game since the last call and the time they
// spent in it: frames, milliseconds in the game, of which in the present.
emscripten::val takeFrameTimes() {
    const WebApplication::FrameTimes taken = home->takeFrameTimes();
    emscripten::val times = emscripten::val::object();
    times.set("frames", taken.frames);
    times.set("gameMs", taken.gameMs);
    times.set("presentMs", taken.presentMs);
    return times;
}

}  // namespace

EMSCRIPTEN_BINDINGS(game_page) {
    using emscripten::function;
    function("archiveFiles", &archiveFiles);
    function("openArchive", &openArchive);
    function("archivePicturesToDecode", &archivePicturesToDecode);
    function("startArchive", &startArchive);
    function("startFolder", &startFolder);
    function("checkFolder", &checkFolder);
    // Ends the game that runs, before the page opens another folder.
    function("endGame", &endGame);
    function("reportClosed", &reportClosed);
    function("touchControl", &touchControl);
    function("touchesCancelled", &touchesCancelled);
    function("readout", &readout);
    function("runTicks", &runTicks);
    function("takeFrameTimes", &takeFrameTimes);
}

int main() {
    home = std::make_unique<WebApplication>();
    font = openReadoutFace();
    return 0;
}
