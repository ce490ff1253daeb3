// Reading the full-capacity level: our profile-file reader against inih parsing into
// a map, each looking up every key the game reads from the level.

#include <benchmark/benchmark.h>
#include <ini.h>

#include <array>
#include <cctype>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <unordered_map>

#include "bench/goals.h"
#include "core/game_path.h"
#include "level/profile_file.h"

namespace quarn::bench {
namespace {

constexpr std::array<std::string_view, 3> kFloorTileFields{"xF", "yF", "tF"};
constexpr std::array<std::string_view, 15> kBuildingFields{"xu",  "yu",  "hu",  "bu",  "tu",
                                                           "au",  "tlu", "tou", "tru", "tuu",
                                                           "blu", "bou", "bru", "buu", "du"};

// Calls visit(section, key) for every key the game reads, in the game's order.
template <typename Visit>
void forEachGameKey(int32_t floorTiles, int32_t buildings, Visit&& visit) {
    // On the full-capacity level the visits add up to 3 + 3 * 100 000 + 15 * 2 000 = 330 003 keys.
    for (const std::string_view key : {"GF", "anz", "fnz"}) visit("Allg", key);
    // One buffer serves all numbered keys, so the view given to visit holds only during that call;
    // a visitor that keeps the key must copy it.
    std::array<char, 24> buffer{};
    const auto numbered = [&](std::string_view section, std::string_view field, int32_t n) {
        const std::size_t length = field.copy(buffer.data(), buffer.size());
        // to_chars writes no terminating zero, so the key's length comes from the returned end:
        // field xF with n = 12 gives the four characters xF12.
        const char* end =
            std::to_chars(buffer.data() + length, buffer.data() + buffer.size(), n).ptr;
        visit(section,
              std::string_view(buffer.data(), static_cast<std::size_t>(end - buffer.data())));
    };
    for (int32_t n = 1; n <= floorTiles; ++n)
        for (const std::string_view field : kFloorTileFields) numbered("Untergrund", field, n);
    for (int32_t n = 1; n <= buildings; ++n)
        for (const std::string_view field : kBuildingFields) numbered("City", field, n);
}

// inih hands over every key; the map keeps the first of two equal ones and matches
// names without regard to case, like the game's reader.
using IniMap = std::unordered_map<std::string, std::string>;

// Both storing and looking up build the map key here, so the two sides fold names the same way.
// The caller's string is reused, which saves an allocation for most keys.
void appendFolded(std::string& out, std::string_view section, std::string_view key) {
    out.clear();
    // The cast matters because tolower is undefined for negative values, which a plain char above
    // 127 can be.
    for (const char c : section)
        out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // The separator keeps section and key apart; without it, ab with c and a with bc would give
    // the same map key.
    out += '\n';
    for (const char c : key) out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

int storeIniValue(void* user, const char* section, const char* name, const char* value) {
    std::string key;
    appendFolded(key, section, name);
    static_cast<IniMap*>(user)->try_emplace(std::move(key), value);
    // inih takes a nonzero result as success and zero as an error.
    return 1;
}

[[noreturn]] void fail(const std::string& message) {
    std::fprintf(stderr, "quarn-bench: %s\n", message.c_str());
    std::abort();
}

struct Level {
    std::string text;
    int32_t floorTiles = 0;
    int32_t buildings = 0;
};

// The full-capacity level, checked once: both readers give every key the same value.
const Level& fullCapacityLevel() {
    // Runs on the first call only. Both benchmarks call this ahead of their timing loops, so the
    // reading and comparing are not measured.
    static const Level level = [] {
        setGameFolder(QUARN_STRESS_DIR);
        // A file that cannot be read becomes an empty text, whose counts are 0 and end the run
        // below.
        Level read{readGameFile("levels\\test.ini").value_or("")};
        const ProfileFile profile(read.text);
        const auto count = [&](std::string_view key) {
            // atoi needs a terminated string, hence the copy; text that is not a number counts as
            // 0.
            return std::atoi(std::string(profile.find("Allg", key).value_or("0")).c_str());
        };
        read.floorTiles = count("fnz");
        read.buildings = count("anz");
        if (read.floorTiles <= 0 || read.buildings <= 0) fail("no full-capacity level");

        IniMap map;
        // ini_parse_string returns 0 on success and otherwise a line number or a negative error
        // code.
        if (ini_parse_string(read.text.c_str(), storeIniValue, &map) != 0)
            fail("inih does not read the level");
        std::string folded;
        forEachGameKey(read.floorTiles, read.buildings, [&](auto section, auto key) {
            appendFolded(folded, section, key);
            const auto ours = profile.find(section, key);
            const auto theirs = map.find(folded);
            // A key missing on either side also counts as a disagreement. The benchmarks rely on
            // this when they use lookup results without testing them.
            if (!ours || theirs == map.end() || *ours != theirs->second)
                fail("the readers disagree on " + folded);
        });
        return read;
    }();
    return level;
}

void BM_ProfileFileReadLevel(benchmark::State& state) {
    const Level& level = fullCapacityLevel();
    for (auto _ : state) {
        state.PauseTiming();
        std::string text = level.text;  // the game reads the file into the profile's own text
        state.ResumeTiming();
        // Constructed inside the timed part, so preparing the text counts as well as the lookups.
        const ProfileFile profile(std::move(text));
        std::size_t valueBytes = 0;
        forEachGameKey(level.floorTiles, level.buildings, [&](auto section, auto key) {
            valueBytes += profile.find(section, key)->size();
        });
        // The summed sizes give the lookups a result the compiler has to keep.
        benchmark::DoNotOptimize(valueBytes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(level.text.size()));
}
BENCHMARK(BM_ProfileFileReadLevel)->Unit(benchmark::kMillisecond);

void BM_InihReadLevel(benchmark::State& state) {
    const Level& level = fullCapacityLevel();
    for (auto _ : state) {
        // A new map for every iteration: in a filled one try_emplace would find each key present
        // and store nothing.
        IniMap map;
        ini_parse_string(level.text.c_str(), storeIniValue, &map);
        std::size_t valueBytes = 0;
        std::string folded;
        forEachGameKey(level.floorTiles, level.buildings, [&](auto section, auto key) {
            // Folding the name is part of the cost of a map lookup here, so it is timed too.
            appendFolded(folded, section, key);
            valueBytes += map.find(folded)->second.size();
        });
        benchmark::DoNotOptimize(valueBytes);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(level.text.size()));
}
BENCHMARK(BM_InihReadLevel)->Unit(benchmark::kMillisecond);

// The ratio has to stay below 1: 9 ms against 10 ms gives 0.9 and meets the goal, equal times do
// not.
const bool goalAdded =
    addGoal(RatioGoal{"level read: ours / inih", "BM_ProfileFileReadLevel", "BM_InihReadLevel", 1});

}  // namespace
}  // namespace quarn::bench
