#pragma once
// A city map with the skills, weather, bomb and effects installed, over a small table folder of
// our own: one city, its trap rows, monsters and their genes. Steps run at a fixed frame time.
#include "client/ClientData.h"
#include "core/QEventMgr.h"
#include "core/Util.h"
#include "effects/GameEffectFactory.h"
#include "effects/RunPartsSetup.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "run/BattleMgr.h"
#include "run/City.h"
#include "run/CityMap.h"
#include "run/IRunEffects.h"
#include "run/Monster.h"
#include "run/RunAudio.h"
#include "run/city/BuildingBase.h"
#include "run/city/BuildingFactory.h"
#include "run/skill/BombTrap.h"
#include "run/skill/RunRefs.h"
#include "run/skill/SkillCtrl.h"
#include "table/DataCache.h"

#include "TestServices.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <unistd.h>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

struct GeneRow {
    int monster;  // TableMonster id carrying the gene (also the gene id + 4000)
    int type;
    int value;
    float effect;
    int level = 1;
};

// The generated art (the `assets` target) is there: skeletons and pictures load.
inline bool HasArt(const std::string& path) { return Resources::Exists(path); }

class RunFixture : public ::testing::Test {
public:
    TestServices services;  // first: the run's parts installed below go with the test
    static constexpr int kCity = 2001;
    static constexpr float kDt = 1.0f / 60;

    // Owned monsters with these genes, a city with these trap building types and weather.
    void Build(const std::vector<GeneRow>& genes, const std::vector<int>& traps, int weather = 0,
               nlohmann::json bombGap = {8000, 15000}) {
        services->runAudio = false;
        Util::SetSeed(7);
        nlohmann::json maps = {
            {{"id", kCity}, {"scenepath", "city/c1"}, {"distance", 1000}, {"time", 1}, {"weather", weather}}};
        nlohmann::json builds = {{{"id", 1}, {"type", 1}, {"pic", "road"}, {"area", {2}}, {"cityid", kCity}}};
        for (int type : traps) {
            nlohmann::json row = {{"id", 100 + type}, {"type", type}, {"istrap", 1},
                                  {"pic", "trap"},    {"area", {2}},  {"cityid", kCity}};
            row["gap"] = type == 8 ? bombGap : nlohmann::json{40, 60};
            builds.push_back(row);
        }
        nlohmann::json monsters = nlohmann::json::array(), geneRows = nlohmann::json::array();
        ClientData::I().monsterDic.clear();
        for (const GeneRow& g : genes) {
            monsters.push_back({{"id", g.monster},
                                {"gene", g.monster + 4000},
                                {"size", {4}},
                                {"spine", "stompy"},
                                {"dir", 1},
                                {"pic", "stompy"}});
            geneRows.push_back({{"id", g.monster + 4000},
                                {"level", g.level},
                                {"type", g.type},
                                {"value", g.value},
                                {"effect", g.effect}});
            MonsterInfo m;
            m.id = g.monster;
            m.level = g.level;
            ClientData::I().monsterDic.push_back(m);
        }
        if (monsters.empty())
            monsters.push_back({{"id", 1001}, {"gene", 1}, {"size", {4}}, {"spine", "stompy"}, {"dir", 1}});
        const auto dir = std::filesystem::temp_directory_path() / ("skill_fixture_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        Write(dir / "TableMap.json", maps);
        Write(dir / "TableBuild.json", builds);
        Write(dir / "TableMonster.json", monsters);
        Write(dir / "TableGene.json", geneRows);
        DataCache::I().LoadAllNow(dir);
        ClientData::I().GuideOver = true;
        ClientData::I().CurCityId = kCity;

        InstallRunParts();
        GameEffectFactory::I().PrepareAllEffectCache();
        Camera::main()->orthographicSize = 6.67f;
        Camera::main()->SetPosition({0, 0, -10});
        BattleMgr::I().GetCamera().Reset(City::GRID_COL);
        _map = CityMap::Create();
        services->sceneMap = _map;
        _map->InitCompnent();
        _map->SetCity(&DataCache::I().GetTable<TableMap>().front());
        _map->SetMonster(&DataCache::I().GetTable<TableMonster>().front());
        _map->OnEdgeSizeChange(City::GRID_COL);
        skill = dynamic_cast<SkillCtrl*>(_map->GetSkillController());
        monster = _map->GetMonster();
        Step(2);  // the monster's body comes with the first steps
    }

    void TearDown() override {
        QEventMgr::I().removeAllEvent(this);
        if (!_map) return;
        _map->ResetData();
        GameEffectFactory::I().ResetAll();
        GameEffectFactory::I().CacheRoot()->SetParent(nullptr);
        GameObject::Destroy(_map->gameObject());
        Tweens::KillAll();
        QEventMgr::I().Update();
        _map = nullptr;
    }

    // One frame of a run: events, the city map's step, the tweens.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            City::DELTA_TIME = kDt;
            QEventMgr::I().Update();
            _map->Process();
            Tweens::Update(kDt, kDt);
        }
    }

    // Steps until no skill plays (at most `limit` frames); the frames taken.
    int StepUntilIdle(int limit = 2000) {
        int n = 0;
        while (skill->IsPlaying() && n < limit) {
            Step();
            ++n;
        }
        return n;
    }

    // A broken building of a type, handed to the skill controller as the city map does.
    void Hit(BuildingType type) {
        BuildingBase* b = BuildingFactory::I().GetBuildingObject(type);
        b->_type = type;
        skill->HitBuilding(b);
    }

    // Counts the deliveries of an event from now on.
    int& Count(const std::string& event) {
        int& n = _counts.emplace_back(0);
        QEventMgr::I().addEvent(event, this, QEventCallback0([&n] { ++n; }));
        return n;
    }

    CityMap* _map = nullptr;
    SkillCtrl* skill = nullptr;
    Monster* monster = nullptr;

private:
    static void Write(const std::filesystem::path& file, const nlohmann::json& j) {
        std::ofstream(file) << nlohmann::json{{"list", j}}.dump();
    }
    std::deque<int> _counts;
};
