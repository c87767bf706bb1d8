#pragma once
// A small city in a temporary table folder: one road row and whatever building rows a test adds.
#include "table/DataCache.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <string>

struct CityFixture {
    static constexpr int kCityId = 2001;

    nlohmann::json builds = nlohmann::json::array();

    CityFixture& Add(int id, int type, nlohmann::json area, nlohmann::json gap = nullptr) {
        nlohmann::json row = {{"id", id}, {"type", type}, {"pic", "b" + std::to_string(id)}, {"cityid", kCityId}};
        if (!area.is_null()) row["area"] = area;
        if (!gap.is_null()) row["gap"] = gap;
        builds.push_back(row);
        return *this;
    }

    // Writes the tables and loads them into the game's store; returns the city row.
    const TableMap* Load() {
        const auto dir = std::filesystem::temp_directory_path() / ("city_fixture_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Write(dir / "TableMap.json", {{"list", {{{"id", kCityId}, {"scenepath", "city/test"}, {"distance", 1000}}}}});
        Write(dir / "TableBuild.json", {{"list", builds}});
        DataCache::I().LoadAllNow(dir);
        return DataCache::I().GetById<TableMap>(kCityId);
    }

private:
    static void Write(const std::filesystem::path& file, const nlohmann::json& j) { std::ofstream(file) << j.dump(); }
};
