/*
 * Checks LevelDocument, which edits a settings file line by line and keeps the rest of its bytes,
 * whatever its encoding and line ends. setValues and removeKeys change the text at once but leave
 * the step open; endStep closes it, and undo and redo then move over whole steps. discardStep
 * takes back just the open changes. Expected and actual bytes are mostly compared through shown,
 * to make a failure readable.
 */
#include "edit/level_document.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarn::edit {
namespace {

// Shows a file's bytes with its line ends and other unprintable bytes spelled out,
// so that a failure says which byte differs.
std::string shown(const std::string& bytes) {
    // A line feed is spelled out and followed by a real one, so that the output keeps the file's
    // lines.
    std::string out;
    for (const char c : bytes) {
        // Without the cast a byte such as E4 could be negative where char is signed, and would
        // count as less than 0x20 and give a wrong index. As 0xE4 it is split into 14 and 4 and
        // shown as \xE4.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n\n";
        else if (byte < 0x20 || byte >= 0x7F) {
            static constexpr char kHex[] = "0123456789ABCDEF";
            out += "\\x";
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        } else
            out += c;
    }
    return out;
}

// Takes ASCII only. The tests append raw bytes to the result to get endings that are not valid
// text.
std::string utf16(std::string_view ascii) {
    std::string out = "\xFF\xFE";
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

TEST(LevelDocumentTest, FilesComeBackByteForByte) {
    // These are files that a reader could be tempted to tidy: mixed line ends, text before the
    // first section, a last line without an end. The unit D834 is half of a surrogate pair, so
    // converting it to UTF-8 and back could lose it.
    const std::vector<std::string> files = {
        "",
        "[Allg]\r\nGF=0\r\nanz=0\r\nfnz=0\r\n",
        "[Allg]\nGF=0\nanz=0\nfnz=0",                      // no end on the last line
        "[Allg]\rGF=0\r\n\r\n\n; a comment\r\r\nanz=0\n",  // every kind of line end
        "junk before any section\r\n[Allg]\r\n  GF = \"clRed\" \r\nxuu1=5\r\n[Zzz]\r\nq=1\r\n",
        "\xEF\xBB\xBF[Allg]\r\nGF=\xC3\xA4\r\n",   // UTF-8 with its mark
        utf16("[Allg]\r\nGF=1\r\n") + "\x34\xD8",  // UTF-16LE with a lone unit
        utf16("[Allg]\r\nGF=1") + "\x41",          // and an odd last byte
        "[Allg]\r\nGF=\xE4\xF6\r\n\x00\x01\r\n",   // code page bytes, NULs
    };
    for (const std::string& file : files) {
        const LevelDocument document(file);
        EXPECT_EQ(shown(document.bytes()), shown(file));
    }
}

// One call of setValues on the file before, with the whole file expected after it.
struct SetCase {
    const char* what;
    std::string before;
    std::string section;
    std::vector<KeyValue> values;
    std::string after;
};

TEST(LevelDocumentTest, SettingRewritesOnlyTheLinesItMust) {
    // Names match in any case, and quotes and blanks around a value stay. A new key goes after the
    // last key of the first section of that name, ahead of blank lines and comments, even if a
    // later section of the same name already has it. A file whose last line has no end still has
    // none after a section is added.
    const std::vector<SetCase> cases = {
        {"a value is replaced, the rest of the line kept",
         "[City]\r\n  XU1 =  '5'  \r\nyu1=6\r\n",
         "city",
         {{"xu1", "70"}},
         "[City]\r\n  XU1 =  '70'  \r\nyu1=6\r\n"},
        {"the key that counts is the first of two",
         "[City]\r\nxu1=1\r\nxu1=2\r\n",
         "City",
         {{"xu1", "3"}},
         "[City]\r\nxu1=3\r\nxu1=2\r\n"},
        {"a missing key follows the section's last key",
         "[City]\r\nxu1=1\r\n\r\n; end\r\n[Allg]\r\nanz=1\r\n",
         "City",
         {{"yu1", "2"}, {"hu1", "3"}},
         "[City]\r\nxu1=1\r\nyu1=2\r\nhu1=3\r\n\r\n; end\r\n[Allg]\r\nanz=1\r\n"},
        {"keys of a repeated section do not count",
         "[City]\r\n[Allg]\r\nanz=1\r\n[City]\r\nxu1=1\r\n",
         "City",
         {{"xu1", "9"}},
         "[City]\r\nxu1=9\r\n[Allg]\r\nanz=1\r\n[City]\r\nxu1=1\r\n"},
        {"a missing section is added at the end, in the file's line ends",
         "[Allg]\nanz=0",
         "City",
         {{"xu1", "4"}},
         "[Allg]\nanz=0\n[City]\nxu1=4"},
        {"an empty file gets Windows line ends", "", "Allg", {{"anz", "0"}}, "[Allg]\r\nanz=0\r\n"},
        {"an unchanged value leaves the line alone",
         "[Allg]\r\nanz= 007\r\n",
         "Allg",
         {{"anz", "007"}},
         "[Allg]\r\nanz= 007\r\n"},
        {"UTF-16LE stays UTF-16LE",
         utf16("[Allg]\r\nanz=0\r\n"),
         "Allg",
         {{"anz", "12"}, {"fnz", "3"}},
         utf16("[Allg]\r\nanz=12\r\nfnz=3\r\n")},
        {"UTF-8 keeps its mark and other lines",
         "\xEF\xBB\xBF[Allg]\nx=\xC3\xA4\nanz=1\n",
         "Allg",
         {{"anz", "2"}},
         "\xEF\xBB\xBF[Allg]\nx=\xC3\xA4\nanz=2\n"},
    };
    for (const SetCase& c : cases) {
        LevelDocument document(c.before);
        document.setValues(c.section, c.values);
        EXPECT_EQ(shown(document.bytes()), shown(c.after)) << c.what;
        // endStep returns false when nothing was changed, as in the case that sets 007 to 007. The
        // undo and redo below then have no step to move over, and the comparisons still hold
        // because both texts are equal.
        EXPECT_TRUE(document.endStep() || c.before == c.after) << c.what;
        document.undo();
        EXPECT_EQ(shown(document.bytes()), shown(c.before)) << c.what << ", undone";
        document.redo();
        EXPECT_EQ(shown(document.bytes()), shown(c.after)) << c.what << ", redone";
    }
}

TEST(LevelDocumentTest, RemovingTakesOutTheLinesThatCount) {
    // Only the first xu1 is removed, so the later XU1=3 stays. The missing zz1 is passed over, and
    // yu1 in the other section is not touched.
    LevelDocument document("[City]\r\nxu1=1\r\n; keep\r\nyu1=2\r\nXU1=3\r\n[Allg]\r\nyu1=4\r\n");
    document.removeKeys("City", {"yu1", "xu1", "zz1"});
    EXPECT_EQ(shown(document.bytes()), shown("[City]\r\n; keep\r\nXU1=3\r\n[Allg]\r\nyu1=4\r\n"));
}

TEST(LevelDocumentTest, StepsUndoAndRedoAsAWholeAndANewStepClearsRedo) {
    const std::string original = "[Allg]\r\nanz=0\r\n";
    LevelDocument document(original);
    // Two calls before one endStep make a single step, even across sections. The second endStep
    // finds nothing open and returns false.
    document.setValues("Allg", {{"anz", "1"}});
    document.setValues("City", {{"xu1", "5"}});
    EXPECT_TRUE(document.endStep());
    EXPECT_FALSE(document.endStep());
    document.setValues("City", {{"xu1", "6"}});
    document.endStep();
    const std::string two = document.bytes();

    // Two steps were closed, so two undos reach the original and a third has nothing to take back.
    // Redo is bounded in the same way.
    EXPECT_TRUE(document.undo());
    EXPECT_TRUE(document.undo());
    EXPECT_EQ(shown(document.bytes()), shown(original));
    EXPECT_FALSE(document.undo());
    EXPECT_TRUE(document.redo());
    EXPECT_TRUE(document.redo());
    EXPECT_EQ(document.bytes(), two);
    EXPECT_FALSE(document.redo());

    // Leaves one step that could be redone, which the new step must then clear.
    document.undo();
    document.setValues("Allg", {{"fnz", "0"}});
    document.endStep();
    EXPECT_FALSE(document.canRedo());

    // Changes not yet closed into a step are taken back alone.
    document.setValues("Allg", {{"GF", "1"}});
    // Taken with the open change already in it, so the bytes have to differ after discardStep, and
    // GF must be gone.
    const std::string beforeOpen = document.bytes();
    document.discardStep();
    EXPECT_NE(document.bytes(), beforeOpen);
    EXPECT_EQ(document.profile().find("Allg", "GF"), std::nullopt);
}

}  // namespace
}  // namespace quarn::edit
