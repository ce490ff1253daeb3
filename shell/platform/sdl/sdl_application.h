#pragma once
// The windowed game's platform: SDL video, the full-screen window and its present,
// the system clock, the error box, the keyboard and the message loop.

#include <memory>
#include <string>

namespace quarn {

class TMainForm;

class SdlApplication {
  public:
    // Initialises SDL video, the system clock and the error report; null, with the
    // reason in `error`, when there is no display.
    static std::unique_ptr<SdlApplication> initialise(std::string& error);
    ~SdlApplication();
    SdlApplication(const SdlApplication&) = delete;
    SdlApplication& operator=(const SdlApplication&) = delete;

    // Shows the form full screen and runs the message loop until the window is
    // closed. False, with the reason, when the window cannot be made.
    bool run(TMainForm& form, std::string& error);

  private:
    SdlApplication() = default;
    struct Window;
    std::unique_ptr<Window> window_;
};

}  // namespace quarn
