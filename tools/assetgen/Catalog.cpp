/*
 * Reads the game's JSON tables into a Catalog and puts built-in rows in place of tables that yield
 * none, so picture generation can go on without data. The loaders run in a fixed order: the
 * building loader looks at the cities already loaded, and the egg loader at the monsters. Small
 * field readers turn absent or mistyped values into defaults, so one bad field does not end the
 * load. Afterwards the lookups search the finished rows by id.
 */
#include "Catalog.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>

namespace art {

namespace {

using nlohmann::json;

// Rows of one table; an unreadable file counts as missing and is reported.
json ReadRows(const std::filesystem::path& dataDir, const std::string& table) {
    const auto file = dataDir / (table + ".json");
    std::ifstream in(file);
    // A file that cannot be opened gives no rows and no message. The loaders then fall back to
    // their defaults.
    if (!in) return json::array();
    try {
        json doc = json::parse(in);
        // Rows are expected in an array under "list". Valid JSON of another shape ends in the
        // empty array below, without a message.
        if (doc.is_object() && doc.contains("list") && doc["list"].is_array()) return doc["list"];
    } catch (const std::exception& e) {
        std::cerr << "assetgen: " << file.string() << " is not valid JSON (" << e.what() << "), using defaults\n";
    }
    return json::array();
}

// Accepts numbers and numeric text. "12" gives 12, a fraction such as 3.7 becomes 3, and text that
// stoi rejects, null or a boolean gives the fallback.
int Int(const json& row, const char* key, int fallback = 0) {
    auto it = row.find(key);
    if (it == row.end()) return fallback;
    if (it->is_number()) return it->get<int>();
    if (it->is_string()) {
        try {
            return std::stoi(it->get<std::string>());
        } catch (...) {
            return fallback;
        }
    }
    return fallback;
}

std::string Text(const json& row, const char* key) {
    auto it = row.find(key);
    if (it == row.end() || it->is_null()) return {};
    if (it->is_string()) return it->get<std::string>();
    // Other values are returned as their JSON text, so a picture name stored as the number 1001
    // still reads as "1001".
    return it->dump();
}

// Entries that are not numbers are dropped, not replaced, so later ones move forward: ["a", 4]
// gives just 4.
std::vector<int> Ints(const json& row, const char* key) {
    std::vector<int> out;
    auto it = row.find(key);
    if (it == row.end() || !it->is_array()) return out;
    for (const auto& v : *it)
        if (v.is_number()) out.push_back(v.get<int>());
    return out;
}

void LoadCities(const json& rows, Catalog& cat) {
    for (const auto& r : rows) {
        CityRow c;
        c.id = Int(r, "id");
        c.name = Text(r, "cityname");
        c.scenepath = Text(r, "scenepath");
        c.pic = Text(r, "pic");
        c.icon = Text(r, "icon");
        c.head = Text(r, "head");
        c.unlock = Text(r, "unlock");
        c.time = Int(r, "time", 1);
        c.weather = Int(r, "weather");
        cat.cities.push_back(c);
    }
    // Used only when the table gave no rows at all; one row is enough to suppress it. The seven
    // cities get ids 2001 to 2007, and the third, for example, has time 2 and weather 0.
    if (cat.cities.empty()) {
        const int times[] = {1, 1, 2, 3, 1, 2, 3}, weathers[] = {0, 1, 0, 2, 3, 1, 2};
        for (int i = 0; i < 7; ++i) {
            CityRow c;
            c.id = 2001 + i;
            const std::string n = std::to_string(i + 1);
            c.scenepath = "city/c" + n;
            c.pic = "city_" + n;
            c.icon = "city_icon_" + n;
            c.head = "city_head_" + n;
            c.unlock = "city_unlock_" + n;
            c.time = times[i];
            c.weather = weathers[i];
            cat.cities.push_back(c);
        }
    }
    // Sorting must come before numbering, because index is the position in id order. The stable
    // sort keeps rows with equal ids in file order, and City then finds the first of them.
    std::stable_sort(cat.cities.begin(), cat.cities.end(), [](auto& a, auto& b) { return a.id < b.id; });
    for (size_t i = 0; i < cat.cities.size(); ++i) cat.cities[i].index = static_cast<int>(i);
}

// A complete set of rows of one city, used for every city the building table does not cover.
void AddDefaultBuilds(const CityRow& city, Catalog& cat) {
    struct Def {
        BuildType type;
        const char* pic;
        int w, h;
    };
    static const Def defs[] = {
        {BuildType::Road, "road", 2, 2},
        {BuildType::Big, "big_a", 6, 5},
        {BuildType::Big, "big_b", 5, 5},
        {BuildType::Small, "small_a", 3, 3},
        {BuildType::Small, "small_b", 4, 3},
        {BuildType::Tree, "tree_a", 2, 2},
        {BuildType::Tree, "tree_b", 3, 3},
        {BuildType::Etc, "etc_a", 2, 2},
        {BuildType::Gold, "gold_a", 4, 4},
        {BuildType::Obstacle, "obstacle", 2, 2},
        {BuildType::Spring, "spring", 3, 3},
        {BuildType::Banana, "banana", 2, 2},
        {BuildType::GiantEnergy, "giant", 3, 3},
        {BuildType::ZEnergy, "zrush", 3, 3},
        {BuildType::Accelerate, "accelerate", 3, 3},
    };
    int id = city.id * 10;
    for (const auto& d : defs) {
        BuildRow b;
        b.id = id++;
        b.cityid = city.id;
        b.type = d.type;
        b.pic = d.pic;
        b.areaX = d.w;
        b.areaY = d.h;
        cat.builds.push_back(b);
    }
}

void LoadBuilds(const json& rows, Catalog& cat) {
    for (const auto& r : rows) {
        BuildRow b;
        b.id = Int(r, "id");
        b.cityid = Int(r, "cityid");
        const int type = Int(r, "type");
        // The range is checked before the cast to the enum. A row without a type reads as 0 and is
        // dropped here as well.
        if (type < 1 || type > 13) continue;
        b.type = static_cast<BuildType>(type);
        b.common = Int(r, "iscommon") == 1;
        b.pic = Text(r, "pic");
        const auto area = Ints(r, "area");
        // A missing area means 2 by 2, and a single number means a square. Both sides are kept
        // between 1 and 52, so [3] gives 3 by 3 and [0, 99] gives 1 by 52.
        b.areaX = std::clamp(area.empty() ? 2 : area[0], 1, 52);
        b.areaY = std::clamp(area.size() > 1 ? area[1] : b.areaX, 1, 52);
        if (!b.pic.empty()) cat.builds.push_back(b);
    }
    // Runs after the rows are read, so a city whose rows were all dropped above also gets the
    // default set.
    for (const auto& city : cat.cities) {
        const bool covered =
            std::any_of(cat.builds.begin(), cat.builds.end(), [&](auto& b) { return b.cityid == city.id; });
        if (!covered) AddDefaultBuilds(city, cat);
    }
}

void LoadMonsters(const json& rows, Catalog& cat) {
    for (const auto& r : rows) {
        MonsterRow m;
        m.id = Int(r, "id");
        m.name = Text(r, "name");
        m.spine = Text(r, "spine");
        m.pic = Text(r, "pic");
        m.pic2 = Text(r, "pic2");
        m.logo1 = Text(r, "logo1");
        m.logo2 = Text(r, "logo2");
        // Only the sign counts: -5 becomes -1, while 0 or a missing value becomes 1.
        m.dir = Int(r, "dir", 1) < 0 ? -1 : 1;
        cat.monsters.push_back(m);
    }
    if (cat.monsters.empty()) {
        for (int i = 0; i < 16; ++i) {
            MonsterRow m;
            m.id = 1001 + i;
            const std::string id = std::to_string(m.id);
            m.spine = "monster_" + id;
            m.pic = id;
            m.pic2 = id + "_big";
            m.logo1 = m.logo2 = id;
            // Every third default monster gets -1, starting with ids 1003 and 1006.
            m.dir = (i % 3 == 2) ? -1 : 1;
            cat.monsters.push_back(m);
        }
    }
    // Unlike the cities, monsters are not sorted, so index follows the order of the table.
    for (size_t i = 0; i < cat.monsters.size(); ++i) cat.monsters[i].index = static_cast<int>(i);
}

void LoadItems(const json& rows, Catalog& cat) {
    for (const auto& r : rows) {
        ItemRow it;
        it.id = Int(r, "id");
        it.name = Text(r, "name");
        it.pic = Text(r, "pic");
        // A row without a picture name uses its id as the name.
        if (it.pic.empty()) it.pic = std::to_string(it.id);
        cat.items.push_back(it);
    }
    if (cat.items.empty())
        for (int id = 3001; id <= 3030; ++id) cat.items.push_back({id, "", std::to_string(id)});
}

void LoadEggs(const json& rows, Catalog& cat) {
    for (const auto& r : rows) {
        EggRow e;
        e.id = Int(r, "id");
        e.monster = Int(r, "monster");
        e.pic = Text(r, "pic");
        cat.eggs.push_back(e);
    }
    if (cat.eggs.empty())
        for (int i = 0; i < 12; ++i) {
            const int id = 4001 + i;
            // Skips the first monster and cycles through the rest: with the 16 default monsters,
            // eggs 4001 to 4012 get 1002 to 1013. The size check also avoids a division by zero
            // when there is only one monster.
            const int monster = cat.monsters.size() > 1 ? cat.monsters[1 + i % (cat.monsters.size() - 1)].id : 1001;
            cat.eggs.push_back({id, monster, std::to_string(id)});
        }
}

}  // namespace

Catalog Catalog::Load(const std::filesystem::path& dataDir) {
    Catalog cat;
    LoadCities(ReadRows(dataDir, "TableMap"), cat);
    LoadBuilds(ReadRows(dataDir, "TableBuild"), cat);
    LoadMonsters(ReadRows(dataDir, "TableMonster"), cat);
    LoadItems(ReadRows(dataDir, "TableItem"), cat);
    LoadEggs(ReadRows(dataDir, "TableEgg"), cat);
    return cat;
}

// The returned pointer refers into the cities vector, so it is valid only while that vector is
// neither changed nor destroyed. An unknown id gives null, which callers must check.
const CityRow* Catalog::City(int id) const {
    for (const auto& c : cities)
        if (c.id == id) return &c;
    return nullptr;
}

const MonsterRow* Catalog::Monster(int id) const {
    for (const auto& m : monsters)
        if (m.id == id) return &m;
    return nullptr;
}

std::string Catalog::BuildFolder(const BuildRow& row) const {
    if (row.common) return "city/common/";
    const CityRow* c = City(row.cityid);
    // An unknown city leads to the same folder that common rows use. The result ends in a slash,
    // so callers can append the picture name directly.
    return (c ? c->scenepath : std::string("city/common")) + "/";
}

}  // namespace art
