/*
 * Draws one piece of an obstacle line, choosing the picture by which sides have a neighbour. The
 * link flags are set after the row, then ResetTextureWithLinkState settles the suffix, which
 * PictureName also reports.
 */
#include "run/city/Obstacle.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "run/city/BuildingFactory.h"
#include "table/TableBuild.h"

Obstacle::Obstacle() : BuildingBase(BuildingType::OBSTACLE) {}

void Obstacle::ResetData() {
    BuildingBase::ResetData();
    _obj->SetLocalScale({1, 1, 1});
    _link.fill(false);
}

void Obstacle::SetBuildingData(const TableBuild* cfg) {
    _suffix.clear();  // until its neighbours are known
    BuildingBase::SetBuildingData(cfg);
}

void Obstacle::NameObject(const TableBuild*) { Rename("obstacle"); }

void Obstacle::UpdatePicture(std::string_view suffix) {
    BuildingBase::UpdatePicture(suffix);
    if (!_sp->sprite || _texWidth <= 0) return;
    // Fits the picture to the footprint's width: 2 units on a width of 1 gives 0.5. The stored
    // height shrinks too, so UpdatePosition works with the drawn size.
    const float f = _width / _texWidth;
    _obj->SetLocalScale({f, f, 1});
    _texWidth *= f;
    _texHeight *= f;
}

void Obstacle::ResetTextureWithLinkState() {
    const bool left = _link[static_cast<int>(LinkDir::LEFT)];
    const bool right = _link[static_cast<int>(LinkDir::RIGHT)];
    // A neighbour only on the right makes this the left end, "_1"; with none the bare picture is
    // used.
    _suffix = left && right ? "_2" : right ? "_1" : left ? "_3" : "";
    UpdatePicture(_suffix);
}

std::string Obstacle::PictureName() const { return BuildingFactory::I().PicturePath(_cfg, _suffix); }
