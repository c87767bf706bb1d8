#pragma once
// Makes buildings and keeps removed ones for reuse, per type, most recently returned first.
#include "core/QSingleton.h"
#include "engine/render/Sprite.h"
#include "run/city/BuildingBase.h"

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

class BuildingFactory : public QSingleton<BuildingFactory> {
public:
    // A building of that type with an active object, from the cache when one is free.
    BuildingBase* GetBuildingObject(BuildingType tp);
    void Recover(BuildingBase* building);
    std::unique_ptr<BuildingBase> CreateBuildingObj(BuildingType tp);

    // The current city's picture folder, the city's scenepath followed by "/".
    const std::string& CityPath() const { return _cityPath; }
    void SetCityPath(std::string path);
    // The picture of a building row with a suffix ("", "_1" broken, a road's piece), found by
    // path once per city: stages are made and broken thousands of times a run.
    const SpritePtr& Picture(const TableBuild* cfg, std::string_view suffix);
    // Its resource path: the row's folder (the shared one or the current city's) and picture.
    std::string PicturePath(const TableBuild* cfg, std::string_view suffix) const;

    // By type (the design tables keep every type within BuildingType::MAX).
    template <class T>
    using PerType = std::array<T, static_cast<size_t>(BuildingType::MAX)>;

    PerType<std::vector<BuildingBase*>> _cache;

private:
    // The inactive parent of the idle buildings of one type. One per type keeps each short:
    // taking a building out of it searches its children.
    GameObject* CacheRoot(BuildingType tp);

    PerType<GameObject*> _cacheRoots{};
    std::vector<std::unique_ptr<BuildingBase>> _all;  // every building ever made; never destroyed
    std::string _cityPath;
    std::unordered_map<const TableBuild*, std::vector<std::pair<std::string, SpritePtr>>> _pictures;
};
