/*
 * Checks a game folder's pictures and level file by reading them as the game does, and lists what
 * would fail, go unread or look odd, with the game's own error texts. checkFolderWithLevel loads
 * the pictures first, because the later checks compare the level's numbers with the lengths of the
 * picture lists. LevelChecker then reads the level's values, and its other checks work on that
 * level, on the marks of which keys were read and on the set of values that failed. For a
 * building, buildingTicks supplies the failures of the ticks, failuresOf sorts them by the field
 * to blame, and addFailure words them. Last, the level's problems are put in file order behind
 * those of the pictures.
 */
#include "checker/level_check.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>
#include <utility>

#include "checker/readable_text.h"
#include "checker/tick_failures.h"
#include "core/game_error.h"
#include "core/game_path.h"
#include "core/image_list.h"
#include "core/text_encoding.h"
#include "form/visible_entries.h"
#include "level/asset_catalogue.h"
#include "level/conversions.h"
#include "level/key_names.h"
#include "level/level_keys.h"
#include "level/load_level.h"
#include "level/profile_file.h"
#include "level/wall_strip_counts.h"
#include "render/draw_limits.h"

namespace quarn {

namespace {

// Gives a key name as the game spells it, such as "tF3" for field tF and number 3. The number has
// no leading zeros, which is why unreadNumberedKey turns down keys that have them.
std::string numbered(std::string_view field, int32_t n) {
    return std::string(field) + std::to_string(n);
}

// Takes the bytes as they stand in the level file, in code page 1252; text that is already UTF-8
// would be converted a second time.
std::string quoted(std::string_view text) {
    return "'" + cp1252ToUtf8(text) + "'";
}

// The game's error as its report shows it: the text and a full stop.
std::string asReported(const std::string& error) {
    return error + ".";
}

// Joins the parts as "A", "A or B", "A, B or C".
std::string listed(const std::vector<std::string>& parts) {
    std::string out;
    for (std::size_t k = 0; k < parts.size(); ++k) {
        // With three parts, k = 1 puts ", " and k = 2, the last, puts " or ". No parts give an
        // empty text.
        if (k > 0) out += k + 1 == parts.size() ? " or " : ", ";
        out += parts[k];
    }
    return out;
}

// The list-index error, split around its item: its words, and the item's own form.
struct ListIndexForm {
    std::string_view words;  // up to the item
    std::string_view item;   // the item, with "%d" for its number
    std::string_view after;  // past the item
};

// Cuts the pattern at the blanks on either side of "%d", so that brackets around the number stay
// with the item. A pattern "Item (%d) bad" has its mark at 6, the item from 5 up to 9, and gives
// "Item ", "(%d)" and " bad". With no blank before the mark, rfind gives npos, which plus 1 is 0,
// so the words are empty; with none after it the item runs to the end. The pattern must contain
// "%d". The three views point into kListIndexError itself.
ListIndexForm listIndexForm() {
    const std::string_view pattern = kListIndexError;
    const std::size_t mark = pattern.find("%d");
    const std::size_t itemStart = pattern.rfind(' ', mark) + 1;
    const std::size_t itemEnd = pattern.find(' ', mark);
    const std::size_t afterStart = itemEnd == std::string_view::npos ? pattern.size() : itemEnd;
    return {pattern.substr(0, itemStart), pattern.substr(itemStart, afterStart - itemStart),
            pattern.substr(afterStart)};
}

std::string listItem(const ListIndexForm& form, int64_t item) {
    std::string text(form.item);
    // The 2 is the length of "%d", which listIndexForm leaves inside the item.
    text.replace(text.find("%d"), 2, std::to_string(item));
    return text;
}

// The item number of a list-index error, or nothing for another error.
std::optional<int64_t> listIndexItem(const ListIndexForm& form, const std::string& error) {
    // Works backwards from listItem: it strips the fixed words from both ends, then whatever
    // surrounds the number inside the item. For the item form "(%d)", the text "(125)" loses "("
    // and ")" and gives 125. An error that does not fit the pattern gives nothing, and
    // quotedReports then quotes it whole.
    const std::string_view text = error;
    if (!text.starts_with(form.words) || !text.ends_with(form.after)) return std::nullopt;
    const std::string_view item =
        text.substr(form.words.size(), text.size() - form.words.size() - form.after.size());
    const std::size_t mark = form.item.find("%d");
    const std::string_view head = form.item.substr(0, mark), tail = form.item.substr(mark + 2);
    if (!item.starts_with(head) || !item.ends_with(tail)) return std::nullopt;
    const std::string digits(item.substr(head.size(), item.size() - head.size() - tail.size()));
    // The minus sign is let through because an index can be negative: a picture number of -1 in
    // the level leads to an error for item -1.
    if (digits.empty() || digits.find_first_not_of("-0123456789") != std::string::npos)
        return std::nullopt;
    return std::strtoll(digits.c_str(), nullptr, 10);
}

// The game's errors in quotes, as reported: "A." or "B."; list-index errors for
// several items as one, their items in runs: "... Maximum (125) to (149), (151)."
std::string quotedReports(const std::vector<std::string>& errors) {
    const ListIndexForm form = listIndexForm();
    std::vector<int64_t> items;
    std::vector<std::string> others;
    for (const std::string& error : errors) {
        if (const std::optional<int64_t> item = listIndexItem(form, error))
            items.push_back(*item);
        else
            others.push_back("\"" + asReported(error) + "\"");
    }
    // With fewer than two index errors there is nothing to merge, so the errors are quoted as they
    // came, in their own order.
    if (items.size() < 2) {
        std::vector<std::string> parts;
        for (const std::string& error : errors) parts.push_back("\"" + asReported(error) + "\"");
        return listed(parts);
    }
    // The runs below are found by comparing neighbours, which works only on ascending items.
    std::sort(items.begin(), items.end());
    std::vector<std::string> runs;
    // Each pass takes one run and goes on behind it. For 125 to 149 and 151, the first pass moves
    // end from 0 to 24 and gives "(125) to (149)", and the second starts at 25 and gives "(151)".
    // An equal neighbour is not one higher and would start a new run, so the callers pass each
    // error text once.
    for (std::size_t k = 0; k < items.size();) {
        std::size_t end = k;
        while (end + 1 < items.size() && items[end + 1] == items[end] + 1) ++end;
        std::string run = listItem(form, items[k]);
        if (end > k) run += " to " + listItem(form, items[end]);
        runs.push_back(std::move(run));
        k = end + 1;
    }
    std::string range = std::string(form.words);
    for (std::size_t k = 0; k < runs.size(); ++k) range += (k > 0 ? ", " : "") + runs[k];
    // The merged error goes in front of the others, whatever its place was among the errors passed
    // in.
    others.insert(others.begin(), "\"" + asReported(range + std::string(form.after)) + "\"");
    return listed(others);
}

// The numbered keys of one section: their fields, and how many entries the game reads.
struct NumberedSection {
    std::string_view section;
    std::vector<std::string_view> fields;
    // Names the key in the message that tells how far the game reads the section.
    const LevelWideKey* countKey;
    std::optional<int32_t> count;  // nothing when the count did not convert
};

// Hands forEachKey a visitor that collects the field names. The visitor takes auto, so the keys of
// a section may differ in type. The result holds views, so the names must outlive it.
template <typename ForEachKey>
std::vector<std::string_view> fieldsOf(ForEachKey forEachKey) {
    std::vector<std::string_view> fields;
    forEachKey([&](const auto& key) { fields.push_back(key.field); });
    return fields;
}

// Holds references to the folder and the profile, so both must outlive it. The constructor marks
// the keys that are read, on which checkKeysRead relies. readValues has to run before the other
// checks, because it fills the level they look at and the failed_ set. The checks only append to
// the folder's problems, so their order settles no more than the order of problems on the same
// line.
class LevelChecker {
public:
    // Marks the keys the reader reads.
    LevelChecker(CheckedFolder& folder, const ProfileFile& profile)
        : folder_(folder), profile_(profile) {
        profile.markReads();
    }

