// What the game can ask for, read from the design tables in data/. A table that is missing or
// empty falls back to a default set of rows, so the generator always produces a complete game.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace art {

enum class BuildType {
    None = 0,
    Road,
    Big,
    Small,
    Tree,
    Etc,
    Gold,
    Obstacle,
    Barbette,
    Spring,
    Banana,
    GiantEnergy,
    ZEnergy,
    Accelerate
};

struct CityRow {
    int id = 0;
    int index = 0;  // 0-based position in id order; picks the city's theme
    std::string name, scenepath, pic, icon, head, unlock;
    int time = 1, weather = 0;
};

struct BuildRow {
    int id = 0, cityid = 0;
    BuildType type = BuildType::None;
    bool common = false;
    std::string pic;
    int areaX = 1, areaY = 1;
};

struct MonsterRow {
    int id = 0;
    int index = 0;  // position in file order; picks the monster's design
    std::string name, spine, pic, pic2, logo1, logo2;
    int dir = 1;
};

struct ItemRow {
    int id = 0;
    std::string name, pic;
};

struct EggRow {
    int id = 0, monster = 0;
    std::string pic;
};

struct Catalog {
    std::vector<CityRow> cities;
    std::vector<BuildRow> builds;
    std::vector<MonsterRow> monsters;
    std::vector<ItemRow> items;
    std::vector<EggRow> eggs;

    static Catalog Load(const std::filesystem::path& dataDir);

    const CityRow* City(int id) const;
    const MonsterRow* Monster(int id) const;
    // The folder ("city/c1/" or "city/common/") a building row's pictures live in.
    std::string BuildFolder(const BuildRow& row) const;
};

}  // namespace art
