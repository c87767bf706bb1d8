/*
 * Cross-checks the loaded design tables against one another, the stage grid and the assets, and
 * goes on after a mismatch so that one pass gathers many errors. CheckTables builds a short-lived
 * Checker, whose Run first settles the references listed in the load log and then takes one
 * subject after another. The checks only read the cache and append to the log's report, so their
 * order decides nothing but the order of the errors. The tables must all be loaded before, or a
 * lookup would take an unread row for a missing one.
 */
#include "table/TableCheck.h"

#include "core/StrFormat.h"
#include "table/BuildingType.h"
#include "table/DataCache.h"
#include "table/SkillType.h"

#include <map>
#include <set>

namespace {

// Egg origins and share channels (TableEgg producetype and producevalue).
enum EggFrom { FROM_CITY = 1, FROM_SHARE = 2, FROM_SHOP = 3 };
// Highest producevalue of a share egg. The error text in CheckEggs spells out "1 to 3", so both
// change together.
constexpr int SHARE_CHANNELS = 3;
constexpr int SHOP_EGG = 1;  // TableShop type of an egg article

std::string IdLabel(int id) { return "id " + std::to_string(id); }

class Checker {
public:
    Checker(const DataCache& cache, const TableContext& context, TableLoadLog& log)
        : _cache(cache), _context(context), _log(log) {}

    // ResolveReferences goes first because later checks often skip a row they cannot find,
    // counting on the reference error already being in the report.
    void Run() {
        ResolveReferences();
        CheckCities();
        CheckBuildings();
        CheckMonstersAndGenes();
        CheckItems();
        CheckEggs();
        CheckShop();
        CheckDraws();
        CheckTips();
        CheckUpgrades();
    }

private:
    template <class T>
    const std::vector<T>& Rows() const {
        return _cache.GetTable<T>();
    }
    // Null when no row has the id, so test the result before using it.
    template <class T>
    const T* Row(int id) const {
        return _cache.GetById<T>(id);
    }

    // An empty row makes the error one of the whole table, and an empty field one of the whole
    // row; TableError::Text words them accordingly.
    void Error(const char* table, std::string row, std::string field, std::string message) {
        _log.report.Add({table, std::move(row), std::move(field), std::move(message)});
    }
    // Reports a table with fewer than count rows. With count 2 and one row the message starts
    // "needs at least 2 rows: "; with count 1 it starts "has no rows: ".
    template <class T>
    void NeedRows(size_t count, const std::string& why) {
        if (Rows<T>().size() >= count) return;
        std::string message = count == 1 ? "has no rows: " : StrFormat("needs at least {0} rows: ", count);
        Error(T::TABLE_NAME, "", "", message + why);
    }
    // Without an assetExists callback nothing is looked up and nothing reported, so the tables can
    // be checked with no assets at hand.
    void NeedAsset(const char* table, int id, const char* field, const std::string& path) {
        if (_context.assetExists && !_context.assetExists(path))
            Error(table, IdLabel(id), field, "the assets have no " + path);
    }
    // Tests stageColumns alone, so a context that sets it must also set cameraColumns and
    // stageLines, or the grid rules compare against zero.
    bool HasGrid() const { return _context.stageColumns > 0; }

    // Each reference carries a ready-made error in where, which is reported only if the named
    // table lacks the id.
    void ResolveReferences() {
        for (const TableRef& ref : _log.refs)
            if (!_cache.HasRow(ref.table, ref.id)) _log.report.Add(ref.where);
    }

