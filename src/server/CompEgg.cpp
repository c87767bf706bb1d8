/*
 * Moves each egg from Idle through Running to Finish and then trades it for a monster. OpeEgg is
 * the entry for client operations and picks the step, while UnlockEgg grants eggs or notes a
 * promised one. An egg's end time decides when it is done, and RefreshFinishState applies that on
 * login and before each client snapshot. Egg ids are unique in eggList.
 */
#include "server/CompEgg.h"

#include "server/CompMonster.h"
#include "server/CompOffline.h"
#include "server/LocalData.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"

#include <algorithm>
#include <array>

bool CompEgg::OpeEgg(LocalUser& user, int eggId, int opeType, NetMessageBase& response) {
    const auto ope = static_cast<EggOpeType>(opeType);
    // Sharing and opening a slot come first because they need no owned egg; the share only stores
    // the promised id, and OpenPos ignores eggId.
    if (ope == EggOpeType::Share) {
        if (!UnlockEgg(user, eggId, DataChangeReason::SHARE, true)) return false;
    } else if (ope == EggOpeType::OpenPos) {
        if (opendNum >= GameCfg::EGG_POS_MAX) {
            response.SetActionError(1, "槽位已满", false);
            return false;
        }
        opendNum += 1;
    } else {
        EggInfo* egg = GetEggInfo(eggId);
        if (!egg) {
            response.SetActionError(1, "你尚未拥有该物品", false);
            return false;
        }
        // These three steps read the egg's row, so a missing row must stop them before row is used
        // below.
        const bool needsRow = ope == EggOpeType::Start || ope == EggOpeType::Speed || ope == EggOpeType::Finish;
        const TableEgg* row = DataCache::I().GetById<TableEgg>(eggId);
        if (needsRow && !row) {
            response.SetActionError(2, "", false);
            return false;
        }
        if (ope == EggOpeType::Start && !StartEgg(*egg, row->time, response)) return false;
        if (ope == EggOpeType::Speed) SpeedEgg(user, *egg, row->time);
        if (ope == EggOpeType::Finish) {
            user.Extra().GetComp<CompMonster>().UnlockMonter(user, row->monster);
            // Erasing the egg leaves the egg pointer dangling, so nothing after this may use it.
            RemoveEgg(eggId);
        }
    }
    user.ChangedProperty(PropertyType::Egg, GetClientInfo());
    return true;
}

bool CompEgg::StartEgg(EggInfo& egg, int incubationSeconds, NetMessageBase& response) {
    if (egg.state != EggState::Idle) {
        response.SetActionError(1, "已经在孵化中", false);
        return false;
    }
    // This egg is still Idle here, so it does not count against the open slots.
    const int index = GetEmptyContainerIndex();
    if (index < 0) {
        response.SetActionError(1, "Your incubators are full.", true);
        return false;
    }
    const DateTime now = LocalData::I().Now();
    egg.startTime = now;
    egg.endTime = now.AddSeconds(incubationSeconds);
    egg.state = EggState::Running;
    egg.index = index;
    egg.reduceTime = 0;
    return true;
}

void CompEgg::SpeedEgg(LocalUser& user, EggInfo& egg, int incubationSeconds) {
    // An idle or finished egg is left alone, and no video is recorded for it.
    if (egg.state != EggState::Running) return;
    user.Extra().GetComp<CompOffline>().RecordWatchVideo(user, 0);
    egg.reduceTime += GameCfg::WATCH_REDUCE_TIME;
    if (egg.reduceTime < incubationSeconds) {
        // Counted from startTime with the total reduction, so earlier videos are not subtracted
        // twice. With 3600 seconds and 600 per video, the second video gives a reduction of 1200
        // and an end at start plus 2400.
        egg.endTime = egg.startTime.AddSeconds(static_cast<double>(incubationSeconds - egg.reduceTime));
        if (egg.endTime <= LocalData::I().Now()) egg.state = EggState::Finish;
    } else {
        // The reduction covers the whole time, so the egg is done whatever endTime says.
        egg.state = EggState::Finish;
    }
}

// A refusal sets no error in any response; callers get just the false.
bool CompEgg::UnlockEgg(LocalUser& user, int id, DataChangeReason reason, bool saveCache) {
    if (HaveEgg(id) || !DataCache::I().GetById<TableEgg>(id)) return false;
    if (saveCache) {
        cacheEggId = id;
        return true;
    }
    AddNewEgg(id);
    // A real grant also clears the pending promise, whichever egg it named.
    cacheEggId = -1;
    user.Extra().PushUserMessage(PropertyType::Egg, reason, id, 0, 0);
    user.ChangedProperty(PropertyType::Egg, GetClientInfo());
    return true;
}

void CompEgg::AddNewEgg(int id) {
    if (HaveEgg(id)) return;
    EggInfo egg;
    egg.id = id;
    egg.startTime = LocalData::I().Now();
    egg.state = EggState::Idle;
    // -1 means the egg sits in no incubator; StartEgg assigns one.
    egg.index = -1;
    egg.isNew = true;
    egg.reduceTime = 0;
    eggList.push_back(egg);
}

EggInfo* CompEgg::GetEggInfo(int id) {
    auto it = std::find_if(eggList.begin(), eggList.end(), [id](const EggInfo& e) { return e.id == id; });
    return it == eggList.end() ? nullptr : &*it;
}

void CompEgg::RemoveEgg(int id) {
    std::erase_if(eggList, [id](const EggInfo& e) { return e.id == id; });
}

int CompEgg::GetEmptyContainerIndex() const {
    std::array<bool, 3> taken{};
    int busy = 0;
    for (const EggInfo& e : eggList) {
        // Finished eggs still occupy their incubator until they are removed, so only Idle ones are
        // skipped.
        if (e.state == EggState::Idle) continue;
        ++busy;
        if (e.index >= 0 && e.index < static_cast<int>(taken.size())) taken[static_cast<size_t>(e.index)] = true;
    }
    // Example: with 2 open and one egg running at index 0, busy is 1 and the loop returns 1. With
    // both in use the result is -1.
    if (busy >= opendNum) return -1;
    for (size_t i = 0; i < taken.size(); ++i)
        if (!taken[i]) return static_cast<int>(i);
    return -1;
}

void CompEgg::RefreshFinishState() {
    const DateTime now = LocalData::I().Now();
    for (EggInfo& e : eggList)
        if (e.state == EggState::Running && e.endTime <= now) e.state = EggState::Finish;
}

void CompEgg::OpenAllEgg() {
    for (const TableEgg& e : DataCache::I().GetTable<TableEgg>()) AddNewEgg(e.id);
}

void CompEgg::SetDefaultData(LocalUser&) {
    eggList.clear();
    opendNum = 1;
    cacheEggId = -1;
}

// The refresh happens here because FillClient is const and cannot change egg states; without it a
// snapshot could show an egg as running after its end time.
UserExtraInfo CompEgg::GetClientInfo() {
    RefreshFinishState();
    return IUserComp::GetClientInfo();
}

void CompEgg::FillClient(UserExtraInfo& extra) const {
    extra.eggList = eggList;
    extra.openedNum = opendNum;
    extra.cacheEggId = cacheEggId;
}
