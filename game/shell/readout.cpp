/*
 * Clears the back surface to the ground colour and writes six lines of game state in its corner.
 * readoutTexts gathers the values, with formatGeneral15 writing the two offsets, and drawReadout
 * paints the lines over whatever the tick has already drawn.
 */
#include "shell/readout.h"

#include <cstdio>
#include <cstdlib>

#include "core/checked_math.h"
#include "core/regional_settings.h"
#include "form/game_state.h"
#include "shell/frame_clock.h"
#include "shell/main_form.h"

namespace quarn {

std::string formatGeneral15(double value, char decimalSeparator) {
    // Negative zero compares equal as well, so it shows without a sign.
    if (value == 0.0) return "0";
    // Fifteen significant digits, rounded exactly, and the decimal exponent of the
    // result; the C library's locale stays "C", so the point is always '.'.
    char buffer[64];
    const int length = std::snprintf(buffer, sizeof buffer, "%.14e", value);
    const std::string_view text(buffer, static_cast<size_t>(length));
    const bool negative = text.front() == '-';
    const size_t mantissaStart = negative ? 1 : 0;
    const size_t ePos = text.find('e');
    std::string digits;
    for (size_t i = mantissaStart; i < ePos; ++i)
        if (text[i] != '.') digits += text[i];
    // atoi takes the sign and the leading zeros of the exponent, so "+02" gives 2.
    const int exponent = std::atoi(std::string(text.substr(ePos + 1)).c_str());
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent < -5 || exponent > 14) {
        out += digits[0];
        if (digits.size() > 1) out += decimalSeparator + digits.substr(1);
        out += 'E';
        if (exponent < 0) out += '-';
        out += std::to_string(std::abs(exponent));
    } else if (exponent < 0) {
        out += '0';
        out += decimalSeparator;
        // The zeros between the separator and the first digit: 0.05 has exponent -2 and digits
        // "5", so one zero goes in.
        out += std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
    } else {
        const auto integerDigits = static_cast<size_t>(exponent + 1);
        if (digits.size() <= integerDigits) {
            // Puts back the zeros stripped above: 1200 has digits "12" and exponent 3, so four
            // integer digits need two zeros.
            out += digits + std::string(integerDigits - digits.size(), '0');
        } else {
            // The separator falls after exponent + 1 digits: 12.5 has digits "125" and exponent 1,
            // which splits into "12" and "5".
            out +=
                digits.substr(0, integerDigits) + decimalSeparator + digits.substr(integerDigits);
        }
    }
    return out;
}

void clearFrame() {
    BackSurface& surface = MainForm->DXDraw.Surface;
    surface.Fill(0);
    // The rectangle's interior covers every pixel; its outline lies outside the surface.
    TCanvas& canvas = surface.Canvas();
    canvas.setBrushColor(game.level.GF);
    canvas.Rectangle(-1, -1, kSurfaceWidth + 1, kSurfaceHeight + 1);
}

// The frame time is rounded to whole seconds, so a tick of 0.016 s reads 0.
std::array<std::string, 6> readoutTexts() {
    return {
        "FPS: " + std::to_string(mainForm().DXTimer.FrameRate()),
        "X:   " + formatGeneral15(game.scrollX, DecimalSeparator),
        "Y:   " + formatGeneral15(game.scrollY, DecimalSeparator),
        "Z:   " + std::to_string(game.tank.hullAngle),
        "H:   " + std::to_string(game.tank.speed),
        "S:   " + std::to_string(roundHalfEvenToInt64(game.frameClock.frameSeconds)),
    };
}

void drawReadout() {
    TCanvas& canvas = MainForm->DXDraw.Surface.Canvas();
    canvas.setBrushStyle(BrushStyle::bsClear);
    canvas.setPenColor(clRed);
    canvas.setBrushColor(clRed);  // a colour makes the clear brush solid again
    int32_t y = 0;
    for (const std::string& text : readoutTexts()) {
        canvas.TextOut(0, y, text);
        y += 15;
    }
}

}  // namespace quarn
