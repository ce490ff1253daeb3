#pragma once
// What the desktop home gives a run without a window (the simulator, soak run,
// benchmarks, fuzzers and tests): SDL's picture decoder and a readout font that does
// not depend on the fonts the machine has. Report and present are the run's own.

#include <memory>

#include "platform/home_parts.h"
#include "platform/text_font.h"

namespace quarn {

// DejaVu Sans from fonts-dejavu-core, named by path, so that headless frames are the
// same on every machine.
inline constexpr const char* kHeadlessFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class HeadlessHome {
public:
    // Opens the font file; without it, after a warning, the readout draws boxes only.
    HeadlessHome();
    ~HeadlessHome();
    HeadlessHome(const HeadlessHome&) = delete;
    HeadlessHome& operator=(const HeadlessHome&) = delete;

    // The decoder and the font; they stay valid while this home lives.
    HomeParts parts() const;

private:
    std::unique_ptr<TextFont> font_;
};

}  // namespace quarn
