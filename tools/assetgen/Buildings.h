// Painters of the things that stand on a city's grid. Each draws into a w x h box whose bottom
// edge is the footprint's front edge; the icons reuse them for the city skylines.
#pragma once

#include <string>

#include "Catalog.h"
#include "Draw.h"
#include "Theme.h"

namespace art {

constexpr int kCell = 23;  // design pixels of one grid cell

// Picture size of a building row, intact or broken: width = footprint width, taller than deep.
void BuildingPictureSize(const BuildRow& row, bool broken, int& width, int& height);

// Houses, towers and gold buildings (Buildings.cpp).
void PaintBlock(cairo_t* cr, const Theme& t, BuildType type, double w, double h, double depth, Rng& rng);
void PaintRubble(cairo_t* cr, const Theme& t, BuildType type, double w, double h, Rng& rng);
// A building whose picture name asks for a shape of its own ("igloo", "castle", "pyramid",
// "lighthouse"...), drawn in its usual box; false when the name asks for none (Landmarks.cpp).
bool PaintLandmark(cairo_t* cr, const Theme& t, const std::string& pic, double w, double h, Rng& rng);

// Trees and street furniture (Trees.cpp).
void PaintTree(cairo_t* cr, const Theme& t, double w, double h, Rng& rng);
void PaintStump(cairo_t* cr, const Theme& t, double w, double h, Rng& rng);
// Street furniture kinds; a row's picture name picks one ("taxi" a car, "well" a fountain...).
enum class PropKind { Stall, Fountain, Car };
PropKind PropKindFor(const std::string& pic, Rng& rng);
void PaintStreetProp(cairo_t* cr, const Theme& t, double w, double h, PropKind kind, Rng& rng);
// The tree style a row's picture name asks for ("palm", "pine", "cactus"...), else the theme's.
TreeStyle TreeStyleFor(const std::string& pic, TreeStyle themeStyle);
void PaintBrokenProp(cairo_t* cr, const Theme& t, double w, double h, Rng& rng);

// A white snow band along a top edge.
void PaintSnowCapLine(cairo_t* cr, double x0, double x1, double y);

// Soft contact shadow on the ground under a thing standing at the bottom of the box.
void GroundShadow(cairo_t* cr, double w, double h, double spread = 0.48);

}  // namespace art
