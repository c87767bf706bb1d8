/*
 * Decides what stands on each stage: Change sorts one city's table rows into a road row, special
 * rules and filler lists, and the Create methods place buildings from them. Stages must be
 * generated in rising order, because each special rule carries the line of its next building from
 * stage to stage and roads continue from the stage below. Gold, traps and fillers go only where
 * the grid is free, so the order of the calls decides which of them gets space first.
 */
#include "run/city/StageRule.h"

#include "core/QLog.h"
#include "core/Util.h"
#include "run/City.h"
#include "run/city/BuildingFactory.h"
#include "run/city/Obstacle.h"
#include "run/city/Road.h"
#include "run/city/Stage.h"
#include "table/DataCache.h"

namespace {
constexpr int W = City::GRID_COL_MAX;
constexpr int L = City::GRID_LINE;
constexpr int GIANT = 10;  // skill types of the two energy pick-ups
constexpr int Z_RUSH = 11;

// Leaves a multiple of step alone: with step 3, 7 becomes 9 and 6 stays 6. Meant for values from 0
// up.
int RoundUpTo(int value, int step) { return value % step == 0 ? value : (value / step + 1) * step; }
// The first line above the stage, counted from the bottom of stage 0, so a building planned for
// any line up to there is due.
int CurrentLine(const Stage* stage) { return (stage->_stageId + 1) * L; }
}  // namespace

void SpecialBuildingRule::SetData(const TableBuild* buildingCfg) {
    cfg = buildingCfg;
    next = 0;
    able = true;
    ResetRange();
}

void SpecialBuildingRule::ResetRange() {
    range = {0, 0};
    if (cfg && !cfg->gap.empty()) {
        range[0] = cfg->gap[0];
        range[1] = cfg->gap.size() >= 2 ? cfg->gap[1] : cfg->gap[0];
    }
}

void StageRule::Change(const TableMap* cityCfg) {
    _cityCfg = cityCfg;
    _roadCfg = nullptr;
    _bombCfg = nullptr;
    _roadSize = 0;  // a city without a road row must not keep the last city's size
    _roadWarned = false;
    _obsList.clear();
    _goldList.clear();
    _traps.clear();
    _bigList.clear();
    _smallList.clear();
    _treeList.clear();
    _etcList.clear();
    if (!cityCfg) return;

    auto special = [](const TableBuild& row) {
        SpecialBuildingRule rule;
        rule.SetData(&row);
        return rule;
    };
    // The lists keep pointers to these rows, so the table must stay in place while this city is in
    // use. Of several road rows the last one wins.
    for (const TableBuild& row : DataCache::I().GetTable<TableBuild>()) {
        if (row.cityid != cityCfg->id) continue;
        const auto type = static_cast<BuildingType>(row.type);
        if (type != BuildingType::BARBETTE && !row.HasArea()) {
            QLog::LogWarning("building row {0} has no area, skipped", row.id);
            continue;
        }
        switch (type) {
            case BuildingType::ROAD:
                _roadCfg = &row;
                _roadSize = row.AreaX();
                break;
            case BuildingType::BIG: _bigList.push_back(&row); break;
            case BuildingType::SMALL: _smallList.push_back(&row); break;
            case BuildingType::TREE: _treeList.push_back(&row); break;
            case BuildingType::ETC: _etcList.push_back(&row); break;
            case BuildingType::GOLD: _goldList.push_back(special(row)); break;
            case BuildingType::OBSTACLE: _obsList.push_back(special(row)); break;
            case BuildingType::BARBETTE: _bombCfg = &row; break;
            case BuildingType::SPRING:
            case BuildingType::BANANA:
            case BuildingType::GIANT_ENERGY:
            case BuildingType::Z_ENERGY:
            case BuildingType::ACCELERATE: _traps.push_back(special(row)); break;
            default: break;
        }
    }
    FreshEnergyBuildingAble();
}

// A next line of 0 means not drawn yet. Only traps need their range restored, since only they
// widen it.
void StageRule::ResetData() {
    for (auto& rule : _obsList) rule.next = 0;
    for (auto& rule : _goldList) rule.next = 0;
    for (auto& rule : _traps) {
        rule.ResetRange();
        rule.next = 0;
    }
}

void StageRule::FreshEnergyBuildingAble() {
    auto has = [this](int skill) { return geneExists && geneExists(skill); };
    for (auto& rule : _traps) {
        const auto type = static_cast<BuildingType>(rule.cfg->type);
        if (type == BuildingType::GIANT_ENERGY) rule.able = has(GIANT);
        else if (type == BuildingType::Z_ENERGY) rule.able = has(Z_RUSH);
        else rule.able = true;
    }
}

int StageRule::RandSpecialNext(const SpecialBuildingRule* spe) const {
    if (!spe) return 0;
    const int a = Util::RandomInt(spe->range[0], spe->range[1]);
    // A gap below 2 counts as 1, so the next line always moves on: from 30, a draw of 5 gives 35
    // and a draw of 0 gives 31.
    return spe->next + (a < 2 ? 1 : a);
}

