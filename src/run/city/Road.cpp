/*
 * Chooses each road tile's picture and rotation from the sides on which the road goes on.
 * RefreshLinkState reads the neighbours from the tile's own stage and the one before it, so those
 * roads must already be on their grids. The links then select a straight, corner, T or crossing
 * piece. Roads cannot be damaged and share one depth, whatever their stage.
 */
#include "run/city/Road.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "run/city/BuildingFactory.h"
#include "run/city/Stage.h"
#include "table/TableBuild.h"

namespace {
constexpr int W = City::GRID_COL_MAX;
constexpr int L = City::GRID_LINE;

struct Pick {
    const char* suffix;
    float angle;
};

// The picture for a tile with exactly two links.
Pick TwoLinkPicture(const std::array<bool, 4>& l, RoadDir dir) {
    // The indexes must agree with the values of LinkDir, through which the flags are written.
    const bool up = l[0], down = l[1], left = l[2], right = l[3];
    if (left && down) return {"_3", 0};
    if (left && up) return {"_3", -90};
    if (right && up) return {"_3", -180};
    if (right && down) return {"_3", 90};
    // Reached for two opposite links, and also for a tile with a single link that the caller
    // counts as two; the road's own direction then decides.
    return {"", dir == RoadDir::HORIZONTAL ? 0.0f : -90.0f};
}

// The T piece, named after its missing link.
Pick ThreeLinkPicture(const std::array<bool, 4>& l) {
    if (!l[0]) return {"_1", 0};
    if (!l[1]) return {"_1", -180};
    if (!l[2]) return {"_1", 90};
    return {"_1", -90};
}
}  // namespace

Road::Road() : BuildingBase(BuildingType::ROAD) {
    _damageAble = false;
    _explodeAble = false;
}

void Road::ResetData() {
    BuildingBase::ResetData();
    _continueNum = 0;
    _obj->SetLocalScale({1, 1, 1});
    // A pooled tile would otherwise keep the rotation of its last place.
    _obj->SetLocalRotation(0);
    _link.fill(false);
}

void Road::SetBuildingData(const TableBuild* cfg) {
    _suffix.clear();  // until its links are known
    BuildingBase::SetBuildingData(cfg);
}

void Road::NameObject(const TableBuild*) { Rename("road"); }

void Road::UpdatePicture(std::string_view suffix) {
    BuildingBase::UpdatePicture(suffix);
    if (_texWidth <= 0) return;
    const float f = _width / _texWidth;
    _obj->SetLocalScale({f, f, 1});
    _texWidth *= f;
    _texHeight *= f;
}

void Road::UpdateOrderInStage(int) {
    Vector3 p = _obj->localPosition();
    p.z = GetRoadZOrder();
    _obj->SetLocalPosition(p);
}

void Road::RefreshLinkState(Stage* stage, Stage* preStage) {
    // One size serves both axes, so tiles are taken as square. A tile of size 2 at column 4 looks
    // at column 3 on its left and column 6 on its right.
    const int x = _gridX, y = _gridY, s = _areaX;
    _link.fill(false);
    SetLinkState(LinkDir::LEFT, x == 0 ? _dir == RoadDir::HORIZONTAL : stage->GetGridRoad(x - 1, y) != nullptr);
    SetLinkState(LinkDir::RIGHT, x == W - s ? _dir == RoadDir::HORIZONTAL : stage->GetGridRoad(x + s, y) != nullptr);
    // At the top row there is no neighbour to ask in this stage, so a vertical road is taken to go
    // on. The bottom row asks the previous stage's top tile, and has no link down when there is no
    // previous stage.
    SetLinkState(LinkDir::UP, y == L - s ? _dir == RoadDir::VERTICAL : stage->GetGridRoad(x, y + s) != nullptr);
    SetLinkState(LinkDir::DOWN, y == 0 ? preStage && preStage->GetGridRoad(x, L - s) != nullptr
                                       : stage->GetGridRoad(x, y - 1) != nullptr);
    ResetTextureWithLinkState();
}

void Road::ResetTextureWithLinkState() {
    int k = 0;
    for (bool b : _link) k += b;
    if (k == 1) {
        // A road leaving the stage at a side edge links on past it.
        if (_gridX == 0) SetLinkState(LinkDir::LEFT, true);
        if (_gridX == W - _areaX) SetLinkState(LinkDir::RIGHT, true);
        // Counted as two even if no edge link was added, so a dead end inside the stage gets a
        // straight piece. A tile at column 0 linked only upward gains a left link and becomes a
        // corner.
        k = 2;
    }
    Pick pick{"", 0};
    if (k == 2) pick = TwoLinkPicture(_link, _dir);
    else if (k == 3) pick = ThreeLinkPicture(_link);
    else if (k == 4) pick = {"_2", 0};

    _suffix = pick.suffix;
    _angle = pick.angle;
    // Set directly rather than through UpdatePicture, so the scale worked out from the bare
    // picture stays in force for the linked pieces.
    _sp->sprite = BuildingFactory::I().Picture(_cfg, _suffix);
    _obj->SetLocalRotation(_angle);
    UpdateOrderInStage(0);
}

std::string Road::PictureName() const { return BuildingFactory::I().PicturePath(_cfg, _suffix); }