    void readValues() {
        // A value that fails leaves two traces: a problem that stops start-up, and its name in
        // failed_. The name later keeps checkArea from adding a remark about a zero size to the
        // same key, and tells countRead to look at the written text.
        readLevel(profile_, *folder_.level, [this](const LevelReadProblem& problem) {
            failed_.insert(failedName(problem.section, problem.key));
            addAtKey(problem.section, problem.key, asReported(problem.message),
                     Outcome::StopsStartUp, {problem.message});
        });
    }

    void checkIgnoredLines() {
        using Ignored = ProfileFile::Ignored;
        for (const ProfileFile::IgnoredLine& ignored : profile_.ignoredLines()) {
            const std::string name = cp1252ToUtf8(ignored.name);
            switch (ignored.why) {
                case Ignored::RepeatedKey: {
                    // Counts on findKey giving the first of the repeated keys, the one the game
                    // uses. If that line has no "=", it still shuts out the later one, so a value
                    // on the later line does not help and the key counts as missing. That is why
                    // the two cases are worded differently.
                    const ProfileFile::Key& first =
                        *profile_.findKey(ignored.section, ignored.name);
                    const std::string firstLine = std::to_string(ignored.firstLine);
                    add(ignored.line, name,
                        first.hasValue ? "the key stands a second time; the game uses the "
                                         "first, on line " +
                                             firstLine + ": " + quoted(first.value)
                                       : "the game never reads this line: line " + firstLine +
                                             " names the key without \"=\", and the game "
                                             "reads the key as missing");
                    break;
                }
                case Ignored::RepeatedSection:
                    add(ignored.line, "[" + name + "]",
                        "the section stands a second time; the game reads only the first, on "
                        "line " +
                            std::to_string(ignored.firstLine) +
                            ", and none of the keys under this one");
                    break;
                case Ignored::BeforeFirstSection:
                    add(ignored.line, name,
                        "the key stands before the first section; the game never reads it");
                    break;
            }
        }
    }

