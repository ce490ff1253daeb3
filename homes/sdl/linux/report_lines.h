#pragma once
// The error report's text shaped for a box on the screen: wrapped into lines no
// wider than the box, at most a few of them, the last ending in "…" when the text
// goes on beyond them. The whole text goes elsewhere (standard error).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace quarn {

// The width of a UTF-8 text as drawn, in the unit of the box's width.
using TextWidth = std::function<int32_t(std::string_view utf8)>;

inline constexpr std::string_view kEllipsis = "…";

// Lines of whole characters, broken at blanks where a line has them and inside a
// word that alone is too wide; line breaks of the text are kept, blanks at a break
// dropped. Every line is valid UTF-8: a byte that is not becomes U+FFFD, a control
// character a blank. Each line holds at least one character, however narrow the
// box, and there is at least one line. The text is measured a line at a time, so a
// huge text costs no more than the few lines shown.
std::vector<std::string> shapeReportLines(std::string_view text, int32_t maxWidth, int32_t maxLines,
                                          const TextWidth& width);

}  // namespace quarn
