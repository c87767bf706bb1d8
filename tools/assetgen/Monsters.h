// The monsters: one animal per table row (build, head, ears or horns, coat, feet, tail, colours and
// gait), rigged as a skeleton with separate regions for body, head, eyes, mouth, arms, legs and tail. The icons reuse the rig to
// draw the same monster standing in its setup pose.
#pragma once

#include <string>
#include <vector>

#include "Catalog.h"
#include "Draw.h"
#include "Skeleton.h"

namespace art {

// How the animal stands and moves: on two legs, on four (the arms are its front legs), or as a
// round body on short legs.
enum class Build { Biped, Beast, Ball };
enum class Gait { Stomp, Hop, Knuckle, Gallop, Waddle };
enum class Head { Round, Snout, Wide, Beak, Ape };
enum class Horns { None, Horns, Antenna, CatEars, BunnyEars, Crest, RamHorns, NoseHorn, Mane, RoundEars, TallEars };
enum class Tail { None, Spiky, Fluffy, Lizard, Tufted, Curly, Long };
enum class Coat { Plain, Spots, Stripes, Plates, Fur, Shell };
enum class Foot { Paw, Hoof, Webbed, Hand };

struct MonsterDesign {
    Rgb body, belly, accent;
    Build build = Build::Biped;
    Gait gait = Gait::Stomp;
    Head head = Head::Round;
    Horns horns = Horns::Horns;
    Tail tail = Tail::Spiky;
    Coat coat = Coat::Plain;
    Foot foot = Foot::Paw;
    Rgb eyeColor{1, 1, 1};
    int eyes = 2;
    bool fangs = true;
    double bodyW = 1.0, bodyH = 1.0;  // body size factors
    double armLen = 1.0, legLen = 1.0, limbThick = 1.0;
    double headSize = 1.0;
    double lean = 0;  // 0 stands upright, 1 leans forward like a raptor
    int facing = 1;   // +1 faces right, -1 faces left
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
