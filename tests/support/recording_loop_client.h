#pragma once
// A loop client that writes down the key events it gets, as "+Up" and "-Up", and
// keeps whether it was last told it is active.

#include <string>
#include <utility>
#include <vector>

#include "core/loop_client.h"
#include "form/game_keys.h"

namespace quarn::testing {

class RecordingLoopClient final : public LoopClient {
public:
    void keyDown(uint16_t virtualKey) override { events.push_back("+" + nameOf(virtualKey)); }
    void keyUp(uint16_t virtualKey) override { events.push_back("-" + nameOf(virtualKey)); }
    void setActive(bool isActive) override { active = isActive; }
    bool idle(uint32_t) override { return false; }
    bool ticking() const override { return false; }
    void setHostDisplay(const HostDisplay&) override {}
    int64_t microsecondsUntilTick() override { return 0; }

    // The events since the last call, and forgets them.
    std::vector<std::string> take() { return std::exchange(events, {}); }

    std::vector<std::string> events;
    bool active = false;

private:
    static std::string nameOf(uint16_t virtualKey) {
        for (const GameKey& key : kGameKeys)
            if (key.code == virtualKey) return std::string(key.name);
        return std::to_string(virtualKey);
    }
};

}  // namespace quarn::testing
