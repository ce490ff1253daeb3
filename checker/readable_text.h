#pragma once
// Text from a level file as a line of a report can show it.

#include <string>
#include <string_view>

namespace quarn {

// UTF-8 text with what a terminal or a page cannot show written as escapes: a
// control character as \xNN (\u00NN for one of the C1 range, which code page 1252's
// unassigned bytes become), and a byte that is not UTF-8 as \xNN. A NUL byte no
// longer ends the line, and every other character stays as it is.
std::string readableText(std::string_view utf8);

}  // namespace quarn
