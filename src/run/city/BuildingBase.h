#pragma once
// Everything that stands on a stage's grid: houses, trees, gold buildings, and (through the
// subclasses) roads, obstacles, traps and energy pick-ups. A building breaks on the first hit.
#include "table/BuildingType.h"

#include <string>
#include <string_view>
#include <vector>

class GameObject;
class SpriteRenderer;
class Stage;
struct TableBuild;
#include "engine/Vector.h"

class BuildingBase {
public:
    explicit BuildingBase(BuildingType tp);
    virtual ~BuildingBase() = default;
    BuildingBase(const BuildingBase&) = delete;
    BuildingBase& operator=(const BuildingBase&) = delete;

    virtual void ResetData();
    virtual void UpdateOrderInStage(int stegeIdx);
    virtual void RemoveSelf();
    virtual bool IsRoad() const { return false; }
    virtual void SetBuildingData(const TableBuild* cfg);
    virtual void SetToStageGrid(Stage* stage, int x, int y);
    // Shows the row's picture with that suffix ("" whole, "_1" broken).
    virtual void UpdatePicture(std::string_view suffix);
    virtual void UpdatePosition();
    // The resource path of the picture it shows whole.
    virtual std::string PictureName() const;
    // True when this hit broke it; a broken building ignores further hits.
    virtual bool Damage();

    bool ContainsGrid(int x, int y) const;
    // Hit tests in stage coordinates (see Stage); widths in cells.
    bool IsInPoly(int monsterWidth, int monsterHeight, const std::vector<Vector2>& poly) const;
    bool IsInArea(float p1x, float p1y, float p2x, float p2y) const;
    static bool IsPointInPolygon(const std::vector<Vector2>& poly, float x, float y);

    static float GetBuildingZOrder(int stageIdx, int gridX, int gridY, int areaX);
    static float GetRoadZOrder();

protected:
    // Names the object after the row ("building<type>"); SetBuildingData calls it.
    virtual void NameObject(const TableBuild* cfg);
    // Pooled buildings take the same row again and again: the name is set only when it changes.
    void Rename(std::string_view name);

public:
    GameObject* _obj = nullptr;
    SpriteRenderer* _sp = nullptr;
    bool _explodeAble = true;
    bool _damaged = false;
    bool _damageAble = true;
    const TableBuild* _cfg = nullptr;
    BuildingType _type;
    int _buildingId = -1;
    int _areaX = 0;
    int _areaY = 0;
    float _width = 0;
    float _height = 0;
    float _texWidth = 0;
    float _texHeight = 0;
    int _belongStage = 0;
    int _gridX = 0;
    int _gridY = 0;
    float _x = 0;
    float _y = 0;
};
