#pragma once
// The rules that join the design tables (references, what every city, monster, item and egg needs
// of the other tables) and the assets the rows name. They run once every table is loaded, and
// their errors join the loader's: logged at error level and kept.
#include "table/GameTable.h"

#include <functional>
#include <string>

class DataCache;

// What the checker needs to know of the run and the assets; the program fills it in. A zero grid
// skips the grid rules, an empty `assetExists` the asset rules (tests of the tables alone).
struct TableContext {
    int stageColumns = 0;          // columns of a stage, the widest camera
    int cameraColumns = 0;         // columns of the normal camera
    int stageLines = 0;            // lines of a stage
    std::string commonPictures;    // folder of the buildings marked iscommon
    std::string monsterSkeletons;  // folder of the monsters' skeletons
    std::function<bool(const std::string&)> assetExists;
};

void CheckTables(const DataCache& cache, const TableContext& context, TableLoadLog& log);
