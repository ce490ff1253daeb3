#pragma once
// The rules' module-level values, all in one place so that a new game, and every
// test, starts from the values the program starts with. The main form itself is
// the shell's to make and forget.

namespace quarn {

// Level tables, tank and shots, the building list, held keys, frame clock, trig
// tables and the decimal separator back at their start values.
void resetRulesState();

}  // namespace quarn
