#include "app/GenCommand.h"

#include "core/QLog.h"
#include "run/city/BuildingBase.h"
#include "run/city/BuildingFactory.h"
#include "run/city/Obstacle.h"
#include "run/city/Road.h"
#include "run/city/Stage.h"
#include "run/city/StageRule.h"
#include "table/DataCache.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <memory>

namespace {

nlohmann::ordered_json BuildingJson(const BuildingBase& b, const std::string& pic, float rot) {
    nlohmann::ordered_json j;
    j["type"] = static_cast<int>(b._type);
    j["id"] = b._buildingId;
    j["x"] = b._gridX;
    j["y"] = b._gridY;
    j["w"] = b._areaX;
    j["h"] = b._areaY;
    j["pic"] = pic;
    j["rot"] = static_cast<int>(std::lround(rot));
    return j;
}

nlohmann::ordered_json StageJson(const Stage& stage) {
    nlohmann::ordered_json j;
    j["stage"] = stage._stageId;
    j["roads"] = nlohmann::ordered_json::array();
    for (const Road* r : stage._roads) j["roads"].push_back(BuildingJson(*r, r->PictureName(), r->angle()));
    j["buildings"] = nlohmann::ordered_json::array();
    for (const BuildingBase* b : stage._builds) j["buildings"].push_back(BuildingJson(*b, b->PictureName(), 0));
    return j;
}

}  // namespace

int RunGenCommand(int cityId, int stages, std::ostream& out) {
    const TableMap* city = DataCache::I().GetById<TableMap>(cityId);
    if (!city) {
        QLog::LogError("gen: no city with id {0}", cityId);
        return 1;
    }
    BuildingFactory::I().SetCityPath(city->scenepath + "/");
    StageRule rule;
    rule.Change(city);
    rule.ResetData();

    // A stage is generated knowing only the one below it, so two stages in turn give the same city
    // as the run's ring of stages. A new stage may still link a road of the one below into it, so
    // a stage is printed once the stage above it exists.
    auto below = std::make_unique<Stage>();
    auto current = std::make_unique<Stage>();
    for (int id = 0; id < stages; ++id) {
        current->CreateBuildingData(id, rule, id > 0 ? below.get() : nullptr);
        if (id > 0) out << StageJson(*below).dump() << '\n';
        std::swap(below, current);
    }
    out << StageJson(*below).dump() << '\n';
    return 0;
}
