/*
 * Cuts the trailing digits from problem keys and counts the problems whose remaining texts are
 * equal. An empty text marks a problem that is never merged with another.
 */
#include "edit/problem_groups.h"

#include <string_view>
#include <unordered_map>

#include "checker/readable_text.h"

namespace quarn::edit {

std::string textWithoutItem(const FolderProblem& problem) {
    const std::string_view key = problem.key;
    std::size_t stem = key.size();
    while (stem > 0 && key[stem - 1] >= '0' && key[stem - 1] <= '9') --stem;
    // A key of digits alone also gives the empty text; "tF4" stops at stem 2 and keeps "tF".
    if (stem == key.size() || stem == 0) return {};
    return readableText(problem.file + ": " + std::string(key.substr(0, stem)) + ": " +
                        problem.message);
}

// The texts "a", "", "a" give group {0, 1, 0} and sizes {2, 1}.
ProblemGroups groupByItemlessText(const std::vector<std::string>& itemless) {
    ProblemGroups groups;
    groups.group.reserve(itemless.size());
    std::unordered_map<std::string_view, int32_t> found;
    for (const std::string& text : itemless) {
        int32_t number = static_cast<int32_t>(groups.sizes.size());
        if (!text.empty()) {
            const auto [at, added] = found.try_emplace(text, number);
            number = at->second;
            if (!added) {
                groups.group.push_back(number);
                ++groups.sizes[static_cast<std::size_t>(number)];
                continue;
            }
        }
        groups.group.push_back(number);
        groups.sizes.push_back(1);
    }
    return groups;
}

}  // namespace quarn::edit
