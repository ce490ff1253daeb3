// Present without a GPU: our sharp scaler against SDL's software renderer showing a
// demo-city frame on a surface of the output size. SDL's side converts the frame
// into a 640x480 streaming texture as the window's present does and then scales it
// once with linear sampling, or in the present's two steps (nearest onto a target
// texture of the whole factor, then linear to the final size).

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench/game_session.h"
#include "bench/goals.h"
#include "homes/sdl/sharp_scaler.h"
#include "homes/sdl/widen_table.h"

namespace quarn::bench {
namespace {

// A demo-city frame after two seconds of the drive, copied out of the game: the
// benchmark owns it, whichever game other benchmarks open or close while it runs.
std::unique_ptr<BackSurface> demoCityFrame() {
    HeadlessGame& game = openGame(QUARN_GAME_DIR);
    Drive drive(game);
    for (int32_t n = 0; n < 60; ++n) drive.tick();
    auto frame = std::make_unique<BackSurface>();
    const Pixel* shown = game.form().DXDraw.Surface.pixels();
    std::copy(shown, shown + kSurfaceWidth * kSurfaceHeight, frame->pixels());
    return frame;
}

[[noreturn]] void sdlFailed() {
    std::fprintf(stderr, "quarn-bench: %s\n", SDL_GetError());
    std::abort();
}

void presentOurs(benchmark::State& state, int32_t width, int32_t height) {
    const auto frame = demoCityFrame();
    std::vector<uint32_t> output(static_cast<size_t>(width) * height);
    SharpScaler scaler;
    for (auto _ : state) {
        scaler.show(frame->pixels(), {output.data(), width, height, width});
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * width * height);  // output pixels
}

// SDL's software renderer on a surface of the output size, as the window's present
// drives a renderer.
class SdlSoftwarePresent {
public:
    SdlSoftwarePresent(int32_t width, int32_t height, bool twoSteps)
        : surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888)) {
        if (!surface_) sdlFailed();
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) sdlFailed();
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                   kSurfaceWidth, kSurfaceHeight);
        if (!frame_) sdlFailed();
        const SharpLayout layout = sharpLayout(width, height);
        target_ = {layout.x, layout.y, layout.width, layout.height};
        if (twoSteps && layout.factor > 1) {
            upscaled_ =
                SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                  kSurfaceWidth * layout.factor, kSurfaceHeight * layout.factor);
            if (!upscaled_) sdlFailed();
            SDL_SetTextureScaleMode(frame_, SDL_ScaleModeNearest);
            SDL_SetTextureScaleMode(upscaled_, SDL_ScaleModeLinear);
        } else {
            SDL_SetTextureScaleMode(frame_, SDL_ScaleModeLinear);
        }
    }
    ~SdlSoftwarePresent() {
        if (upscaled_) SDL_DestroyTexture(upscaled_);
        SDL_DestroyTexture(frame_);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
    }
    SdlSoftwarePresent(const SdlSoftwarePresent&) = delete;
    SdlSoftwarePresent& operator=(const SdlSoftwarePresent&) = delete;

    void present(const BackSurface& surface) {
        void* pixels = nullptr;
        int pitch = 0;
        if (SDL_LockTexture(frame_, nullptr, &pixels, &pitch) != 0) sdlFailed();
        widenFrame(surface, pixels, pitch);
        SDL_UnlockTexture(frame_);
        SDL_Texture* scaled = frame_;
        if (upscaled_) {
            SDL_SetRenderTarget(renderer_, upscaled_);
            SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
            SDL_SetRenderTarget(renderer_, nullptr);
            scaled = upscaled_;
        }
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_RenderCopy(renderer_, scaled, nullptr, &target_);
        SDL_RenderPresent(renderer_);
    }
    const void* pixels() const { return surface_->pixels; }

private:
    SDL_Surface* surface_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* frame_ = nullptr;
    SDL_Texture* upscaled_ = nullptr;
    SDL_Rect target_{};
};

void presentSdl(benchmark::State& state, int32_t width, int32_t height, bool twoSteps) {
    const auto frame = demoCityFrame();
    SdlSoftwarePresent sdl(width, height, twoSteps);
    for (auto _ : state) {
        sdl.present(*frame);
        benchmark::DoNotOptimize(sdl.pixels());
    }
    state.SetItemsProcessed(state.iterations() * width * height);
}

void BM_PresentOurs(benchmark::State& state, int32_t width, int32_t height) {
    presentOurs(state, width, height);
}
void BM_PresentSdlLinear(benchmark::State& state, int32_t width, int32_t height) {
    presentSdl(state, width, height, false);
}
void BM_PresentSdlTwoSteps(benchmark::State& state, int32_t width, int32_t height) {
    presentSdl(state, width, height, true);
}

BENCHMARK_CAPTURE(BM_PresentOurs, 1920x1080, 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentOurs, 2560x1440, 2560, 1440)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentSdlLinear, 1920x1080, 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentSdlLinear, 2560x1440, 2560, 1440)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentSdlTwoSteps, 1920x1080, 1920, 1080)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PresentSdlTwoSteps, 2560x1440, 2560, 1440)->Unit(benchmark::kMillisecond);

const bool goalsAdded =
    addGoal(RatioGoal{"present 1920x1080: ours / SDL linear", "BM_PresentOurs/1920x1080",
                      "BM_PresentSdlLinear/1920x1080", 0.5}) &&
    addGoal(RatioGoal{"present 2560x1440: ours / SDL linear", "BM_PresentOurs/2560x1440",
                      "BM_PresentSdlLinear/2560x1440", 0.5}) &&
    addGoal(RatioGoal{"present 1920x1080: ours / SDL two steps", "BM_PresentOurs/1920x1080",
                      "BM_PresentSdlTwoSteps/1920x1080", 0.5}) &&
    addGoal(RatioGoal{"present 2560x1440: ours / SDL two steps", "BM_PresentOurs/2560x1440",
                      "BM_PresentSdlTwoSteps/2560x1440", 0.5});

}  // namespace
}  // namespace quarn::bench
