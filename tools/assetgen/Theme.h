// The look of one city: its palette, roof and tree styles and its ground. Each city gets a
// distinct theme by its position in the city list; the shared folder uses a neutral one.
#pragma once

#include <string>
#include <vector>

#include "Catalog.h"
#include "Draw.h"

namespace art {

enum class RoofStyle { Pitched, Flat, Dome, Pagoda, Candy };
enum class TreeStyle { Round, Palm, Cactus, Pine, Lamp, Blossom, Lollipop, Willow, Bare };
enum class GroundStyle { Grass, Sand, Snow, Concrete, Stone, Candy };

struct Theme {
    std::string name;
    std::vector<Rgb> walls, roofs;
    Rgb window, trim, ground, groundAccent, grass, asphalt, kerb, sky, skyLow;
    RoofStyle houseRoof = RoofStyle::Pitched, towerRoof = RoofStyle::Flat;
    TreeStyle tree = TreeStyle::Round;
    GroundStyle groundStyle = GroundStyle::Grass;
    bool snowCaps = false;
    bool litWindows = false;  // night cities glow
};

const Theme& ThemeFor(const CityRow& city);
const Theme& CommonTheme();

}  // namespace art