bool StageRule::CheckSpecialBuildAble(SpecialBuildingRule& spe, int curLine) {
    if (spe.next <= 0) spe.next = RandSpecialNext(&spe);
    return curLine >= spe.next;
}

// ---- Roads ----

void StageRule::CreateRoads(Stage* stage, Stage* preStage) {
    if (!_roadCfg || _roadSize <= 0) {
        if (!_roadWarned)
            QLog::LogWarning("city {0} has no usable road row; its stages have no roads", _cityCfg ? _cityCfg->id : 0);
        _roadWarned = true;
        return;
    }
    if (stage->_stageId == 0) CreateFirstStageRoads(stage);
    else CreateStageRoads(stage, preStage);
}

// end is the last cell a tile may start on; going left ignores it and stops at column 0.
void StageRule::CreatRoadLine(Stage* stage, int x, int y, int end, LinkDir d) {
    const int rs = _roadSize;
    auto place = [&](int px, int py, RoadDir roadDir) {
        // Tiles that reach off the grid or would cover a taken cell are skipped, so a line that
        // crosses an earlier one leaves the tile there as it was.
        if (!stage->_grids.CheckGridEmpty(px, py, rs, rs)) return;
        auto* road = static_cast<Road*>(BuildingFactory::I().GetBuildingObject(BuildingType::ROAD));
        road->SetBuildingData(_roadCfg);
        road->SetRoadDiretion(roadDir);
        stage->AddBuildingToGrid(road, px, py);
    };
    if (d == LinkDir::LEFT) {
        for (; x >= 0; x -= rs) place(x, y, RoadDir::HORIZONTAL);
    } else if (d == LinkDir::RIGHT) {
        for (; x <= end; x += rs) place(x, y, RoadDir::HORIZONTAL);
    } else {
        for (; y <= end; y += rs) place(x, y, RoadDir::VERTICAL);
    }
}

void StageRule::CreateFirstStageRoads(Stage* stage) {
    const int rs = _roadSize;
    // The highest multiple of rs at which a whole tile fits: with 13 lines and rs 3, 3 * (10 / 3)
    // = 9.
    const int y0 = rs * ((L - rs) / rs);
    // The cross street is laid first, so it keeps the tile where the column meets it. Stage 0
    // therefore has no vertical tile at its top, and stage 1 starts its own columns.
    CreatRoadLine(stage, 0, y0, W - 1, LinkDir::RIGHT);
    int d = RoundUpTo(W / 2, rs);
    const int r = Util::RandomInt(0, 100);
    if (r < 50) {
        d -= rs;
        CreatRoadLine(stage, d, 0, y0, LinkDir::UP);
        CreatRoadLine(stage, d, 0, 0, LinkDir::LEFT);
    } else {
        CreatRoadLine(stage, d, 0, y0, LinkDir::UP);
        CreatRoadLine(stage, d, 0, W - 1, LinkDir::RIGHT);
    }
}

void StageRule::CreateStageRoads(Stage* stage, Stage* preStage) {
    const int rs = _roadSize;
    const int r = Util::RandomInt(0, 100);
    int n = (r > 60 || stage->_stageId == 1) ? 2 : 1;
    int last = -100;

    const std::vector<Road*> top = preStage ? preStage->GetTopRoad() : std::vector<Road*>{};
    if (!top.empty()) {
        for (Road* t : top) {
            const int c = Util::RandomInt(0, 100);
            // A road that has continued k stages needs a draw above 50 + 10k, so after 5 it always
            // turns aside.
            if (n > 0 && c - 10 * t->_continueNum > 50) {
                CreatRoadLine(stage, t->_gridX, 0, L - 1, LinkDir::UP);
                // The count is stored on the top tile, where the next stage finds it through
                // GetTopRoad.
                if (Road* covering = stage->GetGridRoad(t->_gridX, L - 1)) covering->_continueNum = t->_continueNum + 1;
                last = t->_gridX;
                --n;
            } else {
                const auto side = t->_gridX < W / 2 ? LinkDir::LEFT : LinkDir::RIGHT;
                CreatRoadLine(stage, t->_gridX, 0, W - 1, side);
            }
        }
        if (n <= 0) return;
    }

    for (int k = 0; k < n; ++k) {
        int c = 0;
        bool found = false;
        // A draw within four tiles of the last column is refused: with rs 3 and last 12, that is 0
        // to 24. The attempts are capped because a narrow city may leave no other column.
        for (int attempt = 0; attempt < 200; ++attempt) {
            c = Util::RandomInt(2 * rs, W - 3 * rs);
            if (!(last - 4 * rs <= c && c <= last + 4 * rs)) {
                found = true;
                break;
            }
        }
        if (!found) continue;
        c = RoundUpTo(c, rs);
        last = c;
        CreatRoadLine(stage, c, 0, L - 1, LinkDir::UP);
        // The tile below was linked when its own stage was built, before this column existed, so
        // its link and picture are updated here.
        if (Road* below = preStage ? preStage->GetGridRoad(c, L - 1) : nullptr) {
            below->SetLinkState(LinkDir::UP, true);
            below->ResetTextureWithLinkState();
        } else {
            const int e = Util::RandomInt(0, 100);
            CreatRoadLine(stage, c, 0, W - 1, e < 50 ? LinkDir::LEFT : LinkDir::RIGHT);
        }
    }
}

