// The shipped design data shows every feature and climbs as a player expects. The rules a design
// must keep to load soundly (references, a road in every city, gene levels, assets) belong to the
// table checker, which TableCheckTest runs on these same files.
#include "table/DataCache.h"
#include "table/GameCfg.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Building and skill types as the run numbers them.
enum Building {
    // The values run on from 1, so GOLD is 6, OBSTACLE 7 and ACCELERATE 13. Tests below compare
    // ranges of these numbers, so the order matters as much as the names.
    ROAD = 1,
    BIG,
    SMALL,
    TREE,
    ETC,
    GOLD,
    OBSTACLE,
    BARBETTE,
    SPRING,
    BANANA,
    GIANT_ENERGY,
    Z_ENERGY,
    ACCELERATE
};
// SKILL_COUNT is compared with the number of different gene types the monsters have; it is not
// used as a type.
enum Skill { EGG_SKILL = 1, GIANT_SKILL = 10, Z_RUSH_SKILL = 11, SKILL_COUNT = 16 };
enum Upgrade { STRENGTH = 1, SPEED = 2, GOLD_UP = 3, OFFLINE = 4 };
enum EggFrom { FROM_CITY = 1, FROM_SHARE = 2, FROM_SHOP = 3 };

// The tables are read from the source tree on the first call and shared by all tests after that.
// The cache is handed out as const and lives until the program ends, so rows and pointers taken
// from it stay valid through a test.
const DataCache& Shipped() {
    static DataCache cache = [] {
        DataCache c;
        c.LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
        return c;
    }();
    return cache;
}

template <class T>
const std::vector<T>& Rows() {
    return Shipped().GetTable<T>();
}

// Returns null when no row has the id; the test of the fixed drops relies on that.
template <class T>
const T* Row(int id) {
    return Shipped().GetById<T>(id);
}

// Accepts letters, digits and underscore, and refuses an empty name. The ranges are spelled out so
// that the result does not depend on the locale. A slash fails, which is why scene paths get their
// own check.
bool IsAsciiName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Returns pointers into the row instead of copies, so the result must not outlive the row.
std::vector<const std::vector<int>*> Foods(const TableMonster& m) {
    return {&m.food1, &m.food2, &m.food3, &m.food4, &m.food5};
}

std::vector<const std::vector<int>*> Materials(const TableItem& item) {
    return {&item.material1, &item.material2, &item.material3, &item.material4};
}

// Many tests below loop over rows and would pass without checking anything if a table were empty,
// so each table is first shown to have rows.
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

