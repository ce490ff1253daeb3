/*
 * Checks how problems that differ only in their item are made alike and then grouped. The first
 * test takes the line and the key's number out of a problem's text, and the second numbers the
 * groups of equal texts. An empty text means a problem like no other, so it gets a group of its
 * own.
 */
#include "edit/problem_groups.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace quarn::edit {
namespace {

FolderProblem atKey(int32_t line, std::string key, std::string message) {
    return {"levels/test.ini", line, std::move(key), std::move(message)};
}

TEST(ProblemGroups, TheTextWithoutItemDropsTheLineAndTheKeysNumber) {
    const struct {
        FolderProblem problem;
        std::string expected;
    } cases[] = {
        {atKey(12, "tF4", "999 is out of range."), "levels/test.ini: tF: 999 is out of range."},
        {atKey(0, "xuu1000000", "unread"), "levels/test.ini: xuu: unread"},
        {atKey(3, "GF", "not a colour"), ""},          // no item number: like no other
        {atKey(3, "17", "a key of digits only"), ""},  // nothing before its number
        {{"gfx/hd/dach1.bmp", 0, "", "missing"}, ""},
    };
    for (const auto& [problem, expected] : cases)
        EXPECT_EQ(textWithoutItem(problem), expected) << problem.text();
}

TEST(ProblemGroups, AlikeTextsShareAGroupNumberedByItsFirstProblem) {
    const ProblemGroups groups = groupByItemlessText({"a", "", "b", "a", "", "b", "a"});
    // "a" opens group 0, the first empty text group 1, "b" group 2 and the second empty text group
    // 3.
    EXPECT_EQ(groups.group, (std::vector<int32_t>{0, 1, 2, 0, 3, 2, 0}));
    EXPECT_EQ(groups.sizes, (std::vector<int32_t>{3, 1, 2, 1}));
}

}  // namespace
}  // namespace quarn::edit
