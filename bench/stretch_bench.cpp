// Stretch-draw: our back surface against SDL's software scaler on the wall strips and
// roofs that demo-city ticks draw, plain (SDL_SoftStretch) and colour-keyed
// (SDL_BlitScaled with SDL_SetColorKey). The set-up checks that both sides draw the
// same pixels for every rectangle.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "bench/game_session.h"
#include "bench/goals.h"
#include "homes/sdl/surface_ptr.h"

namespace quarn::bench {
namespace {

// An RGB565 SDL surface over pixels that stay where they are.
SurfacePtr wrapPixels(Pixel* pixels, int32_t width, int32_t height) {
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels, width, height, 16, width * static_cast<int32_t>(sizeof(Pixel)),
        SDL_PIXELFORMAT_RGB565));
    if (!surface) {
        std::fprintf(stderr, "quarn-bench: %s\n", SDL_GetError());
        std::abort();
    }
    return surface;
}

// One picture the ticks stretched, as our item and as SDL surface, plain and keyed.
struct Source {
    explicit Source(const TPictureCollectionItem& drawn) : plain(drawn), keyed(drawn) {
        plain.Transparent = false;
        keyed.Transparent = true;
        const int32_t width = drawn.picture.width, height = drawn.picture.height;
        sdlPlain = wrapPixels(plain.picture.pixels.data(), width, height);
        sdlKeyed = wrapPixels(keyed.picture.pixels.data(), width, height);
        SDL_SetColorKey(sdlKeyed.get(), SDL_TRUE, packedTo565(drawn.TransparentColor));
    }

    TPictureCollectionItem plain;
    TPictureCollectionItem keyed;
    SurfacePtr sdlPlain;
    SurfacePtr sdlKeyed;
};

struct Stretch {
    Rect dest;
    const Source* source;
};

// SDL's scaler takes only rectangles on the surface (and SDL_BlitScaled clips with
// its own rounding), so the comparison keeps the recorded rectangles that lie wholly
// on the surface.
struct StretchSet {
    std::vector<std::unique_ptr<Source>> sources;
    std::vector<Stretch> stretches;
    std::size_t recorded = 0;
    int64_t pixels = 0;
};

bool whollyOnSurface(const Rect& r) {
    return r.Left >= 0 && r.Top >= 0 && r.Right <= kSurfaceWidth && r.Bottom <= kSurfaceHeight &&
           r.Left < r.Right && r.Top < r.Bottom;
}

void drawOurs(BackSurface& surface, const Stretch& s, bool keyed) {
    surface.StretchDraw(s.dest, keyed ? s.source->keyed : s.source->plain, 0);
}

void drawSdl(SDL_Surface* surface, const Stretch& s, bool keyed) {
    SDL_Rect dest{s.dest.Left, s.dest.Top, s.dest.Right - s.dest.Left, s.dest.Bottom - s.dest.Top};
    const int result = keyed ? SDL_BlitScaled(s.source->sdlKeyed.get(), nullptr, surface, &dest)
                             : SDL_SoftStretch(s.source->sdlPlain.get(), nullptr, surface, &dest);
    if (result != 0) {
        std::fprintf(stderr, "quarn-bench: %s\n", SDL_GetError());
        std::abort();
    }
}

// Both sides draw every rectangle on a surface of one colour; the rectangle and the
// pixels round it must come out the same, and are painted back for the next one. A
// stray write further out stays and fails the final comparison of whole surfaces.
void checkSamePixels(const StretchSet& set, bool keyed) {
    constexpr Pixel kBackground = 0x07E0;
    auto ours = std::make_unique<BackSurface>();
    std::vector<Pixel> theirs(kSurfaceWidth * kSurfaceHeight, kBackground);
    const SurfacePtr sdl = wrapPixels(theirs.data(), kSurfaceWidth, kSurfaceHeight);
    ours->Fill(kBackground);
    for (std::size_t n = 0; n < set.stretches.size(); ++n) {
        const Stretch& s = set.stretches[n];
        drawOurs(*ours, s, keyed);
        drawSdl(sdl.get(), s, keyed);
        const int32_t left = std::max(s.dest.Left - 1, 0),
                      right = std::min(s.dest.Right + 1, kSurfaceWidth);
        const int32_t top = std::max(s.dest.Top - 1, 0),
                      bottom = std::min(s.dest.Bottom + 1, kSurfaceHeight);
        for (int32_t y = top; y < bottom; ++y) {
            for (int32_t x = left; x < right; ++x) {
                const std::size_t at = static_cast<std::size_t>(y * kSurfaceWidth + x);
                if (ours->pixels()[at] != theirs[at]) {
                    std::fprintf(stderr,
                                 "quarn-bench: %s stretch %zu (%d,%d)-(%d,%d) of a %dx%d picture: "
                                 "pixel (%d,%d) is %04x, SDL drew %04x\n",
                                 keyed ? "keyed" : "plain", n, s.dest.Left, s.dest.Top,
                                 s.dest.Right, s.dest.Bottom, s.source->plain.picture.width,
                                 s.source->plain.picture.height, x, y, ours->pixels()[at],
                                 theirs[at]);
                    std::abort();
                }
                ours->pixels()[at] = theirs[at] = kBackground;
            }
        }
    }
    if (!std::equal(theirs.begin(), theirs.end(), ours->pixels())) {
        std::fputs("quarn-bench: a stretch wrote outside its rectangle\n", stderr);
        std::abort();
    }
}

