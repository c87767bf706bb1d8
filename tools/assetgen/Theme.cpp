#include "Theme.h"

namespace art {

namespace {

Theme Make(const char* name, std::initializer_list<uint32_t> walls, std::initializer_list<uint32_t> roofs,
           uint32_t window, uint32_t trim, uint32_t ground, uint32_t accent, uint32_t grass, uint32_t asphalt,
           uint32_t kerb, uint32_t sky, uint32_t skyLow) {
    Theme t;
    t.name = name;
    for (auto w : walls) t.walls.push_back(Rgb::Hex(w));
    for (auto r : roofs) t.roofs.push_back(Rgb::Hex(r));
    t.window = Rgb::Hex(window);
    t.trim = Rgb::Hex(trim);
    t.ground = Rgb::Hex(ground);
    t.groundAccent = Rgb::Hex(accent);
    t.grass = Rgb::Hex(grass);
    t.asphalt = Rgb::Hex(asphalt);
    t.kerb = Rgb::Hex(kerb);
    t.sky = Rgb::Hex(sky);
    t.skyLow = Rgb::Hex(skyLow);
    return t;
}

std::vector<Theme> BuildThemes() {
    std::vector<Theme> v;
    // Maple Town: warm suburb, red roofs, round trees.
    v.push_back(Make("Maple Town", {0xFFE9C7, 0xF7D08A, 0xFFC9A8, 0xE8F0D8}, {0xE0483E, 0xF07C2C, 0xC7423A, 0x8E5BD0},
                     0x8FD3FF, 0xFFFFFF, 0x86CF5A, 0x6DB848, 0x73C14A, 0x5B6270, 0xE6E1D8, 0x6EC8FF, 0xCDEEFF));
    // Harbor Bay: white and blue seaside with teal roofs and palms.
    v.push_back(Make("Harbor Bay", {0xFFFFFF, 0xCFE8FF, 0xFFF1D6, 0xBFEAE3}, {0x2E86DE, 0x16A5A5, 0x3B5BDB, 0xF06595},
                     0x74C0FC, 0xFFFFFF, 0xF3E0A8, 0xE5CC88, 0x7CD1A0, 0x4E5968, 0xF4EEE2, 0x4DC3FF, 0xB8F0FF));
    v.back().houseRoof = RoofStyle::Pitched;
    v.back().tree = TreeStyle::Palm;
    v.back().groundStyle = GroundStyle::Sand;
    // Sunset Bay: pastel beach houses on the sand under an orange evening, palms.
    v.push_back(Make("Sunset Bay", {0xFFE8D6, 0xFFD6E0, 0xD8F5E8, 0xFFF3C4}, {0xFF7F50, 0x20C997, 0xF06595, 0x4DABF7},
                     0x74C0FC, 0xFFFFFF, 0xF7DFA8, 0xEBC98A, 0x9ADBA8, 0x5B5F6E, 0xF4EEE2, 0xFF9E7A, 0xFFE0B0));
    v.back().tree = TreeStyle::Palm;
    v.back().groundStyle = GroundStyle::Sand;
    // Frost Peak: timber houses under snow, pines.
    v.push_back(Make("Frost Peak", {0xB5774B, 0xD6A574, 0xE3E9F2, 0x9C6B4E}, {0x5C7CFA, 0xC92A2A, 0x2F9E44, 0x7048E8},
                     0xFFE28A, 0xFFFFFF, 0xEEF5FF, 0xD3E3F7, 0xE4EEFA, 0x5D6B7E, 0xFFFFFF, 0x7FA9D9, 0xD8E7F7));
    v.back().tree = TreeStyle::Pine;
    v.back().groundStyle = GroundStyle::Snow;
    v.back().snowCaps = true;
    v.back().litWindows = true;
    // Neon Metro: glass towers, purple night, street lamps.
    v.push_back(Make("Neon Metro", {0x5C5F8A, 0x3F4470, 0x7A6FB0, 0x4C6EA8}, {0x9775FA, 0x22B8CF, 0xF06595, 0x51CF66},
                     0x66E8FF, 0xC5F6FA, 0x7B8098, 0x6A6F86, 0x4E8F6B, 0x2E3142, 0x9AA0B8, 0x3B2A6B, 0x9C5BD1));
    v.back().towerRoof = RoofStyle::Flat;
    v.back().houseRoof = RoofStyle::Flat;
    v.back().tree = TreeStyle::Lamp;
    v.back().groundStyle = GroundStyle::Concrete;
    v.back().litWindows = true;
    // Stormvolt: grey works and brick under storm clouds, on concrete.
    v.push_back(Make("Stormvolt", {0xB0B7C3, 0xC9A98A, 0x9AA5B1, 0xD6CFC4}, {0x495057, 0xC2410C, 0x1C7ED6, 0x5C7CFA},
                     0xA5D8FF, 0xE9ECEF, 0x9AA0A8, 0x868E96, 0x7A9A6A, 0x3F444D, 0xC8CCD2, 0x5F6B85, 0xA9B4C8));
    v.back().houseRoof = RoofStyle::Flat;
    v.back().tree = TreeStyle::Lamp;
    v.back().groundStyle = GroundStyle::Concrete;
    v.back().litWindows = true;
    // Glacier Peak: ice-white walls and blue roofs deep in snow.
    v.push_back(Make("Glacier Peak", {0xE7F5FF, 0xD0EBFF, 0xF8F9FA, 0xC5D8F0}, {0x4DABF7, 0x1971C2, 0x74C0FC, 0x845EF7},
                     0xFFE28A, 0xFFFFFF, 0xF1F7FF, 0xD6E6F8, 0xE6F0FB, 0x61708A, 0xFFFFFF, 0x74A9E8, 0xE3F0FF));
    v.back().tree = TreeStyle::Pine;
    v.back().groundStyle = GroundStyle::Snow;
    v.back().snowCaps = true;
    // Mistmarsh: an old town of plaster and dark tiles on cobbles, in a green mist.
    v.push_back(Make("Mistmarsh", {0xF1E3C8, 0xE0D2B4, 0xD8C9A8, 0xEDE6D6}, {0x8C4A2F, 0x5F6F52, 0xA0522D, 0x6D597A},
                     0xC3E6CB, 0xFFF8E7, 0xA8B09A, 0x949C86, 0x8FAE6B, 0x5E5A52, 0xD6D0C2, 0x9FB4B0, 0xDDE6DC));
    v.back().groundStyle = GroundStyle::Stone;
    // Moonfall: pale stone and violet slate under a night sky, lit windows.
    v.push_back(Make("Moonfall", {0xCED4DA, 0xB8B5C9, 0xDDD8E8, 0xA9A4BF}, {0x5F3DC4, 0x364FC7, 0xAE3EC9, 0x495057},
                     0xFFE066, 0xF1F3F5, 0x9C9AB0, 0x8A879E, 0x7F9C8A, 0x44425A, 0xCFCDE0, 0x2B2D5C, 0x7E6FB8));
    v.back().groundStyle = GroundStyle::Stone;
    v.back().litWindows = true;
    // Thunder Mesa: sandstone, domes, cacti.
    v.push_back(Make("Thunder Mesa", {0xF2C48D, 0xE8A96A, 0xF7DDB0, 0xD99465}, {0x2BB3A8, 0xE8590C, 0xC2410C, 0x1C7ED6},
                     0x3BC9DB, 0xFFF4E0, 0xF0C27A, 0xDDA65E, 0xD9B36C, 0x6B5A4E, 0xEBD3AE, 0xFF9E5E, 0xFFD9A0));
    v.back().houseRoof = RoofStyle::Dome;
    v.back().towerRoof = RoofStyle::Dome;
    v.back().tree = TreeStyle::Cactus;
    v.back().groundStyle = GroundStyle::Sand;
    // Skyline Prime: concrete and glass in daylight, flat roofs, street trees.
    v.push_back(Make("Skyline Prime", {0xDEE2E6, 0xCED4DA, 0xE9ECEF, 0xBAC8D3},
                     {0x1C7ED6, 0x495057, 0x0CA678, 0xF76707}, 0x74C0FC, 0xFFFFFF, 0xB8BEC6, 0xA5ACB5, 0x82C46C,
                     0x495057, 0xE9ECEF, 0x5AB0F0, 0xD0E8FF));
    v.back().houseRoof = RoofStyle::Flat;
    v.back().groundStyle = GroundStyle::Concrete;
    // Two more for tables that add cities.
    // Blossom Hill: pagoda roofs and cherry trees.
    v.push_back(Make("Blossom Hill", {0xFFF5E6, 0xF8E1C8, 0xFFE3E3, 0xEDE4D3}, {0xC92A2A, 0x364FC7, 0x2B8A3E, 0x862E9C},
                     0xFFE8A3, 0xFFFFFF, 0xB9E28C, 0xA3D176, 0x94D36B, 0x5F5A66, 0xE8E0D6, 0xFFB3D1, 0xFFE3EE));
    v.back().houseRoof = RoofStyle::Pagoda;
    v.back().towerRoof = RoofStyle::Pagoda;
    v.back().tree = TreeStyle::Blossom;
    v.back().groundStyle = GroundStyle::Stone;
    // Candy Cove: pastel sweets.
    v.push_back(Make("Candy Cove", {0xFFD6E7, 0xD0BFFF, 0xC3FAE8, 0xFFF3BF}, {0xF783AC, 0x9775FA, 0x38D9A9, 0xFF922B},
                     0xA5D8FF, 0xFFFFFF, 0xFFC9DE, 0xFFB0CF, 0xB2F2BB, 0x8C6D8F, 0xFFFFFF, 0xFFA8E0, 0xFFE9F6));
    v.back().houseRoof = RoofStyle::Candy;
    v.back().towerRoof = RoofStyle::Candy;
    v.back().tree = TreeStyle::Lollipop;
    v.back().groundStyle = GroundStyle::Candy;
    return v;
}

const std::vector<Theme>& Themes() {
    static const std::vector<Theme> themes = BuildThemes();
    return themes;
}

}  // namespace

const Theme& ThemeFor(const CityRow& city) {
    const auto& all = Themes();
    const Theme& base = all[static_cast<size_t>(city.index) % all.size()];
    // A snowy city gets caps whatever its theme; keep one variant per theme so references stay valid.
    if (city.weather == 2 && !base.snowCaps) {
        static const std::vector<Theme> snowy = [] {
            std::vector<Theme> s = Themes();
            for (auto& t : s) t.snowCaps = true;
            return s;
        }();
        return snowy[static_cast<size_t>(city.index) % snowy.size()];
    }
    return base;
}

const Theme& CommonTheme() { return Themes()[0]; }

}  // namespace art
