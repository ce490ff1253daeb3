/*
 * Judges a renderer by SDL's information about it and, for OpenGL, by the name the driver reports.
 * A query that fails counts as not drawing on the CPU.
 */
#include "homes/sdl/renderer_kind.h"

#include <cstring>
#include <initializer_list>

namespace quarn {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// The renderer's OpenGL context is the current one right after it is made.
bool openGlOnCpu() {
    using GetString = const unsigned char* (*)(unsigned);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return false;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (!name) return false;
    for (const char* rasteriser : {"llvmpipe", "softpipe", "swrast"})
        if (std::strstr(name, rasteriser)) return true;
    return false;
}

}  // namespace

bool rendersOnCpu(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
    if (!(info.flags & SDL_RENDERER_ACCELERATED) || std::strcmp(info.name, "software") == 0)
        return true;
    // Six characters cover "opengl" and "opengles2" alike. This test comes first, so that
    // glGetString is asked only for an OpenGL renderer.
    return std::strncmp(info.name, "opengl", 6) == 0 && openGlOnCpu();
}

}  // namespace quarn