// ---- Special rows ----

void StageRule::CreateObstacle(Stage* stage) {
    for (auto& rule : _obsList) {
        if (!CheckSpecialBuildAble(rule, CurrentLine(stage))) continue;
        const int w = rule.cfg->AreaX(), h = rule.cfg->AreaY();
        int line = rule.next % L;
        if (line > L - h) line = line + h - L;
        const int n = Util::RandomInt(3, 5);
        const int x0 = Util::RandomInt(0, W - n * w);
        // A line that cannot fit is skipped after the same draws, so the sequence stays aligned.
        if (n * w > W || h > L || line < 0) {
            QLog::LogWarning("obstacle row {0} does not fit a stage, skipped", rule.cfg->id);
        } else {
            for (int i = 0; i < n; ++i) {
                auto* obs = static_cast<Obstacle*>(BuildingFactory::I().GetBuildingObject(BuildingType::OBSTACLE));
                obs->SetBuildingData(rule.cfg);
                obs->SetLinkState(LinkDir::LEFT, i > 0);
                obs->SetLinkState(LinkDir::RIGHT, i < n - 1);
                obs->ResetTextureWithLinkState();
                stage->AddBuildingToGrid(obs, x0 + i * w, line);
            }
        }
        // Also redrawn after a skip, unlike gold and traps, so a row that does not fit waits a
        // full gap before it is tried again.
        rule.next = RandSpecialNext(&rule);
    }
}

void StageRule::CreateGoldBuilding(Stage* stage) {
    const int side = (City::GRID_COL_MAX - City::GRID_COL) / 2;
    // next moves on only after a placement, so gold that found no room stays due and is tried
    // again on the next stage.
    for (auto& rule : _goldList)
        if (CheckSpecialBuildAble(rule, CurrentLine(stage)) &&
            CreateBuilding(stage, rule.cfg, BuildingType::GOLD, side))
            rule.next = RandSpecialNext(&rule);
}

void StageRule::CreateTraps(Stage* stage) {
    const int side = (City::GRID_COL_MAX - City::GRID_COL) / 2;
    for (auto& rule : _traps) {
        if (!rule.able || !CheckSpecialBuildAble(rule, CurrentLine(stage))) continue;
        const auto type = static_cast<BuildingType>(rule.cfg->type);
        if (!CreateBuilding(stage, rule.cfg, type, side)) continue;
        // Each energy pick-up makes the next one of its row rarer, until the run restarts.
        auto widen = [&rule](float factor) {
            rule.range[0] = static_cast<int>(static_cast<float>(rule.range[0]) * factor);
            rule.range[1] = static_cast<int>(static_cast<float>(rule.range[1]) * factor);
        };
        // Widened before the next line is drawn, so the new gap already counts, and repeated
        // factors multiply: a range of 10 to 20 with factor 1.5 becomes 15 to 30, then 22 to 45.
        if (type == BuildingType::GIANT_ENERGY) widen(City::BUILING_GIANT);
        else if (type == BuildingType::Z_ENERGY) widen(City::BUILING_Z);
        rule.next = RandSpecialNext(&rule);
    }
}

// ---- Fillers ----

void StageRule::CreateBuildingWithRandList(Stage* stage, const std::vector<const TableBuild*>& list,
                                           const int (&limit)[2], BuildingType tp) {
    if (list.empty()) return;
    const int count = Util::RandomInt(limit[0], limit[1]);
    for (int k = 0; k < count; ++k) {
        const int i = Util::RandomInt(0, static_cast<int>(list.size()));
        CreateBuilding(stage, list[i], tp, 0);
    }
}

bool StageRule::CreateBuilding(Stage* stage, const TableBuild* cfg, BuildingType tp, int limitSide) {
    const FreePlaces free = stage->_grids.GetFreePlaces(cfg->AreaX(), cfg->AreaY(), limitSide);
    const int count = free.Count();
    // Tested before a building is fetched, so no object is left over without a place.
    if (count == 0) return false;
    const GridPos p = free.At(Util::RandomInt(0, count));
    BuildingBase* building = BuildingFactory::I().GetBuildingObject(tp);
    building->SetBuildingData(cfg);
    stage->AddBuildingToGrid(building, p.x, p.y);
    return true;
}
