// What the painters of named buildings share: the frame they draw in, the lookup by picture name,
// and the small pieces (windows, cones, crenels) several of them use.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Draw.h"
#include "Theme.h"

namespace art {

struct Frame {
    double w, h, base;  // picture size, ground line
};

using LandmarkPainter = std::function<void(cairo_t*, const Theme&, const Frame&, Rng&)>;
using LandmarkList = std::vector<std::pair<std::string, LandmarkPainter>>;

// Castles, palaces, pyramids, cabins... (Landmarks.cpp).
const LandmarkList& Landmarks();
// Town halls, hotels, cinemas, shops with their signs (TownLandmarks.cpp).
const LandmarkList& TownLandmarks();

Rgb PickColor(const std::vector<Rgb>& v, Rng& rng);
// A grid of small windows filling the box, lit at random in a night city.
void Windows(cairo_t* cr, const Theme& t, double x0, double x1, double y0, double y1, double cell, Rng& rng);
void Cone(cairo_t* cr, double cx, double baseY, double halfW, double height, const Rgb& c);
// Snow over the top of a pointed roof whose sides run from the ridge down to halfBase either side at the eave.
void SnowPeak(cairo_t* cr, double cx, double ridge, double eave, double halfBase);
void Crenels(cairo_t* cr, double x0, double x1, double y, double size, const Rgb& c);

}  // namespace art