    // Harmless, but worth knowing where another program may read the line otherwise.
    void checkControlBlanks() {
        const std::pair<uint8_t, const char*> kinds[] = {{ProfileFile::VerticalTab, "vertical tab"},
                                                         {ProfileFile::FormFeed, "form feed"},
                                                         {ProfileFile::CtrlZ, "Ctrl-Z"}};
        for (const ProfileFile::ControlBlankLine& line : profile_.controlBlankLines()) {
            std::string names;
            int count = 0;
            for (const auto& [bit, kind] : kinds) {
                // The blanks are one bit for each kind, so count is the number of kinds and not of
                // characters: two form feeds on a line still read "as a blank". With the bits for
                // vertical tab and Ctrl-Z set, the names become "the vertical tab and the Ctrl-Z"
                // and the ending "as blanks".
                if (!(line.blanks & bit)) continue;
                names += (count++ == 0 ? "the " : " and the ") + std::string(kind);
            }
            const std::string reads =
                "the game reads " + names + (count == 1 ? " as a blank" : " as blanks");
            if (line.isSection)
                add(line.line, "[" + cp1252ToUtf8(line.section) + "]",
                    reads + " around the section's name, which is harmless");
            else
                add(line.line, cp1252ToUtf8(line.name),
                    reads + " around the key or its value, which is harmless");
        }
    }

    // Keys the game's reader never found, and sections it never looks into.
    void checkKeysRead() {
        // Fields and counts are gathered once, ahead of the loops. countRead looks at the level
        // and at failed_, so readValues must have run by now.
        const NumberedSection floorTiles{kFloorTileSection,
                                         fieldsOf([](auto v) { forEachFloorTileKey(v); }),
                                         &kFloorTileCountKey, countRead(kFloorTileCountKey)};
        const NumberedSection buildings{kBuildingSection,
                                        fieldsOf([](auto v) { forEachBuildingKey(v); }),
                                        &kBuildingCountKey, countRead(kBuildingCountKey)};
        for (const ProfileFile::Section& section : profile_.sections()) {
            if (!sameKeyName(section.name, kLevelWideSection) &&
                !sameKeyName(section.name, kFloorTileSection) &&
                !sameKeyName(section.name, kBuildingSection))
                add(section.line, "[" + cp1252ToUtf8(section.name) + "]",
                    "the game never reads this section");
        }
        for (const ProfileFile::Key& key : profile_.keys()) {
            // A line without "=" is text unless it names a key the game reads.
            if (profile_.wasRead(key) || !key.hasValue) continue;
            // Stays empty for a key in a section outside the three known ones. Such a section is
            // reported once, by the loop above, and its keys are not reported one by one.
            std::optional<std::string> unread;
            if (sameKeyName(key.section, kLevelWideSection))
                unread = unreadLevelWideKey(key.name);
            else if (sameKeyName(key.section, kFloorTileSection))
                unread = unreadNumberedKey(floorTiles, key.name);
            else if (sameKeyName(key.section, kBuildingSection))
                unread = unreadNumberedKey(buildings, key.name);
            if (unread) add(key.line, cp1252ToUtf8(key.name), *unread);
        }
    }

