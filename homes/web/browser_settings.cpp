#include "homes/web/browser_settings.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <cstdint>

#include "core/regional_settings.h"
#include "core/system_counters.h"

// clang-format off
EM_JS(int, quarn_browser_decimal_separator, (), {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1.5);
    const decimal = parts.find(part => part.type === 'decimal');
    return decimal && decimal.value.length === 1 ? decimal.value.charCodeAt(0) : 46;
});
// clang-format on

namespace quarn {

// Microseconds for the high-resolution counter, milliseconds for the other.
void installBrowserCounters() {
    systemCounters.queryPerformanceFrequency = [](int64_t& frequency) {
        frequency = 1'000'000;
        return true;
    };
    systemCounters.queryPerformanceCounter = [] {
        return static_cast<int64_t>(std::llround(emscripten_get_now() * 1000.0));
    };
    systemCounters.timeGetTime = [] {
        return static_cast<uint32_t>(static_cast<uint64_t>(emscripten_get_now()));
    };
}

void readBrowserRegionalSettings() {
    // The game's texts are single-byte: a separator beyond ASCII keeps the point.
    const int separator = quarn_browser_decimal_separator();
    DecimalSeparator = separator > 0 && separator < 0x80 ? static_cast<char>(separator) : '.';
}

}  // namespace quarn
