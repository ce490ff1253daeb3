// quarn-soak: the real game, started from a game folder, ticked for a long time with
// a random but repeatable key script. Fails on any tick error and when the resident
// memory at the end is more than a small margin above that at the baseline tick.
//   quarn-soak --data DIR --ticks N --baseline T [--seed S]

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "form/game_keys.h"
#include "homes/sdl/headless_home.h"
#include "shell/headless_game.h"

namespace {

using namespace quarn;

constexpr int64_t kMemoryMarginKb = 1024;

struct SoakOptions {
    std::string dataDirectory;
    int64_t ticks = 0;
    int64_t baseline = 0;
    uint32_t seed = 1;
};

bool parseNumber(std::string_view text, auto& value) {
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc{} && end == text.data() + text.size();
}

bool parseOptions(int argc, char** argv, SoakOptions& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string_view name = argv[i], value = argv[i + 1];
        if (name == "--data") {
            options.dataDirectory = value;
        } else if (!(name == "--ticks"      ? parseNumber(value, options.ticks)
                     : name == "--baseline" ? parseNumber(value, options.baseline)
                     : name == "--seed"     ? parseNumber(value, options.seed)
                                            : false)) {
            return false;
        }
    }
    return argc % 2 == 1 && !options.dataDirectory.empty() && options.baseline >= 1 &&
           options.ticks > options.baseline;
}

// VmRSS of this process in kB, or -1 when /proc does not tell.
int64_t residentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stoll(line.substr(6));
    }
    return -1;
}

}  // namespace

int main(int argc, char** argv) {
    SoakOptions options;
    if (!parseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: quarn-soak --data DIR --ticks N --baseline T [--seed S]\n"
                     "       (1 <= T < N)\n");
        return 2;
    }
    int64_t tickErrors = 0;
    const HeadlessHome home;
    HeadlessOptions gameOptions;
    gameOptions.folder = options.dataDirectory;
    gameOptions.home = home.parts();
    gameOptions.home.showReport = [&tickErrors](const std::string& line) {
        if (++tickErrors <= 5) std::fprintf(stderr, "%s\n", line.c_str());
    };
    HeadlessGame game(std::move(gameOptions));
    if (!game.started()) return 1;  // start-up failed and was reported

    // About one key change every eight ticks; a key goes down or up at random, so
    // the tank drives, turns, stops and fires all through the run.
    std::mt19937 random(options.seed);
    int64_t baselineKb = 0;
    for (int64_t tick = 1; tick <= options.ticks; ++tick) {
        const uint32_t draw = random();
        if (draw % 8 == 0) {
            const uint16_t key = kGameKeys[(draw >> 3) % kGameKeys.size()].code;
            if ((draw >> 8) % 2 == 0)
                game.keyDown(key);
            else
                game.keyUp(key);
        }
        game.tick(1.0 / 30.0);
        if (tick == options.baseline) baselineKb = residentKb();
    }
    const int64_t finalKb = residentKb();
    std::printf(
        "quarn-soak: %lld ticks, %lld tick errors, VmRSS %lld kB at tick %lld, "
        "%lld kB at tick %lld\n",
        static_cast<long long>(options.ticks), static_cast<long long>(tickErrors),
        static_cast<long long>(baselineKb), static_cast<long long>(options.baseline),
        static_cast<long long>(finalKb), static_cast<long long>(options.ticks));
    if (tickErrors != 0) return 1;
    if (baselineKb < 0 || finalKb > baselineKb + kMemoryMarginKb) {
        std::fprintf(stderr, "quarn-soak: resident memory grew by more than %lld kB\n",
                     static_cast<long long>(kMemoryMarginKb));
        return 1;
    }
    return 0;
}
