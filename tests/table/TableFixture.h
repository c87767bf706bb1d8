/*
 * Gives a test its own folder, named by clock ticks, for tables written as name plus .json, and
 * deletes it with the object.
 */
#pragma once
// A temporary folder of table files for one test.
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>

class TableFixture {
public:
    TableFixture() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        _dir = std::filesystem::temp_directory_path() / ("mega_tables_" + std::to_string(stamp));
        std::filesystem::create_directories(_dir);
    }
    ~TableFixture() {
        // With an error code remove_all reports failure without throwing from the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(_dir, ignored);
    }
    // A copy would delete the folder while the other still uses it.
    TableFixture(const TableFixture&) = delete;
    TableFixture& operator=(const TableFixture&) = delete;

    void Write(const std::string& table, const std::string& text) const {
        std::ofstream(_dir / (table + ".json"), std::ios::binary) << text;
    }
    const std::filesystem::path& Dir() const { return _dir; }

private:
    std::filesystem::path _dir;
};
