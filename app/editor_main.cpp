// The city editor in the browser: the editor (edit/city_editor.h) wired to its page.
// The page puts a game folder into the memory file system and has the browser decode
// its pictures; the editor keeps the level as a document, reads it with the game's
// reader after every change and draws the live view with the game's own ticks; a
// worker checks it (app/check_worker_main.cpp). Test drive starts the game itself on
// the edited city, in the page's game canvas. The page calls the editor through the
// bindings below.

#include <emscripten/bind.h>
#include <emscripten/val.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/back_surface.h"
#include "core/game_path.h"
#include "core/readout_face.h"
#include "core/regional_settings.h"
#include "core/text_encoding.h"
#include "edit/city_editor.h"
#include "edit/entry_clipboard.h"
#include "edit/picture_choices.h"
#include "homes/web/browser_pictures.h"
#include "homes/web/browser_settings.h"
#include "homes/web/page_values.h"
#include "homes/web/web_application.h"
#include "level/load_level.h"
#include "shell/form_loop_client.h"

namespace {

using namespace quarn;
using namespace quarn::edit;
using emscripten::val;

std::unique_ptr<WebApplication> home;
std::unique_ptr<TextFont> font;
std::unique_ptr<CityEditor> editor;
std::unique_ptr<FormLoopClient> driveClient;

// The kinds of entries as the page numbers them.
EntryKind kindOf(int kind) {
    if (kind < 0 || kind > static_cast<int>(EntryKind::FloorTile))
        throwPageError("No such kind of entry: " + std::to_string(kind));
    return static_cast<EntryKind>(kind);
}

val entryKinds() {
    val kinds = val::object();
    kinds.set("city", static_cast<int>(EntryKind::City));
    kinds.set("building", static_cast<int>(EntryKind::Building));
    kinds.set("tile", static_cast<int>(EntryKind::FloorTile));
    return kinds;
}

// A column of a table, entries 0 to count, as an Int32Array of the page's own.
template <typename Column>
val columnOf(const Column& column, int32_t count) {
    return val::global("Int32Array")
        .new_(emscripten::typed_memory_view(static_cast<std::size_t>(count) + 1, column.data()));
}

// The city as the game reads it, for the map: the counts, the ground colour, the
// columns the map draws, and whether a change can be undone or redone.
val city() {
    const Level& read = editor->city().level();
    const int32_t anz = std::max(read.anz, 0), fnz = std::max(read.fnz, 0);
    const Buildings& b = read.BuildingTable;
    const FloorTiles& f = read.FloorTileTable;
    val out = val::object();
    out.set("GF", read.GF);
    out.set("anz", anz);
    out.set("fnz", fnz);
    out.set("xu", columnOf(b.xu, anz));
    out.set("yu", columnOf(b.yu, anz));
    out.set("bu", columnOf(b.bu, anz));
    out.set("hu", columnOf(b.hu, anz));
    out.set("du", columnOf(b.du, anz));
    out.set("xF", columnOf(f.xF, fnz));
    out.set("yF", columnOf(f.yF, fnz));
    out.set("tF", columnOf(f.tF, fnz));
    out.set("canUndo", editor->city().canUndo());
    out.set("canRedo", editor->city().canRedo());
    return out;
}

// The fields of an entry: key name to the text the game reads (null when missing).
val fields(int kind, int number) {
    const Entry entry{kindOf(kind), number};
    val out = val::object();
    for (const std::string& field : fieldNames(entry.kind)) {
        const auto text = editor->city().fieldText(entry, field);
        out.set(field, text ? val(cp1252ToUtf8(*text)) : val::null());
    }
    return out;
}

// Sets a field to a text; returns the game's message for a value it would not read,
// or an empty text.
std::string setField(int kind, int number, const std::string& field, const std::string& text) {
    return editor->city().setField({kindOf(kind), number}, field, text).value_or("");
}

void moveEntry(int kind, int number, int x, int y) {
    editor->city().moveTo({kindOf(kind), number}, x, y);
}

void resizeBuilding(int number, int x, int y, int width, int height) {
    editor->city().resize(number, x, y, width, height);
}

// Adds a building or floor tile with its corner at (x, y); returns its number, or 0
// when addRefusal names what stops it.
int addEntry(int kind, int x, int y, int width, int height) {
    const auto added = editor->add(kindOf(kind), {x, y, width, height});
    return added ? added->number : 0;
}

// The decimal separator the game reads real numbers with, from the browser's language.
std::string decimalSeparator() {
    return std::string(1, DecimalSeparator);
}

// What stops an addition of a kind (CityDocument::addRefusal), or an empty text.
std::string addRefusal(int kind) {
    return editor->city().addRefusal(kindOf(kind)).value_or("");
}

// The page's list of entries, [{kind, number}, …], and back.
std::vector<Entry> entriesOf(const val& list) {
    std::vector<Entry> entries;
    const auto length = list["length"].as<unsigned>();
    for (unsigned i = 0; i < length; ++i)
        entries.push_back({kindOf(list[i]["kind"].as<int>()), list[i]["number"].as<int>()});
    return entries;
}

val listOf(const std::vector<Entry>& entries) {
    val list = val::array();
    int index = 0;
    for (const Entry& entry : entries) {
        val item = val::object();
        item.set("kind", static_cast<int>(entry.kind));
        item.set("number", entry.number);
        list.set(index++, item);
    }
    return list;
}

void moveEntries(const val& entries, int dx, int dy) {
    editor->city().moveBy(entriesOf(entries), dx, dy);
}

void removeEntries(const val& entries) {
    editor->city().remove(entriesOf(entries));
}

// Copies of entries, their corners moved by (dx, dy): the copies, or null where the
// city has no room for them all.
val duplicateEntries(const val& entries, int dx, int dy) {
    const auto added = editor->city().duplicate(entriesOf(entries), dx, dy);
    return added ? listOf(*added) : val::null();
}

// The entries as level text for the clipboard.
std::string copyEntries(const val& entries) {
    return entriesAsText(editor->city(), entriesOf(entries));
}

// The buildings and floor tiles of a text added to the city: {entries}, the new
// entries, or {refusal}, what stops the paste.
val pasteEntries(const std::string& text) {
    const std::vector<NewEntry> entries = entriesOfText(text);
    val result = val::object();
    if (entries.empty()) {
        result.set("refusal", std::string("The clipboard holds no buildings or floor tiles."));
        return result;
    }
    if (const auto added = editor->city().add(entries)) {
        result.set("entries", listOf(*added));
        return result;
    }
    const auto count = [&entries](EntryKind kind) {
        return std::count_if(entries.begin(), entries.end(),
                             [kind](const NewEntry& entry) { return entry.kind == kind; });
    };
    const CityDocument& city = editor->city();
    std::string refusal;
    for (const EntryKind kind : {EntryKind::Building, EntryKind::FloorTile}) {
        if (count(kind) <= city.room(kind)) continue;
        const bool building = kind == EntryKind::Building;
        refusal += city.addRefusal(kind).value_or(
            "The clipboard holds " + std::to_string(count(kind)) +
            (building ? " buildings" : " floor tiles") + ", but the city has room for " +
            std::to_string(city.room(kind)) + " more.");
        refusal += ' ';
    }
    if (!refusal.empty()) refusal.pop_back();
    result.set("refusal", refusal);
    return result;
}

// Whether the editor shows the empty city of a folder without a level file, whose
// problems are the folder's as it is (CityEditor::check).
bool showsMissingLevel() {
    return editor->showsMissingLevel();
}

// The live view's frame with the tank at world point (x, y): {width, height, rgba,
// error}, the error a tick stopped with.
val liveView(float x, float y) {
    const std::vector<uint8_t>& rgba = editor->liveView(x, y);
    val frame = val::object();
    frame.set("width", kSurfaceWidth);
    frame.set("height", kSurfaceHeight);
    frame.set("rgba", val::global("Uint8ClampedArray")
                          .new_(emscripten::typed_memory_view(rgba.size(), rgba.data())));
    frame.set("error", editor->liveViewReport());
    return frame;
}

// The pictures each field chooses from: field to an array of {value, path}.
val pictureChoicesByField() {
    val out = val::object();
    for (const FieldPictures& field : edit::pictureChoices()) {
        val choices = val::array();
        int index = 0;
        for (const PictureChoice& choice : field.choices) {
            val item = val::object();
            item.set("value", choice.value);
            item.set("path", choice.path);
            choices.set(index++, item);
        }
        out.set(field.field, choices);
    }
    return out;
}

void endTestDrive() {
    home->setClient(nullptr);
    driveClient.reset();
}

// Starts the game on the edited city in the page's game canvas. Returns whether
// start-up went through.
bool testDrive() {
    endTestDrive();
    TMainForm& form = editor->startTestDrive();
    driveClient = std::make_unique<FormLoopClient>(form);
    home->setClient(driveClient.get());
    return form.DXTimer.Enabled;
}

HomeParts editorParts() {
    HomeParts parts;
    parts.decodePicture = pictureDecodedByBrowser;
    parts.readRegionalSettings = readBrowserRegionalSettings;
    parts.readoutFont = font.get();
    parts.showReport = [](const std::string& line) { home->showErrorReport(line); };
    parts.present = [](const BackSurface& surface) { home->present(surface); };
    return parts;
}

// The level file's path in a game folder, as people see it.
std::string levelPath() {
    return shownGamePath(kLevelGamePath);
}

// Opens the game folder's level (an empty city where it has none, or a new city when
// fresh); the page may still be decoding the folder's pictures.
void openCity(const std::string& folder, bool fresh) {
    endTestDrive();
    editor->open(folder, fresh);
}

std::string startLiveView() {
    return editor->startLiveView();
}

bool undo() {
    return editor->city().undo();
}

bool redo() {
    return editor->city().redo();
}

// The level file's bytes as they stand.
val levelBytes() {
    return pageBytes(editor->city().document().bytes());
}

// Ends the test drive and starts the live view's game again.
void backFromTestDrive() {
    endTestDrive();
    editor->endTestDrive();
}

void reportClosed() {
    home->reportClosed();
}

// The test drive's touch controls (touch_controls.js), as on the game page.
void touchControl(int control, const std::string& key, bool down) {
    home->touchControl(static_cast<uint32_t>(control), key.c_str(), down);
}

void touchesCancelled() {
    home->touchesCancelled();
}

}  // namespace

