#pragma once
// Generates one stage at a time, bottom to top: a road network that continues from the stage
// below, obstacle lines, gold buildings, traps and energy pick-ups at random line intervals, and
// filler buildings in the cells left. Every draw comes from the shared generator, in a fixed order,
// so a seed gives the same city everywhere.
#include "run/city/Road.h"
#include "table/BuildingType.h"

#include <array>
#include <functional>
#include <vector>

class Stage;
struct TableBuild;
struct TableMap;

// The timing of one special row (obstacle, gold, trap): when it is next due, in lines from the
// bottom of the run's first stage.
struct SpecialBuildingRule {
    const TableBuild* cfg = nullptr;
    std::array<int, 2> range{0, 0};
    int next = 0;
    bool able = true;

    void SetData(const TableBuild* buildingCfg);
    void ResetRange();
};

class StageRule {
public:
    // Whether any of the player's monsters carries a gene of a skill type (energy pick-ups appear
    // only for skills the player has). Unset: none does.
    std::function<bool(int skillType)> geneExists;

    void Change(const TableMap* cityCfg);
    void ResetData();
    void FreshEnergyBuildingAble();

    void CreateRoads(Stage* stage, Stage* preStage);
    void CreateObstacle(Stage* stage);
    void CreateGoldBuilding(Stage* stage);
    void CreateTraps(Stage* stage);
    void CreateBuildingWithRandList(Stage* stage, const std::vector<const TableBuild*>& list, const int (&limit)[2],
                                    BuildingType tp);

    void CreateFirstStageRoads(Stage* stage);
    void CreateStageRoads(Stage* stage, Stage* preStage);
    void CreatRoadLine(Stage* stage, int x, int y, int end, LinkDir dir);
    bool CreateBuilding(Stage* stage, const TableBuild* cfg, BuildingType tp, int limitSide);
    int RandSpecialNext(const SpecialBuildingRule* spe) const;
    bool CheckSpecialBuildAble(SpecialBuildingRule& spe, int curLine);

    const TableMap* _cityCfg = nullptr;
    const TableBuild* _bombCfg = nullptr;
    std::vector<SpecialBuildingRule> _obsList;
    std::vector<SpecialBuildingRule> _goldList;
    std::vector<SpecialBuildingRule> _traps;
    std::vector<const TableBuild*> _bigList, _smallList, _treeList, _etcList;
    const TableBuild* _roadCfg = nullptr;
    int _roadSize = 0;

private:
    bool _roadWarned = false;
};