    void CheckCities() {
        const auto& cities = Rows<TableMap>();
        NeedRows<TableMap>(1, "the first city is every new player's");
        for (size_t i = 0; i < cities.size(); ++i) {
            const TableMap& c = cities[i];
            // Relies on the rows being sorted by id. With cities 1, 2, 4 the error lands on 4,
            // which follows city 2 but should be 3.
            if (i > 0 && c.id != cities[i - 1].id + 1)
                Error("TableMap", IdLabel(c.id), "id",
                      "follows city " + std::to_string(cities[i - 1].id) + ": the next city's id is id + 1");
            // Completing the city before grants this city's egg; the first city has none.
            if (i == 0 || c.monster <= 0) {
                if (i > 0) Error("TableMap", IdLabel(c.id), "monster", "a later city grants an egg");
                continue;
            }
            // A missing egg is left to the reference check. CheckEggs tests the same link from the
            // egg's side, so city and egg must name each other.
            const TableEgg* egg = Row<TableEgg>(c.monster);
            if (egg && (egg->producetype != FROM_CITY || egg->producevalue != c.id))
                Error("TableMap", IdLabel(c.id), "monster",
                      "egg " + std::to_string(egg->id) + " does not come from this city (producetype 1, producevalue " +
                          std::to_string(c.id) + ")");
        }
    }

    // Counts the rows per city and type while checking each row alone, then holds the counts
    // against what a city needs.
    void CheckBuildings() {
        std::map<int, std::map<int, int>> typesPerCity;
        for (const TableBuild& b : Rows<TableBuild>()) {
            ++typesPerCity[b.cityid][b.type];
            CheckBuilding(b);
        }
        for (const TableMap& city : Rows<TableMap>()) {
            // The index operator adds an empty count for a city without buildings, so such a city
            // fails the road rule and each of the six type rules below instead of being passed
            // over.
            auto& count = typesPerCity[city.id];
            const std::string label = IdLabel(city.id);
            if (count[int(BuildingType::ROAD)] != 1)
                Error("TableMap", label, "id", "needs exactly one road row in TableBuild");
            for (BuildingType t : {BuildingType::BIG, BuildingType::SMALL, BuildingType::TREE, BuildingType::ETC,
                                   BuildingType::GOLD, BuildingType::OBSTACLE})
                if (count[int(t)] < 1)
                    Error("TableMap", label, "id", "has no TableBuild row of type " + std::to_string(int(t)));
            if (count[int(BuildingType::BARBETTE)] > 1)
                Error("TableMap", label, "id", "has more than one bomb row in TableBuild");
        }
    }

    void CheckBuilding(const TableBuild& b) {
        const std::string label = IdLabel(b.id);
        // The range tests below compare enumerators by order, so a new or moved BuildingType value
        // can change which rules a building falls under.
        const auto type = BuildingType(b.type);
        // Traps and the bomb join the run's skill list; energy pick-ups do not (no gauge without the gene).
        const bool trap =
            type >= BuildingType::OBSTACLE && type != BuildingType::GIANT_ENERGY && type != BuildingType::Z_ENERGY;
        if (b.istrap != (trap ? 1 : 0))
            Error("TableBuild", label, "istrap",
                  std::string("is ") + (trap ? "1" : "0") + " for type " + std::to_string(b.type));
        // A one-value gap is both min and max: [5] passes, while [5, 3] and [0, 5] are reported.
        if (type >= BuildingType::GOLD && (b.GapMin() <= 0 || b.GapMax() < b.GapMin()))
            Error("TableBuild", label, "gap", "a special building needs [min, max] with 0 < min <= max");
        if (type == BuildingType::BARBETTE && b.GapMin() < 1000)
            Error("TableBuild", label, "gap", "the bomb's gap is in milliseconds, at least 1000");
        if (type != BuildingType::BARBETTE && (b.AreaX() < 1 || b.AreaY() < 1))
            Error("TableBuild", label, "area", "a footprint has at least one cell");
        if (HasGrid()) CheckFootprint(b, type, label);
        const TableMap* city = Row<TableMap>(b.cityid);
        // The common folder is joined to the picture as it stands and must bring its own trailing
        // "/"; scenepath has none, so it is added here. With no city row there is no folder to
        // look in.
        if (city && type != BuildingType::BARBETTE)
            NeedAsset("TableBuild", b.id, "pic",
                      (b.iscommon == 1 ? _context.commonPictures : city->scenepath + "/") + b.pic);
    }

