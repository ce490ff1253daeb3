#include "core/regional_settings.h"

#include <clocale>
#include <cstring>

namespace quarn {

void readRegionalSettings() {
    std::setlocale(LC_NUMERIC, "");
    const std::lconv* numeric = std::localeconv();
    const char* separator = numeric != nullptr ? numeric->decimal_point : nullptr;
    // The game's texts are single-byte: a separator that needs more bytes, such as the
    // Arabic decimal sign, cannot stand in them, so the point is kept.
    const bool singleByte = separator != nullptr && std::strlen(separator) == 1 &&
                            static_cast<unsigned char>(separator[0]) < 0x80;
    DecimalSeparator = singleByte ? separator[0] : '.';
    std::setlocale(LC_NUMERIC, "C");
}

}  // namespace quarn
