#pragma once
// The back surface's draws and the canvas's text, as the linker's --wrap sees them:
// a program linked with --wrap=SYMBOL sends every call of the member function to
// __wrap_SYMBOL, which it defines, and __real_SYMBOL names the game's own function. A
// member function takes its object as the first argument. A program defines the
// __wrap_ functions of the calls it watches.

#include <cstdint>
#include <string>

#include "core/back_surface.h"
#include "core/canvas.h"
#include "core/image_list.h"

extern "C" {
void __real__ZN5quarn11BackSurface4FillEt(quarn::BackSurface* surface, quarn::Pixel value);
void __wrap__ZN5quarn11BackSurface4FillEt(quarn::BackSurface* surface, quarn::Pixel value);
void __real__ZN5quarn11BackSurface4DrawEiiRKNS_22TPictureCollectionItemEi(
    quarn::BackSurface* surface, int32_t x, int32_t y, const quarn::TPictureCollectionItem& item,
    int32_t pattern);
void __wrap__ZN5quarn11BackSurface4DrawEiiRKNS_22TPictureCollectionItemEi(
    quarn::BackSurface* surface, int32_t x, int32_t y, const quarn::TPictureCollectionItem& item,
    int32_t pattern);
void __real__ZN5quarn11BackSurface11StretchDrawERKNS_4RectERKNS_22TPictureCollectionItemEi(
    quarn::BackSurface* surface, const quarn::Rect& dest, const quarn::TPictureCollectionItem& item,
    int32_t pattern);
void __wrap__ZN5quarn11BackSurface11StretchDrawERKNS_4RectERKNS_22TPictureCollectionItemEi(
    quarn::BackSurface* surface, const quarn::Rect& dest, const quarn::TPictureCollectionItem& item,
    int32_t pattern);
void __real__ZN5quarn11BackSurface10DrawRotateEiiiiRKNS_22TPictureCollectionItemEiddii(
    quarn::BackSurface* surface, int32_t x, int32_t y, int32_t width, int32_t height,
    const quarn::TPictureCollectionItem& item, int32_t pattern, double fx, double fy, int32_t angle,
    int32_t alpha);
void __wrap__ZN5quarn11BackSurface10DrawRotateEiiiiRKNS_22TPictureCollectionItemEiddii(
    quarn::BackSurface* surface, int32_t x, int32_t y, int32_t width, int32_t height,
    const quarn::TPictureCollectionItem& item, int32_t pattern, double fx, double fy, int32_t angle,
    int32_t alpha);
void __real__ZN5quarn7TCanvas7TextOutEiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    quarn::TCanvas* canvas, int32_t x, int32_t y, const std::string& text);
void __wrap__ZN5quarn7TCanvas7TextOutEiiRKNSt7__cxx1112basic_stringIcSt11char_traitsIcESaIcEEE(
    quarn::TCanvas* canvas, int32_t x, int32_t y, const std::string& text);
}
