#pragma once
// The buildings near the view, copied from the building table at the end of every
// tick and sorted nearest first; the next tick draws them far to near.

#include <array>
#include <cstdint>

namespace quarn {

inline constexpr int32_t kVisibleListCapacity = 100;

// Sixteen parallel arrays, entries 1..visibleCount valid (element 0 unused).
struct VisibleEntries {
    std::array<int32_t, kVisibleListCapacity + 1> blu{};
    std::array<int32_t, kVisibleListCapacity + 1> bou{};
    std::array<int32_t, kVisibleListCapacity + 1> bru{};
    std::array<int32_t, kVisibleListCapacity + 1> buu{};
    std::array<int32_t, kVisibleListCapacity + 1> tlu{};
    std::array<int32_t, kVisibleListCapacity + 1> tou{};
    std::array<int32_t, kVisibleListCapacity + 1> tru{};
    std::array<int32_t, kVisibleListCapacity + 1> tuu{};
    std::array<int32_t, kVisibleListCapacity + 1> du{};
    std::array<int32_t, kVisibleListCapacity + 1> xu{};
    std::array<int32_t, kVisibleListCapacity + 1> yu{};
    std::array<int32_t, kVisibleListCapacity + 1> bu{};
    std::array<int32_t, kVisibleListCapacity + 1> hu{};
    std::array<float, kVisibleListCapacity + 1> tu{};
    std::array<float, kVisibleListCapacity + 1> au{};
    std::array<float, kVisibleListCapacity + 1> dist{};
};

inline VisibleEntries VisibleList;
inline int32_t visibleCount = 0;

inline void resetVisibleList() {
    VisibleList = VisibleEntries{};
    visibleCount = 0;
}

// dist of every building with bu != 0.
void updateBuildingDistances();
// Buildings whose unscaled footprint overlaps the 320 window, in table order.
void rebuildVisibleList();
// Stable bubble sort by dist, nearest first.
void sortVisibleList();

}  // namespace quarn
