/*
 * Turns a family name or a font file into a TextFont that rasterises through SDL_ttf. A family
 * first goes to fontconfig, which yields a file and an index; a path skips that step, and both
 * ways meet in openFace. Failures while opening end in a warning on stderr and a null pointer,
 * whereas failures while drawing throw GameError. The font keeps texts it has drawn, and measuring
 * looks there before it asks SDL_ttf.
 */
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <iostream>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/game_error.h"
#include "homes/sdl/linux/ttf_fonts.h"
#include "homes/sdl/readout_font.h"
#include "homes/sdl/surface_ptr.h"

namespace quarn {

namespace {

// The canvas's default font on the game's home platform: 8-point MS Sans Serif on
// a 96 dpi screen. Hosts without it get the sans face fontconfig puts in its place.
constexpr const char* kReadoutFamily = "MS Sans Serif";
constexpr int kReadoutPoints = 8;
constexpr unsigned kScreenDpi = 96;

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

struct FontDeleter {
    void operator()(TTF_Font* font) const { TTF_CloseFont(font); }
};
using FontPtr = std::unique_ptr<TTF_Font, FontDeleter>;

// What is kept of a match. The index picks one face out of a file that holds several, such as a
// .ttc collection.
struct FontFace {
    std::string file;
    long index = 0;
};

// The family is parsed as a fontconfig pattern, so a name like "Sans:bold" asks for a style as
// well.
std::optional<FontFace> matchFace(const std::string& family, int points) {
    const PatternPtr pattern(FcNameParse(reinterpret_cast<const FcChar8*>(family.c_str())));
    if (!pattern) return std::nullopt;
    FcPatternAddDouble(pattern.get(), FC_SIZE, points);
    FcPatternAddDouble(pattern.get(), FC_DPI, kScreenDpi);
    // FcFontMatch expects both substitutions to have run: the first applies the configuration's
    // rules, the second fills in what the pattern still leaves unset.
    FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(nullptr, pattern.get(), &result));
    if (!match) return std::nullopt;

    // The string belongs to the match, so it is copied into the face before the match is destroyed
    // on return.
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FontFace face{reinterpret_cast<const char*>(file)};
    int index = 0;
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &index) == FcResultMatch) face.index = index;
    return face;
}

class TtfTextFont final : public TextFont {
public:
    explicit TtfTextFont(FontPtr font) : font_(std::move(font)) {}

    // The readout draws much the same six lines every tick, so texts already drawn
    // are kept rather than rasterised again.
    TextCoverage render(const std::string& utf8) const override {
        if (const auto known = rendered_.find(utf8); known != rendered_.end()) return known->second;
        // The store is emptied whole: when it holds 64 texts, the next new one clears them and
        // becomes the only entry. Results are returned by value, so clearing does not touch what
        // callers hold.
        if (rendered_.size() >= kRememberedTexts) rendered_.clear();
        return rendered_.emplace(utf8, rasterise(utf8)).first->second;
    }

    void measure(const std::string& utf8, int32_t& width, int32_t& height) const override {
        // A text drawn before has the size of its surface; measuring another one does not add it
        // to the store.
        if (const auto known = rendered_.find(utf8); known != rendered_.end()) {
            width = known->second.width;
            height = known->second.height;
            return;
        }
        int w = 0;
        int h = 0;
        if (TTF_SizeUTF8(font_.get(), utf8.c_str(), &w, &h) != 0) w = h = 0;
        width = w;
        height = h;
    }

private:
    static constexpr std::size_t kRememberedTexts = 64;

    // Black text on white gives a palettised surface whose grey levels are the
    // glyph coverage; reading it through the palette does not depend on its order.
    TextCoverage rasterise(const std::string& utf8) const {
        TextCoverage coverage;
        if (utf8.empty()) {  // the renderer refuses empty text; its box is empty too
            measure(utf8, coverage.width, coverage.height);
            return coverage;
        }
        const SDL_Color black{0, 0, 0, 255};
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = TTF_RenderUTF8_Shaded(font_.get(), utf8.c_str(), black, white);
        if (surface == nullptr)
            throw GameError(std::string("Text kann nicht gezeichnet werden: ") + TTF_GetError());
        const SurfacePtr owned(surface);
        if (surface->format->palette == nullptr)
            throw GameError("Text kann nicht gezeichnet werden: Schrift ohne Graustufen");
        coverage.width = surface->w;
        coverage.height = surface->h;
        coverage.alpha.resize(static_cast<std::size_t>(surface->w) *
                              static_cast<std::size_t>(surface->h));
        const SDL_Palette& palette = *surface->format->palette;
        const auto* rows = static_cast<const uint8_t*>(surface->pixels);
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                // Rows of the surface lie pitch bytes apart, which can be more than the width,
                // while alpha is packed without gaps. Red alone gives the grey level: 0 is full
                // ink and becomes 255, 200 becomes 55, and 255 is bare paper and becomes 0. An
                // index beyond the palette counts as paper.
                const uint8_t index = rows[static_cast<std::size_t>(y) * surface->pitch + x];
                const uint8_t red = index < palette.ncolors ? palette.colors[index].r : 255;
                coverage.alpha[static_cast<std::size_t>(y) * surface->w + x] =
                    static_cast<uint8_t>(255 - red);
            }
        }
        return coverage;
    }

    FontPtr font_;
    mutable std::unordered_map<std::string, TextCoverage> rendered_;
};

constexpr const char* kWithoutReadoutText = "drawing the readout without text";

std::unique_ptr<TextFont> warnNoFont(const std::string& reason, const char* consequence) {
    std::cerr << "Quarn: no font found (" << reason << "), " << consequence << "\n";
    return nullptr;
}

std::unique_ptr<TextFont> openFace(const FontFace& face, int points, const char* consequence) {
    // SDL_ttf is started with the first font opened; later ones find it running.
    if (TTF_WasInit() == 0 && TTF_Init() != 0) return warnNoFont(TTF_GetError(), consequence);
    // The size is passed again here because a match hands on just the file and the index.
    FontPtr font(
        TTF_OpenFontIndexDPI(face.file.c_str(), points, face.index, kScreenDpi, kScreenDpi));
    if (!font) return warnNoFont(face.file + ": " + TTF_GetError(), consequence);
    return std::make_unique<TtfTextFont>(std::move(font));
}

std::unique_ptr<TextFont> openMatchedFace(const std::string& family, int points,
                                          const char* consequence) {
    const auto face = matchFace(family, points);
    if (!face) return warnNoFont("fontconfig matched no face for " + family, consequence);
    return openFace(*face, points, consequence);
}

}  // namespace

std::unique_ptr<TextFont> openReadoutFont() {
    return openMatchedFace(kReadoutFamily, kReadoutPoints, kWithoutReadoutText);
}

std::unique_ptr<TextFont> openReadoutFontFile(const std::string& path) {
    return openFace(FontFace{path, 0}, kReadoutPoints, kWithoutReadoutText);
}

std::unique_ptr<TextFont> openDesktopFont(const std::string& family, int points,
                                          const char* consequence) {
    return openMatchedFace(family, points, consequence);
}

}  // namespace quarn
