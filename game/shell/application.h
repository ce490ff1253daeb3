#pragma once
// The application object: whether the game is the active application, and the
// standard error report that shows an error's text followed by a full stop.

#include <functional>
#include <string>

namespace quarn {

struct TApplication {
    bool Active = false;
    // Shows one report line (the error text and a full stop); installed by the program.
    std::function<void(const std::string& line)> showReport;

    void ShowException(const std::string& errorText) const {
        if (showReport) showReport(errorText + ".");
    }
};
inline TApplication Application;

}  // namespace quarn
