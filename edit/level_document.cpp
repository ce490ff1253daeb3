#include "edit/level_document.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace quarn::edit {

namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The file's text as code units: a byte, or two bytes in UTF-16LE. Lines, blanks,
// '=' and quotes are ASCII, and no unit of a longer UTF-8 or UTF-16 character
// looks like one, so the lines split on units exactly where the game's reader
// splits its decoded text.
class Units {
public:
    Units(std::string_view bytes, FileEncoding encoding)
        : bytes_(bytes), width_(encoding == FileEncoding::Utf16Le ? 2 : 1) {}

    std::size_t size() const { return bytes_.size() / width_; }
    char32_t operator[](std::size_t at) const {
        const auto low = static_cast<unsigned char>(bytes_[at * width_]);
        if (width_ == 1) return low;
        return low | static_cast<char32_t>(static_cast<unsigned char>(bytes_[at * width_ + 1]))
                         << 8;
    }
    // The bytes of units [from, to).
    std::string_view bytes(std::size_t from, std::size_t to) const {
        return bytes_.substr(from * width_, (to - from) * width_);
    }
    // An odd byte left at the end of UTF-16LE text belongs to no unit.
    std::string_view rest() const { return bytes_.substr(size() * width_); }

private:
    std::string_view bytes_;
    std::size_t width_;
};

bool isBlank(char32_t unit) {
    return unit == ' ' || unit == '\t';
}

char foldAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool equalFolded(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldAscii(x) == foldAscii(y);
           });
}

}  // namespace

LevelDocument::LevelDocument(std::string fileBytes) {
    std::string_view text = fileBytes;
    if (text.starts_with(kUtf16LeMark)) {
        encoding_ = FileEncoding::Utf16Le;
        mark_ = kUtf16LeMark;
    } else if (text.starts_with(kUtf8Mark)) {
        encoding_ = FileEncoding::Utf8;
        mark_ = kUtf8Mark;
    }
    bytes_ = std::move(fileBytes);
}

// The file is split into lines at its first change: opening a city at full capacity,
// 330,000 lines, reads it from its bytes and splits nothing.
void LevelDocument::splitLines() {
    if (split_) return;
    split_ = true;
    std::string_view text = *bytes_;
    text.remove_prefix(mark_.size());
    const Units units(text, encoding_);
    lines_.reserve(static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
    std::size_t start = 0;
    for (std::size_t at = 0; at < units.size(); ++at) {
        if (units[at] != '\r' && units[at] != '\n') continue;
        const std::size_t endUnits =
            units[at] == '\r' && at + 1 < units.size() && units[at + 1] == '\n' ? 2 : 1;
        lines_.push_back(
            {std::string(units.bytes(start, at)), std::string(units.bytes(at, at + endUnits))});
        at += endUnits - 1;
        start = at + 1;
    }
    std::string last(units.bytes(start, units.size()));
    last += units.rest();
    if (!last.empty()) lines_.push_back({std::move(last), {}});

    defaultEnd_ = encoded("\r\n");
    for (const Line& line : lines_) {
        if (!line.end.empty()) {
            defaultEnd_ = line.end;
            break;
        }
    }
}

const std::string& LevelDocument::bytes() const {
    if (bytes_) return *bytes_;
    std::size_t size = mark_.size();
    for (const Line& line : lines_) size += line.content.size() + line.end.size();
    std::string& out = bytes_.emplace();
    out.reserve(size);
    out += mark_;
    for (const Line& line : lines_) {
        out += line.content;
        out += line.end;
    }
    return out;
}

const ProfileFile& LevelDocument::profile() const {
    if (!profile_) profile_ = std::make_unique<ProfileFile>(bytes());
    return *profile_;
}

std::string LevelDocument::encoded(std::string_view ascii) const {
    if (encoding_ != FileEncoding::Utf16Le) return std::string(ascii);
    std::string out;
    out.reserve(ascii.size() * 2);
    for (const char c : ascii) {
        out += c;
        out += '\0';
    }
    return out;
}

std::string_view LevelDocument::lineEnd() const {
    return defaultEnd_;
}

LevelDocument::Line LevelDocument::newLine(std::string_view ascii) const {
    return {encoded(ascii), std::string(lineEnd())};
}

// The line with its value replaced: what stands up to the value's first character,
// its quotes and what follows its last character stay.
std::string LevelDocument::rewrittenValue(const std::string& content,
                                          std::string_view value) const {
    const Units units(content, encoding_);
    std::size_t equals = 0;
    while (equals < units.size() && units[equals] != '=') ++equals;
    std::size_t first = equals + 1, last = units.size();
    while (first < last && isBlank(units[first])) ++first;
    while (last > first && isBlank(units[last - 1])) --last;
    if (last - first >= 2 && (units[first] == '"' || units[first] == '\'') &&
        units[last - 1] == units[first]) {
        ++first;
        --last;
    }
    std::string out(units.bytes(0, first));
    out += encoded(value);
    out += units.bytes(last, units.size());
    out += units.rest();
    return out;
}

void LevelDocument::splice(std::size_t first, std::size_t count, std::vector<Line> added) {
    Splice change;
    change.first = first;
    change.removed.assign(lines_.begin() + static_cast<std::ptrdiff_t>(first),
                          lines_.begin() + static_cast<std::ptrdiff_t>(first + count));
    change.added = std::move(added);
    apply(change, true);
    open_.push_back(std::move(change));
}

void LevelDocument::apply(const Splice& change, bool forward) {
    const std::vector<Line>& out = forward ? change.removed : change.added;
    const std::vector<Line>& in = forward ? change.added : change.removed;
    const auto at = lines_.begin() + static_cast<std::ptrdiff_t>(change.first);
    bytes_.reset();
    profile_.reset();
    if (out.size() == in.size()) {  // lines rewritten in place: nothing moves
        std::copy(in.begin(), in.end(), at);
        return;
    }
    lines_.erase(at, at + static_cast<std::ptrdiff_t>(out.size()));
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(change.first), in.begin(), in.end());
}

