#pragma once
// The user's decimal separator, read once at start-up from LC_NUMERIC; used by the
// level reader's real conversion and the readout. The C library's global locale is
// left at "C", so nothing else depends on it.

namespace quarn {

inline char DecimalSeparator = '.';

// Reads LC_NUMERIC of the environment into DecimalSeparator.
void readRegionalSettings();

}  // namespace quarn
