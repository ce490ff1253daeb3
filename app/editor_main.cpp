// The city editor in the browser: the game's own reader, checker and renderer on a
// city being edited. The page puts a game folder into the memory file system and
// has the browser decode its pictures; the editor keeps the level as a document
// (edit/), reads it with the game's reader after every change, checks it with the
// game's checker, and draws the live view with the game's own ticks. The level is
// read once per change: the live view and the checker take the document's reading
// and bytes. Test drive starts the game itself on the edited city, in the page's
// game canvas, from the level file as the game reads it.

#include <emscripten/emscripten.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "checker/level_check.h"
#include "core/colour.h"
#include "core/game_error.h"
#include "core/game_path.h"
#include "core/picture_load.h"
#include "core/regional_settings.h"
#include "core/text_encoding.h"
#include "edit/city_document.h"
#include "form/game_state.h"
#include "form/level_tables.h"
#include "form/main_form_components.h"
#include "homes/web/browser_pictures.h"
#include "homes/web/browser_settings.h"
#include "homes/web/canvas_text_font.h"
#include "homes/web/web_application.h"
#include "level/asset_catalogue.h"
#include "level/level_keys.h"
#include "level/wall_strip_counts.h"
#include "shell/form_loop_client.h"
#include "shell/headless_game.h"
#include "shell/start_up.h"
#include "trig/trig_tables.h"

namespace {

using namespace quarn;
using namespace quarn::edit;

std::unique_ptr<WebApplication> home;
std::unique_ptr<TextFont> font;
std::string folder;                   // the game folder in the memory file system
std::unique_ptr<CityDocument> city;   // the city being edited
std::unique_ptr<TMainForm> viewForm;  // the game that draws the live view
std::vector<uint32_t> liveFrame(kSurfaceWidth* kSurfaceHeight);  // RGBA
std::string liveViewError;             // the last tick error of the live view
std::unique_ptr<TMainForm> driveForm;  // the test drive's game
std::unique_ptr<FormLoopClient> driveClient;
std::string result;  // the text a call returns, valid until the next call

// The level file the game reads from the folder; the page names it so.
void writeLevelFile() {
    std::ofstream(folder + "/levels/test.ini", std::ios::binary) << city->document().bytes();
}

const char* returned(std::string text) {
    result = std::move(text);
    return result.c_str();
}

EntryKind kindOf(int kind) {
    return kind == 1 ? EntryKind::Building : kind == 2 ? EntryKind::FloorTile : EntryKind::City;
}

// A JSON string of code page or UTF-8 text.
std::string jsonString(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            out += "\\u00";
            out += kHex[(c >> 4) & 15];
            out += kHex[c & 15];
        } else {
            out += c;
        }
    }
    return out + "\"";
}

void copyFrame(const BackSurface& surface) {
    const Pixel* pixels = surface.pixels();
    for (std::size_t i = 0; i < liveFrame.size(); ++i) {
        const Rgb888 rgb = widen565(pixels[i]);
        liveFrame[i] = rgb.r | static_cast<uint32_t>(rgb.g) << 8 |
                       static_cast<uint32_t>(rgb.b) << 16 | 0xFF000000u;
    }
}

HomeParts editorParts(bool forLiveView) {
    HomeParts parts;
    parts.decodePicture = pictureDecodedByBrowser;
    parts.readRegionalSettings = readBrowserRegionalSettings;
    parts.readoutFont = font.get();
    if (forLiveView) {
        parts.showReport = [](const std::string& line) { liveViewError = line; };
        parts.present = copyFrame;
    } else {
        parts.showReport = [](const std::string& line) { home->showErrorReport(line); };
        parts.present = [](const BackSurface& surface) { home->present(surface); };
    }
    return parts;
}

// The edited city, as the game's reader read it, into the game's level values.
void copyCityIntoGame() {
    game.level = city->level();
}

// The live view's game: the folder's pictures, and the edited city in place of the
// level file, stopping with the game's error where the game's start-up would.
std::unique_ptr<TMainForm> startLiveViewGame() {
    return startGame(editorParts(true), folder, {}, [] {
        copyCityIntoGame();
        if (!city->startUpError().empty()) throw GameError(city->startUpError());
    });
}

void endTestDrive() {
    home->setClient(nullptr);
    driveClient.reset();
    driveForm.reset();
}

}  // namespace

