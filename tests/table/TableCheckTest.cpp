// The table checker on the shipped tables with one fault planted in a copy: each fault is named
// by its file, row and field, and the loader keeps every number inside its field's range.
#include "TableFixture.h"

#include "run/GameTableContext.h"
#include "table/DataCache.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace {

// The folder is only read: the clean-table test loads it in place, and planted faults go into a
// copy.
const std::filesystem::path kShipped = std::filesystem::path(MEGA_SOURCE_DIR) / "data";

// Gives one message per line, and an empty text when there are no errors, so a test can either
// compare with "" or search for a message.
std::string ErrorTexts(const DataCache& cache) {
    std::string all;
    for (const TableError& e : cache.Errors()) all += e.Text() + "\n";
    return all;
}

// A copy of the shipped tables with `edit` applied to the rows of one table.
class PlantedFault {
public:
    // Copies the whole set, not just the edited table, because the checker follows ids from one
    // table into another, such as a monster's gene into TableGene. With a table absent, its own
    // errors would mix with the planted one.
    PlantedFault(const std::string& table, const std::function<void(nlohmann::json& rows)>& edit) {
        for (const auto& file : std::filesystem::directory_iterator(kShipped))
            if (file.path().extension() == ".json") std::filesystem::copy(file.path(), _files.Dir());
        const auto path = _files.Dir() / (table + ".json");
        nlohmann::json doc = nlohmann::json::parse(std::ifstream(path));
        // The edit gets a reference into doc, so its changes are in the text written back over the
        // copied file.
        edit(doc["list"]);
        _files.Write(table, doc.dump(1));
    }
    const std::filesystem::path& Dir() const { return _files.Dir(); }

private:
    TableFixture _files;
};

// The result points into the array, so assigning through it edits the document. It holds only
// until rows grows or shrinks. An unknown id throws, so a fault aimed at a row that has gone stops
// the test instead of planting nothing.
nlohmann::json& RowWithId(nlohmann::json& rows, int id) {
    for (auto& row : rows)
        if (row["id"] == id) return row;
    throw std::runtime_error("no row " + std::to_string(id));
}

// The context goes in before the load, so it is in place when the tables are checked. Returning
// the same cache lets the call sit inside ErrorTexts, which reads the errors after loading.
DataCache& Loaded(DataCache& cache, const std::filesystem::path& dir) {
    cache.SetCheckContext(GameTableContext());
    cache.LoadAllNow(dir);
    return cache;
}

TEST(TableCheck, TheShippedTablesHaveNoError) {
    DataCache cache;
    EXPECT_EQ(ErrorTexts(Loaded(cache, kShipped)), "");
}

// One planted edit with one message it must cause. An edit that causes two messages needs two
// entries.
struct Fault {
    const char* what;
    const char* table;
    std::function<void(nlohmann::json&)> edit;
    const char* error;  // one of the lines the checker gives
};