EMSCRIPTEN_BINDINGS(city_editor) {
    using emscripten::function;
    function("archiveFiles", &archiveFiles);
    function("entryKinds", &entryKinds);
    function("levelPath", &levelPath);
    function("openCity", &openCity);
    function("startLiveView", &startLiveView);
    function("city", &city);
    function("fields", &fields);
    function("setField", &setField);
    function("moveEntry", &moveEntry);
    function("resizeBuilding", &resizeBuilding);
    function("addEntry", &addEntry);
    function("duplicateEntries", &duplicateEntries);
    function("moveEntries", &moveEntries);
    function("copyEntries", &copyEntries);
    function("pasteEntries", &pasteEntries);
    function("addRefusal", &addRefusal);
    function("decimalSeparator", &decimalSeparator);
    function("removeEntries", &removeEntries);
    function("undo", &undo);
    function("redo", &redo);
    function("showsMissingLevel", &showsMissingLevel);
    function("liveView", &liveView);
    function("pictureChoices", &pictureChoicesByField);
    function("levelBytes", &levelBytes);
    function("testDrive", &testDrive);
    function("endTestDrive", &backFromTestDrive);
    function("reportClosed", &reportClosed);
    function("touchControl", &touchControl);
    function("touchesCancelled", &touchesCancelled);
}

int main() {
    home = std::make_unique<WebApplication>();
    font = openReadoutFace();
    editor = std::make_unique<CityEditor>(editorParts());
    return 0;
}
