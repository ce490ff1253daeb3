// Finding game files on Windows: the game's own backslash name below the game
// folder, which Windows opens as it stands; the file system matches it without regard to
// case.

#include <windows.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "core/host_file_lookup.h"
#include "homes/windows/wide_text.h"

namespace quarn {

namespace {

// CON, NUL, COM1 and the like name devices in every folder, with any extension;
// reading one would wait on the device instead of reading a file.
bool namesDevice(std::string_view component) {
    std::string stem(component.substr(0, component.find('.')));
    while (!stem.empty() && stem.back() == ' ') stem.pop_back();
    std::transform(stem.begin(), stem.end(), stem.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    constexpr std::array<std::string_view, 6> kDevices = {"CON", "PRN",    "AUX",
                                                          "NUL", "CONIN$", "CONOUT$"};
    if (std::find(kDevices.begin(), kDevices.end(), stem) != kDevices.end()) return true;
    return stem.size() == 4 && (stem.starts_with("COM") || stem.starts_with("LPT")) &&
           stem[3] >= '0' && stem[3] <= '9';
}

}  // namespace

std::optional<std::string> findHostFile(const std::string& folder,
                                        const std::vector<std::string>& components) {
    std::string path = folder;
    for (const std::string& component : components) {
        if (namesDevice(component)) return std::nullopt;
        if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
        path += component;
    }
    const DWORD attributes = GetFileAttributesW(widen(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY))
        return std::nullopt;
    return path;
}

}  // namespace quarn
