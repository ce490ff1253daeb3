#pragma once
// The city as the game's level file: sections [Allg], [Untergrund] and [City].

#include <cstdint>
#include <string>

#include "tools/artgen/city.h"

namespace quarn::artgen {

// A scale in hundredths as a real the level reader takes under any decimal
// separator: a whole mantissa with an exponent (130 -> "13E-1", 100 -> "1").
std::string scaleText(int32_t hundredths);

std::string levelIni(const City& city);

}  // namespace quarn::artgen
