/*
 * Gives a grid piece its game object, size, picture, place and hit tests, all driven by a table
 * row. SetBuildingData comes before SetToStageGrid, because the position is worked out from the
 * row's area and the loaded picture's height. Sizes are in world units, a hundredth of the pixel
 * figures, while the grid fields stay in whole cells. The objects are pooled, so ResetData has to
 * undo what a run did to them.
 */
#include "run/city/BuildingBase.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "run/City.h"
#include "run/city/BuildingFactory.h"
#include "run/city/Stage.h"
#include "table/TableBuild.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
constexpr float kCell = City::GRID_SIZE * 0.01f;
}

BuildingBase::BuildingBase(BuildingType tp) : _type(tp) {
    _obj = GameObject::Create("building");
    _sp = _obj->AddComponent<SpriteRenderer>();
}

void BuildingBase::ResetData() {
    _cfg = nullptr;
    _buildingId = -1;
    // Without this a reused building would ignore its first hit.
    _damaged = false;
    _obj->SetActive(false);
    _texWidth = 0;
    _texHeight = 0;
}

void BuildingBase::UpdateOrderInStage(int stegeIdx) {
    Vector3 p = _obj->localPosition();
    p.z = GetBuildingZOrder(stegeIdx, _gridX, _gridY, _areaX);
    _obj->SetLocalPosition(p);
}

// The building goes back to the pool and is not deleted; the factory may hand the same pointer out
// again for another place.
void BuildingBase::RemoveSelf() { BuildingFactory::I().Recover(this); }

void BuildingBase::SetBuildingData(const TableBuild* cfg) {
    _cfg = cfg;
    _buildingId = cfg->id;
    NameObject(cfg);
    _areaX = cfg->AreaX();
    _areaY = cfg->AreaY();
    _width = _areaX * City::GRID_SIZE * 0.01f;
    _height = _areaY * City::GRID_SIZE * 0.01f;
    UpdatePicture("");
}

void BuildingBase::NameObject(const TableBuild* cfg) {
    // The digits start after the 8 letters of "building", so type 12 gives "building12".
    char name[24] = "building";
    const char* end = std::to_chars(name + 8, name + sizeof name, cfg->type).ptr;
    Rename(std::string_view(name, static_cast<size_t>(end - name)));
}

void BuildingBase::Rename(std::string_view name) {
    if (_obj->name() != name) _obj->SetName(std::string(name));
}

std::string BuildingBase::PictureName() const { return BuildingFactory::I().PicturePath(_cfg, ""); }

void BuildingBase::SetToStageGrid(Stage* stage, int x, int y) {
    _gridX = x;
    _gridY = y;
    _belongStage = stage->_stageId;
    _obj->SetParent(stage->_obj);
    UpdatePosition();
}

void BuildingBase::UpdatePicture(std::string_view suffix) {
    _sp->sprite = BuildingFactory::I().Picture(_cfg, suffix);
    // If no picture loads, the texture sizes keep their previous values, which are 0 after
    // ResetData.
    if (_sp->sprite) {
        _texWidth = _sp->sprite->width() * 0.01f;
        _texHeight = _sp->sprite->height() * 0.01f;
    }
}

void BuildingBase::UpdatePosition() {
    _x = (City::GRID_SIZE * (_gridX + _areaX / 2)) * 0.01f;
    // Half the picture's height is part of y, so a change of picture needs a new position; Damage
    // calls this for that reason.
    _y = _texHeight * 0.5f + (City::GRID_SIZE * _gridY) * 0.01f;
    _obj->SetLocalPosition({_x, _y, _obj->localPosition().z});
}

bool BuildingBase::Damage() {
    if (_damaged) return false;
    _damaged = true;
    if (_sp) {
        UpdatePicture("_1");
        UpdatePosition();
    }
    return true;
}

bool BuildingBase::ContainsGrid(int x, int y) const {
    return _gridX <= x && x < _gridX + _areaX && _gridY <= y && y < _gridY + _areaY;
}

bool BuildingBase::IsInPoly(int monsterWidth, int /*monsterHeight*/, const std::vector<Vector2>& poly) const {
    if (!_damageAble) return false;
    int first = _gridX, last = _gridX + _areaX - 1;
    // With a monster 3 wide and a building 5 wide at column 2, s is 1 and columns 2 to 6 shrink to
    // 3 to 5. Two thirds of the smaller width is less than the building's, so at least one column
    // is left.
    if (monsterWidth < _areaX) {
        // A building wider than the monster is hit only where the monster's middle can reach.
        const int s = monsterWidth / 3;
        first += s;
        last -= s;
    }
    for (int i = first; i <= last; ++i)
        for (int j = _gridY; j < _gridY + _areaY; ++j) {
            // Only cell centres are tested: a polygon that covers part of a cell but not its
            // centre misses it. The stage's number lifts the row by whole stages.
            const float x = kCell * i + kCell / 2;
            const float y = kCell * j + kCell * City::GRID_LINE * _belongStage + kCell / 2;
            if (IsPointInPolygon(poly, x, y)) return true;
        }
    return false;
}

bool BuildingBase::IsInArea(float p1x, float p1y, float p2x, float p2y) const {
    if (!_damageAble) return false;
    // Tests the middle half of the footprint: a width of 4 starting at 0 counts from 1 to 3. p1
    // must be the lower left corner and p2 the upper right, and edges that merely touch do not
    // count.
    const float left = kCell * _gridX + _width * 0.25f;
    const float bottom = kCell * City::GRID_LINE * _belongStage + kCell * _gridY + _height * 0.25f;
    return p1x < left + _width * 0.5f && left < p2x && p1y < bottom + _height * 0.5f && bottom < p2y;
}

bool BuildingBase::IsPointInPolygon(const std::vector<Vector2>& poly, float x, float y) {
    bool inside = false;
    const size_t n = poly.size();
    for (size_t k = n; k-- > 0;) {
        const Vector2& a = poly[k];
        const Vector2& b = poly[(k + 1) % n];
        // Counts the edges crossed to the right of the point; an odd count means inside. A level
        // edge fails the first test, so the division never sees b.y equal to a.y.
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

float BuildingBase::GetBuildingZOrder(int stageIdx, int gridX, int gridY, int areaX) {
    const int half = City::GRID_COL_MAX / 2;
    const int centre = (areaX + 2 * gridX) / 2;
    // A larger key gives a smaller z. The key grows with the stage, with lower rows and with
    // closeness to the middle column.
    const int key = half * (City::GRID_LINE - gridY) + 1000 * stageIdx + (half - std::abs(centre - half));
    return (City::Z_MAX - key) * 0.01f;
}

float BuildingBase::GetRoadZOrder() { return (City::Z_MAX - City::Z_GROUND - 2) * 0.01f; }