extern "C" {

// Opens the game folder's level (an empty city where it has none, or a new city
// when fresh is 1); the page may still be decoding the folder's pictures.
EMSCRIPTEN_KEEPALIVE void editor_open(const char* gameFolder, int fresh) {
    endTestDrive();
    viewForm.reset();
    folder = gameFolder;
    setGameFolder(folder);
    const std::optional<std::string> bytes = readGameFile("levels\\test.ini");
    city = std::make_unique<CityDocument>(fresh || !bytes ? CityDocument::newCityBytes() : *bytes);
}

// Starts the live view's game on the folder's pictures, decoded by now, and the
// opened city. Returns the start-up's error, or an empty text.
EMSCRIPTEN_KEEPALIVE const char* editor_start_live_view() {
    liveViewError.clear();
    viewForm = startLiveViewGame();
    return returned(std::exchange(liveViewError, {}));
}

// The level file's bytes as they stand; `size` receives their count.
EMSCRIPTEN_KEEPALIVE const char* editor_level_bytes(int* size) {
    result = city->document().bytes();
    *size = static_cast<int>(result.size());
    return result.data();
}

// The city as the game reads it, for the map: a JSON object of the counts and the
// ground colour, and where the columns lie in memory.
EMSCRIPTEN_KEEPALIVE const char* editor_city() {
    const Level& read = city->level();
    const Buildings& b = read.BuildingTable;
    const FloorTiles& f = read.FloorTileTable;
    auto at = [](const auto& column) {
        return std::to_string(reinterpret_cast<uintptr_t>(column.data()));
    };
    return returned("{\"GF\":" + std::to_string(read.GF) + ",\"anz\":" + std::to_string(read.anz) +
                    ",\"fnz\":" + std::to_string(read.fnz) + ",\"xu\":" + at(b.xu) +
                    ",\"yu\":" + at(b.yu) + ",\"bu\":" + at(b.bu) + ",\"hu\":" + at(b.hu) +
                    ",\"du\":" + at(b.du) + ",\"au\":" + at(b.au) + ",\"xF\":" + at(f.xF) +
                    ",\"yF\":" + at(f.yF) + ",\"tF\":" + at(f.tF) +
                    ",\"canUndo\":" + (city->canUndo() ? "true" : "false") +
                    ",\"canRedo\":" + (city->canRedo() ? "true" : "false") + "}");
}

// The fields of an entry (kind 0 the city, 1 a building, 2 a floor tile) as a JSON
// object of key name to the text the game reads (null when missing).
EMSCRIPTEN_KEEPALIVE const char* editor_fields(int kind, int number) {
    const Entry entry{kindOf(kind), number};
    std::string out = "{";
    for (const std::string& field : fieldNames(entry.kind)) {
        if (out.size() > 1) out += ',';
        const auto text = city->fieldText(entry, field);
        out += jsonString(field) + ":" + (text ? jsonString(cp1252ToUtf8(*text)) : "null");
    }
    return returned(out + "}");
}

// Sets a field to a text; returns the game's message for a value it would not read,
// or an empty text.
EMSCRIPTEN_KEEPALIVE const char* editor_set_field(int kind, int number, const char* field,
                                                  const char* text) {
    return returned(city->setField({kindOf(kind), number}, field, text).value_or(""));
}

EMSCRIPTEN_KEEPALIVE void editor_move(int kind, int number, int x, int y) {
    city->moveTo({kindOf(kind), number}, x, y);
}

EMSCRIPTEN_KEEPALIVE void editor_resize(int number, int x, int y, int width, int height) {
    city->resize(number, x, y, width, height);
}

// Adds a building or floor tile with its corner at (x, y); returns its number, or 0
// when its table is full or its count unreadable.
EMSCRIPTEN_KEEPALIVE int editor_add(int kind, int x, int y, int width, int height) {
    std::vector<std::string> texts;
    if (kindOf(kind) == EntryKind::Building) {
        // xu yu hu bu tu au tlu tou tru tuu blu bou bru buu du: a plain block on the
        // ground, its roof a quarter above it.
        const std::string roofScale = std::string("1") + DecimalSeparator + "25";
        texts = {std::to_string(x),
                 std::to_string(y),
                 std::to_string(height),
                 std::to_string(width),
                 roofScale,
                 "1",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0",
                 "0"};
    } else {
        texts = {std::to_string(x), std::to_string(y), "0"};
    }
    const auto added = city->add(kindOf(kind), texts);
    return added ? added->number : 0;
}

EMSCRIPTEN_KEEPALIVE int editor_duplicate(int kind, int number, int dx, int dy) {
    const auto added = city->duplicate({kindOf(kind), number}, dx, dy);
    return added ? added->number : 0;
}

EMSCRIPTEN_KEEPALIVE void editor_delete(int kind, int number) {
    city->remove({kindOf(kind), number});
}

EMSCRIPTEN_KEEPALIVE int editor_undo() {
    return city->undo() ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE int editor_redo() {
    return city->redo() ? 1 : 0;
}

// The level checker's problems with the edited level and the folder's pictures: a
// JSON array of {text, kind, number}, where kind and number name the building or
// tile a problem's key belongs to (kind -1: none).
EMSCRIPTEN_KEEPALIVE const char* editor_check() {
    setGameFolder(folder);
    installPictureDecoder(pictureDecodedByBrowser);
    readBrowserRegionalSettings();
    const CheckedFolder checked = checkGameFolder(city->document().profile());
    std::string out = "[";
    for (const FolderProblem& problem : checked.problems) {
        if (out.size() > 1) out += ',';
        const auto entry = entryOfKey(problem.key);
        const int kind = !entry                                ? -1
                         : entry->kind == EntryKind::Building  ? 1
                         : entry->kind == EntryKind::FloorTile ? 2
                                                               : 0;
        out += "{\"text\":" + jsonString(problem.text()) + ",\"kind\":" + std::to_string(kind) +
               ",\"number\":" + std::to_string(entry ? entry->number : 0) + "}";
    }
    return returned(out + "]");
}

// The game's frame with the tank at world point (x, y): the edited city read into
// the game's tables, the tank, shots and building list at their start, and two
// ticks without keys, the first preparing the building list the second draws.
// Returns where the RGBA frame lies; editor_live_view_error gives a tick's error.
EMSCRIPTEN_KEEPALIVE const uint32_t* editor_live_view(float x, float y) {
    liveViewError.clear();
    if (!viewForm) return liveFrame.data();
    MainForm = viewForm.get();
    // A fresh game state, set up as start-up sets it, from the edited level.
    resetGame();
    game.tank.hullFrame = 1;
    copyCityIntoGame();
    buildTrigTables();
    placeTankAtOffset(-x, -y);
    for (int tick = 0; tick < 2; ++tick) runTickWithFrameSeconds(1.0 / 30.0);
    return liveFrame.data();
}

EMSCRIPTEN_KEEPALIVE const char* editor_live_view_error() {
    return liveViewError.c_str();
}

// The pictures a field chooses from, as a JSON array of {value, path}: the roofs
// for du, the floor tiles for tF, each wall set's first strip for tou and bou (and
// bou's "no ground floor"); an empty array for other fields.
EMSCRIPTEN_KEEPALIVE const char* editor_picture_choices(const char* fieldName) {
    const std::string field = fieldName;
    std::string out = "[";
    auto add = [&out](int32_t value, const std::string& path) {
        if (out.size() > 1) out += ',';
        out += "{\"value\":" + std::to_string(value) + ",\"path\":" + jsonString(path) + "}";
    };
    for (const CatalogueEntry& entry : imageCatalogue()) {
        if (field == "du" && entry.list == &TMainFormComponents::dach)
            add(entry.item, entry.folderPath());
        if (field == "tF" && entry.list == &TMainFormComponents::so)
            add(entry.item, entry.folderPath());
        if (field == "tou" && entry.list == &TMainFormComponents::uo &&
            entry.item % kUpperStrips == 0)
            add(entry.item / kUpperStrips, entry.folderPath());
        if (field == "bou" && entry.list == &TMainFormComponents::buo &&
            entry.item % kGroundFloorStrips == 0)
            add(entry.item / kGroundFloorStrips, entry.folderPath());
    }
    if (field == "bou") add(NoGroundFloor, "");
    return returned(out + "]");
}

// Starts the game on the edited city in the page's game canvas; the level is
// written into the folder first. Returns whether start-up went through.
EMSCRIPTEN_KEEPALIVE int editor_test_drive() {
    endTestDrive();
    setGameFolder(folder);
    writeLevelFile();
    viewForm.reset();
    driveForm = startGame(editorParts(false), folder);
    driveClient = std::make_unique<FormLoopClient>(*driveForm);
    home->setClient(driveClient.get());
    return driveForm->DXTimer.Enabled ? 1 : 0;
}

// Ends the test drive and starts the live view's game again.
EMSCRIPTEN_KEEPALIVE void editor_end_test_drive() {
    endTestDrive();
    viewForm = startLiveViewGame();
}

EMSCRIPTEN_KEEPALIVE void quarn_report_closed() {
    home->reportClosed();
}
}

int main() {
    home = std::make_unique<WebApplication>();
    font = openCanvasReadoutFont();
    return 0;
}
