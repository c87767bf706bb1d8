#pragma once
// What the fuzz targets share: the shipped tables, an in-memory store, a pinned clock, quiet logs,
// and a check that stops the run (a crash libFuzzer reports) when an invariant breaks.
#include "core/QLog.h"
#include "core/Util.h"
#include "engine/SettingsStore.h"
#include "server/CompBag.h"
#include "server/CompBattle.h"
#include "server/LocalData.h"
#include "server/LocalUser.h"
#include "table/DataCache.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fuzz {

inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

inline void SetUpServer() {
    QLog::LOG_SWITCH = false;
    DataCache::I().LoadAllNow(std::filesystem::path(MEGA_SOURCE_DIR) / "data");
    SettingsStore::I().Open(":memory:");
}

// Each input starts from an empty store, no loaded user, the same clock and seed.
inline void ResetServer() {
    SettingsStore::I().Clear();
    LocalData::I().Reset();
    Util::PinClock(*DateTime::Parse("2026-06-01T12:00:00"));
    Util::SetSeed(1);
}

// Balances and counts never go below 0.
inline void RequireSoundUser(LocalUser& user) {
    Require(user.Info().Gold >= 0 && user.Info().Diamond >= 0, "a balance below 0");
    for (const ItemInfo& item : user.Extra().GetComp<CompBag>().items) Require(item.num >= 0, "an item count below 0");
    for (const auto& [type, count] : user.Extra().GetComp<CompBattle>().damages)
        Require(count >= 0, "a damage count below 0");
}

// A record read back writes the same record again. The first reading may differ from the user in
// memory by design (CompReward keeps no state across loads, the announced-message mark restarts),
// so the comparison starts from a record that was read once.
inline void RequireRecordReadsBack(LocalUser& user) {
    LocalUser once(user.Account(), user.toJson());
    const std::string text = once.toJson();
    LocalUser twice(user.Account(), text);
    const std::string reread = twice.toJson();
    if (reread != text) std::fprintf(stderr, "written: %s\nread back: %s\n", text.c_str(), reread.c_str());
    Require(reread == text, "a written record does not read back identical");
}

}  // namespace fuzz