    void checkFloorTiles() {
        // Picture numbers run from 0 to pictures - 1, while floor tiles count from 1, so entry 0
        // of the table is not looked at.
        const int32_t pictures = folder_.images->so.Count();
        for (int32_t n = 1; n <= folder_.level->fnz; ++n) {
            const int32_t picture = folder_.level->FloorTileTable.tF[n];
            if (picture >= 0 && picture < pictures) continue;
            const std::string error = listIndexErrorText(picture);
            addAtKey(kFloorTileSection, numbered("tF", n),
                     "floor picture " + std::to_string(picture) + " is not in the list so, which " +
                         listSize(pictures) +
                         ": the game fails in every tick, as it draws every floor tile, with " +
                         quotedReports({error}),
                     Outcome::FailsInEveryTick, {error});
        }
    }

    void checkBuildings() {
        const Buildings& b = folder_.level->BuildingTable;
        for (int32_t n = 1; n <= folder_.level->anz; ++n) {
            // Only a zero bu takes the building out of the game. A building with a zero hu alone
            // gets its remark and then goes through the checks below, since it is still drawn.
            if (b.bu[n] == 0 || b.hu[n] == 0) {
                checkArea(n);
                if (b.bu[n] == 0) continue;  // never drawn
            }
            // Worked out once for the building and shared by the four checks. Each of them asks
            // failuresOf for its own fields: du, then tou, then bou, then the scales and the
            // footprint. As fieldOf puts a failure under exactly one field, no failure is reported
            // by two of the checks.
            const BuildingTicks ticks = buildingTicks(*folder_.level, n, *folder_.images);
            checkRoof(n, ticks);
            checkUpperSet(n, ticks);
            checkGroundFloorSet(n, ticks);
            checkFloatLimits(n, ticks);
        }
    }

private:
    void add(int32_t line, std::string key, std::string message, Outcome outcome = Outcome::Remark,
             std::vector<std::string> gameErrors = {}) {
        folder_.problems.push_back({shownGamePath(kLevelGamePath), line, std::move(key),
                                    std::move(message), outcome, std::move(gameErrors)});
    }

    // At the key's line, named as the file writes it; a missing key has no line.
    void addAtKey(std::string_view section, const std::string& key, std::string message,
                  Outcome outcome = Outcome::Remark, std::vector<std::string> gameErrors = {}) {
        if (const ProfileFile::Key* found = profile_.findKey(section, key))
            add(found->line, cp1252ToUtf8(found->name), std::move(message), outcome,
                std::move(gameErrors));
        else
            add(0, key, std::move(message), outcome, std::move(gameErrors));
    }

    // readValues stores names made here and failed looks them up, so the two match only if section
    // and key are spelt exactly alike.
    static std::string failedName(std::string_view section, std::string_view key) {
        return std::string(section) + '/' + std::string(key);
    }
    bool failed(std::string_view section, std::string_view key) const {
        return failed_.contains(failedName(section, key));
    }

    // How many entries of a section the city means: a count past its table's capacity
    // as written, since the checker reads on. A count that does not convert reads as
    // 0, the game then reads nothing of its section, and no key there is reported as
    // unread.
    std::optional<int32_t> countRead(const LevelWideKey& key) const {
        // The count is chosen by the address of the key, so callers must pass kBuildingCountKey
        // itself; a copy of it would get the count of floor tiles.
        if (!failed(kLevelWideSection, key.name))
            return &key == &kBuildingCountKey ? folder_.level->anz : folder_.level->fnz;
        // A count is marked as failed if it does not convert or if it is past the capacity.
        // Converting the written text again tells the two apart: a number past the capacity comes
        // back as written, and text that is no number gives nothing.
        try {
            return StrToInt(profile_.find(kLevelWideSection, key.name).value_or(""));
        } catch (const GameError&) {
            return std::nullopt;
        }
    }

    static std::optional<std::string> unreadLevelWideKey(std::string_view name) {
        // A name the game knows gets no message here, even though the key was not marked as read.
        for (const LevelWideKey& key : kLevelWideKeys)
            if (sameKeyName(name, key.name)) return std::nullopt;
        return "the game never reads this key (most likely a typo)";
    }

