#pragma once
// Problems that differ only in their item number, gathered so that a list can show a
// hundred thousand floor tiles with the same fault as one line. The item number is
// the number that ends a problem's key (tF1 to tF100000, or xuu7 in a key the game
// never reads); its line in the file differs with it.

#include <cstdint>
#include <string>
#include <vector>

#include "checker/level_check.h"

namespace quarn::edit {

// The problem's text without its line and its item number: "levels/test.ini: tF:
// message" for "levels/test.ini:12: tF4: message". Empty for a problem whose key
// ends in no number, which is like no other.
std::string textWithoutItem(const FolderProblem& problem);

// The problems gathered by their texts without an item: group[i] is the i-th
// problem's group, numbered in the order of their first problems; sizes[g] the
// number of problems in group g. A problem without an item number is a group alone.
struct ProblemGroups {
    std::vector<int32_t> group;
    std::vector<int32_t> sizes;
};
ProblemGroups groupByItemlessText(const std::vector<std::string>& itemless);

}  // namespace quarn::edit
