/*
 * Checks a CityDocument's edits against the game's own reader. The bytes the document would save
 * go through readBack, which runs readLevel on them, and the resulting Level is compared with what
 * the document holds in memory or with a Model, a plain list of field texts that the generated
 * test edits alongside. Steps are undone at the end to show that the starting bytes return,
 * comments and encoding included. DecimalSeparator is shared by the whole program, so the tests
 * that read fractions set it to a point before they build a document.
 */
#include "edit/city_document.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/regional_settings.h"
#include "edit/entry_clipboard.h"
#include "edit/new_entry.h"
#include "level/column_walk.h"
#include "level/load_level.h"
#include "level/profile_file.h"

namespace quarn::edit {
namespace {

// A city maker's file: comments, blank lines, a key the game never reads, one
// building and two floor tiles.
const std::string kFixture =
    "; hand made\r\n"
    "[Allg]\r\nGF=clGreen\r\nanz=1\r\nfnz=2\r\nauthor=me\r\n\r\n"
    "[Untergrund]\r\nxF1=0\r\nyF1=0\r\ntF1=1\r\nxF2=64\r\nyF2=0\r\ntF2=2\r\n\r\n"
    "[City]\r\n; the tower\r\nxu1=10\r\nyu1=20\r\nhu1=30\r\nbu1=40\r\ntu1=1.5\r\nau1=1\r\n"
    "tlu1=0\r\ntou1=3\r\ntru1=0\r\ntuu1=0\r\nblu1=0\r\nbou1=666\r\nbru1=0\r\nbuu1=0\r\ndu1=2\r\n";

// What a building or tile should read as: its fields' texts in fieldNames order.
using Texts = std::vector<std::string>;
// Entry number n of the file sits at index n - 1 here, and the sizes of the two lists stand for
// anz and fnz. Erasing an element therefore renumbers the later ones, as the document has to do in
// the file.
struct Model {
    std::vector<Texts> buildings;
    std::vector<Texts> tiles;
};

// The height 30 comes before the width 40, because the texts follow the reader's field order and
// not the usual x, y, width, height.
Model fixtureModel() {
    return {{{"10", "20", "30", "40", "1.5", "1", "0", "3", "0", "0", "0", "666", "0", "0", "2"}},
            {{"0", "0", "1"}, {"64", "0", "2"}}};
}

// The city the game's own reader makes of a file; without noting problems, the reader
// raises the first as the game does.
struct ReadBack {
    // Held by pointer, so handing a ReadBack on moves the pointer and leaves the Level where it
    // is.
    std::unique_ptr<Level> level = std::make_unique<Level>();
    std::vector<std::string> failingKeys;
};
// By default a value that cannot be read is collected by its key and reading goes on. With
// noteProblems false the callback stays empty, and the caller must expect an exception.
ReadBack readBack(const std::string& bytes, bool noteProblems = true) {
    const ProfileFile profile(bytes);
    ReadBack city;
    LevelProblemReport note;
    // The callback refers to the local city, so it is valid only until this function returns.
    if (noteProblems)
        note = [&city](const LevelReadProblem& problem) {
            city.failingKeys.push_back(problem.key);
        };
    readLevel(profile, *city.level, note);
    return city;
}

// Compares a read city with the model, field by field; empty when they agree.
std::string differences(const Level& city, const std::vector<std::string>& failingKeys,
                        const Model& model) {
    // Collects the mismatches as text. Both loops also stop once something is in it, so a wrong
    // count is reported without going through the tables, and of several wrong entries only the
    // first is named.
    std::string out;
    auto expect = [&out](bool same, const std::string& what) {
        if (!same) out += what + "; ";
    };
    // The text is built even when the check holds, so an empty list must not be indexed here.
    expect(failingKeys.empty(), "a value fails: " + (failingKeys.empty() ? "" : failingKeys[0]));
    expect(city.anz == static_cast<int32_t>(model.buildings.size()),
           "anz " + std::to_string(city.anz));
    expect(city.fnz == static_cast<int32_t>(model.tiles.size()), "fnz " + std::to_string(city.fnz));
    for (std::size_t i = 0; i < model.buildings.size() && out.empty(); ++i) {
        const Buildings& b = city.BuildingTable;
        // The level's tables are counted from 1, the model's lists from 0.
        const auto n = static_cast<std::size_t>(i + 1);
        const Texts& t = model.buildings[i];
        // These whole-number columns stand in the same order as the positions in the next array.
        // The fifth, tlu, belongs to position 6, since positions 4 and 5 are the scales tu and au.
        const std::array<int32_t, 13> ints = {b.xu[n],  b.yu[n],  b.hu[n],  b.bu[n],  b.tlu[n],
                                              b.tou[n], b.tru[n], b.tuu[n], b.blu[n], b.bou[n],
                                              b.bru[n], b.buu[n], b.du[n]};
        const std::array<std::size_t, 13> at = {0, 1, 2, 3, 6, 7, 8, 9, 10, 11, 12, 13, 14};
        // The number read is turned back into text and compared with the text written. The model
        // must therefore hold plain decimals: 007 would be read as 7 and count as a difference.
        for (std::size_t k = 0; k < ints.size(); ++k)
            expect(std::to_string(ints[k]) == t[at[k]],
                   "building " + std::to_string(n) + " field " + std::to_string(at[k]) + ": " +
                       std::to_string(ints[k]) + " read, " + t[at[k]] + " written");
        // The scales are compared as floats, because 1.5 turned back into text would be 1.500000.
        expect(b.tu[n] == std::stof(t[4]) && b.au[n] == std::stof(t[5]),
               "building " + std::to_string(n) + " scales");
    }
    // Reached with an empty result only if the counts and the buildings agree, so a tile is named
    // only when it is the first thing wrong.
    for (std::size_t i = 0; i < model.tiles.size() && out.empty(); ++i) {
        const auto n = static_cast<std::size_t>(i + 1);
        const FloorTiles& f = city.FloorTileTable;
        expect(std::to_string(f.xF[n]) == model.tiles[i][0] &&
                   std::to_string(f.yF[n]) == model.tiles[i][1] &&
                   std::to_string(f.tF[n]) == model.tiles[i][2],
               "tile " + std::to_string(n));
    }
    return out;
}

// The fixture as the Windows editor saves "Unicode": UTF-16LE after its mark.
std::string inUtf16(std::string_view ascii) {
    // Works for ASCII alone: a character's byte is the low half of its unit and the high half is
    // zero, so A becomes 41 00.
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

// The files the generated edits start from, and what each reads as.
struct Start {
    std::string bytes;
    Model model;
};
// Four starting points: a new city without entries, then the fixture with CR LF, as UTF-16LE and
// with bare line feeds. The last three hold the same city, so they share one model.
std::vector<Start> starts() {
    std::string lineFeeds = kFixture;
    std::erase(lineFeeds, '\r');
    return {{CityDocument::newCityBytes(), Model{}},
            {kFixture, fixtureModel()},
            {inUtf16(kFixture), fixtureModel()},
            {lineFeeds, fixtureModel()}};
}

// Two kinds of answer must be kept apart: a default Entry for a key of the city as a whole, such
// as GF, and nullopt for a key that belongs to nothing known. Numbers start at 1 and have no
// leading zero, so xu0 and xu01 are refused, while upper and lower case do not matter.
TEST(CityDocumentTest, EntriesOfKeys) {
    struct Case {
        const char* key;
        std::optional<Entry> entry;
    };
    const std::vector<Case> cases = {
        {"xu12", Entry{EntryKind::Building, 12}},
        {"TOU3", Entry{EntryKind::Building, 3}},
        {"xF100000", Entry{EntryKind::FloorTile, 100000}},
        {"tf7", Entry{EntryKind::FloorTile, 7}},
        {"GF", Entry{}},
        {"anz", Entry{}},
        {"xu01", std::nullopt},
        {"xu0", std::nullopt},
        {"xuu1", std::nullopt},
        {"dist1", std::nullopt},
        {"xu", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(entryOfKey(c.key), c.entry) << c.key;
}

// What start-up stops with on a document is what the game's reader raises on its file:
// the error of the first value that fails, or of a count past its table's capacity.
TEST(CityDocumentTest, StartUpErrorIsTheOneTheGamesReaderRaises) {
    // With the point set, 1.5 can be read and 1,5 fails, which one of the files below relies on.
    DecimalSeparator = '.';
    // Each pair replaces the first place where the old text occurs. That text must be in the
    // fixture, or replace throws because find gave no position.
    const auto changed = [](std::vector<std::pair<std::string, std::string>> lines) {
        std::string file = kFixture;
        for (const auto& [was, is] : lines) file.replace(file.find(was), was.size(), is);
        return file;
    };
    // Two of these files have two faults each, so they show that the document picks the same one
    // as the reader. A count of 2001 is one past the 2000 buildings the game reads.
    const std::vector<std::string> files = {
        kFixture,
        changed({{"yu1=20", "yu1=twenty"}}),
        changed({{"GF=clGreen", "GF=clGreem"}, {"tu1=1.5", "tu1=1,5"}}),
        changed({{"anz=1", "anz=2001"}}),
        changed({{"fnz=2", "fnz=x"}, {"xF2=64", "xF2="}}),
        CityDocument::newCityBytes(),
    };
    for (const std::string& file : files) {
        // Stays empty when the reader accepts the file, so for a good file startUpError must give
        // an empty text too.
        std::string raised;
        try {
            readBack(file, false);
        } catch (const std::exception& error) {
            raised = error.what();
        }
        EXPECT_EQ(CityDocument(file).startUpError(), raised) << file;
    }
}

// One document goes through all the refusals, so a refused value that left a trace would also show
// in the cases after it. The messages are those of the game's reader, which names the text it was
// given.
TEST(CityDocumentTest, RefusesWhatTheGameWouldNotReadWithItsMessage) {
    DecimalSeparator = '.';
    CityDocument city(kFixture);
    struct Case {
        Entry entry;
        const char* field;
        const char* text;
        const char* message;
    };
    // 2147483648 is one more than a signed 32-bit integer can hold, so it fails though it consists
    // of digits only. The colour names fail for their spelling.
    const std::vector<Case> cases = {
        {{EntryKind::Building, 1}, "xu", "abc", "'abc' ist kein gültiger Integerwert"},
        {{EntryKind::Building, 1}, "xu", "", "'' ist kein gültiger Integerwert"},
        {{EntryKind::Building, 1}, "tu", "1,5", "'1,5' ist kein gültiger Gleitkommawert"},
        {{EntryKind::Building, 1}, "du", "clRedd", "'clRedd' ist kein gültiger Integerwert"},
        {{EntryKind::FloorTile, 2},
         "tF",
         "2147483648",
         "'2147483648' ist kein gültiger Integerwert"},
        {{EntryKind::City, 0}, "GF", "green", "'green' ist kein gültiger Integerwert"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(city.setField(c.entry, c.field, c.text), std::optional<std::string>(c.message))
            << c.text;
        // A refusal leaves the file as it was and adds nothing that undo could take back.
        EXPECT_EQ(city.document().bytes(), kFixture) << c.text;
        EXPECT_FALSE(city.canUndo());
    }
    // Colour fields take a name or a hexadecimal number after a dollar sign as well as decimals.
    // The level in memory has the new value at once: 0xFF for clRed, 0x8000 for $8000.
    EXPECT_EQ(city.setField({EntryKind::Building, 1}, "du", "clRed"), std::nullopt);
    EXPECT_EQ(city.level().BuildingTable.du[1], 0xFF);
    EXPECT_EQ(city.setField({EntryKind::City, 0}, "GF", "$8000"), std::nullopt);
    EXPECT_EQ(city.level().GF, 0x8000);
}

// An addition is refused only for a full table or a count the game cannot read, and
// says which; a file without the count, even an empty one, gets its first entry.
TEST(CityDocumentTest, SaysWhatStopsAnAddition) {
    DecimalSeparator = '.';
    // Puts the given text in place of the five characters anz=1. An empty text leaves a blank
    // line, so the file then has no count.
    const auto withCount = [](const std::string& line) {
        std::string file = kFixture;
        file.replace(file.find("anz=1"), 5, line);
        return file;
    };
    struct Case {
        std::string file;
        std::optional<std::string> refusal;
    };
    // A count of 1999 leaves room for one more building, 2000 leaves none. For 99999 the message
    // still says 2000, since it gives what the game reads and not what the file claims. The byte
    // E9 appears in the message as the letter it stands for in the code page.
    const std::vector<Case> cases = {
        {kFixture, std::nullopt},
        {"", std::nullopt},
        {"garbage\r\n", std::nullopt},
        {withCount(""), std::nullopt},
        {withCount("anz=1999"), std::nullopt},
        {withCount("anz=2000"), "The city holds 2000 buildings, as many as the game reads."},
        {withCount("anz=99999"), "The city holds 2000 buildings, as many as the game reads."},
        {withCount("anz=one"),
         "No building can be added while the game cannot read their count, anz=one. Give anz "
         "a whole number first."},
        {withCount("anz=\xE9"),
         "No building can be added while the game cannot read their count, anz=\u00e9. Give anz "
         "a whole number first."},
    };
    for (const Case& c : cases) {
        CityDocument city(c.file);
        EXPECT_EQ(city.addRefusal(EntryKind::Building), c.refusal) << c.file;
        // Called after a refusal as well, to show that add itself returns nothing and leaves the
        // bytes alone, without relying on the caller to ask addRefusal first.
        const std::optional<Entry> added =
            city.add(EntryKind::Building, newEntryTexts(EntryKind::Building, {0, 0, 64, 64}));
        EXPECT_EQ(added.has_value(), !c.refusal) << c.file;
        if (!added) {
            EXPECT_EQ(city.document().bytes(), c.file);
        } else {
            // The new entry takes the next number, so the count written to the file must equal
            // that number.
            EXPECT_EQ(city.fieldText({}, "anz"), std::to_string(added->number)) << c.file;
            // The width 64 comes from the rectangle given to newEntryTexts, so the entry's values
            // have reached the level in memory and not just the file.
            EXPECT_EQ(city.level().BuildingTable.bu[added->number], 64) << c.file;
        }
    }
}

// Applies the same random edits to a document and to a Model, and compares the two after each
// step. The model works on lists of texts and knows nothing of files, so it gives an answer
// independent of the document's.
TEST(CityDocumentTest, GeneratedEditsReadBackAsTheEditorsCity) {
    DecimalSeparator = '.';
    // The fixed seed makes a failing run repeatable. The generator's numbers are set by the C++
    // standard, but the distribution's are not, so another standard library may produce other
    // edits.
    std::mt19937 random(20261216);
    // Both ends are included.
    auto pick = [&random](int lo, int hi) {
        return std::uniform_int_distribution<int>(lo, hi)(random);
    };
    const std::vector<Start> files = starts();
    // 24 runs over four starting files give each of them six runs with different edits.
    for (int run = 0; run < 24; ++run) {
        const Start& start = files[static_cast<std::size_t>(run) % files.size()];
        CityDocument city(start.bytes);
        Model model = start.model;
        // These mirror the document's undo and redo with whole copies of the model, the latest at
        // the back.
        std::vector<Model> undone, redone;
        std::vector<std::string> log;
        for (int step = 0; step < 40; ++step) {
            const Model before = model;
            // An operation that cannot be done now, such as moving in an empty list, resizing a
            // tile or undoing with nothing done, falls through to the last branch and counts as no
            // change.
            const int op = pick(0, 10);
            const bool building = pick(0, 1) == 1;
            std::vector<Texts>& list = building ? model.buildings : model.tiles;
            const EntryKind kind = building ? EntryKind::Building : EntryKind::FloorTile;
            const auto n = static_cast<int32_t>(list.size());
            // Zero means that the list is empty and there is nothing to act on. Real numbers start
            // at 1.
            const int32_t target = n > 0 ? pick(1, n) : 0;
            bool changed = true;
            if (op == 0) {
                Texts texts;
                // The scales get quarters, which a float holds exactly. The other fields get whole
                // numbers that read back as the same text.
                for (const std::string& field : fieldNames(kind))
                    texts.push_back(field == "tu" || field == "au"
                                        ? std::to_string(pick(1, 3)) + ".25"
                                        : std::to_string(pick(-500, 500)));
                city.add(kind, texts);
                list.push_back(texts);
                log.push_back("add");
            } else if (op == 1 && target) {
                const int32_t x = pick(-9999, 9999), y = pick(-9999, 9999);
                city.moveTo({kind, target}, x, y);
                // The position is the first two fields of both kinds, so one branch serves
                // buildings and tiles.
                list[target - 1][0] = std::to_string(x);
                list[target - 1][1] = std::to_string(y);
                log.push_back("move " + std::to_string(target));
            } else if (op == 2 && target) {
                const auto field = static_cast<std::size_t>(
                    pick(0, static_cast<int>(fieldNames(kind).size()) - 1));
                const std::string name = fieldNames(kind)[field];
                const std::string text =
                    name == "tu" || name == "au" ? "2.5" : std::to_string(pick(0, 99));
                ASSERT_EQ(city.setField({kind, target}, name, text), std::nullopt);
                list[target - 1][field] = text;
                log.push_back("set " + name + std::to_string(target));
            } else if (op == 3 && target) {
                // The copy goes to the end of its list with the next number, shifted by the
                // offset: an entry at 10, 20 gives one at 18, 12.
                city.duplicate({kind, target}, 8, -8);
                // A copy by value, since the shift must not touch the original.
                Texts copy = list[target - 1];
                copy[0] = std::to_string(std::stoi(copy[0]) + 8);
                copy[1] = std::to_string(std::stoi(copy[1]) - 8);
                list.push_back(copy);
                log.push_back("duplicate " + std::to_string(target));
            } else if (op == 4 && target) {
                city.remove({kind, target});
                // The later entries move up by one, as their numbers in the file must.
                list.erase(list.begin() + (target - 1));
                log.push_back("remove " + std::to_string(target));
            } else if (op == 7 && building && target) {
                const int32_t x = pick(-999, 999), y = pick(-999, 999), w = pick(1, 300),
                              h = pick(1, 300);
                city.resize(target, x, y, w, h);
                Texts& texts = list[target - 1];
                texts[0] = std::to_string(x);
                texts[1] = std::to_string(y);
                texts[2] = std::to_string(h);  // hu comes before bu in the reader's order
                texts[3] = std::to_string(w);
                log.push_back("resize " + std::to_string(target));
            } else if (op >= 8) {
                // A selection of both kinds, each entry once, in no order.
                std::vector<Entry> picked;
                // Picks up to two of each kind, and a number drawn twice is kept once. The
                // selection may be empty, which the operations below must bear.
                for (const EntryKind of : {EntryKind::Building, EntryKind::FloorTile}) {
                    const auto size = static_cast<int32_t>(
                        (of == EntryKind::Building ? model.buildings : model.tiles).size());
                    for (int k = pick(0, 2); k > 0 && size > 0; --k) {
                        const Entry entry{of, pick(1, size)};
                        if (std::find(picked.begin(), picked.end(), entry) == picked.end())
                            picked.push_back(entry);
                    }
                }
                // Gives a reference into the model, which is good only until the list it points
                // into grows or shrinks.
                const auto texts = [&model](const Entry& entry) -> Texts& {
                    return (entry.kind == EntryKind::Building ? model.buildings
                                                              : model.tiles)[entry.number - 1];
                };
                if (op == 8) {
                    // Neither offset can be zero, so moving a selection that is not empty changes
                    // the model and must count as one step.
                    const int32_t dx = pick(1, 64), dy = pick(-64, -1);
                    city.moveBy(picked, dx, dy);
                    for (const Entry& entry : picked) {
                        texts(entry)[0] = std::to_string(std::stoi(texts(entry)[0]) + dx);
                        texts(entry)[1] = std::to_string(std::stoi(texts(entry)[1]) + dy);
                    }
                    log.push_back("move many");
                } else if (op == 9) {
                    city.remove(picked);
                    // The highest numbers go first, so that erasing one does not shift those still
                    // to be erased: for 2 and 5, erasing 2 first would make the old 5 the new 4.
                    // The document gets the selection unsorted and has to cope with that itself.
                    std::sort(picked.begin(), picked.end(),
                              [](const Entry& a, const Entry& b) { return a.number > b.number; });
                    for (const Entry& entry : picked) {
                        auto& from =
                            entry.kind == EntryKind::Building ? model.buildings : model.tiles;
                        from.erase(from.begin() + (entry.number - 1));
                    }
                    log.push_back("remove many");
                } else {
                    // Goes through the text form as a real copy and paste does. An empty selection
                    // gives an empty text, and adding nothing is no step.
                    city.add(entriesOfText(entriesAsText(city, picked)));
                    // Pasted entries are numbered with buildings first and each kind by its old
                    // number, whatever the order of selection, so the model has to append them in
                    // that order.
                    std::sort(picked.begin(), picked.end(), [](const Entry& a, const Entry& b) {
                        return a.kind != b.kind ? a.kind < b.kind : a.number < b.number;
                    });
                    // New entries go to the end, so the numbers of those still to be copied stay
                    // right.
                    for (const Entry& entry : picked)
                        (entry.kind == EntryKind::Building ? model.buildings : model.tiles)
                            .push_back(texts(entry));
                    log.push_back("copy and paste");
                }
            } else if (op == 5 && !undone.empty()) {
                ASSERT_TRUE(city.undo());
                // The current model goes over to the redo side by hand. Were this marked as a
                // change, the code below would record a new step and clear what can be redone.
                redone.push_back(model);
                model = undone.back();
                undone.pop_back();
                log.push_back("undo");
                changed = false;
            } else if (op == 6 && !redone.empty()) {
                ASSERT_TRUE(city.redo());
                undone.push_back(model);
                model = redone.back();
                redone.pop_back();
                log.push_back("redo");
                changed = false;
            } else {
                changed = false;
            }
            // Setting a value it already has, or moving to where it is, is no step.
            if (changed && (model.buildings != before.buildings || model.tiles != before.tiles)) {
                // Undo must return to the state before the step, and a new step ends the chance to
                // redo older ones.
                undone.push_back(before);
                redone.clear();
            }
            // Used in the failure message only: the operations so far, so that a failure can be
            // retraced.
            std::string trail;
            for (const std::string& entry : log) trail += entry + ", ";
            const std::string bytes = city.document().bytes();
            // Checks the file as the game would read it. The comparison after it checks the level
            // kept in memory, which could drift from the file without this first check noticing.
            const ReadBack back = readBack(bytes);
            ASSERT_EQ(differences(*back.level, back.failingKeys, model), "")
                << "after " << trail << "\n"
                << bytes;
            ASSERT_EQ(differences(city.level(), city.failingKeys(), model), "")
                << "after " << trail;
        }
        // Undo returns false once no step is left, which ends the loop. The starting bytes must
        // then be back exactly, not just the same values.
        while (city.undo()) {
        }
        EXPECT_EQ(city.document().bytes(), start.bytes) << "run " << run;
    }
}

// The bundled demo city: opened and saved unchanged it is the same file; edits of
// its first, a middle and its last building read back as the game reads them.
TEST(CityDocumentTest, TheDemoCityComesBackByteForByteAndReadsBackAfterEdits) {
    DecimalSeparator = '.';
    // Binary mode keeps the line ends as they are in the file, which a comparison byte for byte
    // needs.
    std::ifstream in(std::string(QUARN_GAME_DIR) + "/levels/test.ini", std::ios::binary);
    const std::string demo((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that could not be opened gives an empty text, and the test stops here rather than
    // comparing nothing with nothing.
    ASSERT_GT(demo.size(), 1000u);
    CityDocument city(demo);
    EXPECT_EQ(city.document().bytes(), demo);
    // A copy, because anz changes with the edits below. More than ten buildings make sure that the
    // first, the middle and the last are different ones.
    const int32_t buildings = city.level().anz;
    ASSERT_GT(buildings, 10);
    EXPECT_TRUE(city.failingKeys().empty());

    // Reads the current bytes anew and compares them with the level in memory: both counts, the
    // building columns, and two of the tile columns.
    auto sameAsGame = [&city](const std::string& what) {
        const ReadBack game = readBack(city.document().bytes());
        const Level& mine = city.level();
        EXPECT_EQ(game.level->anz, mine.anz) << what;
        EXPECT_EQ(game.level->fnz, mine.fnz) << what;
        forEachColumnWith(game.level->BuildingTable, mine.BuildingTable,
                          [&what](const auto& a, const auto& b) { EXPECT_TRUE(a == b) << what; });
        EXPECT_TRUE(game.level->FloorTileTable.xF == mine.FloorTileTable.xF &&
                    game.level->FloorTileTable.tF == mine.FloorTileTable.tF)
            << what;
    };
    city.moveTo({EntryKind::Building, 1}, -12345, 678);
    sameAsGame("moved building 1");
    EXPECT_EQ(city.level().BuildingTable.xu[1], -12345);
    city.remove({EntryKind::Building, buildings / 2});
    sameAsGame("removed the middle building");
    EXPECT_EQ(city.level().anz, buildings - 1);
    // The removal left the last building with the number buildings - 1. Its copy takes the number
    // buildings again, which the next two edits use.
    ASSERT_TRUE(city.duplicate({EntryKind::Building, buildings - 1}, 64, 0));
    sameAsGame("duplicated the last building");
    ASSERT_EQ(city.setField({EntryKind::Building, buildings}, "tou", "2"), std::nullopt);
    city.resize(buildings, 0, 0, 100, 50);
    sameAsGame("changed the new building");
    city.remove({EntryKind::FloorTile, 1});
    sameAsGame("removed the first tile");
    // Takes back all the edits above, so that the last check compares with the file as it was
    // opened.
    while (city.undo()) {
    }
    EXPECT_EQ(city.document().bytes(), demo);
}

}  // namespace
}  // namespace quarn::edit
