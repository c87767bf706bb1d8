/*
 * Tracks which cities are owned, which one is current and how far each has been run. A finished
 * run enters through UnlockCity, which raises the best distance, opens the next city and its egg
 * once the row's distance is reached, and then lets CountLikePlay count the run. Each id appears
 * once in cityOwns, and pointers into that list last only until it grows.
 */
#include "server/CompCity.h"

#include "core/QLog.h"
#include "server/CompEgg.h"
#include "server/CompGuide.h"
#include "server/CompOffline.h"
#include "server/LocalUser.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"

#include <algorithm>

// Each check returns before any state changes, so a refused switch leaves the current city and the
// offline gold as they were.
bool CompCity::ChangeCity(LocalUser& user, int cityId, NetMessageBase& response) {
    if (cityId == curCity) {
        response.SetActionError(1, "你已经处于该地图", false);
        return false;
    }
    if (!DataCache::I().GetById<TableMap>(cityId)) {
        response.SetActionError(2, "配置表不存在", false);
        return false;
    }
    if (!GetCityInfo(cityId)) {
        response.SetActionError(1, "该地图尚未解锁", false);
        return false;
    }
    // Gold earned so far counts at the old city's rate.
    user.Extra().GetComp<CompOffline>().RefreshOffline(user, true, false);
    curCity = cityId;
    user.ChangedProperty(PropertyType::City, GetClientInfo());
    return true;
}

// Runs in a city that has no row or is not owned are logged and dropped, and do not count toward
// the like prompts either.
void CompCity::UnlockCity(LocalUser& user, int cityId, int distance) {
    const TableMap* row = DataCache::I().GetById<TableMap>(cityId);
    if (!row) {
        QLog::Log("城市ID：{0} 不存在 ", cityId);
        return;
    }
    CityInfo* city = GetCityInfo(cityId);
    if (!city) {
        QLog::Log("城市ID：{0} 还未解锁 ", cityId);
        return;
    }
    // With this switch on, a run counts as having covered the full distance.
    if (GameCfg::BATTLE_SUCCESS) distance = row->distance;
    const bool improved = distance > city->hisDistance;
    if (improved) city->hisDistance = distance;

    bool unlockedNew = false;
    // Example: with a row distance of 1000 and a best of 600, a run of 800 stores 800 and reports
    // it, but opens nothing. A later run of 500 changes nothing here, and one of 1000 takes the
    // other branch.
    if (city->hisDistance < row->distance) {
        if (improved) user.ChangedProperty(PropertyType::City, GetClientInfo());
    } else {
        // The next city is found by id plus one, so city ids must be consecutive for the chain to
        // go on.
        const TableMap* next = DataCache::I().GetById<TableMap>(cityId + 1);
        if (next && !GetCityInfo(next->id)) {
            QLog::Log("解锁新地图ID:{0}", next->id);
            // Read before success is set below; the egg is granted only on the first completion,
            // even if the next city opens later.
            const bool firstCompletion = !city->success;
            OpenNewCity(next->id);
            city = GetCityInfo(cityId);  // the list may have moved
            unlockedNew = true;
            user.Extra().PushUserMessage(PropertyType::City, DataChangeReason::GAME, cityId, 0, 0);
            if (firstCompletion) {
                QLog::Log("解锁新怪兽蛋ID:{0}", next->monster);
                user.Extra().GetComp<CompEgg>().UnlockEgg(user, next->monster, DataChangeReason::GAME, false);
            }
        }
        // Also set for the last city, where no next row exists.
        city->success = true;
        user.ChangedProperty(PropertyType::City, GetClientInfo());
    }
    CountLikePlay(user, unlockedNew);
}

// The runs after reaching the prompt cities count toward the like prompts.
void CompCity::CountLikePlay(LocalUser& user, bool unlockedNew) {
    int highest = 0;
    for (const CityInfo& c : cityOwns) highest = std::max(highest, c.id);
    // The place in the table, counted from 1: a highest owned city at index 2 gives 3.
    const int cityNumber = DataCache::I().GetIndexById<TableMap>(highest) + 1;
    // The run that opens a prompt city is itself not counted; counting starts with the following
    // one.
    if (unlockedNew && (cityNumber == GameCfg::FIRST_TIP_CITY || cityNumber == GameCfg::SECOND_TIP_CITY)) return;

    CompGuide& guide = user.Extra().GetComp<CompGuide>();
    int threshold = 0;
    const char* text = nullptr;
    // showLikeTime picks the stage: 0 waits for the first prompt city, 1 for the second, and from
    // 2 on runs are no longer counted. CompGuide raises it and clears the run count when a prompt
    // is done.
    if (guide.showLikeTime <= 0) {
        threshold = GameCfg::FIRST_TIP_CITY;
        text = "首次点赞累计场次：";
    } else if (guide.showLikeTime == 1) {
        threshold = GameCfg::SECOND_TIP_CITY;
        text = "第二点赞累计场次：";
    } else {
        return;
    }
    if (cityNumber < threshold) return;
    guide.showLikePlayNum += 1;
    QLog::Log(std::string(text) + std::to_string(guide.showLikePlayNum));
    user.ChangedProperty(PropertyType::Guide, guide.GetClientInfo());
}

// Ignores an owned id, which keeps ids unique, and reports nothing to the client.
void CompCity::OpenNewCity(int id) {
    if (!GetCityInfo(id)) cityOwns.push_back({id, false, 0});
}

void CompCity::OpenAllCity() {
    for (const TableMap& m : DataCache::I().GetTable<TableMap>()) OpenNewCity(m.id);
}

CityInfo* CompCity::GetCityInfo(int id) {
    auto it = std::find_if(cityOwns.begin(), cityOwns.end(), [id](const CityInfo& c) { return c.id == id; });
    return it == cityOwns.end() ? nullptr : &*it;
}

void CompCity::SetDefaultData(LocalUser&) {
    cityOwns.clear();
    const std::vector<TableMap>& cities = DataCache::I().GetTable<TableMap>();
    // A new user owns and stands in the first city of the table; with an empty table the current
    // city is 0 and none is owned.
    curCity = cities.empty() ? 0 : cities.front().id;
    if (!cities.empty()) cityOwns.push_back({curCity, false, 0});
}

void CompCity::FillClient(UserExtraInfo& extra) const {
    extra.curCity = curCity;
    extra.cityOwns = cityOwns;
}
