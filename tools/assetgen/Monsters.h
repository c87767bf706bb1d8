// The monsters: one design per table row (colours, horns, eyes, tail...), rigged as a skeleton with
// separate regions for body, head, eyes, mouth, arms, legs and tail. The icons reuse the rig to
// draw the same monster standing in its setup pose.
#pragma once

#include <string>
#include <vector>

#include "Catalog.h"
#include "Draw.h"
#include "Skeleton.h"

namespace art {

enum class Horns { None, Horns, Antenna, CatEars, BunnyEars, Crest };
enum class Tail { None, Spiky, Fluffy, Lizard };

struct MonsterDesign {
    Rgb body, belly, accent;
    Horns horns = Horns::Horns;
    Tail tail = Tail::Spiky;
    int eyes = 2;
    bool spikes = true, spots = false, fangs = true;
    double chubby = 1.0;  // body width factor
    int facing = 1;       // +1 faces right, -1 faces left
};

MonsterDesign DesignFor(const MonsterRow& row);

// A part of the rig in its setup pose: where its region's centre sits in skeleton space (y up).
struct RigPart {
    std::string slot, bone, region;
    int w, h;
    Painter paint;
    double x, y;
};

// Draw-order list of the rig's parts in setup pose (used by icons).
std::vector<RigPart> MonsterSetupParts(const MonsterDesign& d);

// Draws the monster's setup pose with its feet at (cx, baseY) in a y-down canvas, scaled.
void PaintMonsterPose(cairo_t* cr, const MonsterDesign& d, double cx, double baseY, double scale);

}  // namespace art
