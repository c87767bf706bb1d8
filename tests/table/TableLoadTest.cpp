// The loader on small hand-written table files.
#include "TableFixture.h"

#include "engine/Resources.h"
#include "engine/Routine.h"
#include "engine/Time.h"
#include "table/DataCache.h"

#include "core/QLog.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Collects the error lines logged while it lives.
class ErrorLines {
public:
    ErrorLines() {
        // The listener holds this, so the object must stay where it is and be unregistered before
        // it dies.
        _id = QLog::AddOnLog([this](const std::string& line, QLogLevel level) {
            if (level == QLogLevel::Error) _lines.push_back(line);
        });
    }
    ~ErrorLines() { QLog::RemoveOnLog(_id); }
    bool HasPrefix(const std::string& prefix) const {
        // rfind from position 0 can match only at the start, which makes it a prefix test. The
        // tail of a parse message is left free to vary.
        for (const auto& line : _lines)
            if (line.rfind(prefix, 0) == 0) return true;
        return false;
    }

private:
    int _id = 0;
    std::vector<std::string> _lines;
};

TEST(TableLoad, BrokenOrMissingFilesGiveEmptyTablesAndTheOthersStillLoad) {
    TableFixture files;
    files.Write("TableLottery", R"({"list": [{"id": 1, "weight": 5},)");  // truncated
    files.Write("TableShop", R"([{"id": 1}])");                           // not an object
    files.Write("TableGift", R"({"rows": [{"id": 1}]})");                 // no "list"
    files.Write("TableTip", "");
    files.Write("TableEgg", R"({"list": null})");
    files.Write("TableGene", R"({"list": {"id": 1}})");                       // list not an array
    files.Write("TableMap", R"({"list": [{"id": 2001}, 7, {"id": 2002}]})");  // a stray number
    // TableUpgrade and the others are not written at all.

    ErrorLines errors;
    DataCache cache;
    // The listener above must exist before this call, as lines logged earlier are not collected.
    cache.LoadAllNow(files.Dir());

    // Every malformed file is logged, the empty one too.
    for (const char* line :
         {"table TableLottery parse error: ", "table TableShop parse error: ",
          "table TableGift parse error: no \"list\"", "table TableTip parse error: the file is empty",
          "table TableEgg parse error: no \"list\"", "table TableGene parse error: list is not an array",
          "TableMap.json: row #1: is not an object, skipped", "table TableUpgrade missing: "})
        EXPECT_TRUE(errors.HasPrefix(line)) << line;
    // A table that failed to load still hands out a container, an empty one, so callers can loop
    // over it without a check.
    EXPECT_TRUE(cache.GetTable<TableLottery>().empty());
    EXPECT_TRUE(cache.GetTable<TableShop>().empty());
    EXPECT_TRUE(cache.GetTable<TableGift>().empty());
    EXPECT_TRUE(cache.GetTable<TableTip>().empty());
    EXPECT_TRUE(cache.GetTable<TableEgg>().empty());
    EXPECT_TRUE(cache.GetTable<TableGene>().empty());
    EXPECT_TRUE(cache.GetTable<TableUpgrade>().empty());
    // Rows are numbered from 0, so the stray 7 is row #1. Only that row is dropped; the ones
    // before and after it are kept.
    EXPECT_EQ(cache.GetTable<TableMap>().size(), 2u);
    // Even a condition that accepts everything gives null when there are no rows.
    EXPECT_EQ(cache.GetTableData<TableLottery>([](const TableLottery&) { return true; }), nullptr);
}

