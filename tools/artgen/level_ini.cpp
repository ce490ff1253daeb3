#include "tools/artgen/level_ini.h"

#include <utility>

namespace quarn::artgen {

namespace {

class IniText {
public:
    void section(const char* name) {
        if (!text_.empty()) text_ += '\n';
        text_ += '[';
        text_ += name;
        text_ += "]\n";
    }
    void key(const char* name, const std::string& value) {
        text_ += name;
        text_ += '=';
        text_ += value;
        text_ += '\n';
    }
    void key(const char* name, int32_t value) { key(name, std::to_string(value)); }
    void numberedKey(const char* name, size_t number, const std::string& value) {
        text_ += name;
        text_ += std::to_string(number);
        text_ += '=';
        text_ += value;
        text_ += '\n';
    }
    void numberedKey(const char* name, size_t number, int32_t value) {
        numberedKey(name, number, std::to_string(value));
    }
    std::string take() { return std::move(text_); }

private:
    std::string text_;
};

// The level also names a set for each side wall; the game draws every wall from
// the building's own sets, so they repeat those (0 where there is no ground floor).
int32_t sideGroundSet(const Building& building) {
    return building.groundSet == NoGroundFloor ? 0 : building.groundSet;
}

}  // namespace

std::string scaleText(int32_t hundredths) {
    if (hundredths % 100 == 0) return std::to_string(hundredths / 100);
    if (hundredths % 10 == 0) return std::to_string(hundredths / 10) + "E-1";
    return std::to_string(hundredths) + "E-2";
}

std::string levelIni(const City& city) {
    IniText ini;
    ini.section("Allg");
    ini.key("GF", city.groundColour);
    ini.key("anz", static_cast<int32_t>(city.buildings.size()));
    ini.key("fnz", static_cast<int32_t>(city.floor.size()));

    ini.section("Untergrund");
    for (size_t i = 0; i < city.floor.size(); ++i) {
        const FloorTile& tile = city.floor[i];
        ini.numberedKey("xF", i + 1, tile.x);
        ini.numberedKey("yF", i + 1, tile.y);
        ini.numberedKey("tF", i + 1, tile.image);
    }

    ini.section("City");
    for (size_t i = 0; i < city.buildings.size(); ++i) {
        const Building& b = city.buildings[i];
        const size_t n = i + 1;
        ini.numberedKey("xu", n, b.x);
        ini.numberedKey("yu", n, b.y);
        ini.numberedKey("hu", n, b.height);
        ini.numberedKey("bu", n, b.width);
        ini.numberedKey("tu", n, scaleText(b.roofScale));
        ini.numberedKey("au", n, scaleText(b.baseScale));
        ini.numberedKey("tlu", n, b.upperSet);
        ini.numberedKey("tou", n, b.upperSet);
        ini.numberedKey("tru", n, b.upperSet);
        ini.numberedKey("tuu", n, b.upperSet);
        ini.numberedKey("blu", n, sideGroundSet(b));
        ini.numberedKey("bou", n, b.groundSet);
        ini.numberedKey("bru", n, sideGroundSet(b));
        ini.numberedKey("buu", n, sideGroundSet(b));
        ini.numberedKey("du", n, b.roof);
    }
    return ini.take();
}

}  // namespace quarn::artgen
