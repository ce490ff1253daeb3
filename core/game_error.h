#pragma once
// The one kind of error the game raises: a text for the player, reported by the
// application's error report (a message box with the text and a full stop).

#include <stdexcept>
#include <string>

namespace quarn {

class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& text) : std::runtime_error(text) {}
};

}  // namespace quarn
