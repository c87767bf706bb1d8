#pragma once
// A small set of design tables, a settings store of its own and a recorder of every game event,
// so each test drives the local server the way the client does.
#include <unistd.h>

#include "client/NetUtils.h"
#include "core/GameEvent.h"
#include "core/QEventMgr.h"
#include "core/QStorage.h"
#include "core/Util.h"
#include "engine/SettingsStore.h"
#include "rules/LotteryControl.h"
#include "server/LocalData.h"
#include "server/LocalKey.h"
#include "server/S2CResponses.h"
#include "table/DataCache.h"

#include "TestServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace servertest {

inline void WriteFile(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

// Cities 2001..2005 (listed out of order), three upgrade types, three monsters, items with
// repeated, one-entry and zero-count materials, eggs, shop articles of every kind, gifts, lottery.
inline void WriteTables(const std::filesystem::path& dir) {
    std::filesystem::create_directories(dir);
    WriteFile(dir / "TableMap.json", R"({"list": [
        {"id": 2002, "distance": 200, "offline": 10, "monster": 4006},
        {"id": 2001, "distance": 100, "offline": 7, "monster": 0},
        {"id": 2003, "distance": 300, "offline": 12, "monster": 4007},
        {"id": 2004, "distance": 400, "offline": 14, "monster": 0},
        {"id": 2005, "distance": 500, "offline": 16, "monster": 0}]})");
    WriteFile(dir / "TableUpgrade.json", R"({"list": [
        {"id": 1, "type": 1, "level": 1, "value": 10, "cost": 100},
        {"id": 2, "type": 1, "level": 2, "value": 20, "cost": 200},
        {"id": 3, "type": 1, "level": 3, "value": 30, "cost": 300},
        {"id": 4, "type": 2, "level": 1, "value": 10, "cost": 150},
        {"id": 5, "type": 2, "level": 2, "value": 20, "cost": 250},
        {"id": 6, "type": 4, "level": 1, "value": 50, "cost": 100},
        {"id": 7, "type": 4, "level": 2, "value": 100, "cost": 200}]})");
    WriteFile(dir / "TableMonster.json", R"({"list": [
        {"id": 1001, "gene": 1, "food1": [3001, 3002], "food2": [3001, 3002, 3003, 3004],
         "food3": [3001], "food4": [3001], "food5": [3001]},
        {"id": 1002, "gene": 2, "food1": [3002], "food2": [3002], "food3": [3002], "food4": [3002], "food5": [3002]},
        {"id": 1003, "gene": 2, "food1": [3003]}]})");
    WriteFile(dir / "TableGene.json", R"({"list": [
        {"id": 1, "level": 1, "type": 9}, {"id": 2, "level": 1, "type": 10}]})");
    WriteFile(dir / "TableItem.json", R"({"list": [
        {"id": 3001, "frommap": [2001]}, {"id": 3002, "frommap": [0, 2002, 2001]},
        {"id": 3003, "material1": [3001, 2], "material2": [3002, 1]},
        {"id": 3004, "material1": [3001, 1], "material2": [3001, 1]},
        {"id": 3005, "material1": [3002]},
        {"id": 3006, "material1": [3001, 0]},
        {"id": 3007}]})");
    WriteFile(dir / "TableEgg.json", R"({"list": [
        {"id": 4006, "monster": 1002, "time": 36000, "producetype": 1, "producevalue": 2002},
        {"id": 4007, "monster": 1003, "time": 14400, "producetype": 1, "producevalue": 2003},
        {"id": 4008, "monster": 1003, "time": 100, "producetype": 3}]})");
    WriteFile(dir / "TableShop.json", R"({"list": [
        {"id": 1, "type": 1, "price": 50, "get": 4008, "costtype": 2},
        {"id": 2, "type": 2, "price": 10, "costtype": 2},
        {"id": 3, "type": 1, "price": 500, "get": 4007, "costtype": 1},
        {"id": 4, "type": 3, "price": 10, "costtype": 2},
        {"id": 5, "type": 2, "price": 10, "costtype": 3}]})");
    WriteFile(dir / "TableGift.json", R"({"list": [
        {"id": 1, "item": 3001, "num": 2, "height": 50}, {"id": 2, "item": 3002, "num": 3, "height": 50}]})");
    WriteFile(dir / "TableLottery.json", R"({"list": [{"id": 2, "weight": 70}, {"id": 3, "weight": 30}]})");
    WriteFile(dir / "TableTip.json", R"({"list": []})");
    WriteFile(dir / "TableBuild.json", R"({"list": []})");
}