    static std::optional<std::string> unreadNumberedKey(const NumberedSection& section,
                                                        std::string_view name) {
        const auto [field, digits] = splitNumberedKey(name);
        const auto known =
            std::find_if(section.fields.begin(), section.fields.end(),
                         [field = field](std::string_view f) { return sameKeyName(field, f); });
        // Without digits the name cannot be an entry's key, and with a field the section does not
        // have it cannot be one either, so both count as typos.
        if (digits.empty() || known == section.fields.end())
            return "the game never reads this key (most likely a typo)";
        if (!section.count) return std::nullopt;
        // The game asks for "tou7", so "tou07" is a different name to it. This test comes before
        // the one on the range, where 07 would pass as 7.
        if (digits.front() == '0')
            return "the game never reads this key: its numbers have no leading zeros";
        const std::optional<int32_t> number = entryNumberOf(digits);
        const int32_t count = *section.count;
        // A number within the count gets no message. Digits that entryNumberOf gives no number for
        // are treated like a number past the count. With a count of 12, "tou13" is told that the
        // game reads tou1 to tou12.
        if (number && *number <= count) return std::nullopt;
        const std::string countName(section.countKey->name);
        // Handled apart because there is no range to name: a count of 0 would give "1 to 0".
        if (count < 1)
            return "the game never reads this key: " + countName + " is " + std::to_string(count);
        return "the game never reads this key: " + countName + " is " + std::to_string(count) +
               ", so it reads " + numbered(*known, 1) + " to " + numbered(*known, count);
    }

    static std::string listSize(int32_t count) {
        return "holds " + std::to_string(count) + " pictures (0 to " + std::to_string(count - 1) +
               ")";
    }

    // Called only when bu or hu is 0. If both are, the message is about bu, since that is the one
    // that leaves the building out of the game.
    void checkArea(int32_t n) {
        const Buildings& b = folder_.level->BuildingTable;
        const bool noWidth = b.bu[n] == 0;
        const std::string key = numbered(noWidth ? "bu" : "hu", n);
        // A value that failed to convert already has its own problem from readValues.
        if (failed(kBuildingSection, key)) return;
        addAtKey(kBuildingSection, key,
                 noWidth ? "the building's footprint has no area (bu is 0): the game leaves the "
                           "building out, neither drawn nor solid"
                         : "the building's footprint has no area (hu is 0)");
    }

    // The errors of the ticks that one field of building n causes: those the game
    // raises, whether every place tried meets one of them or only places at the very
    // edge of where it is in view do, and those that a building drawn before it always
    // hides by failing first.
    struct FieldFailures {
        std::vector<std::string> errors;
        bool everyPlace = false;
        bool onlyAtEdge = false;
        std::vector<std::string> hidden;
        // The first building found to hide one of the errors. Buildings count from 1, so 0 means
        // that none does.
        int32_t hiddenBehind = 0;
    };

    // Goes through the failures that fieldOf lays to this field. One that is hidden at all its
    // places goes to hidden; the others go to errors, and their places are added up to tell how
    // often the game fails. Both lists empty means that the field causes no failure at the places
    // tried.
    FieldFailures failuresOf(const BuildingTicks& ticks, int32_t n, std::string_view field) const {
        FieldFailures of;
        int32_t raised = 0, inside = 0;
        const auto add = [](std::vector<std::string>& errors, const std::string& error) {
            // Several failures can carry the same text, for instance at different places, and the
            // report should quote it once.
            if (std::find(errors.begin(), errors.end(), error) == errors.end())
                errors.push_back(error);
        };
        for (const TickFailure& failure : ticks.failures) {
            if (fieldOf(failure, n) != field) continue;
            // Also set by a failure that is hidden at only some of its places, from which
            // addFailure makes its closing words "from some places".
            if (failure.hiddenPlaces > 0 && of.hiddenBehind == 0)
                of.hiddenBehind = failure.hiddenBehind;
            if (failure.hiddenPlaces == failure.places) {
                add(of.hidden, failure.message);
                continue;
            }
            add(of.errors, failure.message);
            // Counts the places where the error really comes up, taking a place to belong to one
            // failure at most. If 100 places were tried and two strips fail at 60 and 40 of them,
            // none hidden, raised is 100 and the field fails at every place, though neither strip
            // does so alone.
            raised += failure.places - failure.hiddenPlaces;
            inside += failure.places - failure.edgePlaces;
        }
        // The test raised > 0 matters when no place was tried: 0 would equal 0 and claim a failure
        // in every tick. A building that may be left out of the list in view does not fail in
        // every tick, even if every place tried gives an error.
        of.everyPlace = raised > 0 && raised == ticks.places && !ticks.mayBeLeftOut;
        of.onlyAtEdge = raised > 0 && inside == 0;
        return of;
    }

    static std::string hiddenBehindText(int32_t building) {
        return "building " + std::to_string(building) +
               " on the same footprint is drawn before it and fails first";
    }

