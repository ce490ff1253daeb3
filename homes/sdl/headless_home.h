#pragma once
// What the desktop home gives a run without a window (the simulator, soak run,
// benchmarks, fuzzers and tests): SDL's picture decoder and a readout font that does
// not depend on the fonts the machine has. Report and present are the run's own.

#include <memory>

#include "core/home_parts.h"
#include "core/text_font.h"

namespace quarn {

// The readout font of runs without a window: on Linux the game's own face
// (linux/readout_fonts.cpp), on Windows GDI's readout font (homes/windows/). Null,
// after a warning, when it cannot be opened.
std::unique_ptr<TextFont> openHeadlessFont();

class HeadlessHome {
public:
    // Opens the font; without it, after a warning, the readout draws boxes only.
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