void LevelDocument::setValues(std::string_view section, const std::vector<KeyValue>& values) {
    splitLines();
    // Rewriting a value moves no line and changes no key, so every line is found
    // in the one reading of the document before anything changes.
    std::vector<std::pair<std::size_t, const std::string*>> rewrites;
    std::vector<Line> missing;
    for (const KeyValue& entry : values) {
        if (const ProfileFile::Key* found = profile().findKey(section, entry.key))
            rewrites.emplace_back(static_cast<std::size_t>(found->line - 1), &entry.value);
        else
            missing.push_back(newLine(entry.key + "=" + entry.value));
    }
    // After the section's last key that counts, or after its first heading.
    int32_t after = 0;
    if (!missing.empty()) {
        for (const ProfileFile::Key& key : profile().keys())
            if (key.hasValue && equalFolded(key.section, section)) after = key.line;
        if (after == 0) {
            for (const ProfileFile::Section& heading : profile().sections())
                if (equalFolded(heading.name, section)) after = heading.line;
        }
    }
    for (const auto& [index, value] : rewrites) {
        Line line = lines_[index];
        line.content = rewrittenValue(line.content, *value);
        if (line.content != lines_[index].content) splice(index, 1, {std::move(line)});
    }
    if (missing.empty()) return;

    if (after == 0) {
        missing.insert(missing.begin(), newLine("[" + std::string(section) + "]"));
        after = static_cast<int32_t>(lines_.size());
    }
    // A line that ends the file without an end gets one before lines follow it, and
    // the file keeps ending without one.
    const auto index = static_cast<std::size_t>(after);
    if (index > 0 && lines_[index - 1].end.empty()) {
        Line ended = lines_[index - 1];
        ended.end = lineEnd();
        missing.back().end.clear();
        splice(index - 1, 1, {std::move(ended)});
    }
    splice(index, 0, std::move(missing));
}

void LevelDocument::removeKeys(std::string_view section, const std::vector<std::string>& keys) {
    splitLines();
    std::vector<std::size_t> indices;
    for (const std::string& key : keys)
        if (const ProfileFile::Key* found = profile().findKey(section, key))
            indices.push_back(static_cast<std::size_t>(found->line - 1));
    // From the last line up, so that the indices still to go stay where they are.
    std::sort(indices.begin(), indices.end(), std::greater<>());
    for (const std::size_t index : indices) splice(index, 1, {});
}

bool LevelDocument::endStep() {
    if (open_.empty()) return false;
    undoSteps_.push_back(std::move(open_));
    open_.clear();
    redoSteps_.clear();
    return true;
}

void LevelDocument::discardStep() {
    for (auto change = open_.rbegin(); change != open_.rend(); ++change) apply(*change, false);
    open_.clear();
}

bool LevelDocument::undo() {
    discardStep();
    if (undoSteps_.empty()) return false;
    const Step& step = undoSteps_.back();
    for (auto change = step.rbegin(); change != step.rend(); ++change) apply(*change, false);
    redoSteps_.push_back(std::move(undoSteps_.back()));
    undoSteps_.pop_back();
    return true;
}

bool LevelDocument::redo() {
    discardStep();
    if (redoSteps_.empty()) return false;
    for (const Splice& change : redoSteps_.back()) apply(change, true);
    undoSteps_.push_back(std::move(redoSteps_.back()));
    redoSteps_.pop_back();
    return true;
}

}  // namespace quarn::edit