    // Why a building the list of buildings in view never takes cannot fail.
    static std::string crowdedOutText(const BuildingTicks& ticks) {
        return "the game never draws the building: " + std::to_string(ticks.crowdedOutBy) +
               " buildings before it on the same footprint fill the list of the " +
               std::to_string(kVisibleListCapacity) + " buildings in view wherever it is in view";
    }

    // The field of building n that a tick's error comes from: the roof picture, a
    // strip set, or for a float error the scales or the footprint.
    std::string_view fieldOf(const TickFailure& failure, int32_t n) const {
        // A failure brings only its part and its text, so the field is found by building the text
        // each field would cause and comparing. What matches no index error is taken for a float
        // error, so a field is returned in any case.
        const Buildings& b = folder_.level->BuildingTable;
        if (failure.part == DrawnPart::Roof && failure.message == listIndexErrorText(b.du[n]))
            return "du";
        if (failure.part == DrawnPart::Walls) {
            // The upper strips are tried first, so a text that fits both sets is laid to tou.
            for (int32_t strip = 0; strip < kUpperStrips; ++strip)
                if (failure.message ==
                    listIndexErrorText(wallStripItem(kUpperStrips, b.tou[n], strip)))
                    return "tou";
            // A building without a ground floor has no strip set in bou, so the loop does not
            // start and bou cannot get the blame.
            for (int32_t strip = 0; strip < kGroundFloorStrips && b.bou[n] != NoGroundFloor;
                 ++strip)
                if (failure.message ==
                    listIndexErrorText(wallStripItem(kGroundFloorStrips, b.bou[n], strip)))
                    return "bou";
        }
        return floatLimitField(n);
    }

    // The field a float error of building n's draws comes from: the larger scale when
    // the scales pass the limits, else the larger side of the footprint.
    std::string_view floatLimitField(int32_t n) const {
        const Buildings& b = folder_.level->BuildingTable;
        // Equal scales are laid to tu, and equal sides below to bu. The absolute values are
        // compared because a negative number can be too large as well.
        if (!scalesWithinDrawLimits(b.tu[n], b.au[n]))
            return std::fabs(b.tu[n]) >= std::fabs(b.au[n]) ? "tu" : "au";
        // Widened to 64 bits first, because -2147483648 has no positive counterpart in 32 bits and
        // std::abs would overflow on it.
        return std::abs(int64_t{b.bu[n]}) >= std::abs(int64_t{b.hu[n]}) ? "bu" : "hu";
    }

    // what ends in ", so ": the game's failure follows.
    void addFailure(int32_t n, std::string_view field, std::string what,
                    const FieldFailures& failures, std::string_view every, std::string_view some) {
        // The callers come here only with an error in at least one of the two lists, so if errors
        // is empty, hidden is not. The game then fails on the earlier building instead, and this
        // one gets a remark without a game error.
        if (failures.errors.empty()) {
            what += "the game would fail with " + quotedReports(failures.hidden) + ", but " +
                    hiddenBehindText(failures.hiddenBehind) + " wherever this one would";
            addAtKey(kBuildingSection, numbered(field, n), std::move(what));
            return;
        }
        // Being seen only from the edge outweighs failing at every place: the wording becomes "may
        // fail" and the outcome stays at some ticks.
        const bool inEveryTick = failures.everyPlace && !failures.onlyAtEdge;
        if (failures.onlyAtEdge)
            what +=
                "the game may fail in the ticks that see the building from the very edge "
                "of where it is in view";
        else
            what += inEveryTick ? every : some;
        what += ", with " + quotedReports(failures.errors);
        // Here errors has entries as well, so the earlier building hides only part of what this
        // field causes.
        if (failures.hiddenBehind != 0)
            what += "; from some places " + hiddenBehindText(failures.hiddenBehind);
        addAtKey(kBuildingSection, numbered(field, n), std::move(what),
                 inEveryTick ? Outcome::FailsInEveryTick : Outcome::FailsInSomeTicks,
                 failures.errors);
    }

