/*
 * Turns elapsed time into gold, counted in whole periods of OFFLINE_SPACE seconds, and keeps the
 * allowance of videos. RefreshOffline is the core: a login banks its result in offlineGold, while
 * a collect by hand pays the bank and the new gold to the user together. Each refresh also resets
 * lastCollectTime, so a period already counted is not counted again. Changes are pushed to the
 * client after the fields are updated, because the pushed view is a copy of them.
 */
#include "server/CompOffline.h"

#include "core/QLog.h"
#include "core/Util.h"
#include "rules/OfflineControl.h"
#include "server/CompCity.h"
#include "server/CompUpgrade.h"
#include "server/LocalData.h"
#include "table/GameCfg.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Rounds down, also before 1970: -1 microsecond has a remainder of 999999 after the correction and
// becomes -1000000, not 0.
DateTime WholeSecond(DateTime t) {
    std::int64_t micros = t.UnixMicros();
    micros -= ((micros % 1000000) + 1000000) % 1000000;
    return DateTime::FromUnixMicros(micros);
}

// Expects non-negative factors; dividing the maximum by b tests for overflow without overflowing
// itself.
std::int64_t SaturatingProduct(std::int64_t a, std::int64_t b) {
    if (a == 0 || b == 0) return 0;
    if (a > std::numeric_limits<std::int64_t>::max() / b) return std::numeric_limits<std::int64_t>::max();
    return a * b;
}

}  // namespace

std::int64_t CompOffline::RefreshOffline(LocalUser& user, bool autoRefresh, bool isDouble) {
    const DateTime now = LocalData::I().Now();
    const int level = user.Extra().GetComp<CompUpgrade>().GetItemLevel(static_cast<int>(EvolutionType::Offline));
    const std::int64_t base = OfflineControl::GetOfflineBaseGold(user.Extra().GetComp<CompCity>().curCity, level);

    std::int64_t gold = 0;
    const double elapsed = now - lastCollectTime;
    if (elapsed < 0) {
        // A clock set back earns nothing; the next period starts now.
        lastCollectTime = now;
    } else {
        const auto whole = static_cast<std::int64_t>(elapsed);
        const std::int64_t carried = whole % GameCfg::OFFLINE_SPACE;
        // Carries the unfinished period over by dating the new start back. If OFFLINE_SPACE were
        // 60, then 150.7 s would pay 2 periods and set the start 30 s before the current whole
        // second.
        lastCollectTime = carried == 0 ? now : WholeSecond(now).AddSeconds(-static_cast<double>(carried));
        gold = SaturatingProduct(base, whole / GameCfg::OFFLINE_SPACE);
    }

    std::int64_t result = gold;
    if (autoRefresh) {
        offlineGold = Util::ValueChangeLimit(offlineGold, gold, std::numeric_limits<std::int64_t>::max());
    } else {
        result = Util::ValueChangeLimit(offlineGold, gold, std::numeric_limits<std::int64_t>::max());
        // Doubles the bank and the new gold together; a banking refresh ignores isDouble.
        if (isDouble) result = Util::ValueChangeLimit(result, result, std::numeric_limits<std::int64_t>::max());
        const std::int64_t before = user.Info().Gold;
        user.ChangedProperty(PropertyType::Gold, result);
        QLog::Log("原本金币{0},领取金币{1},最终金币{2},领取时间{3}", before, result, user.Info().Gold,
                  lastCollectTime.ToIso8601());
        // Must precede the push below, or the client would still see the gold just paid.
        offlineGold = 0;
    }
    user.ChangedProperty(PropertyType::Offline, GetClientInfo());
    return result;
}

// A call with hand false only banks, and its result then tells whether this refresh earned gold,
// not whether the bank holds some.
bool CompOffline::GetOfflineGold(LocalUser& user, bool hand, bool isDouble) {
    realRefreshTime = LocalData::I().Now();
    return RefreshOffline(user, !hand, isDouble) > 0;
}

void CompOffline::RecordWatchVideo(LocalUser& user, int recordNum) {
    const DateTime now = LocalData::I().Now();
    if (recordNum) {
        lastGetJewelWatchTime = now;
        limitWatchTime = std::max(limitWatchTime - 1, 0);
    } else {
        lastAccHatchWatchTime = now;
    }
    user.ChangedProperty(PropertyType::WatchLimit, GetClientInfo());
    QLog::Log("记录观看视频次数 : 剩余 " + std::to_string(limitWatchTime));
}

void CompOffline::SetDefaultData(LocalUser&) {
    const DateTime now = LocalData::I().Now();
    offlineGold = 0;
    realRefreshTime = now;
    lastCollectTime = now;
    lastGetJewelWatchTime = now.AddDays(-1);
    lastAccHatchWatchTime = now.AddDays(-1);
    limitWatchTime = GameCfg::WATCH_VIDEO_LIMIT;
}

// The allowance is measured against the last diamond video only, so a speed-up video does not
// affect the reset.
void CompOffline::FreshOnLogin(LocalUser& user) {
    if (!Util::CheckDayDiff(lastGetJewelWatchTime, LocalData::I().Now())) {
        limitWatchTime = GameCfg::WATCH_VIDEO_LIMIT;
        QLog::Log("隔天重置观看次数");
    }
    RefreshOffline(user, true, false);
}

void CompOffline::SetNewVersion() {
    QLog::Log("新版本初始化离线功能参数");
    const DateTime now = LocalData::I().Now();
    // Gold already banked and the running period are kept.
    realRefreshTime = lastCollectTime;
    limitWatchTime = GameCfg::WATCH_VIDEO_LIMIT;
    lastGetJewelWatchTime = now.AddDays(-1);
    lastAccHatchWatchTime = now.AddDays(-1);
}

void CompOffline::FillClient(UserExtraInfo& extra) const {
    extra.lastCollectTime = lastCollectTime;
    extra.offlineGold = offlineGold;
    extra.realRefreshTime = realRefreshTime;
    extra.lastGetJewelWatchTime = lastGetJewelWatchTime;
    extra.lastAccHatchWatchTime = lastAccHatchWatchTime;
    extra.limitWatchTime = limitWatchTime;
}
