#pragma once
// The readout's font as the game uses it, noting every text it draws with the size
// of its box, so that a run can write down what the readout showed without
// reading it back from the picture.

#include <cstdint>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/text_font.h"

namespace quarn::sim {

struct DrawnText {
    std::string text;
    int32_t width = 0, height = 0;
};

class NotingFont : public TextFont {
public:
    explicit NotingFont(const TextFont& font) : font_(font) {}

    TextCoverage render(const std::string& utf8) const override {
        TextCoverage coverage = font_.render(utf8);
        drawn_.push_back({utf8, coverage.width, coverage.height});
        return coverage;
    }
    void measure(const std::string& utf8, int32_t& width, int32_t& height) const override {
        font_.measure(utf8, width, height);
    }

    // The texts drawn since the last call, in drawing order.
    std::vector<DrawnText> take() { return std::exchange(drawn_, {}); }

private:
    const TextFont& font_;
    mutable std::vector<DrawnText> drawn_;
};

// One line per text: the box's width and height, a space, and the text.
inline void writeDrawnTexts(std::ostream& out, const std::vector<DrawnText>& texts) {
    for (const DrawnText& drawn : texts)
        out << drawn.width << ' ' << drawn.height << ' ' << drawn.text << '\n';
}

}  // namespace quarn::sim