TEST(ShippedData, CitiesStartAt2001_GetHarderAndCoverEveryTimeAndWeather) {
    const auto& cities = Rows<TableMap>();
    ASSERT_GE(cities.size(), 8u);
    EXPECT_EQ(cities[0].id, 2001);
    EXPECT_EQ(cities[1].monster, 4006) << "the egg guide waits for egg 4006 from the second city";
    std::set<int> times, weathers;
    for (size_t i = 0; i < cities.size(); ++i) {
        const TableMap& c = cities[i];
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(IsAsciiName(c.pic) && IsAsciiName(c.icon) && IsAsciiName(c.head) && IsAsciiName(c.unlock));
        // Searching backwards from position 0 can only match at the start, so this is a prefix
        // test.
        EXPECT_EQ(c.scenepath.rfind("city/", 0), 0u) << c.scenepath;
        EXPECT_FALSE(c.cityname.empty());
        times.insert(c.time);
        weathers.insert(c.weather);
        // The first city has none before it to compare with. It must take no upgrade levels off,
        // and from there the reduction may stay level or rise.
        if (i == 0) {
            EXPECT_EQ(c.reduce, 0);
            continue;
        }
        const TableMap& before = cities[i - 1];
        EXPECT_GT(c.distance, before.distance);
        EXPECT_GE(c.reduce, before.reduce);
        EXPECT_GE(c.offline, before.offline);
    }
    // The sets must match exactly, so a value that no city uses fails, and so does one outside the
    // list.
    EXPECT_EQ(times, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(weathers, (std::set<int>{0, 1, 2, 3}));
}

TEST(ShippedData, EveryBuildingTypeIsUsedAndSomeCitiesHaveNoBomb) {
    std::set<int> typesUsed, citiesWithBomb;
    for (const TableBuild& b : Rows<TableBuild>()) {
        typesUsed.insert(b.type);
        if (b.type == BARBETTE) citiesWithBomb.insert(b.cityid);
    }
    // Walks the numbers 1 to 13, so a type that no city uses is reported by its number.
    for (int type = ROAD; type <= ACCELERATE; ++type) EXPECT_TRUE(typesUsed.count(type)) << "type " << type;
    EXPECT_FALSE(citiesWithBomb.empty());
    // The set counts a city once however many bombs it has, so being smaller than the map table
    // means at least one city has none.
    EXPECT_LT(citiesWithBomb.size(), Rows<TableMap>().size()) << "some cities have no bomb";
}

TEST(ShippedData, LaterCitiesPayMoreAndCostMoreTime) {
    // Sum of the filler gold and of the filler and obstacle time penalties, per city in id order.
    std::vector<int> gold, penalty;
    for (const TableMap& city : Rows<TableMap>()) {
        int g = 0, p = 0;
        for (const TableBuild* b :
             Shipped().GetTableDataList<TableBuild>([&](const TableBuild& r) { return r.cityid == city.id; })) {
            // Types 2 to 6 count as filler. The next line goes one further, to 7, because
            // obstacles cost time, but their coins are left out of the gold sum.
            if (b->type >= BIG && b->type <= GOLD) g += b->coin;
            if (b->type >= BIG && b->type <= OBSTACLE) p += b->reduce;
        }
        gold.push_back(g);
        penalty.push_back(p);
    }
    // The checks below read the first and last element, which an empty list does not have, so the
    // test has to stop here.
    ASSERT_FALSE(gold.empty());
    EXPECT_TRUE(std::is_sorted(gold.begin(), gold.end()));
    EXPECT_TRUE(std::is_sorted(penalty.begin(), penalty.end()));
    // is_sorted accepts equal neighbours, so 5, 5, 5 would pass it. Comparing the ends demands a
    // real rise somewhere.
    EXPECT_GT(gold.back(), gold.front());
    EXPECT_GT(penalty.back(), penalty.front());
}

TEST(ShippedData, MonstersOnePerSkill) {
    const auto& monsters = Rows<TableMonster>();
    ASSERT_EQ(monsters.size(), 16u);
    EXPECT_EQ(monsters[0].id, 1001) << "the first row is every new player's monster";
    std::set<int> skills, dirs;
    bool someLevelTakesFour = false;
    for (const TableMonster& m : monsters) {
        SCOPED_TRACE(m.id);
        EXPECT_FALSE(m.name.empty());
        EXPECT_TRUE(IsAsciiName(m.pic) && IsAsciiName(m.pic2) && IsAsciiName(m.logo1) && IsAsciiName(m.logo2));
        dirs.insert(m.dir);
        // Looks for at least one food list with exactly four entries among all monsters and
        // levels, so that the widest case occurs in the data.
        for (const std::vector<int>* food : Foods(m)) someLevelTakesFour = someLevelTakesFour || food->size() == 4;
        // Genes have several rows per id, one for each level. Only the type is read from the row
        // found, to learn which skill the monster has.
        const TableGene* gene = Shipped().GetById<TableGene>(m.gene);
        ASSERT_NE(gene, nullptr);
        // insert reports false in `second` when the value was already there, so two monsters with
        // the same skill fail at the later one.
        EXPECT_TRUE(skills.insert(gene->type).second) << "skill " << gene->type << " appears twice";
    }
    EXPECT_EQ(skills.size(), static_cast<size_t>(SKILL_COUNT));
    EXPECT_EQ(dirs, (std::set<int>{-1, 1}));
    EXPECT_TRUE(skills.count(GIANT_SKILL) && skills.count(Z_RUSH_SKILL)) << "energy pick-ups need their genes";
    EXPECT_TRUE(someLevelTakesFour);
}

TEST(ShippedData, GenesGrowWithLevel) {
    std::map<int, std::vector<const TableGene*>> byId;
    for (const TableGene& g : Rows<TableGene>()) byId[g.id].push_back(&g);
    for (auto& [id, levels] : byId) {
        SCOPED_TRACE(id);
        // Sorted by level, so the table may list a gene's rows in any order. The pointers lead
        // into the shared cache and stay valid.
        std::sort(levels.begin(), levels.end(), [](auto* a, auto* b) { return a->level < b->level; });
        for (size_t i = 1; i < levels.size(); ++i) {
            EXPECT_GE(levels[i]->value, levels[i - 1]->value);
            EXPECT_GE(levels[i]->effect, levels[i - 1]->effect);
        }
        // The egg skill may keep one value through all its levels, though like the others it must
        // not drop. Every other gene has to end higher than it began.
        if (levels.front()->type != EGG_SKILL) {
            EXPECT_GT(levels.back()->value, levels.front()->value);
        }
    }
    // The final rush reads the explosion size from the first monster's gene.
    const TableMonster& first = Rows<TableMonster>().at(0);
    for (const TableGene* g : byId[first.gene]) EXPECT_GT(g->effect, 0.0f);
}

TEST(ShippedData, TheFixedDropsExistAndRecipesTakeOneToFourMaterials) {
    for (int fixedDrop : {3001, 3004, 3012}) EXPECT_NE(Row<TableItem>(fixedDrop), nullptr) << fixedDrop;
    std::set<int> materialCounts;
    for (const TableItem& item : Rows<TableItem>()) {
        SCOPED_TRACE(item.id);
        EXPECT_FALSE(item.name.empty());
        EXPECT_FALSE(item.word.empty());
        EXPECT_TRUE(IsAsciiName(item.pic));
        int materials = 0;
        // Counts the material lists that are filled, not what is in them: an item with material1
        // and material2 set counts as 2.
        for (const std::vector<int>* m : Materials(item)) materials += m->empty() ? 0 : 1;
        // An item without materials is no recipe. Adding its 0 would break the exact comparison
        // with 1 to 4 below.
        if (materials > 0) materialCounts.insert(materials);
    }
    EXPECT_EQ(materialCounts, (std::set<int>{1, 2, 3, 4})) << "recipes of one to four materials";
}

TEST(ShippedData, EggsHatchEveryMonsterButTheFirstExactlyOnce) {
    std::map<int, int> eggsPerMonster;
    std::set<int> shareChannels;
    bool longEgg = false, shortEgg = false;
    for (const TableEgg& e : Rows<TableEgg>()) {
        SCOPED_TRACE(e.id);
        ++eggsPerMonster[e.monster];
        EXPECT_EQ(e.pic, std::to_string(e.id)) << "egg pictures are found both by id and by pic";
        EXPECT_FALSE(e.name.empty());
        // An egg of exactly WATCH_REDUCE_TIME counts as short, so the two flags split the eggs
        // without overlap. Both kinds must occur.
        longEgg = longEgg || e.time > GameCfg::WATCH_REDUCE_TIME;
        shortEgg = shortEgg || e.time <= GameCfg::WATCH_REDUCE_TIME;
        if (e.producetype == FROM_SHARE) {
            // For shared eggs producevalue is the channel, and each channel may give only one egg.
            EXPECT_TRUE(shareChannels.insert(e.producevalue).second);
        }
    }
    for (const TableMonster& m : Rows<TableMonster>())
        if (m.id != Rows<TableMonster>()[0].id) {
            // Looking up a monster that no egg hatches yields 0, so a missing egg fails here just
            // as a second one does.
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
        EXPECT_FALSE(s.name.empty());
    }
    // Compares vectors, not sets, so the rows must also stand in this order.
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(types, (std::set<int>{1, 2}));
}

TEST(ShippedData, TheLotteryPaysOneToTenTimes) {
    std::set<int> multipliers;
    for (const TableLottery& l : Rows<TableLottery>()) {
        // The row's id is itself the multiplier, which is why it is held to 1 to 10. The weight
        // must be positive so that no row is there without a chance of being drawn.
        EXPECT_TRUE(l.id >= 1 && l.id <= 10) << l.id;
        EXPECT_GT(l.weight, 0);
        multipliers.insert(l.id);
    }
    EXPECT_TRUE(multipliers.count(1));
    for (const TableGift& g : Rows<TableGift>()) EXPECT_GT(g.height, 0) << g.id;
}

TEST(ShippedData, UpgradesClimbSmoothlyToTheRunCaps) {
    std::map<int, std::vector<const TableUpgrade*>> byType;
    // Rows keep their table order within each type, and the code below takes the position as the
    // level: the first row is level 1. The table must therefore list each type from its lowest
    // level up.
    for (const TableUpgrade& u : Rows<TableUpgrade>()) byType[u.type].push_back(&u);
    std::vector<int> types;
    for (auto& [type, rows] : byType) types.push_back(type);
    // A map walks its keys in ascending order, so this list compares directly with the four types
    // and also refuses a fifth.
    EXPECT_EQ(types, (std::vector<int>{STRENGTH, SPEED, GOLD_UP, OFFLINE}));

    for (auto& [type, rows] : byType) {
        SCOPED_TRACE(type);
        ASSERT_GE(rows.size(), 30u);
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_GT(rows[i]->value, 0);
            if (i == 0) continue;
            // Both steps are strict: each level has to give more than the one before and cost more
            // too.
            EXPECT_GT(rows[i]->value, rows[i - 1]->value);
            EXPECT_GT(rows[i]->cost, rows[i - 1]->cost);
        }
    }
    // The run caps speed at 10 x the base and the run length at 3.75 x; they must be reachable even
    // in the city that takes the most levels off.
    int worstReduce = 0;
    for (const TableMap& c : Rows<TableMap>()) worstReduce = std::max(worstReduce, c.reduce);
    // The value is a percentage added to the base: 900 gives 1 + 9 = 10. A level below 1 or past
    // the last row gives the plain factor 1.0.
    auto factorAt = [&](int type, int level) {
        const auto& rows = byType[type];
        return level >= 1 && level <= static_cast<int>(rows.size()) ? 1 + rows[level - 1]->value / 100.0 : 1.0;
    };
    // With 40 speed levels and a city that takes 5 off, level 35 is read and needs a value of at
    // least 900. A reduction as large as the whole table leads to level 0, so the factor is 1.0
    // and the check fails.
    EXPECT_GE(factorAt(SPEED, static_cast<int>(byType[SPEED].size()) - worstReduce), 10.0);
    // The same for the run length, where 3.75 means a value of at least 275.
    EXPECT_GE(factorAt(STRENGTH, static_cast<int>(byType[STRENGTH].size()) - worstReduce), 3.75);
}

}  // namespace