struct Event {
    std::string name;
    QEventArgPtr data;
};

class ServerTest : public ::testing::Test {
public:
    TestServices services;  // a tip presenter a test installs goes with it
    // One folder per process: test runs of other checkouts on the same machine must not share it.
    static std::filesystem::path Dir() {
        return std::filesystem::temp_directory_path() / ("mega_server_tests_" + std::to_string(getpid()));
    }

    static void SetUpTestSuite() {
        std::filesystem::remove_all(Dir());
        WriteTables(Dir() / "tables");
        SettingsStore::I().Open(Dir() / "settings.db");
    }

    // The fixture tables with some files replaced, loaded in place of the fixture.
    static void LoadTablesWith(const std::map<std::string, std::string>& files) {
        const std::filesystem::path dir = Dir() / "variant";
        std::filesystem::remove_all(dir);
        WriteTables(dir);
        for (const auto& [name, text] : files) WriteFile(dir / (name + ".json"), text);
        DataCache::I().LoadAllNow(dir);
        LotteryControl::ResetCache();
    }

    static void LoadFixtureTables() {
        DataCache::I().LoadAllNow(Dir() / "tables");
        LotteryControl::ResetCache();
    }

protected:
    void SetUp() override {
        LoadFixtureTables();
        SettingsStore::I().Clear();
        LocalData::I().Reset();
        Util::PinClock(*DateTime::Parse("2026-01-10T10:00:00"));
        Util::SetSeed(7);
        for (const char* name : GameEvent::ALL) {
            std::string event = name;
            QEventMgr::I().addEvent(event, this, QEventCallback1([this, event](const QEventArgPtr& data) {
                                        _events.push_back({event, data});
                                    }));
        }
        QEventMgr::I().Update();
        _events.clear();
    }

    void TearDown() override {
        QEventMgr::I().removeEvent(this);
        Util::UnpinClock();
    }

    // Runs one request and returns the events the next frame delivers.
    std::vector<Event> Send(ActionType type, std::vector<std::string> args = {}) {
        LocalData::I().HandleAction(static_cast<int>(type), args);
        return Deliver();
    }

    std::vector<Event> Deliver() {
        _events.clear();
        QEventMgr::I().Update();
        return _events;
    }

    // Runs a request through the client's request functions.
    template <class F>
    std::vector<Event> NetUtilsSend(F&& request) {
        request();
        return Deliver();
    }

    std::vector<Event> Login(const std::string& account = "USER") { return Send(ActionType::Login, {account}); }

    static std::vector<std::string> Names(const std::vector<Event>& events) {
        std::vector<std::string> names;
        for (const Event& e : events) names.push_back(e.name);
        return names;
    }

    // The payload of the last event of that name, as its record type.
    template <class T>
    static const T* Find(const std::vector<Event>& events, const std::string& name) {
        for (auto it = events.rbegin(); it != events.rend(); ++it)
            if (it->name == name) return QEventCast<T>(it->data);
        return nullptr;
    }

    LocalUser& User() { return *LocalData::I().data(); }
    template <class T>
    T& Comp() {
        return User().Extra().GetComp<T>();
    }

    static std::string Stored(const std::string& account = "USER") {
        return QStorage::I().getString(std::string(LocalKey::DATA_KEY) + account, "");
    }

    static std::string RunResult(int city, int coin, int distance, const std::string& drops = "[]",
                                 const std::string& damages = "{}") {
        return "{\"city\": " + std::to_string(city) + ", \"coin\": " + std::to_string(coin) +
               ", \"distance\": " + std::to_string(distance) + ", \"drops\": " + drops + ", \"damages\": " + damages +
               "}";
    }

    // A copy of the answer: the events usually do not outlive the call.
    template <class T>
    static T Answer(const std::vector<Event>& events, const std::string& name) {
        const T* answer = Find<T>(events, name);
        if (!answer) throw std::runtime_error("no answer " + name);
        return *answer;
    }

    // Gives the loaded user gold or diamonds without a request's events.
    void Grant(PropertyType type, std::int64_t amount) {
        User().ChangedProperty(type, amount);
        User().DirtyDatas().Clear();
        LocalData::I().save();
    }

    std::vector<Event> _events;
};

}  // namespace servertest
