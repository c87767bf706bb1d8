/*
 * Fills the table checker's context with the run's grid sizes, art folders and a callback that
 * looks up assets, so the checker needs no direct tie to them.
 */
#include "run/GameTableContext.h"

#include "engine/Resources.h"
#include "run/City.h"

TableContext GameTableContext() {
    TableContext context;
    context.stageColumns = City::GRID_COL_MAX;
    context.cameraColumns = City::GRID_COL;
    context.stageLines = City::GRID_LINE;
    context.commonPictures = City::RES_CITY_COMMON;
    context.monsterSkeletons = City::RES_SPINE_MONSTER;
    context.assetExists = [](const std::string& path) { return Resources::Exists(path); };
    return context;
}
