/*
 * Hands out grid pieces by type and takes them back for reuse, so a piece is built only when its
 * type has no idle one. _all owns the pieces, while _cache holds plain pointers to the idle ones.
 * Pictures are remembered by table row and suffix until the city changes.
 */
#include "run/city/BuildingFactory.h"

#include "engine/GameObject.h"
#include "run/City.h"
#include "run/city/Obstacle.h"
#include "run/city/Road.h"
#include "run/city/TrapBuildings.h"
#include "table/TableBuild.h"

void BuildingFactory::SetCityPath(std::string path) {
    if (path == _cityPath) return;
    _cityPath = std::move(path);
    // Rows that are not common take their path from the city folder, so pictures found for the old
    // city no longer apply.
    _pictures.clear();
}

const SpritePtr& BuildingFactory::Picture(const TableBuild* cfg, std::string_view suffix) {
    auto& known = _pictures[cfg];
    for (const auto& [s, sprite] : known)
        if (s == suffix) return sprite;
    // The result points into this row's vector, and adding another suffix can move it; callers
    // should copy the sprite pointer at once.
    known.emplace_back(std::string(suffix), Sprites::Load(PicturePath(cfg, suffix)));
    return known.back().second;
}

std::string BuildingFactory::PicturePath(const TableBuild* cfg, std::string_view suffix) const {
    // A null row is allowed and gives just the city folder and the suffix.
    std::string path = cfg && cfg->iscommon == 1 ? std::string(City::RES_CITY_COMMON) : _cityPath;
    if (cfg) path += cfg->pic;
    path += suffix;
    return path;
}

GameObject* BuildingFactory::CacheRoot(BuildingType tp) {
    GameObject*& root = _cacheRoots[static_cast<size_t>(tp)];
    if (!root) {
        root = GameObject::Create("building_cache");
        root->SetActive(false);
    }
    return root;
}

BuildingBase* BuildingFactory::GetBuildingObject(BuildingType tp) {
    auto& list = _cache[static_cast<size_t>(tp)];
    BuildingBase* building = nullptr;
    if (!list.empty()) {
        building = list.back();
        list.pop_back();
    } else {
        _all.push_back(CreateBuildingObj(tp));
        building = _all.back().get();
    }
    building->_obj->SetActive(true);
    return building;
}

// Must be called once per removal: a building listed twice would be handed out for two places.
// ResetData is virtual, so subclasses also clear their links, scale and rotation here.
void BuildingFactory::Recover(BuildingBase* building) {
    auto& list = _cache[static_cast<size_t>(building->_type)];
    building->ResetData();
    building->_obj->SetParent(CacheRoot(building->_type));
    list.push_back(building);
}

std::unique_ptr<BuildingBase> BuildingFactory::CreateBuildingObj(BuildingType tp) {
    switch (tp) {
        case BuildingType::ROAD: return std::make_unique<Road>();
        case BuildingType::OBSTACLE: return std::make_unique<Obstacle>();
        case BuildingType::SPRING: return std::make_unique<TrapSpring>();
        case BuildingType::BANANA: return std::make_unique<BananaBuilding>();
        case BuildingType::GIANT_ENERGY: return std::make_unique<EnergyGiant>();
        case BuildingType::Z_ENERGY: return std::make_unique<EnergyZRush>();
        case BuildingType::ACCELERATE: return std::make_unique<AccelerateBuild>();
        default: return std::make_unique<BuildingBase>(tp);
    }
}