    void CheckFootprint(const TableBuild& b, BuildingType type, const std::string& label) {
        // Types not named in the switch may be as wide as a stage. With 40 stage and 12 camera
        // columns, an obstacle may take 10 columns and a banana 11.
        int maxWidth = _context.stageColumns;
        switch (type) {
            case BuildingType::ROAD: maxWidth = 10; break;
            case BuildingType::OBSTACLE: maxWidth = _context.stageColumns / 4; break;  // four segments fit a stage
            case BuildingType::GOLD:
            case BuildingType::SPRING:
            case BuildingType::BANANA:
            case BuildingType::GIANT_ENERGY:
            case BuildingType::Z_ENERGY:
            case BuildingType::ACCELERATE: maxWidth = _context.cameraColumns - 1; break;
            default: break;
        }
        // The bomb has no footprint to measure; CheckBuilding exempts it from the area rule too.
        if (type == BuildingType::BARBETTE) return;
        if (b.AreaX() > maxWidth)
            Error("TableBuild", label, "area",
                  "is " + std::to_string(b.AreaX()) + " wide; this type fits " + std::to_string(maxWidth));
        if (b.AreaY() > _context.stageLines)
            Error("TableBuild", label, "area",
                  "is taller than a stage's " + std::to_string(_context.stageLines) + " lines");
    }

    void CheckMonstersAndGenes() {
        NeedRows<TableMonster>(1, "the first monster is every new player's");
        for (const TableMonster& m : Rows<TableMonster>()) {
            const std::string label = IdLabel(m.id);
            // The column's range of -1 to 1 lets 0 through, so it has to be ruled out here.
            if (m.dir == 0) Error("TableMonster", label, "dir", "is +1 or -1");
            if (m.SizeX() < 1 || m.SizeY() < 1)
                Error("TableMonster", label, "size", "a footprint has at least one cell");
            if (HasGrid() && m.SizeX() >= _context.cameraColumns)
                Error("TableMonster", label, "size", "leaves no room between the side edges");
            NeedAsset("TableMonster", m.id, "spine", _context.monsterSkeletons + m.spine);
            if (!Row<TableGene>(m.gene)) continue;  // reported as a reference
            // -1 stands for no level seen yet, so the first level found sets the skill without
            // being compared.
            int skill = -1;
            for (int level = 1; level <= GameCfg::MONSTER_MAX_LEVEL; ++level) {
                // A gene id is shared by the rows of its levels, so the id alone is not enough to
                // pick one; the level must match too.
                const TableGene* g = _cache.GetTableData<TableGene>(
                    [&](const TableGene& r) { return r.id == m.gene && r.level == level; });
                if (!g) {
                    Error("TableMonster", label, "gene",
                          "gene " + std::to_string(m.gene) + " has no level " + std::to_string(level));
                    continue;
                }
                // Compares with the last level found, not the first: types 2, 3, 3 give one error,
                // at level 2, and a missing level in between does not reset the comparison.
                if (skill >= 0 && g->type != skill)
                    Error("TableGene", IdLabel(g->id) + " level " + std::to_string(level), "type",
                          "one gene keeps its skill at every level");
                skill = g->type;
            }
        }
        for (const TableGene& g : Rows<TableGene>()) {
            if (g.type != int(SkillType::GIANT) || !HasGrid()) continue;
            const std::string label = IdLabel(g.id) + " level " + std::to_string(g.level);
            // The value counts extra cells on each side, hence twice: a camera of 12 columns with
            // value 3 needs a stage of at least 18.
            if (_context.cameraColumns + 2 * g.value > _context.stageColumns)
                Error("TableGene", label, "value", "the giant's view is wider than a stage");
            if (g.effect <= 1.0f) Error("TableGene", label, "effect", "the giant grows: more than 1");
        }
    }

