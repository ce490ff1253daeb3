// trace-compare EXPECTED.jsonl ACTUAL.jsonl
// Compares two simulator traces, one JSON object per tick, and names the first tick
// that differs and the fields that differ in it with both values ("shots[3][1]:
// expected 4, actual 5"), instead of printing whole 600-character lines.
// Exits 0 when equal, 1 when they differ, 2 when a file cannot be read.

#include <cctype>
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;  // path, value text

// Flattens the simulator's JSON (objects, arrays, numbers, strings, literals) into
// one entry per leaf value. A malformed line flattens to what it could read.
class Flattener {
public:
    // Keeps only a view, so the string behind text must outlive the Flattener.
    explicit Flattener(std::string_view text) : text_(text) {}

    // Reads one value from the start with an empty path, then hands the gathered fields over by
    // move, so a Flattener is good for a single call.
    Fields flatten() {
        value("");
        return std::move(fields_);
    }

private:
    void skipBlanks() {
        while (at_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[at_]))) ++at_;
    }

    // Expects at_ on the opening quote, which it steps over without looking, and leaves at_ past
    // the closing one. Escapes are not decoded: the backslash and the character after it are both
    // kept, so an escaped quote does not end the string.
    std::string quoted() {
        std::string out;
        for (++at_; at_ < text_.size() && text_[at_] != '"'; ++at_) {
            if (text_[at_] == '\\' && at_ + 1 < text_.size()) out += text_[at_++];
            out += text_[at_];
        }
        ++at_;
        return out;
    }

    // Chooses by the first character after blanks and recurses through members and elements, which
    // extend the path: {"shots":[[1,2]]} gives shots[0][0] = 1 and shots[0][1] = 2. An empty
    // object or array adds no field.
    void value(const std::string& path) {
        skipBlanks();
        if (at_ >= text_.size()) return;
        if (text_[at_] == '{') return members(path);
        if (text_[at_] == '[') return elements(path);
        if (text_[at_] == '"') {
            // The quotes go back on so that the string "5" and the number 5 stay different texts.
            fields_.emplace_back(path, '"' + quoted() + '"');
            return;
        }
        const std::size_t start = at_;
        // A number or literal runs up to the next comma or closing bracket and is kept as text, so
        // 1 and 1.0 count as different.
        while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '}' && text_[at_] != ']')
            ++at_;
        fields_.emplace_back(path, std::string(text_.substr(start, at_ - start)));
    }

    void members(const std::string& path) {
        ++at_;
        for (skipBlanks(); at_ < text_.size() && text_[at_] != '}'; skipBlanks()) {
            if (text_[at_] == ',') ++at_, skipBlanks();
            const std::string key = quoted();
            skipBlanks();
            ++at_;  // the colon
            // A top-level key gets no leading dot, which lets reportFirstDifference find the field
            // by the plain path "tick".
            value(path.empty() ? key : path + "." + key);
        }
        ++at_;
    }

    void elements(const std::string& path) {
        ++at_;
        int index = 0;
        for (skipBlanks(); at_ < text_.size() && text_[at_] != ']'; skipBlanks()) {
            if (text_[at_] == ',') ++at_;
            value(path + "[" + std::to_string(index++) + "]");
        }
        ++at_;
    }

    std::string_view text_;
    // The one read position, shared by the parsing methods: each goes on where the last one
    // stopped.
    std::size_t at_ = 0;
    Fields fields_;
};

bool readLines(const char* path, std::vector<std::string>& lines) {
    std::ifstream in(path);
    if (!in) {
        std::fprintf(stderr, "trace-compare: cannot read %s\n", path);
        return false;
    }
    // An empty file is no failure: it adds no lines and the result is still true.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return true;
}

void reportFirstDifference(std::size_t lineNumber, const std::string& expectedLine,
                           const std::string& actualLine) {
    const Fields expected = Flattener(expectedLine).flatten();
    const Fields actual = Flattener(actualLine).flatten();
    std::string tick = std::to_string(lineNumber);
    for (const auto& [path, text] : expected)
        if (path == "tick") tick = text;
    std::printf("tick %s is the first that differs:\n", tick.c_str());
    constexpr int kShown = 8;
    int shown = 0, differing = 0;
    const std::size_t common = std::min(expected.size(), actual.size());
    // Fields are paired by position, not by path, so one extra field shifts the pairs after it; a
    // pair with unlike paths prints both of them.
    for (std::size_t i = 0; i < common; ++i) {
        if (expected[i] == actual[i]) continue;
        ++differing;
        // shown rises even when nothing is printed. With 11 differing fields, eight are printed
        // and the line after the loop reports 3 more.
        if (shown++ < kShown) {
            if (expected[i].first == actual[i].first)
                std::printf("  %s: expected %s, actual %s\n", expected[i].first.c_str(),
                            expected[i].second.c_str(), actual[i].second.c_str());
            else
                std::printf("  field %zu: expected %s = %s, actual %s = %s\n", i,
                            expected[i].first.c_str(), expected[i].second.c_str(),
                            actual[i].first.c_str(), actual[i].second.c_str());
        }
    }
    if (differing > kShown) std::printf("  ... %d more fields differ\n", differing - kShown);
    if (expected.size() != actual.size())
        std::printf("  expected %zu fields, actual %zu\n", expected.size(), actual.size());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: trace-compare EXPECTED.jsonl ACTUAL.jsonl\n");
        return 2;
    }
    std::vector<std::string> expected, actual;
    if (!readLines(argv[1], expected) || !readLines(argv[2], actual)) return 2;
    const std::size_t common = std::min(expected.size(), actual.size());
    for (std::size_t i = 0; i < common; ++i) {
        // Lines are compared as raw text; only the first unequal pair is flattened.
        if (expected[i] != actual[i]) {
            reportFirstDifference(i + 1, expected[i], actual[i]);
            return 1;
        }
    }
    // Reached only when the common lines are equal, so length is the one difference left.
    if (expected.size() != actual.size()) {
        std::printf("the traces agree for %zu ticks, then expected %zu ticks, actual %zu\n", common,
                    expected.size(), actual.size());
        return 1;
    }
    return 0;
}
