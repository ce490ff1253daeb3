/*
 * Shows an error report in a small window drawn with SDL's software renderer and waits until it is
 * dismissed. The constructor does the measuring: it wraps the text, sizes the box round it and
 * turns the lines into textures, so that the loop has only to draw, wait for an event and judge
 * it. If the window or renderer cannot be made, an exception leads to SDL's own message box, with
 * the text wrapped by character count instead of pixels. The outcome then decides whether a quit
 * is queued for the message loop or the focus goes back to the window that had it.
 */
#include "homes/sdl/error_box.h"

#include <SDL.h>

#include <algorithm>
#include <csignal>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "core/back_surface.h"
#include "core/readout_face.h"
#include "core/text_font.h"
#include "homes/sdl/linux/report_lines.h"
#include "homes/sdl/surface_ptr.h"

namespace quarn {

namespace {

constexpr int kMaxLines = 6;
constexpr int kScreenMargin = 32;  // kept free between the box and the screen's edges
constexpr int kPadding = 16;
constexpr int kSymbolSize = 32;
constexpr int kButtonWidth = 88;
constexpr int kButtonHeight = 28;
constexpr int kSmallestBoxWidth = 260;
// The box waits for events at most this long, so that a quit which a signal left
// pending is seen at once.
constexpr int kWakeMilliseconds = 100;
// SDL's own box on X11 draws in a font of about this many pixels a character.
constexpr int kPlainBoxCharacterWidth = 8;

struct WindowDeleter {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using TexturePtr = std::unique_ptr<SDL_Texture, TextureDeleter>;

// After closed the game goes on; endGame makes showErrorBox queue a quit.
enum class Outcome { closed, endGame };

SDL_Rect screenBounds() {
    // Where the system tells nothing, the screen the game itself would set.
    SDL_Rect screen{0, 0, kSurfaceWidth, kSurfaceHeight};
    // The usable bounds leave out panels and docks; the whole display is the second choice.
    if (SDL_GetDisplayUsableBounds(0, &screen) != 0) SDL_GetDisplayBounds(0, &screen);
    return screen;
}

// Tells the message loop to quit. SDL marks the end of each poll with an event that
// waiting leaves in the queue; the loop's poll would stop at it and never reach a
// quit behind it, ticking on into the next box.
void endGame() {
    SDL_FlushEvent(SDL_POLLSENTINEL);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

// Black text on the box's background, from the font's coverage.
TexturePtr textTexture(SDL_Renderer* renderer, const TextFont& font, const std::string& text) {
    // An empty line gets no texture. It still keeps its slot in the list, so the lines below it
    // stay at their height, and drawTexture skips the null.
    if (text.empty()) return nullptr;
    const TextCoverage coverage = font.render(text);
    if (coverage.width < 1 || coverage.height < 1) return nullptr;
    const SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, coverage.width, coverage.height, 32,
                                                            SDL_PIXELFORMAT_ARGB8888));
    if (!surface) return nullptr;
    for (int y = 0; y < coverage.height; ++y) {
        // The surface's rows are stepped by its pitch in bytes, which may exceed width * 4, while
        // the coverage has exactly width entries a row.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(surface->pixels) +
                                                static_cast<std::ptrdiff_t>(y) * surface->pitch);
        // The coverage becomes the top byte, the alpha of ARGB8888, and the colour bytes stay 0: a
        // coverage of 128 gives 0x80000000, black at about half strength.
        for (int x = 0; x < coverage.width; ++x)
            row[x] = uint32_t{coverage.alpha[static_cast<std::size_t>(y) * coverage.width + x]}
                     << 24;
    }
    // The texture holds its own copy of the pixels, so the surface may go when this function
    // returns. Blending must be on for the alpha to count; without it the text would be a black
    // block.
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    return texture;
}

class ErrorBoxWindow {
public:
    ErrorBoxWindow(const char* title, const TextFont& font, const std::string& text) {
        const SDL_Rect screen = screenBounds();
        const int textLeft = kPadding + kSymbolSize + kPadding;
        // The text gets what the margins, the symbol and the padding leave: on a screen 640 wide,
        // 640 - 64 = 576, less 64 on the left and 16 on the right, is 496 pixels. On a very narrow
        // screen the smallest box still leaves 260 - 80 = 180.
        const int maxTextWidth =
            std::max(kSmallestBoxWidth, screen.w - 2 * kScreenMargin) - textLeft - kPadding;
        auto width = [&font](std::string_view utf8) {
            int32_t w = 0;
            int32_t h = 0;
            font.measure(std::string(utf8), w, h);
            return w;
        };
        lines_ = shapeReportLines(text, maxTextWidth, kMaxLines, width);
        int32_t unused = 0;
        // A capital and a descender together give the height that spaces the lines, whatever
        // letters each one holds.
        font.measure("Ag", unused, lineHeight_);

        int textWidth = 0;
        for (const std::string& line : lines_) textWidth = std::max(textWidth, width(line));
        const int textHeight = static_cast<int>(lines_.size()) * lineHeight_;
        const int boxWidth = std::max(kSmallestBoxWidth, textLeft + textWidth + kPadding);
        // The taller of symbol and text sets the height, and the other is centred beside it. Three
        // lines of 16 pixels make 48, so the box is 16 + 48 + 16 + 28 + 16 = 124 high and the
        // symbol starts at 16 + (48 - 32) / 2 = 24.
        const int contentHeight = std::max(kSymbolSize, textHeight);
        const int boxHeight = kPadding + contentHeight + kPadding + kButtonHeight + kPadding;
        textTop_ = kPadding + (contentHeight - textHeight) / 2;
        textLeft_ = textLeft;
        symbol_ = {kPadding, kPadding + (contentHeight - kSymbolSize) / 2, kSymbolSize,
                   kSymbolSize};
        button_ = {(boxWidth - kButtonWidth) / 2, boxHeight - kPadding - kButtonHeight,
                   kButtonWidth, kButtonHeight};

        window_.reset(SDL_CreateWindow(title, screen.x + (screen.w - boxWidth) / 2,
                                       screen.y + (screen.h - boxHeight) / 2, boxWidth, boxHeight,
                                       SDL_WINDOW_ALWAYS_ON_TOP));
        if (window_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
        // A window that failed leaves the renderer null too, so this one test covers both
        // failures.
        if (!renderer_) throw std::runtime_error(SDL_GetError());
        for (const std::string& line : lines_)
            lineTextures_.push_back(textTexture(renderer_.get(), font, line));
        okTexture_ = textTexture(renderer_.get(), font, "OK");
    }

    // Runs the box until it is closed or the game is ended.
    Outcome run(const KeyReleased& keyReleased) {
        SDL_RaiseWindow(window_.get());
        SDL_SetWindowInputFocus(window_.get());
        const uint32_t id = SDL_GetWindowID(window_.get());
        for (;;) {
            // Drawn again after each event or timeout, so contents that were damaged come back
            // without handling expose events.
            draw();
            SDL_Event event;
            if (!SDL_WaitEventTimeout(&event, kWakeMilliseconds)) continue;
            // Handed on here because handle passes over key releases.
            if (event.type == SDL_KEYUP && keyReleased) keyReleased(event.key);
            if (const auto outcome = handle(event, id)) return *outcome;
        }
    }

private:
    // Keys count whichever window has the focus: the box is the only thing the game
    // answers while it is up.
    std::optional<Outcome> handle(const SDL_Event& event, uint32_t id) const {
        switch (event.type) {
            case SDL_QUIT:
                return Outcome::endGame;
            case SDL_WINDOWEVENT:
                // The game's other windows send such events too, so the id must be the box's own.
                if (event.window.windowID == id && event.window.event == SDL_WINDOWEVENT_CLOSE)
                    return Outcome::endGame;
                return std::nullopt;
            case SDL_KEYDOWN:
                switch (event.key.keysym.sym) {
                    case SDLK_F4:
                        // KMOD_ALT covers both Alt keys; F4 alone does nothing.
                        if (event.key.keysym.mod & KMOD_ALT) return Outcome::endGame;
                        return std::nullopt;
                    case SDLK_RETURN:
                    case SDLK_KP_ENTER:
                    case SDLK_ESCAPE:
                    case SDLK_SPACE:
                        return Outcome::closed;
                    default:
                        return std::nullopt;
                }
            case SDL_MOUSEBUTTONUP: {
                // The position is relative to the window named in the event, so it means something
                // for the button's rectangle only when the id matches. The release alone decides,
                // wherever the press began.
                const SDL_Point at{event.button.x, event.button.y};
                if (event.button.windowID == id && event.button.button == SDL_BUTTON_LEFT &&
                    SDL_PointInRect(&at, &button_))
                    return Outcome::closed;
                return std::nullopt;
            }
            default:
                return std::nullopt;
        }
    }

    // Takes the colour as 0xRRGGBB; each cast keeps the low byte of the shifted value, so 0x0078D7
    // splits into 0x00, 0x78 and 0xD7.
    void fill(const SDL_Rect& rect, uint32_t rgb) const {
        SDL_SetRenderDrawColor(renderer_.get(), static_cast<uint8_t>(rgb >> 16),
                               static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255);
        SDL_RenderFillRect(renderer_.get(), &rect);
    }

    // The error symbol: a white cross on a red disc.
    void drawSymbol() const {
        SDL_Renderer* renderer = renderer_.get();
        const int radius = symbol_.w / 2;
        const int cx = symbol_.x + radius;
        const int cy = symbol_.y + radius;
        SDL_SetRenderDrawColor(renderer, 0xD0, 0x20, 0x20, 255);
        // The disc is drawn row by row, dx growing to the largest half-width that stays within the
        // circle. With radius 16, the row at dy = 10 gets dx = 12, since 144 + 100 fits in 256 and
        // 169 + 100 does not.
        for (int dy = -radius; dy <= radius; ++dy) {
            int dx = 0;
            while ((dx + 1) * (dx + 1) + dy * dy <= radius * radius) ++dx;
            SDL_RenderDrawLine(renderer, cx - dx, cy + dy, cx + dx, cy + dy);
        }
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        const int arm = radius / 2;
        // Three diagonals side by side, a pixel apart, thicken each stroke. With arm 8 the
        // farthest end lies at (9, 8), about 12 pixels from the centre and so inside the disc of
        // 16.
        for (int offset = -1; offset <= 1; ++offset) {
            SDL_RenderDrawLine(renderer, cx - arm + offset, cy - arm, cx + arm + offset, cy + arm);
            SDL_RenderDrawLine(renderer, cx - arm + offset, cy + arm, cx + arm + offset, cy - arm);
        }
    }

    static void drawTexture(SDL_Renderer* renderer, SDL_Texture* texture, int x, int y) {
        if (texture == nullptr) return;
        SDL_Rect target{x, y, 0, 0};
        // The target takes the texture's own size, so the text is copied without scaling.
        SDL_QueryTexture(texture, nullptr, nullptr, &target.w, &target.h);
        SDL_RenderCopy(renderer, texture, nullptr, &target);
    }

    void draw() const {
        SDL_Renderer* renderer = renderer_.get();
        int width = 0;
        int height = 0;
        SDL_GetRendererOutputSize(renderer, &width, &height);
        fill({0, 0, width, height}, 0xF0F0F0);
        drawSymbol();
        for (std::size_t i = 0; i < lineTextures_.size(); ++i)
            drawTexture(renderer, lineTextures_[i].get(), textLeft_,
                        textTop_ + static_cast<int>(i) * lineHeight_);
        fill(button_, 0x0078D7);
        // Inset by 2 pixels on each side, the lighter fill leaves the first one showing as a
        // frame: 84 x 24 inside 88 x 28.
        fill({button_.x + 2, button_.y + 2, button_.w - 4, button_.h - 4}, 0xE1E1E1);
        if (okTexture_) {
            int w = 0;
            int h = 0;
            SDL_QueryTexture(okTexture_.get(), nullptr, nullptr, &w, &h);
            drawTexture(renderer, okTexture_.get(), button_.x + (button_.w - w) / 2,
                        button_.y + (button_.h - h) / 2);
        }
        SDL_RenderPresent(renderer);
    }

    std::vector<std::string> lines_;
    int32_t lineHeight_ = 0;
    int textLeft_ = 0;
    int textTop_ = 0;
    SDL_Rect symbol_{};
    SDL_Rect button_{};
    // The order matters: members are destroyed in reverse, so the textures go before their
    // renderer and the renderer before its window. This also holds when the constructor throws
    // halfway.
    std::unique_ptr<SDL_Window, WindowDeleter> window_;
    std::unique_ptr<SDL_Renderer, RendererDeleter> renderer_;
    std::vector<TexturePtr> lineTextures_;
    TexturePtr okTexture_;
};

// Counts the bytes that do not continue a UTF-8 character, those not of the form 10xxxxxx: the two
// bytes 0xC3 0xA9 count as one. It stands in for the pixel width when lines are shaped for the
// plain box.
int32_t characterCount(std::string_view utf8) {
    return static_cast<int32_t>(std::count_if(utf8.begin(), utf8.end(), [](char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
    }));
}

// Without a window of its own, SDL's box shows the shaped text. SDL's
// signal handler only queues a quit, which that box never reads, so while it is up
// SIGTERM ends the game at once.
void showPlainBox(const char* title, const std::string& text) {
    // The width limit is in characters here: a screen 640 wide gives (640 - 64) / 8 = 72.
    const int columns = (screenBounds().w - 2 * kScreenMargin) / kPlainBoxCharacterWidth;
    std::string shown;
    for (const std::string& line : shapeReportLines(text, columns, kMaxLines, characterCount))
        shown += (shown.empty() ? "" : "\n") + line;
    const auto previous = std::signal(SIGTERM, SIG_DFL);
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title, shown.c_str(), nullptr);
    // The earlier handler returns as soon as the box is gone, so the default action lasts no
    // longer than the box.
    std::signal(SIGTERM, previous);
}

}  // namespace

void showErrorBox(const char* title, const std::string& text, const KeyReleased& keyReleased) {
    // Asked before the box takes the focus. It is null when none of the program's windows had it,
    // and then nothing is raised afterwards.
    SDL_Window* focused = SDL_GetKeyboardFocus();
    // The readout's face: the game's own, with no font of the system's to find.
    const auto font = openReadoutFace();
    Outcome outcome = Outcome::closed;
    try {
        // The box is a temporary, destroyed at the end of this statement, so its window is gone
        // before the focus is given back. If it throws, the outcome stays closed and the game goes
        // on after the plain box.
        outcome = ErrorBoxWindow(title, *font, text).run(keyReleased);
    } catch (const std::exception&) {
        showPlainBox(title, text);
    }
    if (outcome == Outcome::endGame) {
        endGame();
    } else if (focused != nullptr) {
        SDL_RaiseWindow(focused);
        SDL_SetWindowInputFocus(focused);
    }
}

}  // namespace quarn