TEST(TableCheck, EachPlantedFaultIsNamedByFileRowAndField) {
    const Fault faults[] = {
        {"a renamed field", "TableMonster",
         [](nlohmann::json& rows) {
             // A rename breaks two rules at once: gnee is unknown and gene is absent. This entry
             // looks for the first message, the next one for the second.
             auto& r = RowWithId(rows, 1002);
             r["gnee"] = r["gene"];
             r.erase("gene");
         },
         "TableMonster.json: row id 1002, field gnee: unknown field, did you mean gene?"},
        {"the field it lost", "TableMonster",
         [](nlohmann::json& rows) {
             // The same edit as above, planted again in a fresh copy.
             auto& r = RowWithId(rows, 1002);
             r["gnee"] = r["gene"];
             r.erase("gene");
         },
         "TableMonster.json: row id 1002, field gene: missing required field"},
        {"a dangling gene id", "TableMonster", [](nlohmann::json& rows) { RowWithId(rows, 1002)["gene"] = 5999; },
         "TableMonster.json: row id 1002, field gene: names no TableGene row 5999"},
        {"a duplicate row id", "TableItem", [](nlohmann::json& rows) { rows.push_back(RowWithId(rows, 3005)); },
         "TableItem.json: row id 3005, field id: another row has the same key"},
        {"a duplicate gene level", "TableGene", [](nlohmann::json& rows) { rows.push_back(rows[0]); },
         "TableGene.json: row id 5001 level 1, field id, level: another row has the same key"},
        {"a dangling food", "TableMonster",
         [](nlohmann::json& rows) {
             // The braces make a JSON array, [3002, 77]. The message must name 77, the element at
             // fault, and not just the field.
             RowWithId(rows, 1001)["food2"] = {3002, 77};
         },
         "TableMonster.json: row id 1001, field food2: names no TableItem row 77"},
        {"a text for a number", "TableEgg", [](nlohmann::json& rows) { RowWithId(rows, 4002)["time"] = "long"; },
         "TableEgg.json: row id 4002, field time: \"long\" is not a whole number, default kept"},
        {"a type no building has", "TableBuild", [](nlohmann::json& rows) { RowWithId(rows, 10101)["type"] = 99; },
         "TableBuild.json: row id 10101, field type: 99 is not one of 1 to 13"},
        {"a skeleton the assets lack", "TableMonster",
         [](nlohmann::json& rows) { RowWithId(rows, 1001)["spine"] = "nobody"; },
         "TableMonster.json: row id 1001, field spine: the assets have no ani/monster/nobody"},
        {"a picture the assets lack", "TableBuild",
         [](nlohmann::json& rows) { RowWithId(rows, 10101)["pic"] = "nothing"; },
         "TableBuild.json: row id 10101, field pic: the assets have no city/c1/nothing"},
        {"an egg from the wrong city", "TableEgg",
         [](nlohmann::json& rows) { RowWithId(rows, 4006)["producevalue"] = 2003; },
         "TableEgg.json: row id 4006, field producevalue: city 2003 does not grant this egg"},
        {"a missing upgrade level", "TableUpgrade", [](nlohmann::json& rows) { rows.erase(rows.begin() + 2); },
         "TableUpgrade.json: row type 1 level 3, field level: missing: levels run from 1 without a gap"},
        {"an item nobody can get", "TableItem",
         [](nlohmann::json& rows) { RowWithId(rows, 3003)["frommap"] = nlohmann::json::array(); },
         "TableItem.json: row id 3003, field frommap: cannot be obtained"},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // Copy and cache are new for each fault, so an earlier fault cannot supply the message a
        // later one is looking for.
        PlantedFault files(f.table, f.edit);
        DataCache cache;
        // Only the presence of the message is tested, since one fault may rightly cause others. On
        // failure the full list is printed.
        EXPECT_NE(ErrorTexts(Loaded(cache, files.Dir())).find(f.error), std::string::npos) << ErrorTexts(cache);
    }
}

TEST(TableCheck, NumbersBeyondTheirRangeAreReportedAndClamped) {
    PlantedFault files("TableMap", [](nlohmann::json& rows) {
        // 1e300 fits no integer type, so the range has to be applied before the value is narrowed.
        // The result is the upper bound, 10000000.
        RowWithId(rows, 2001)["distance"] = 1e300;
        // Below the range the lower bound is taken, so -5 becomes 0.
        RowWithId(rows, 2002)["offline"] = -5;
        // A fraction is a fault of its own kind, reported without a range. Only the message is
        // tested here, not the value kept.
        RowWithId(rows, 2003)["reduce"] = 2.5;
    });
    DataCache cache;
    const std::string errors = ErrorTexts(Loaded(cache, files.Dir()));
    EXPECT_NE(errors.find("row id 2001, field distance: 1e+300 is outside 1 to 10000000, 10000000 used"),
              std::string::npos)
        << errors;
    EXPECT_NE(errors.find("row id 2002, field offline: -5 is outside 0 to 100000000, 0 used"), std::string::npos)
        << errors;
    EXPECT_NE(errors.find("row id 2003, field reduce: 2.5 is not a whole number"), std::string::npos) << errors;
    // A report alone is not enough: the stored row must hold the bound as well. Both rows exist,
    // because RowWithId would have thrown while planting.
    EXPECT_EQ(cache.GetById<TableMap>(2001)->distance, 10'000'000);
    EXPECT_EQ(cache.GetById<TableMap>(2002)->offline, 0);
}

}  // namespace
