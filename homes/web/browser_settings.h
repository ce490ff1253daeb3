#pragma once
// What the browser gives the game in place of the system's: its clock as the
// counters, and the decimal separator of its language.

namespace quarn {

// performance.now() as the high-resolution and the millisecond counter.
void installBrowserCounters();

// The decimal separator of the browser's language into DecimalSeparator, as Windows
// takes the user's.
void readBrowserRegionalSettings();

}  // namespace quarn