    void checkRoof(int32_t n, const BuildingTicks& ticks) {
        const std::string key = numbered("du", n);
        const int32_t roof = folder_.level->BuildingTable.du[n];
        const int32_t pictures = folder_.images->dach.Count();
        const bool inList = roof >= 0 && roof < pictures;
        const ProfileFile::Key* found = profile_.findKey(kBuildingSection, key);
        // A colour name converts to a number without an error, so the message quotes the written
        // word along with the number the game makes of it. A colour whose number lies in the list
        // is still worth a remark, because the game will show that picture and no colour.
        std::string what =
            found && found->hasValue && colourByName(found->value)
                ? quoted(found->value) + " is a colour, which the game reads as roof picture " +
                      std::to_string(roof) + (inList ? "" : "; dach " + listSize(pictures))
                : "roof picture " + std::to_string(roof) + " is not in the list dach, which " +
                      listSize(pictures);
        // The number is a picture of the list, so the ticks need no look; a plain number passes
        // without a word.
        if (inList) {
            if (found && found->hasValue && colourByName(found->value))
                addAtKey(kBuildingSection, key, what);
            return;
        }
        const FieldFailures failures = failuresOf(ticks, n, "du");
        if (!failures.errors.empty() || !failures.hidden.empty()) {
            addFailure(n, "du", what + ", so ", failures,
                       "the game fails in every tick once the building is in view",
                       "the game fails in every tick in which the roof is on the screen");
        } else {
            // Gives the first cause that holds for a missing picture that does no harm: the
            // building is crowded out, it was in view from no place tried, or its walls fail
            // before the roof is reached. What is left is a roof that was reached but whose
            // picture was not looked up, because it is off the screen.
            what += ticks.crowdedOutBy > 0 ? "; " + crowdedOutText(ticks)
                    : ticks.places == 0    ? "; the game never draws the building"
                    : ticks.roofReached == 0
                        ? "; the game never looks it up, as the walls fail first"
                        : "; the game never looks it up, as the roof never "
                          "comes onto the screen";
            addAtKey(kBuildingSection, key, std::move(what));
        }
    }

    // Wall set s takes items strips·s to strips·s + strips − 1 of both its lists, with
    // the game's 32-bit wrap. Whether a tick meets a strip outside them depends on the
    // slices its walls take.
    void checkWallSet(int32_t n, std::string_view field, int32_t set, int32_t sets, int32_t strips,
                      std::string_view lists, const BuildingTicks& ticks) {
        if (set >= 0 && set < sets) return;
        // Names the items, since the game's error speaks of items and not of sets. If there were 4
        // sets of 25 strips, set 5 would give items 125 to 149, and set -1 items -25 to -1.
        const std::string what = std::string(field) + " " + std::to_string(set) +
                                 " is not one of the " + std::to_string(sets) + " sets of " +
                                 std::string(lists) + " (0 to " + std::to_string(sets - 1) +
                                 "); its strips are items " +
                                 std::to_string(wallStripItem(strips, set, 0)) + " to " +
                                 std::to_string(wallStripItem(strips, set, strips - 1));
        const FieldFailures failures = failuresOf(ticks, n, field);
        // The walls did not ask for a missing strip at any place tried, so the set gets a remark
        // instead of a failure.
        if (failures.errors.empty() && failures.hidden.empty()) {
            addAtKey(
                kBuildingSection, numbered(field, n),
                what + (ticks.crowdedOutBy > 0 ? ": odd, but " + crowdedOutText(ticks)
                                               : ": odd, but the game never fails on its strips"));
            return;
        }
        addFailure(n, field, what + ", so ", failures,
                   "the game fails in every tick once the building is in view",
                   "the game fails in the ticks in which the walls take such a strip, which "
                   "depends on where the building is seen from");
    }

    void checkUpperSet(int32_t n, const BuildingTicks& ticks) {
        checkWallSet(n, "tou", folder_.level->BuildingTable.tou[n], kUpperSets, kUpperStrips,
                     "uo and rl", ticks);
    }

    void checkGroundFloorSet(int32_t n, const BuildingTicks& ticks) {
        const int32_t set = folder_.level->BuildingTable.bou[n];
        // This value says that there is no ground floor, so it must leave before the range check,
        // which would look at it as the number of a set.
        if (set == NoGroundFloor) return;
        checkWallSet(n, "bou", set, kGroundFloorSets, kGroundFloorStrips, "buo and brl", ticks);
    }