    void CheckItems() {
        std::set<int> droppingCities, gifted;
        // Gifts are gathered first because Obtainable needs the complete set.
        for (const TableGift& g : Rows<TableGift>()) gifted.insert(g.item);
        for (const TableItem& item : Rows<TableItem>()) {
            for (int city : item.frommap) droppingCities.insert(city);
            for (auto [name, m] : Materials(item)) {
                if (m->empty()) continue;
                const std::string label = IdLabel(item.id);
                // The order of these tests matters: the size is settled before elements 0 and 1
                // are read, and only the first fault of a slot is reported.
                if (m->size() != 2) Error("TableItem", label, name, "a material is [item id, count]");
                else if (!Row<TableItem>((*m)[0]) || (*m)[0] == item.id)
                    Error("TableItem", label, name, "names no other TableItem row " + std::to_string((*m)[0]));
                else if ((*m)[1] < 1) Error("TableItem", label, name, "needs a count of at least 1");
            }
        }
        for (const TableMap& city : Rows<TableMap>())
            if (!droppingCities.count(city.id))
                Error("TableMap", IdLabel(city.id), "id", "no TableItem row drops in this city (frommap)");
        // Shared by the calls for all items, so an ingredient used in many recipes is worked out
        // once.
        std::map<int, bool> obtainable;
        for (const TableItem& item : Rows<TableItem>())
            if (!Obtainable(item.id, gifted, obtainable, 0))
                Error("TableItem", IdLabel(item.id), "frommap",
                      "cannot be obtained: no city drops it, no gift holds it, and its materials cannot be obtained");
    }

    // Pairs each slot with its column name, which the errors use as the field. The pointers lead
    // into the item and are valid only as long as it is.
    static std::vector<std::pair<const char*, const std::vector<int>*>> Materials(const TableItem& item) {
        return {{"material1", &item.material1},
                {"material2", &item.material2},
                {"material3", &item.material3},
                {"material4", &item.material4}};
    }

    // Dropped, gifted, or composed from obtainable materials; the depth bound also ends cycles.
    bool Obtainable(int id, const std::set<int>& gifted, std::map<int, bool>& known, int depth) const {
        if (auto it = known.find(id); it != known.end()) return it->second;
        const TableItem* item = Row<TableItem>(id);
        // Giving up here records nothing in known; the callers further up still store their own
        // results.
        if (!item || depth > 8) return false;
        bool ok = gifted.count(id) > 0;
        for (int city : item->frommap) ok = ok || city > 0;
        bool hasMaterial = false, materialsOk = true;
        for (auto [name, m] : Materials(*item)) {
            // Empty slots are no material, and malformed ones are already reported by CheckItems.
            if (m->size() != 2) continue;
            hasMaterial = true;
            // The self test comes before the recursion, and one unobtainable material ends the
            // search for the rest. Counts play no part: [3, 2] only asks whether item 3 can be
            // had.
            materialsOk = materialsOk && (*m)[0] != id && Obtainable((*m)[0], gifted, known, depth + 1);
        }
        // An item without materials must be dropped or gifted; hasMaterial keeps an empty recipe
        // from passing as complete.
        ok = ok || (hasMaterial && materialsOk);
        return known[id] = ok;
    }

