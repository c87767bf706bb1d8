#pragma once
// The monster, upgrade and food screens on the headless engine: a logged-in player of the local
// server seeded through GM commands, as a tester seeds one in the window.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "HudRewardFixture.h"
#include "server/LocalUser.h"

class MonsterScreensTest : public HudRewardTest {
protected:
    // The loading screen fills the client data in the game; here the fixture does.
    void LogIn() {
        QEventMgr::I().addEvent(GameEvent::NetLoginRep, this, QEventCallback1([](const QEventArgPtr& arg) {
                                    if (const auto* rep = QEventCast<S2CLoginResponse>(arg))
                                        ClientData::I().InitNetData(*rep);
                                }));
        NetUtils::AccountLogin("monster-test");
        Step(2);
    }
    static void GM(const std::string& command) {
        NetUtils::SendGM(command);
        Step(2);
    }
    static const MonsterInfo* Monster(int id) { return ClientData::I().GetMonsterInfo(id); }
    static int Owned(int item) {
        const ItemInfo* info = ClientData::I().GetItemInfo(item);
        return info ? info->num : 0;
    }

    // The shipped tables with some rows replaced or added (by id), loaded in their place: the
    // smallest tables that show a fault the shipped data does not have.
    using Patch = std::function<void(const std::string& table, nlohmann::json& rows)>;
    static void LoadPatchedTables(const Patch& patch) {
        namespace fs = std::filesystem;
        const fs::path dir = fs::path(MEGA_BINARY_DIR) / "test-data" / ("monster-tables-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        for (const auto& file : fs::directory_iterator(MEGA_SOURCE_DIR "/data")) {
            if (file.path().extension() != ".json") continue;
            nlohmann::json doc = nlohmann::json::parse(std::ifstream(file.path()));
            patch(file.path().stem().string(), doc["list"]);
            std::ofstream(dir / file.path().filename()) << doc.dump();
        }
        DataCache::I().LoadAllNow(dir);
    }
    static void SetRow(nlohmann::json& rows, const nlohmann::json& row) {
        for (auto& r : rows)
            if (r["id"] == row["id"]) {
                r.update(row);
                return;
            }
        rows.push_back(row);
    }
};
