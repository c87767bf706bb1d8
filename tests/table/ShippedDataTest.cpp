// The shipped design data obeys the rules the game relies on across its tables. A designer's edit
// that breaks one (a city without a road, a food nobody can get, an egg for a missing monster)
// fails here instead of in a player's run.
#include "table/DataCache.h"
#include "table/GameCfg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Building and skill types as the run numbers them.
enum Building { ROAD = 1, BIG, SMALL, TREE, ETC, GOLD, OBSTACLE, BARBETTE, SPRING, BANANA, GIANT_ENERGY, Z_ENERGY,
                ACCELERATE };
enum Skill { EGG_SKILL = 1, GIANT_SKILL = 10, Z_RUSH_SKILL = 11, SKILL_COUNT = 16 };
enum Upgrade { STRENGTH = 1, SPEED = 2, GOLD_UP = 3, OFFLINE = 4 };
enum EggFrom { FROM_CITY = 1, FROM_SHARE = 2, FROM_SHOP = 3 };

constexpr int GRID_COL = 32, GRID_COL_MAX = 52, GRID_LINE = 16;

const DataCache& Shipped() {
    static DataCache cache = [] {
        DataCache c;
        c.LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
        return c;
    }();
    return cache;
}

template <class T>
const std::vector<T>& Rows() { return Shipped().GetTable<T>(); }

template <class T>
const T* Row(int id) { return Shipped().GetById<T>(id); }

bool IsAsciiName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::vector<const std::vector<int>*> Foods(const TableMonster& m) {
    return {&m.food1, &m.food2, &m.food3, &m.food4, &m.food5};
}

std::vector<const std::vector<int>*> Materials(const TableItem& item) {
    return {&item.material1, &item.material2, &item.material3, &item.material4};
}

bool HasMaterials(const TableItem& item) {
    for (auto* m : Materials(item))
        if (!m->empty()) return true;
    return false;
}

TEST(ShippedData, EveryTableLoads) {
    EXPECT_FALSE(Rows<TableUpgrade>().empty());
    EXPECT_FALSE(Rows<TableLottery>().empty());
    EXPECT_FALSE(Rows<TableMap>().empty());
    EXPECT_FALSE(Rows<TableBuild>().empty());
    EXPECT_FALSE(Rows<TableMonster>().empty());
    EXPECT_FALSE(Rows<TableItem>().empty());
    EXPECT_FALSE(Rows<TableEgg>().empty());
    EXPECT_FALSE(Rows<TableShop>().empty());
    EXPECT_FALSE(Rows<TableGene>().empty());
    EXPECT_FALSE(Rows<TableGift>().empty());
    EXPECT_FALSE(Rows<TableTip>().empty());
}