    void CheckEggs() {
        // Position in the table decides, not the lowest id. An empty table gives 0 here and is
        // reported by CheckMonstersAndGenes.
        const int firstMonster = Rows<TableMonster>().empty() ? 0 : Rows<TableMonster>()[0].id;
        std::set<int> hatched;
        for (const TableEgg& e : Rows<TableEgg>()) {
            const std::string label = IdLabel(e.id);
            hatched.insert(e.monster);
            if (e.monster == firstMonster)
                Error("TableEgg", label, "monster", "hatches the first monster, which every player has");
            if (e.time <= 0) Error("TableEgg", label, "time", "an incubation takes at least a second");
            if (e.producetype == FROM_CITY) {
                const TableMap* city = Row<TableMap>(e.producevalue);
                // The egg's half of the link that CheckCities tests from the city.
                if (!city || city->monster != e.id)
                    Error("TableEgg", label, "producevalue",
                          "city " + std::to_string(e.producevalue) + " does not grant this egg");
            } else if (e.producetype == FROM_SHARE) {
                if (e.producevalue < 1 || e.producevalue > SHARE_CHANNELS)
                    Error("TableEgg", label, "producevalue", "a share channel is 1 to 3");
            } else if (e.producetype == FROM_SHOP) {
                // The article must be of the egg type as well, since get is matched against an egg
                // id only for those; CheckShop tests the opposite direction.
                if (!_cache.GetTableData<TableShop>(
                        [&](const TableShop& s) { return s.type == SHOP_EGG && s.get == e.id; }))
                    Error("TableEgg", label, "producetype", "no TableShop article sells this egg");
            }
        }
        // Runs after the egg loop because only then is hatched complete. The first monster needs
        // no egg.
        for (const TableMonster& m : Rows<TableMonster>())
            if (m.id != firstMonster && !hatched.count(m.id))
                Error("TableMonster", IdLabel(m.id), "id", "no TableEgg row hatches this monster");
    }

    void CheckShop() {
        for (const TableShop& s : Rows<TableShop>()) {
            if (s.price <= 0) Error("TableShop", IdLabel(s.id), "price", "an article costs something");
            if (s.type != SHOP_EGG) continue;
            const TableEgg* egg = Row<TableEgg>(s.get);
            if (!egg || egg->producetype != FROM_SHOP)
                Error("TableShop", IdLabel(s.id), "get", "names no shop egg (a TableEgg row with producetype 3)");
        }
    }

    void CheckDraws() {
        NeedRows<TableGift>(2, "a gift holds two different items");
        // Summed in 64 bits so that many large int weights cannot overflow.
        long long giftWeight = 0, lotteryWeight = 0;
        for (const TableGift& g : Rows<TableGift>()) {
            giftWeight += g.height;
            if (g.num <= 0) Error("TableGift", IdLabel(g.id), "num", "a gift gives at least one item");
        }
        for (const TableLottery& l : Rows<TableLottery>()) lotteryWeight += l.weight;
        if (giftWeight <= 0) Error("TableGift", "", "", "has no row with a positive height: nothing can be drawn");
        if (lotteryWeight <= 0)
            Error("TableLottery", "", "", "has no row with a positive weight: nothing can be drawn");
    }

    void CheckTips() {
        for (int screen : {1, 2, 3})
            if (!Row<TableTip>(screen))
                Error("TableTip", "", "", "has no row " + std::to_string(screen) + " for its screen's help button");
    }

    void CheckUpgrades() {
        std::map<int, std::vector<int>> levels;
        for (const TableUpgrade& u : Rows<TableUpgrade>()) levels[u.type].push_back(u.level);
        // The index operator gives a type without rows an empty list, so it is checked like the
        // others.
        for (int type = 1; type <= 4; ++type) {
            std::vector<int>& l = levels[type];
            std::sort(l.begin(), l.end());
            // The extra i == 0 lets an empty list enter once and report level 1 as missing. Sorted
            // levels 1, 2, 4 stop at i = 2, where 4 is not 3, and level 3 is reported.
            for (size_t i = 0; i < l.size() || i == 0; ++i)
                if (i >= l.size() || l[i] != int(i) + 1) {
                    Error("TableUpgrade", "type " + std::to_string(type) + " level " + std::to_string(i + 1), "level",
                          "missing: levels run from 1 without a gap");
                    // One gap shifts the entries after it, so only the first is reported for each
                    // type.
                    break;
                }
        }
    }

    const DataCache& _cache;
    const TableContext& _context;
    TableLoadLog& _log;
};

}  // namespace

// The temporary Checker lives until Run returns, so it can hold plain references to the three
// arguments.
void CheckTables(const DataCache& cache, const TableContext& context, TableLoadLog& log) {
    Checker(cache, context, log).Run();
}
