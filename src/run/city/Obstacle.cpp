#include "run/city/Obstacle.h"

#include "engine/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "table/TableBuild.h"

Obstacle::Obstacle() : BuildingBase(BuildingType::OBSTACLE) {}

void Obstacle::ResetData()
{
    BuildingBase::ResetData();
    _obj->SetLocalScale({1, 1, 1});
    _link.fill(false);
}

void Obstacle::SetBuildingData(const TableBuild* cfg)
{
    BuildingBase::SetBuildingData(cfg);
    _obj->SetName("obstacle");
}

void Obstacle::UpdatePicture(const std::string& resName)
{
    BuildingBase::UpdatePicture(resName);
    if (!_sp->sprite || _texWidth <= 0) return;
    const float f = _width / _texWidth;
    _obj->SetLocalScale({f, f, 1});
    _texWidth *= f;
    _texHeight *= f;
}

void Obstacle::ResetTextureWithLinkState()
{
    const bool left = _link[static_cast<int>(LinkDir::LEFT)];
    const bool right = _link[static_cast<int>(LinkDir::RIGHT)];
    _suffix = left && right ? "_2" : right ? "_1" : left ? "_3" : "";
    _picName = PictureFolder() + (_cfg ? _cfg->pic : std::string()) + _suffix;
    UpdatePicture(_picName);
}
