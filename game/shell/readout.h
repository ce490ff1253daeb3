#pragma once
// The frame clear and the six-line readout in the top-left corner.

#include <array>
#include <cstdint>
#include <string>

namespace quarn {

void clearFrame();
void drawReadout();

// The six lines of the readout, top to bottom.
std::array<std::string, 6> readoutTexts();

// A 32-bit float widened exactly and shown in the general format with 15
// significant digits and the given decimal separator ("-0.899999976158142", "0",
// "2.5", "1E-5", "1.5E20").
std::string formatGeneral15(double value, char decimalSeparator);

}  // namespace quarn
