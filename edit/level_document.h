#pragma once
// A level file as its lines, for editing without disturbing what a city maker
// wrote: comments, the order of lines, keys the game never reads, each line's end
// and the file's encoding all stay as they are. Setting a key rewrites the line
// that the game reads it from, or adds a line after the section's last key; every
// other line keeps its bytes. Which line counts is the game's own profile reader's
// answer, so the document and the game agree on every key.
//
// Changes are grouped into steps that undo and redo as a whole.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "level/profile_file.h"

namespace quarn::edit {

// How the file's text is stored: as the game reads it, a file without a byte-order
// mark byte for byte (code page 1252), otherwise UTF-8 or UTF-16LE after the mark.
enum class FileEncoding { CodePage, Utf8, Utf16Le };

struct KeyValue {
    std::string key;
    std::string value;  // ASCII
};

class LevelDocument {
public:
    explicit LevelDocument(std::string fileBytes);

    // The file's bytes: the bytes it was made from until something changes. Kept
    // until the next change.
    const std::string& bytes() const;
    FileEncoding encoding() const { return encoding_; }

    // The game's reading of the document, made again after each change.
    const ProfileFile& profile() const;

    // Sets keys of a section to values: a key the game reads gets its line rewritten
    // (its name, the blanks and quotes around the value and the line's end kept); the
    // others get lines of their own after the section's last key, in the order given,
    // and a missing section is added at the end of the file.
    void setValues(std::string_view section, const std::vector<KeyValue>& values);
    // Removes the lines the game reads these keys from; a key it does not read is left.
    void removeKeys(std::string_view section, const std::vector<std::string>& keys);

    // Closes the step of the changes made since the last one; returns whether it
    // holds any change. A new step clears what could be redone.
    bool endStep();
    // Takes back the changes made since the last step was closed.
    void discardStep();
    bool canUndo() const { return !undoSteps_.empty(); }
    bool canRedo() const { return !redoSteps_.empty(); }
    // Each takes back or makes again one whole step; false when there is none.
    bool undo();
    bool redo();

private:
    struct Line {
        std::string content;  // the line's bytes without its end
        std::string end;      // "\r\n", "\n", "\r" or nothing on the last line
    };
    // Lines [first, first + count) replaced by others.
    struct Splice {
        std::size_t first = 0;
        std::vector<Line> removed;
        std::vector<Line> added;
    };
    using Step = std::vector<Splice>;

    void splitLines();
    void splice(std::size_t first, std::size_t count, std::vector<Line> added);
    void apply(const Splice& change, bool forward);
    Line newLine(std::string_view ascii) const;
    std::string encoded(std::string_view ascii) const;
    std::string rewrittenValue(const std::string& content, std::string_view value) const;
    std::string_view lineEnd() const;

    FileEncoding encoding_ = FileEncoding::CodePage;
    std::string mark_;    // the byte-order mark, if any
    bool split_ = false;  // whether lines_ holds the file yet
    std::vector<Line> lines_;
    std::string defaultEnd_;  // the end of the file's first ended line, or "\r\n"

    Step open_;  // the changes of the step not yet closed
    std::vector<Step> undoSteps_;
    std::vector<Step> redoSteps_;
    mutable std::optional<std::string> bytes_;      // empty after a change
    mutable std::unique_ptr<ProfileFile> profile_;  // null after a change
};

}  // namespace quarn::edit