const StretchSet& demoCityStretches() {
    static const StretchSet set = [] {
        StretchSet made;
        std::unordered_map<const TPictureCollectionItem*, const Source*> sourceOf;
        const DriveSurvey& survey = driveSurvey(QUARN_GAME_DIR);
        made.recorded = survey.stretches.size();
        for (const StretchCall& call : survey.stretches) {
            if (!whollyOnSurface(call.dest)) continue;
            const Source*& source = sourceOf[call.item];
            if (!source)
                source = made.sources.emplace_back(std::make_unique<Source>(*call.item)).get();
            made.stretches.push_back({call.dest, source});
            made.pixels +=
                clippedArea(call.dest.Left, call.dest.Top, call.dest.Right, call.dest.Bottom);
        }
        checkSamePixels(made, false);
        checkSamePixels(made, true);
        return made;
    }();
    return set;
}

void countStretches(benchmark::State& state, const StretchSet& set) {
    state.counters["rects"] = static_cast<double>(set.stretches.size());
    state.counters["recorded"] = static_cast<double>(set.recorded);
    state.SetItemsProcessed(state.iterations() * set.pixels);  // pixels per second
}

void stretchOurs(benchmark::State& state, bool keyed) {
    const StretchSet& set = demoCityStretches();
    auto surface = std::make_unique<BackSurface>();
    for (auto _ : state) {
        for (const Stretch& s : set.stretches) drawOurs(*surface, s, keyed);
        benchmark::DoNotOptimize(surface->pixels());
    }
    countStretches(state, set);
}

void stretchSdl(benchmark::State& state, bool keyed) {
    const StretchSet& set = demoCityStretches();
    std::vector<Pixel> pixels(kSurfaceWidth * kSurfaceHeight);
    const SurfacePtr surface = wrapPixels(pixels.data(), kSurfaceWidth, kSurfaceHeight);
    for (auto _ : state) {
        for (const Stretch& s : set.stretches) drawSdl(surface.get(), s, keyed);
        benchmark::DoNotOptimize(pixels.data());
    }
    countStretches(state, set);
}

void BM_StretchDrawOurs(benchmark::State& state) {
    stretchOurs(state, false);
}
BENCHMARK(BM_StretchDrawOurs)->Unit(benchmark::kMicrosecond);

void BM_StretchDrawSdl(benchmark::State& state) {
    stretchSdl(state, false);
}
BENCHMARK(BM_StretchDrawSdl)->Unit(benchmark::kMicrosecond);

void BM_KeyedStretchDrawOurs(benchmark::State& state) {
    stretchOurs(state, true);
}
BENCHMARK(BM_KeyedStretchDrawOurs)->Unit(benchmark::kMicrosecond);

void BM_KeyedStretchDrawSdl(benchmark::State& state) {
    stretchSdl(state, true);
}
BENCHMARK(BM_KeyedStretchDrawSdl)->Unit(benchmark::kMicrosecond);

const bool goalsAdded =
    addGoal(RatioGoal{"stretch-draw: ours / SDL_SoftStretch", "BM_StretchDrawOurs",
                      "BM_StretchDrawSdl", 0.8}) &&
    addGoal(RatioGoal{"keyed stretch-draw: ours / SDL_BlitScaled", "BM_KeyedStretchDrawOurs",
                      "BM_KeyedStretchDrawSdl", 0.8});

}  // namespace
}  // namespace quarn::bench