TEST(ShippedData, CitiesRunFrom2001InSteps_GetHarderAndCoverEveryTimeAndWeather) {
    const auto& cities = Rows<TableMap>();
    ASSERT_GE(cities.size(), 8u);
    std::set<int> times, weathers;
    for (size_t i = 0; i < cities.size(); ++i) {
        const TableMap& c = cities[i];
        SCOPED_TRACE(c.id);
        EXPECT_EQ(c.id, 2001 + static_cast<int>(i)) << "the next city is id + 1";
        EXPECT_GT(c.distance, 0);
        EXPECT_GT(c.offline, 0);
        EXPECT_TRUE(IsAsciiName(c.pic) && IsAsciiName(c.icon) && IsAsciiName(c.head) && IsAsciiName(c.unlock));
        EXPECT_EQ(c.scenepath.rfind("city/", 0), 0u) << c.scenepath;
        EXPECT_TRUE(IsAsciiName(c.scenepath.substr(5))) << c.scenepath;
        EXPECT_FALSE(c.cityname.empty());
        EXPECT_TRUE(c.time >= 1 && c.time <= 3);
        EXPECT_TRUE(c.weather >= 0 && c.weather <= 3);
        times.insert(c.time);
        weathers.insert(c.weather);
        if (i == 0) {
            EXPECT_EQ(c.reduce, 0);
            continue;
        }
        const TableMap& before = cities[i - 1];
        EXPECT_GT(c.distance, before.distance);
        EXPECT_GE(c.reduce, before.reduce);
        EXPECT_GE(c.offline, before.offline);
    }
    EXPECT_EQ(times, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(weathers, (std::set<int>{0, 1, 2, 3}));
}

TEST(ShippedData, EveryLaterCityGrantsItsOwnEgg) {
    const auto& cities = Rows<TableMap>();
    ASSERT_GE(cities.size(), 2u);
    EXPECT_EQ(cities[1].id, 2002);
    EXPECT_EQ(cities[1].monster, 4006) << "the egg guide waits for egg 4006 from the second city";
    for (size_t i = 1; i < cities.size(); ++i) {
        SCOPED_TRACE(cities[i].id);
        const TableEgg* egg = Row<TableEgg>(cities[i].monster);
        ASSERT_NE(egg, nullptr);
        EXPECT_EQ(egg->producetype, FROM_CITY);
        EXPECT_EQ(egg->producevalue, cities[i].id);
    }
}

TEST(ShippedData, EveryCityHasARoadFillersGoldAndObstaclesThatFitTheGrid) {
    std::set<int> ids, typesUsed, citiesWithBomb;
    for (const TableBuild& b : Rows<TableBuild>()) {
        SCOPED_TRACE(b.id);
        EXPECT_TRUE(ids.insert(b.id).second) << "duplicate building id";
        EXPECT_NE(Row<TableMap>(b.cityid), nullptr);
        EXPECT_TRUE(b.type >= ROAD && b.type <= ACCELERATE);
        typesUsed.insert(b.type);
        EXPECT_TRUE(b.HasArea()) << "a building without a footprint is never placed";
        if (!b.HasArea()) continue;
        EXPECT_TRUE(IsAsciiName(b.pic)) << b.pic;
        EXPECT_GT(b.AreaX(), 0);
        EXPECT_GT(b.AreaY(), 0);
        EXPECT_GE(b.coin, 0);
        EXPECT_GE(b.reduce, 0);
        const bool special = b.type >= GOLD;
        if (special) {
            EXPECT_FALSE(b.gap.empty()) << "special rows are placed by their gap";
            EXPECT_GT(b.GapMin(), 0);
            EXPECT_GE(b.GapMax(), b.GapMin());
        }
        switch (b.type) {
        case ROAD: EXPECT_LE(b.AreaX(), 10); break;
        case OBSTACLE:
            EXPECT_LE(4 * b.AreaX(), GRID_COL_MAX) << "four segments must fit the stage";
            EXPECT_LE(b.AreaY(), GRID_LINE);
            break;
        case BARBETTE:
            citiesWithBomb.insert(b.cityid);
            EXPECT_GE(b.GapMin(), 1000) << "the bomb's gap is in milliseconds";
            break;
        case GOLD: case SPRING: case BANANA: case GIANT_ENERGY: case Z_ENERGY: case ACCELERATE:
            EXPECT_LT(b.AreaX(), GRID_COL);
            EXPECT_LE(b.AreaY(), GRID_LINE);
            break;
        default:
            EXPECT_LE(b.AreaX(), GRID_COL_MAX);
            EXPECT_LE(b.AreaY(), GRID_LINE);
        }
        // Traps and the bomb join the run's skill list through istrap. Energy pick-ups do not: without
        // a monster carrying the gene they are never laid, and a skill entry would only show an empty
        // gauge on the battle screen.
        const bool trap = b.type >= OBSTACLE && b.type != GIANT_ENERGY && b.type != Z_ENERGY;
        EXPECT_EQ(b.istrap, trap ? 1 : 0);
    }
    for (int type = ROAD; type <= ACCELERATE; ++type) EXPECT_TRUE(typesUsed.count(type)) << "type " << type;

    for (const TableMap& city : Rows<TableMap>()) {
        SCOPED_TRACE(city.id);
        std::map<int, int> count;
        for (const TableBuild* b :
             Shipped().GetTableDataList<TableBuild>([&](const TableBuild& r) { return r.cityid == city.id; }))
            ++count[b->type];
        EXPECT_EQ(count[ROAD], 1);
        for (int type : {BIG, SMALL, TREE, ETC, GOLD, OBSTACLE}) EXPECT_GE(count[type], 1) << "type " << type;
        EXPECT_LE(count[BARBETTE], 1);
    }
    EXPECT_FALSE(citiesWithBomb.empty());
    EXPECT_LT(citiesWithBomb.size(), Rows<TableMap>().size()) << "some cities have no bomb";
}

TEST(ShippedData, LaterCitiesPayMoreAndCostMoreTime) {
    // Sum of the filler gold and of the filler and obstacle time penalties, per city in id order.
    std::vector<int> gold, penalty;
    for (const TableMap& city : Rows<TableMap>()) {
        int g = 0, p = 0;
        for (const TableBuild* b :
             Shipped().GetTableDataList<TableBuild>([&](const TableBuild& r) { return r.cityid == city.id; })) {
            if (b->type >= BIG && b->type <= GOLD) g += b->coin;
            if (b->type >= BIG && b->type <= OBSTACLE) p += b->reduce;
        }
        gold.push_back(g);
        penalty.push_back(p);
    }
    ASSERT_FALSE(gold.empty());
    EXPECT_TRUE(std::is_sorted(gold.begin(), gold.end()));
    EXPECT_TRUE(std::is_sorted(penalty.begin(), penalty.end()));
    EXPECT_GT(gold.back(), gold.front());
    EXPECT_GT(penalty.back(), penalty.front());
}

TEST(ShippedData, MonstersOnePerSkillWithSixGeneLevelsEach) {
    const auto& monsters = Rows<TableMonster>();
    ASSERT_EQ(monsters.size(), 16u);
    EXPECT_EQ(monsters[0].id, 1001) << "the first row is every new player's monster";
    std::set<int> skills, ids, dirs;
    for (const TableMonster& m : monsters) {
        SCOPED_TRACE(m.id);
        EXPECT_TRUE(ids.insert(m.id).second);
        EXPECT_FALSE(m.name.empty());
        EXPECT_TRUE(IsAsciiName(m.pic) && IsAsciiName(m.pic2) && IsAsciiName(m.spine));
        EXPECT_TRUE(IsAsciiName(m.logo1) && IsAsciiName(m.logo2));
        EXPECT_TRUE(m.dir == 1 || m.dir == -1);
        dirs.insert(m.dir);
        ASSERT_TRUE(m.HasSize());
        EXPECT_GT(m.SizeX(), 0);
        EXPECT_LT(m.SizeX(), GRID_COL) << "the side edges must stay apart";

        int skill = 0;
        for (int level = 1; level <= GameCfg::MONSTER_MAX_LEVEL; ++level) {
            const TableGene* gene = Shipped().GetTableData<TableGene>(
                [&](const TableGene& g) { return g.id == m.gene && g.level == level; });
            ASSERT_NE(gene, nullptr) << "gene " << m.gene << " level " << level;
            EXPECT_FALSE(gene->describe1.empty());
            EXPECT_FALSE(gene->describe2.empty());
            if (level == 1) skill = gene->type;
            EXPECT_EQ(gene->type, skill) << "one gene keeps its skill at every level";
        }
        EXPECT_TRUE(skills.insert(skill).second) << "skill " << skill << " appears twice";
    }
    EXPECT_EQ(skills.size(), static_cast<size_t>(SKILL_COUNT));
    EXPECT_EQ(dirs, (std::set<int>{-1, 1}));
    EXPECT_TRUE(skills.count(GIANT_SKILL) && skills.count(Z_RUSH_SKILL)) << "energy pick-ups need their genes";
}

TEST(ShippedData, GenesGrowWithLevelAndStayInsideTheStage) {
    std::map<int, std::vector<const TableGene*>> byId;
    std::set<std::pair<int, int>> keys;
    for (const TableGene& g : Rows<TableGene>()) {
        EXPECT_TRUE(keys.insert({g.id, g.level}).second) << "gene " << g.id << " level " << g.level << " twice";
        byId[g.id].push_back(&g);
    }
    for (auto& [id, levels] : byId) {
        SCOPED_TRACE(id);
        std::sort(levels.begin(), levels.end(), [](auto* a, auto* b) { return a->level < b->level; });
        for (size_t i = 1; i < levels.size(); ++i) {
            EXPECT_GE(levels[i]->value, levels[i - 1]->value);
            EXPECT_GE(levels[i]->effect, levels[i - 1]->effect);
        }
        if (levels.front()->type != EGG_SKILL) {
            EXPECT_GT(levels.back()->value, levels.front()->value);
        }
        if (levels.front()->type == GIANT_SKILL) {
            for (auto* g : levels) {
                EXPECT_LE(GRID_COL + 2 * g->value, GRID_COL_MAX) << "the giant's view must fit the stage";
                EXPECT_GT(g->effect, 1.0f);
            }
        }
    }
    // The final rush reads the explosion size from the first monster's gene.
    const TableMonster& first = Rows<TableMonster>().at(0);
    for (const TableGene* g : byId[first.gene]) EXPECT_GT(g->effect, 0.0f);
}

TEST(ShippedData, EveryMonsterFoodExistsAndEachLevelTakesAtMostFour) {
    bool someLevelTakesFour = false;
    for (const TableMonster& m : Rows<TableMonster>()) {
        SCOPED_TRACE(m.id);
        for (const std::vector<int>* food : Foods(m)) {
            EXPECT_FALSE(food->empty()) << "every level below the top is fed";
            EXPECT_LE(food->size(), 4u) << "the upgrade screen has four food cells";
            someLevelTakesFour = someLevelTakesFour || food->size() == 4;
            for (int item : *food) EXPECT_NE(Row<TableItem>(item), nullptr) << "food " << item;
        }
    }
    EXPECT_TRUE(someLevelTakesFour);
}

TEST(ShippedData, EveryItemCanBeObtainedAndCitiesAllDropSomething) {
    for (int fixedDrop : {3001, 3004, 3012}) EXPECT_NE(Row<TableItem>(fixedDrop), nullptr) << fixedDrop;

    std::set<int> droppingCities, gifted;
    for (const TableGift& g : Rows<TableGift>()) gifted.insert(g.item);
    std::set<int> materialCounts;
    for (const TableItem& item : Rows<TableItem>()) {
        SCOPED_TRACE(item.id);
        EXPECT_FALSE(item.name.empty());
        EXPECT_FALSE(item.word.empty());
        EXPECT_TRUE(IsAsciiName(item.pic));
        for (int city : item.frommap) {
            EXPECT_NE(Row<TableMap>(city), nullptr) << "city " << city;
            droppingCities.insert(city);
        }
        int materials = 0;
        for (const std::vector<int>* m : Materials(item)) {
            if (m->empty()) continue;
            ++materials;
            ASSERT_EQ(m->size(), 2u) << "a material is [item id, count]";
            EXPECT_NE(Row<TableItem>((*m)[0]), nullptr) << "material " << (*m)[0];
            EXPECT_NE((*m)[0], item.id);
            EXPECT_GE((*m)[1], 1);
        }
        // An item with no materials composes from nothing, so it must come from runs instead.
        EXPECT_TRUE(materials > 0 || !item.frommap.empty()) << "free item";
        if (materials > 0) materialCounts.insert(materials);
    }
    EXPECT_EQ(materialCounts, (std::set<int>{1, 2, 3, 4})) << "recipes of one to four materials";
    for (const TableMap& city : Rows<TableMap>()) EXPECT_TRUE(droppingCities.count(city.id)) << city.id;

    // Obtainable: dropped, gifted, or composed from obtainable materials (which also rules out cycles).
    std::map<int, bool> obtainable;
    std::function<bool(int, int)> canGet = [&](int id, int depth) {
        if (depth > 8) return false;
        if (auto it = obtainable.find(id); it != obtainable.end()) return it->second;
        const TableItem* item = Row<TableItem>(id);
        bool ok = item && (!item->frommap.empty() || gifted.count(id));
        if (item && !ok && HasMaterials(*item)) {
            ok = true;
            for (const std::vector<int>* m : Materials(*item))
                if (!m->empty()) ok = ok && canGet((*m)[0], depth + 1);
        }
        return obtainable[id] = ok;
    };
    for (const TableItem& item : Rows<TableItem>()) EXPECT_TRUE(canGet(item.id, 0)) << item.id;
}

TEST(ShippedData, EggsHatchEveryMonsterButTheFirstExactlyOnce) {
    const int firstMonster = Rows<TableMonster>().at(0).id;
    std::map<int, int> eggsPerMonster;
    std::set<int> shareChannels;
    bool longEgg = false, shortEgg = false;
    for (const TableEgg& e : Rows<TableEgg>()) {
        SCOPED_TRACE(e.id);
        ASSERT_NE(Row<TableMonster>(e.monster), nullptr);
        EXPECT_NE(e.monster, firstMonster);
        ++eggsPerMonster[e.monster];
        EXPECT_EQ(e.pic, std::to_string(e.id)) << "egg pictures are found both by id and by pic";
        EXPECT_FALSE(e.name.empty());
        EXPECT_GT(e.time, 0);
        longEgg = longEgg || e.time > GameCfg::WATCH_REDUCE_TIME;
        shortEgg = shortEgg || e.time <= GameCfg::WATCH_REDUCE_TIME;
        switch (e.producetype) {
        case FROM_CITY: {
            const TableMap* city = Row<TableMap>(e.producevalue);
            ASSERT_NE(city, nullptr);
            EXPECT_EQ(city->monster, e.id);
            break;
        }
        case FROM_SHARE: EXPECT_TRUE(shareChannels.insert(e.producevalue).second); break;
        case FROM_SHOP:
            EXPECT_NE(Shipped().GetTableData<TableShop>([&](const TableShop& s) { return s.type == 1 && s.get == e.id; }),
                      nullptr)
                << "a shop egg nobody sells";
            break;
        default: ADD_FAILURE() << "producetype " << e.producetype;
        }
    }
    for (const TableMonster& m : Rows<TableMonster>())
        if (m.id != firstMonster) {
            EXPECT_EQ(eggsPerMonster[m.id], 1) << "monster " << m.id;
        }
    EXPECT_EQ(shareChannels, (std::set<int>{1, 2, 3}));
    EXPECT_TRUE(longEgg && shortEgg);
}

TEST(ShippedData, ShopSellsRowsOneToThreeForDiamonds) {
    std::vector<int> ids;
    std::set<int> types;
    for (const TableShop& s : Rows<TableShop>()) {
        SCOPED_TRACE(s.id);
        ids.push_back(s.id);
        types.insert(s.type);
        EXPECT_EQ(s.costtype, 2);
        EXPECT_GT(s.price, 0);
        EXPECT_FALSE(s.name.empty());
        if (s.type == 1) {
            const TableEgg* egg = Row<TableEgg>(s.get);
            ASSERT_NE(egg, nullptr);
            EXPECT_EQ(egg->producetype, FROM_SHOP);
        }
    }
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(types, (std::set<int>{1, 2}));
}

TEST(ShippedData, GiftsLotteryAndTipsAreDrawable) {
    ASSERT_GE(Rows<TableGift>().size(), 2u);
    for (const TableGift& g : Rows<TableGift>()) {
        SCOPED_TRACE(g.id);
        EXPECT_NE(Row<TableItem>(g.item), nullptr);
        EXPECT_GT(g.num, 0);
        EXPECT_GT(g.height, 0);
    }
    std::set<int> multipliers;
    for (const TableLottery& l : Rows<TableLottery>()) {
        EXPECT_TRUE(l.id >= 1 && l.id <= 10) << l.id;
        EXPECT_GT(l.weight, 0);
        multipliers.insert(l.id);
    }
    EXPECT_TRUE(multipliers.count(1));
    for (int screen : {1, 2, 3}) {
        const TableTip* tip = Row<TableTip>(screen);
        ASSERT_NE(tip, nullptr) << "screen " << screen;
        EXPECT_FALSE(tip->tip.empty());
    }
}

TEST(ShippedData, UpgradesClimbSmoothlyToTheRunCaps) {
    std::map<int, std::vector<const TableUpgrade*>> byType;
    for (const TableUpgrade& u : Rows<TableUpgrade>()) byType[u.type].push_back(&u);
    std::vector<int> types;
    for (auto& [type, rows] : byType) types.push_back(type);
    EXPECT_EQ(types, (std::vector<int>{STRENGTH, SPEED, GOLD_UP, OFFLINE}));

    for (auto& [type, rows] : byType) {
        SCOPED_TRACE(type);
        ASSERT_GE(rows.size(), 30u);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i]->level, static_cast<int>(i) + 1) << "levels are contiguous from 1";
            EXPECT_GT(rows[i]->value, 0);
            if (i == 0) continue;
            EXPECT_GT(rows[i]->value, rows[i - 1]->value);
            EXPECT_GT(rows[i]->cost, rows[i - 1]->cost);
        }
        // Gift and shop gold is five times a cost, in 32-bit arithmetic.
        EXPECT_LT(rows.back()->cost * 5, 2147483647.0);
    }
    // The run caps speed at 10 x the base and the run length at 3.75 x; they must be reachable even
    // in the city that takes the most levels off.
    int worstReduce = 0;
    for (const TableMap& c : Rows<TableMap>()) worstReduce = std::max(worstReduce, c.reduce);
    auto factorAt = [&](int type, int level) {
        const auto& rows = byType[type];
        return level >= 1 && level <= static_cast<int>(rows.size()) ? 1 + rows[level - 1]->value / 100.0 : 1.0;
    };
    EXPECT_GE(factorAt(SPEED, static_cast<int>(byType[SPEED].size()) - worstReduce), 10.0);
    EXPECT_GE(factorAt(STRENGTH, static_cast<int>(byType[STRENGTH].size()) - worstReduce), 3.75);
}

}  // namespace