TEST(TableLoad, MissingNullAndWronglyTypedMembersKeepDefaults) {
    TableFixture files;
    // Row 1 mixes a null, a number for a text and a text for a number. Each bad member falls back
    // by itself, while the good ones beside it, such as the name, are still read.
    files.Write("TableBuild", R"({"list": [
        {"id": 1, "type": 2, "area": [3], "gap": null, "pic": 5, "coin": "many", "name": "house"},
        {"id": 2, "area": [4, 2], "gap": [8000, 15000], "extra": {"ignored": true}}
    ]})");
    files.Write("TableMonster", R"({"list": [{"id": 1001, "food1": [3001, 3002], "food2": null}]})");
    files.Write("TableUpgrade", R"({"list": [{"type": 1, "level": 1, "value": 10, "cost": 12.5}]})");
    files.Write("TableGene", R"({"list": [{"id": 9, "effect": 1.5}]})");

    DataCache cache;
    cache.LoadAllNow(files.Dir());

    const TableBuild* square = cache.GetTableData<TableBuild>([](const TableBuild& b) { return b.id == 1; });
    // Stops the test here, since the lines below read through the pointer.
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->name, "house");
    EXPECT_EQ(square->pic, "");  // a number where a text belongs
    EXPECT_EQ(square->coin, 0);  // a text where a number belongs
    EXPECT_TRUE(square->gap.empty());
    // A single number in area stands for a square: [3] gives 3 by 3, while [4, 2] in the next row
    // gives 4 by 2.
    EXPECT_EQ(square->AreaX(), 3);
    EXPECT_EQ(square->AreaY(), 3);
    // An empty gap reads as 0 for both ends instead of indexing into an empty list.
    EXPECT_EQ(square->GapMin(), 0);
    EXPECT_EQ(square->GapMax(), 0);

    const TableBuild* wide = cache.GetTableData<TableBuild>([](const TableBuild& b) { return b.id == 2; });
    ASSERT_NE(wide, nullptr);
    // Row 2 has no type at all, which gives the same 0 as a member of the wrong kind.
    EXPECT_EQ(wide->type, 0);
    EXPECT_EQ(wide->AreaX(), 4);
    EXPECT_EQ(wide->AreaY(), 2);
    EXPECT_EQ(wide->GapMin(), 8000);
    EXPECT_EQ(wide->GapMax(), 15000);

    // at(0) throws if the row was dropped, so this also shows that a null member does not cost the
    // whole row.
    const TableMonster& monster = cache.GetTable<TableMonster>().at(0);
    EXPECT_EQ(monster.food1, (std::vector<int>{3001, 3002}));
    // A null list and an absent one come out alike: food2 is null and food5 is not in the file.
    EXPECT_TRUE(monster.food2.empty());
    EXPECT_TRUE(monster.food5.empty());
    EXPECT_FALSE(monster.HasSize());
    EXPECT_EQ(monster.spine, "");

    // Cost keeps its fraction, unlike the whole-number fields. The row has no id and is loaded all
    // the same, with id 0.
    EXPECT_DOUBLE_EQ(cache.GetTable<TableUpgrade>().at(0).cost, 12.5);
    EXPECT_EQ(cache.GetTable<TableUpgrade>().at(0).id, 0);
    EXPECT_FLOAT_EQ(cache.GetTable<TableGene>().at(0).effect, 1.5f);
}

TEST(TableLoad, CitiesAreSortedByIdAndLookupsTakeTheFirstMatch) {
    TableFixture files;
    // Far-apart ids of both signs: a comparison by subtraction would overflow here.
    files.Write("TableMap", R"({"list": [
        {"id": 2003, "cityname": "c"}, {"id": 2001, "cityname": "a"}, {"id": 2147483000, "cityname": "z"},
        {"id": -2147483000, "cityname": "n"}, {"id": 2002, "cityname": "b"}
    ]})");
    files.Write("TableLottery", R"({"list": [{"id": 2, "weight": 7}, {"id": 2, "weight": 9}]})");

    DataCache cache;
    cache.LoadAllNow(files.Dir());

    std::vector<int> ids;
    for (const TableMap& city : cache.GetTable<TableMap>()) ids.push_back(city.id);
    // Taking one end from the other gives 4294966000, beyond the 2147483647 a 32-bit int can hold,
    // and the wrapped sign would put the rows in the wrong order.
    EXPECT_EQ(ids, (std::vector<int>{-2147483000, 2001, 2002, 2003, 2147483000}));
    // The index counts in sorted order: 2003 comes first in the file but fourth after sorting, so
    // 3. A miss in a loaded table gives -1.
    EXPECT_EQ(cache.GetItemIndex<TableMap>([](const TableMap& m) { return m.id == 2003; }), 3);
    EXPECT_EQ(cache.GetItemIndex<TableMap>([](const TableMap& m) { return m.id == 9; }), -1);

    const TableLottery* first = cache.GetTableData<TableLottery>([](const TableLottery& l) { return l.id == 2; });
    ASSERT_NE(first, nullptr);
    // Rows sharing an id are both kept in file order, so the single lookup gives weight 7 and the
    // list gives 7, then 9.
    EXPECT_EQ(first->weight, 7);
    auto both = cache.GetTableDataList<TableLottery>([](const TableLottery& l) { return l.id == 2; });
    ASSERT_EQ(both.size(), 2u);
    EXPECT_EQ(both[1]->weight, 9);
}