    // The float errors of the walls and roof: a roof scale far above the base scale,
    // huge scales, or a footprint too large to draw at its scales.
    void checkFloatLimits(int32_t n, const BuildingTicks& ticks) {
        const Buildings& b = folder_.level->BuildingTable;
        // For a crowded-out building the limits are tested directly, as it is not drawn and the
        // ticks would have no failure to show for its scales or footprint.
        if (ticks.crowdedOutBy > 0 &&
            !buildingWithinDrawLimits(b.tu[n], b.au[n], b.bu[n], b.hu[n])) {
            addAtKey(kBuildingSection, numbered(floatLimitField(n), n),
                     "the scales or the footprint go past what the game's float arithmetic "
                     "holds, but " +
                         crowdedOutText(ticks));
            return;
        }
        // fieldOf lays all float errors of one building to the single field that floatLimitField
        // picks, so at most one of the four passes has something to report.
        for (const std::string_view field : {"tu", "au", "bu", "hu"}) {
            const FieldFailures failures = failuresOf(ticks, n, field);
            if (failures.errors.empty() && failures.hidden.empty()) continue;
            const bool scale = field == "tu" || field == "au";
            addFailure(n, field,
                       scale ? "the scales go past what the game's float arithmetic holds, so "
                             : "the footprint at its scales goes past what the game's float "
                               "arithmetic holds, so ",
                       failures, "the game fails in every tick once the building is in view",
                       "the game fails in some ticks, depending on where the building is seen "
                       "from");
        }
    }

    CheckedFolder& folder_;
    const ProfileFile& profile_;
    std::unordered_set<std::string> failed_;  // "section/key" of the values that failed
};

void checkPictures(CheckedFolder& folder) {
    // A picture that cannot be loaded belongs to its own file, so the problem has neither a line
    // nor a key. The callback notes it and returns without throwing.
    loadImagesInto(*folder.images, [&folder](const CatalogueEntry& entry, const std::string& text) {
        folder.problems.push_back(
            {entry.folderPath(), 0, {}, asReported(text), Outcome::StopsStartUp, {text}});
    });
}

// The level file as the game reads it; missing: the file was not there.
void checkLevel(CheckedFolder& folder, const ProfileFile& profile, bool missing) {
    // Marks where the level's problems begin, so that the sort below leaves those of the pictures
    // in front and in their own order.
    const std::size_t firstLevelProblem = folder.problems.size();
    if (missing)
        folder.problems.push_back({shownGamePath(kLevelGamePath),
                                   0,
                                   {},
                                   "the file is missing or cannot be read; the game reads every "
                                   "key as missing"});
    LevelChecker checker(folder, profile);
    // Has to come first: the checks after it look at the level and the failed values that it fills
    // in.
    checker.readValues();
    checker.checkIgnoredLines();
    checker.checkControlBlanks();
    checker.checkKeysRead();
    checker.checkFloorTiles();
    checker.checkBuildings();
    // In the order of the file; a missing key, which has no line, after those that do.
    std::stable_sort(
        folder.problems.begin() + static_cast<std::ptrdiff_t>(firstLevelProblem),
        folder.problems.end(), [](const FolderProblem& a, const FolderProblem& b) {
            const auto order = [](const FolderProblem& p) {
                return p.line == 0 && !p.key.empty() ? std::numeric_limits<int32_t>::max() : p.line;
            };
            return order(a) < order(b);
        });
}

// The returned folder owns the images and the level. Both must exist before the checks, which fill
// them in place, and the pictures must be loaded first because the level's checks ask for the
// lengths of their lists.
CheckedFolder checkFolderWithLevel(const ProfileFile& level, bool missing) {
    CheckedFolder folder;
    folder.images = std::make_unique<TMainFormComponents>();
    folder.level = std::make_unique<Level>();
    checkPictures(folder);
    checkLevel(folder, level, missing);
    return folder;
}

}  // namespace

std::string FolderProblem::text() const {
    // Gives "file:12: tou3: message"; without a line or a key that part is left out. readableText
    // comes last, so it also covers the key, which can hold text from the level file.
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    out += ": ";
    if (!key.empty()) out += key + ": ";
    return readableText(out + message);
}

CheckedFolder checkGameFolder() {
    std::optional<std::string> bytes = readGameFile(kLevelGamePath);
    const bool missing = !bytes;
    // A missing file is checked as one without any lines, so its keys go through the same reading
    // as in a file that is there, and the flag adds the problem that says why they are missing.
    return checkFolderWithLevel(ProfileFile(std::move(bytes).value_or(std::string{})), missing);
}

// For a level that the caller has already read, so it does not count as missing. The pictures are
// still loaded from the game folder.
CheckedFolder checkGameFolder(const ProfileFile& level) {
    return checkFolderWithLevel(level, false);
}

std::string problemCountText(std::size_t count) {
    if (count == 0) return "no problems";
    return std::to_string(count) + (count == 1 ? " problem" : " problems");
}

}  // namespace quarn
