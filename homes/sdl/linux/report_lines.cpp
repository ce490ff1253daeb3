#include "homes/sdl/linux/report_lines.h"

#include <algorithm>
#include <cstddef>

#include "core/text_encoding.h"

namespace quarn {

namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Valid UTF-8 with "\n" as its only line break and blanks for other controls,
// without the blanks and breaks at its end.
std::string cleanText(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Char c = readUtf8Char(text, at);
        if (!c.valid)
            clean += kReplacementCharacter;
        else if (c.codePoint == '\r' && text.substr(at).starts_with("\r\n"))
            ;  // the "\n" follows
        else if (c.codePoint == '\r' || c.codePoint == '\n')
            clean += '\n';
        else if (c.codePoint < 0x20 || c.codePoint == 0x7F)
            clean += ' ';
        else
            clean += text.substr(at, c.length);
        at += c.length;
    }
    while (!clean.empty() && (clean.back() == ' ' || clean.back() == '\n')) clean.pop_back();
    return clean;
}

bool isContinuationByte(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The start of the character before byte `at` of valid UTF-8.
std::size_t previousCharacter(std::string_view text, std::size_t at) {
    do --at;
    while (at > 0 && isContinuationByte(text[at]));
    return at;
}

std::string_view withoutLeadingBlanks(std::string_view text) {
    return text.substr(std::min(text.find_first_not_of(' '), text.size()));
}

std::string_view withoutTrailingBlanks(std::string_view text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

// The bytes of the longest start of a non-empty text, in whole characters, that fits
// the width, or of its first character when none does. Widths grow with the text:
// the search doubles the characters until a start does not fit, then halves the gap,
// so it never measures much more than a line.
std::size_t fittingBytes(std::string_view text, int32_t maxWidth, const TextWidth& width) {
    std::vector<std::size_t> ends;  // ends[k - 1]: the bytes of the first k characters
    auto end = [&](std::size_t characters) {
        while (ends.size() < characters && (ends.empty() || ends.back() < text.size())) {
            std::size_t at = ends.empty() ? 0 : ends.back();
            do ++at;
            while (at < text.size() && isContinuationByte(text[at]));
            ends.push_back(at);
        }
        return ends[std::min(characters, ends.size()) - 1];
    };
    auto fits = [&](std::size_t characters) {
        return width(text.substr(0, end(characters))) <= maxWidth;
    };
    std::size_t good = 1;
    std::size_t bad = 2;
    for (; end(good) < text.size(); bad = 2 * good) {
        if (!fits(bad)) break;
        good = bad;
    }
    if (end(good) == text.size()) return text.size();
    bad = std::min(bad, ends.size());
    while (bad - good > 1) {
        const std::size_t middle = good + (bad - good) / 2;
        (fits(middle) ? good : bad) = middle;
    }
    return end(good);
}

// Shortens the line until it fits with the ellipsis after it.
void endWithEllipsis(std::string& line, int32_t maxWidth, const TextWidth& width) {
    while (!line.empty() && width(line + std::string(kEllipsis)) > maxWidth)
        line.erase(previousCharacter(line, line.size()));
    line.erase(withoutTrailingBlanks(line).size());
    line += kEllipsis;
}

}  // namespace

std::vector<std::string> shapeReportLines(std::string_view text, int32_t maxWidth, int32_t maxLines,
                                          const TextWidth& width) {
    const std::string clean = cleanText(text);
    const auto lineLimit = static_cast<std::size_t>(std::max(maxLines, 1));
    std::vector<std::string> lines;
    bool cut = false;
    std::string_view rest = clean;
    for (;;) {
        const std::size_t lineBreak = rest.find('\n');
        std::string_view paragraph = rest.substr(0, lineBreak);
        do {
            if (lines.size() == lineLimit) {
                cut = true;
                break;
            }
            std::size_t taken = paragraph.empty() ? 0 : fittingBytes(paragraph, maxWidth, width);
            std::size_t next = taken;
            if (taken < paragraph.size()) {
                // Back to the last blank that ends a word, the one just after it included.
                const std::size_t blank = paragraph.substr(0, taken + 1).rfind(' ');
                if (blank != std::string_view::npos && blank > 0) {
                    taken = blank;
                    next = blank + 1;
                }
            }
            lines.emplace_back(withoutTrailingBlanks(paragraph.substr(0, taken)));
            paragraph = withoutLeadingBlanks(paragraph.substr(next));
        } while (!paragraph.empty());
        if (cut || lineBreak == std::string_view::npos) break;
        rest = rest.substr(lineBreak + 1);
    }
    if (cut) endWithEllipsis(lines.back(), maxWidth, width);
    return lines;
}

}  // namespace quarn