TEST(TableLoad, NothingIsFoundBeforeLoading) {
    DataCache cache;
    EXPECT_EQ(cache.GetTableData<TableMap>([](const TableMap&) { return true; }), nullptr);
    EXPECT_TRUE(cache.GetTableDataList<TableItem>([](const TableItem&) { return true; }).empty());
    // Before loading the index is 0, not the -1 of a miss in a loaded table, so 0 alone does not
    // prove that a row exists.
    EXPECT_EQ(cache.GetItemIndex<TableMap>([](const TableMap&) { return true; }), 0);
}

}  // namespace

namespace {

// Loaded flags in loading order.
std::vector<bool> LoadedTables(const DataCache& cache) {
    // The position in this list is the table's turn in the loading routine. The frame test relies
    // on that, so a change to the loading order must be made here too.
    return {cache.Table<TableUpgrade>().IsLoaded(), cache.Table<TableLottery>().IsLoaded(),
            cache.Table<TableMap>().IsLoaded(),     cache.Table<TableBuild>().IsLoaded(),
            cache.Table<TableMonster>().IsLoaded(), cache.Table<TableItem>().IsLoaded(),
            cache.Table<TableEgg>().IsLoaded(),     cache.Table<TableShop>().IsLoaded(),
            cache.Table<TableGene>().IsLoaded(),    cache.Table<TableGift>().IsLoaded(),
            cache.Table<TableTip>().IsLoaded()};
}

TEST(TableLoad, TheLoadingRoutineReadsOneTablePerFrameInOrderThenSortsTheCities) {
    TableFixture root;
    // The files go into a subfolder, which TableFixture::Write does not reach, so they are written
    // directly. Only two of the eleven tables exist; the missing ones must still use up their
    // frame and count as loaded.
    std::filesystem::create_directories(root.Dir() / "data");
    std::ofstream(root.Dir() / "data" / "TableMap.json") << R"({"list": [{"id": 2002}, {"id": 2001}]})";
    std::ofstream(root.Dir() / "data" / "TableTip.json") << R"({"list": [{"id": 1, "tip": "Feed me"}]})";
    // Clock and routines are shared by all tests, so both are reset to keep leftovers from running
    // in the frames counted below.
    Time::Reset();
    Routines::Clear();

    DataCache cache;
    RoutineHandle loading = Routines::Start(cache.Init(root.Dir() / "data"));
    std::vector<std::vector<bool>> frames;
    // The cap of 20 turns a routine that never ends into a failed assertion instead of a hang.
    for (int frame = 0; frame < 20 && loading.IsRunning(); ++frame) {
        Time::BeginFrame(1.0 / 30.0);
        Routines::Step();
        // Taken after the step, so entry n shows what was loaded by the end of frame n.
        frames.push_back(LoadedTables(cache));
    }

    ASSERT_FALSE(loading.IsRunning());
    // A first frame with nothing loaded, then one more table each frame.
    ASSERT_GE(frames.size(), 12u);
    // Table 0 must be absent in frame 0 and present in frame 1; table 10 absent in frame 10 and
    // present in frame 11. That last index is why at least 12 frames are needed.
    for (size_t table = 0; table < 11; ++table) {
        EXPECT_FALSE(frames[table][table]) << "table " << table << " loaded early";
        EXPECT_TRUE(frames[table + 1][table]) << "table " << table << " not loaded on its frame";
    }
    ASSERT_EQ(cache.GetTable<TableMap>().size(), 2u);
    // The file lists 2002 first, so 2001 in front shows that the routine sorts as well, not only
    // LoadAllNow.
    EXPECT_EQ(cache.GetTable<TableMap>()[0].id, 2001);
    EXPECT_EQ(cache.GetTable<TableTip>().at(0).tip, "Feed me");
}

}  // namespace
