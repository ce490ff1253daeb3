// The readout's font on Windows: the canvas's default font, 8-point "MS Sans Serif",
// drawn by GDI, so the readout looks as Windows draws that face. GDI puts its substitute in place
// where a system lacks the face.

#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <iostream>
#include <memory>
#include <string>
#include <unordered_map>

#include "core/game_error.h"
#include "homes/sdl/readout_font.h"
#include "homes/windows/wide_text.h"

namespace quarn {

namespace {

constexpr const wchar_t* kReadoutFace = L"MS Sans Serif";
constexpr int kReadoutPoints = 8;
constexpr int kScreenDpi = 96;

class GdiTextFont final : public TextFont {
public:
    GdiTextFont(HDC dc, HFONT font) : dc_(dc), font_(font) { SelectObject(dc_, font_); }
    ~GdiTextFont() override {
        DeleteDC(dc_);
        DeleteObject(font_);
    }
    GdiTextFont(const GdiTextFont&) = delete;
    GdiTextFont& operator=(const GdiTextFont&) = delete;

    // The readout draws much the same six lines every tick, so texts already drawn
    // are kept rather than drawn again.
    TextCoverage render(const std::string& utf8) const override {
        if (const auto known = rendered_.find(utf8); known != rendered_.end()) return known->second;
        if (rendered_.size() >= kRememberedTexts) rendered_.clear();
        return rendered_.emplace(utf8, rasterise(utf8)).first->second;
    }

    void measure(const std::string& utf8, int32_t& width, int32_t& height) const override {
        const std::wstring text = widen(utf8);
        SIZE size{};
        if (!GetTextExtentPoint32W(dc_, text.c_str(), static_cast<int>(text.size()), &size))
            size = SIZE{};
        width = size.cx;
        height = size.cy;
    }

private:
    static constexpr std::size_t kRememberedTexts = 64;

    // White text on black in a 32-bit picture; a pixel's brightness is the glyph's
    // coverage, whether GDI smooths the face or not.
    TextCoverage rasterise(const std::string& utf8) const {
        TextCoverage coverage;
        measure(utf8, coverage.width, coverage.height);
        if (coverage.width < 1 || coverage.height < 1) return coverage;

        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = coverage.width;
        info.bmiHeader.biHeight = -coverage.height;  // rows from the top
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection(dc_, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (bitmap == nullptr) throw GameError("Text kann nicht gezeichnet werden");
        const HGDIOBJ previous = SelectObject(dc_, bitmap);
        SetTextColor(dc_, RGB(255, 255, 255));
        SetBkColor(dc_, RGB(0, 0, 0));
        SetBkMode(dc_, OPAQUE);
        const std::wstring text = widen(utf8);
        const RECT box{0, 0, coverage.width, coverage.height};
        ExtTextOutW(dc_, 0, 0, ETO_OPAQUE, &box, text.c_str(), static_cast<UINT>(text.size()),
                    nullptr);
        GdiFlush();

        const std::size_t count =
            static_cast<std::size_t>(coverage.width) * static_cast<std::size_t>(coverage.height);
        coverage.alpha.resize(count);
        const auto* pixels = static_cast<const uint32_t*>(bits);
        for (std::size_t i = 0; i < count; ++i) {
            const uint32_t p = pixels[i];
            coverage.alpha[i] =
                static_cast<uint8_t>(((p >> 16 & 0xFF) + (p >> 8 & 0xFF) + (p & 0xFF)) / 3);
        }
        SelectObject(dc_, previous);
        DeleteObject(bitmap);
        return coverage;
    }

    HDC dc_;
    HFONT font_;
    mutable std::unordered_map<std::string, TextCoverage> rendered_;
};

}  // namespace

std::unique_ptr<TextFont> openReadoutFont() {
    HDC dc = CreateCompatibleDC(nullptr);
    HFONT font = CreateFontW(-MulDiv(kReadoutPoints, kScreenDpi, 72), 0, 0, 0, FW_NORMAL, FALSE,
                             FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                             ANTIALIASED_QUALITY, DEFAULT_PITCH | FF_SWISS, kReadoutFace);
    if (dc == nullptr || font == nullptr) {
        if (dc != nullptr) DeleteDC(dc);
        if (font != nullptr) DeleteObject(font);
        std::cerr << "Quarn: no font found (GDI has no MS Sans Serif), drawing the readout "
                     "without text\n";
        return nullptr;
    }
    return std::make_unique<GdiTextFont>(dc, font);
}

}  // namespace quarn
