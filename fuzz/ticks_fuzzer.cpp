// A small city driven by fuzzed keys: each input byte is one key event and the
// frame time of one tick, run through the game's own tick. One-pixel pictures stand
// in for the image files. Errors a tick reports are part of the game; crashes and
// undefined behaviour are not.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "form/game_keys.h"
#include "form/game_state.h"
#include "fuzz/fuzz_game_folder.h"
#include "render/visible_list.h"
#include "shell/headless_game.h"

namespace {

using namespace quarn;

constexpr std::size_t kMaxTicks = 32;

// Around the start: a solid block left of the tank, a raised one without ground
// floor above it, a wide low one below, a tall narrow tower to the right and a
// building whose roof scale lies below its base; two floor tiles under them.
constexpr const char* kCity = R"([Allg]
GF=clGreen
anz=5
fnz=2
[Untergrund]
xF1=-200
yF1=-200
tF1=0
xF2=100
yF2=-50
tF2=1
[City]
xu1=-120
yu1=-40
hu1=80
bu1=60
tu1=1.5
au1=1
tlu1=0
tou1=1
tru1=0
tuu1=0
blu1=0
bou1=2
bru1=0
buu1=0
du1=0
xu2=-60
yu2=-220
hu2=90
bu2=120
tu2=2.8
au2=1.05
tlu2=0
tou2=3
tru2=0
tuu2=0
blu2=0
bou2=666
bru2=0
buu2=0
du2=1
xu3=-300
yu3=60
hu3=30
bu3=600
tu3=1.2
au3=1
tlu3=0
tou3=0
tru3=0
tuu3=0
blu3=0
bou3=0
bru3=0
buu3=0
du3=2
xu4=40
yu4=-10
hu4=20
bu4=20
tu4=3.5
au4=1
tlu4=0
tou4=11
tru4=0
tuu4=0
blu4=0
bou4=4
bru4=0
buu4=0
du4=2
xu5=150
yu5=100
hu5=40
bu5=40
tu5=0.9
au5=1
tlu5=0
tou5=2
tru5=0
tuu5=0
blu5=0
bou5=1
bru5=0
buu5=0
du5=0
)";

constexpr std::array<double, 8> kFrameSeconds = {1.0 / 30, 1.0 / 60, 1.0 / 10, 0.5,
                                                 0.0,      1.0 / 30, 2.0,      0.001};

// A one-pixel picture in every item, each item of a list its own colour.
void fillOnePixelPictures(TMainForm& form) {
    for (TDXImageList* list :
         {&form.ImageList, &form.uo, &form.dach, &form.rl, &form.buo, &form.brl, &form.so}) {
        for (int32_t i = 0; i < list->Count(); ++i) {
            Picture& picture = list->Items(i).picture;
            picture.width = picture.height = 1;
            picture.pixels.assign(1, static_cast<Pixel>(0x0841 * (i + 1)));
        }
    }
}

HeadlessGame& startedGame() {
    static const fuzz::FuzzGameFolder folder;
    static HeadlessGame run([] {
        folder.writeLevel(kCity);
        HeadlessOptions options;
        options.folder = folder.path();
        options.fillImageLists = fillOnePixelPictures;
        options.home.showReport = [](const std::string&) {};  // a tick's error is part of the game
        return options;
    }());
    return run;
}

}  // namespace

// One byte per tick: the low three bits choose a key of the game's key table, the
// fourth whether that key changes at all, the fifth whether it goes down or up, and
// the high three bits choose the tick's frame time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    HeadlessGame& run = startedGame();
    run.restart();
    for (std::size_t t = 0; t < size && t < kMaxTicks; ++t) {
        const uint8_t byte = data[t];
        if ((byte & 8) != 0) {
            const uint16_t key = kGameKeys[byte & 7].code;
            if ((byte & 16) != 0)
                run.keyDown(key);
            else
                run.keyUp(key);
        }
        run.tick(kFrameSeconds[byte >> 5]);
        if (game.visibleCount < 0 || game.visibleCount > kVisibleListCapacity) std::abort();
    }
    return 0;
}
