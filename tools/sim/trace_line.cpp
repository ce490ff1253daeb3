/*
 * Builds one JSON object by hand from the global game state, with the tick number and error passed
 * in by the caller. The keys come in a fixed order and the numbers in a fixed format, so traces of
 * equal states are equal byte for byte. The helpers turn single values into JSON text, and
 * traceLine strings them together without a line end, which the caller adds.
 */
#include "tools/sim/trace_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "form/game_state.h"
#include "render/visible_list.h"
#include "shell/frame_clock.h"

namespace quarn::sim {

namespace {

// Shortest text that reads back to the same value at the given precision; JSON
// has no infinities, so those become null.
std::string number(double value, int significantDigits) {
    if (!std::isfinite(value)) return "null";
    char buffer[40];
    // to_chars writes a decimal point whatever the locale, as JSON requires. It adds no
    // terminating zero, so the string is cut at result.ptr.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      std::chars_format::general, significantDigits);
    return std::string(buffer, result.ptr);
}

// Nine significant digits are enough to tell any two floats apart: 0.1f is written as 0.100000001.
// A double needs 17, as frameSeconds gets.
std::string number(float value) {
    return number(static_cast<double>(value), 9);
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

std::string boolean(bool value) {
    return value ? "true" : "false";
}

}  // namespace

std::string traceLine(int64_t tick, const std::optional<std::string>& error) {
    std::string line = "{\"tick\":" + std::to_string(tick);
    // The text is quoted but the null is not, so a reader can tell no error from an error with an
    // empty text.
    line += ",\"error\":" + (error ? quoted(*error) : std::string("null"));
    line += ",\"frameSeconds\":" + number(game.frameClock.frameSeconds, 17);
    line += ",\"scrollX\":" + number(game.scrollX) + ",\"scrollY\":" + number(game.scrollY);
    line += ",\"speed\":" + std::to_string(game.tank.speed) +
            ",\"step\":" + std::to_string(game.tank.step);
    line += ",\"hullAngle\":" + std::to_string(game.tank.hullAngle);
    line += ",\"turretAngle\":" + std::to_string(game.tank.turretAngle);
    line += ",\"hullFrame\":" + std::to_string(game.tank.hullFrame);
    line += ",\"throttle\":" + boolean(game.tank.throttle);
    line += ",\"GF\":" + std::to_string(game.level.GF);
    line += ",\"visibleCount\":" + std::to_string(game.visibleCount) + ",\"visible\":[";
    // The list is read from entry 1 up to and including visibleCount; a count of 0 leaves an empty
    // array.
    for (int32_t k = 1; k <= game.visibleCount; ++k) {
        if (k > 1) line += ',';
        // Appended piece by piece: "[" + std::string trips a false -Wrestrict in g++ 12.
        line += '[';
        line +=
            std::to_string(game.VisibleList.xu[k]) + ',' + std::to_string(game.VisibleList.yu[k]);
        line += ',' + number(game.VisibleList.dist[k]) + ']';
    }
    line += "],\"shotCursor\":" + std::to_string(game.shots.shotCursor);
    line += ",\"fireCooldown\":" + std::to_string(game.shots.fireCooldown) + ",\"shots\":[";
    // Every slot is written, active or not, so a shot's place in the array is always its slot
    // number less one.
    for (int32_t slot = 1; slot <= kShotSlots; ++slot) {
        if (slot > 1) line += ',';
        line += '[';
        line +=
            std::to_string(game.shots.shotX[slot]) + ',' + std::to_string(game.shots.shotY[slot]);
        line += ',' + std::to_string(game.shots.shotAngle[slot]) + ',';
        line += boolean(game.shots.shotActive[slot]) + ']';
    }
    return line + "]}";
}

}  // namespace quarn::sim
