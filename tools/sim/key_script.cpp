/*
 * Reads a key script line by line into events, skipping blank lines and lines that start with #.
 * parseEvent checks each remaining line and fills in the event; when it refuses one, readKeyScript
 * throws and no events are returned. The events are not sorted here.
 */
#include "tools/sim/key_script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <sstream>
#include <stdexcept>

#include "form/game_keys.h"

namespace quarn::sim {

namespace {

std::string lowered(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

bool parseEvent(const std::string& line, KeyEvent& event) {
    std::istringstream fields(line);
    std::string tick, direction, key, extra;
    // Exactly three fields: a fourth word, even a trailing # remark, makes the line malformed.
    if (!(fields >> tick >> direction >> key) || (fields >> extra)) return false;
    const auto [end, error] = std::from_chars(tick.data(), tick.data() + tick.size(), event.tick);
    // from_chars stops at the first character that doesn't fit, so the end test is what rejects
    // "12x". Ticks count from 1.
    if (error != std::errc() || end != tick.data() + tick.size() || event.tick < 1) return false;
    direction = lowered(direction);
    if (direction != "down" && direction != "up") return false;
    event.down = direction == "down";
    // Both sides are lowered, so key names match in any case.
    key = lowered(key);
    for (const GameKey& gameKey : kGameKeys) {
        if (key == lowered(std::string(gameKey.name))) {
            event.key = gameKey.code;
            return true;
        }
    }
    return false;
}

}  // namespace

std::vector<KeyEvent> readKeyScript(std::istream& in) {
    std::vector<KeyEvent> events;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        // getline leaves the \r of a Windows line ending, which would keep an empty line from
        // looking empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        KeyEvent event;
        if (!parseEvent(line, event))
            throw std::runtime_error("key script line " + std::to_string(lineNumber) +
                                     ": expected \"T down KEY\" or \"T up KEY\"");
        events.push_back(event);
    }
    return events;
}

}  // namespace quarn::sim
