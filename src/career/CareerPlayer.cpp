/*
 * Drives the run simulator through whole careers, one player after another. PlayAll resets the
 * generator and the clock for each player, and Play hands the simulator two callbacks: one turns a
 * run's result line into a CareerRun, the other is Turn, which returns the city to play next. The
 * steps of a turn send requests through NetUtils, step a frame and read the outcome back from
 * ClientData. They book their results on the last recorded run, so a run must be recorded before
 * Turn is called.
 */
#include "career/CareerPlayer.h"

#include "client/ClientData.h"
#include "client/NetUtils.h"
#include "core/DateTime.h"
#include "core/QLog.h"
#include "core/Util.h"
#include "records/ServerTypes.h"
#include "rules/ItemControl.h"
#include "run/RunSimulator.h"
#include "table/DataCache.h"
#include "table/GameCfg.h"
#include "table/TableMap.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

constexpr const char* STEERING = "gold";  // the player steers toward gold

// Requests are followed by a frame before ClientData is read again, so that checks and differences
// see the outcome.
void Frame() { RunSimulator::StepFrame(); }

// An item with an empty cost cannot be composed; without the emptiness test, all_of over no needs
// would answer true.
bool CanCompose(int itemId) {
    const std::vector<ItemInfo> needs = ItemControl::SumByItem(ItemControl::GetComposeCost(itemId));
    return !needs.empty() && std::all_of(needs.begin(), needs.end(),
                                         [](const ItemInfo& n) { return ClientData::I().CheckOwnItem(n.id, n.num); });
}

// Players' seeds spread over the generator's range, so no two players of nearby seeds coincide.
uint32_t PlayerSeed(uint32_t seed, int player) { return seed ^ (static_cast<uint32_t>(player) * 0x9E3779B9u); }

}  // namespace

bool CareerPlayer::PlayAll(const CareerSettings& settings, std::vector<PlayerCareer>& careers) {
    const auto& cities = DataCache::I().GetTable<TableMap>();
    if (cities.empty()) {
        QLog::LogError("career: the tables hold no city");
        return false;
    }
    const std::optional<DateTime> start = DateTime::Parse(settings.start);
    if (!start) {
        QLog::LogError("career: the start {0} is not an ISO 8601 date-time", settings.start);
        return false;
    }
    // The players use this one path in turn; Play passes it on as freshStore, so each begins a new
    // record.
    const std::filesystem::path store = settings.scratch / "career.db";
    // Drops whatever the caller had in the vector and gives each player an empty entry, so after a
    // failure the later entries stay empty.
    careers.assign(static_cast<size_t>(settings.players), {});
    for (int p = 0; p < settings.players; ++p) {
        // Seed and clock are process-wide, and the player before has used up numbers and moved the
        // time on. Player 0 plays with settings.seed itself, as its index makes the product in
        // PlayerSeed 0.
        Util::SetSeed(PlayerSeed(settings.seed, p));
        Util::PinClock(*start);
        CareerPlayer player(UpgradePolicy(settings.policy), settings.schedule);
        if (!player.Play(store, settings.maxRuns, careers[static_cast<size_t>(p)])) return false;
    }
    return true;
}

// The average gap shared out over a session's runs. With the default schedule the gaps of 3, 5 and
// 16 hours average 8 hours, or 28800 seconds, and 5 runs a session make that 5760 seconds a run.
double PlaySchedule::OfflineSecondsPerRun() const {
    if (awaySeconds.empty() || runsPerSession <= 0) return 0;
    const double away =
        std::accumulate(awaySeconds.begin(), awaySeconds.end(), 0.0) / static_cast<double>(awaySeconds.size());
    return away / runsPerSession;
}

bool CareerPlayer::Play(const std::filesystem::path& store, int maxRuns, PlayerCareer& career) {
    const auto& cities = DataCache::I().GetTable<TableMap>();
    if (cities.empty()) {
        QLog::LogError("career: the tables hold no city");
        return false;
    }
    career = {};
    // Both callbacks write through this pointer to the caller's object, so it is set before the
    // simulator starts and cleared once it returns.
    _career = &career;
    _sessionRuns = 0;
    _nextGap = 0;
    _cityRuns = 0;
    _citySeconds = 0;

    SimOptions options;
    options.city = cities.front().id;  // a new record's city
    options.runs = maxRuns;
    options.policy = STEERING;
    options.freshStore = store;
    options.betweenRuns = [this] { return Turn(); };
    // Called with one JSON line per run. The city counters are raised here, so NoteClear already
    // counts the run that completed the city.
    const int code = RunSimulator::Run(options, [this](const std::string& line) {
        const nlohmann::json j = nlohmann::json::parse(line);
        CareerRun run;
        run.city = j["city"].get<int>();
        run.coin = j["coin"].get<std::int64_t>();
        run.seconds = j["time"].get<double>();
        _career->runs.push_back(run);
        ++_cityRuns;
        _citySeconds += run.seconds;
        // Game time passes only as far as it is advanced: a 90 second run with the default pause
        // of 20 moves the clock by 110.
        Util::AdvanceClock(run.seconds + _schedule.secondsBetweenRuns);
    });
    // A career without a single run does not count as finished, whatever NextCity reads from the
    // client.
    career.finished = career.runs.size() > 0 && NextCity() == 0;
    _career = nullptr;
    return code == 0;
}

int CareerPlayer::Turn() {
    Frame();  // the run's gold, drops and city progress reach the client
    NoteClear();
    // With the defaults, the gaps after runs 5, 10 and 15 are 3, 5 and 16 hours, and after run 20
    // it is 3 hours again.
    if (++_sessionRuns >= _schedule.runsPerSession) {
        _sessionRuns = 0;
        if (!_schedule.awaySeconds.empty())
            Util::AdvanceClock(_schedule.awaySeconds[_nextGap++ % _schedule.awaySeconds.size()]);
        CollectOffline();
    }
    TendEggs();
    TendMonsters();
    // Comes after the offline gold is collected, so that gold can be spent in the same turn.
    BuyUpgrades();
    return NextCity();
}

// Records a city the first time it is seen completed and restarts the counters for the next one.
// Three failed runs and a successful fourth give an entry with 4 runs and the time of all four.
void CareerPlayer::NoteClear() {
    const int city = _career->runs.back().city;
    const CityInfo* info = ClientData::I().GetCityInfo(city);
    if (!info || !info->success) return;
    if (std::any_of(_career->clears.begin(), _career->clears.end(),
                    [city](const CityClear& c) { return c.city == city; }))
        return;
    _career->clears.push_back({city, _cityRuns, _citySeconds});
    _cityRuns = 0;
    _citySeconds = 0;
}

void CareerPlayer::CollectOffline() {
    ClientData& client = ClientData::I();
    if (client.GetOfflineAddition() <= 0) return;  // a city that earns nothing offline
    const std::int64_t before = client.Gold;
    NetUtils::GetOfflineGold(false);
    Frame();
    // Takes the change in gold across the frame as the amount, and books it on the run just
    // played.
    _career->runs.back().offline += client.Gold - before;
}

void CareerPlayer::TendEggs() {
    ClientData& client = ClientData::I();
    // The ids are gathered before any request goes out, so eggList is not walked while requests
    // may change it.
    std::vector<int> done, waiting;
    int busy = 0;
    for (const EggInfo& egg : client.eggList) {
        if (egg.state == EggState::Finish) done.push_back(egg.id);
        else if (egg.state == EggState::Idle) waiting.push_back(egg.id);
        else ++busy;
    }
    for (int id : done) NetUtils::SendOpeEgg(static_cast<int>(EggOpeType::Finish), id);
    _career->hatched += static_cast<int>(done.size());
    // Finished eggs are not in the busy count, so their places are filled in the same turn. With
    // OpenedNum at 3 and one egg incubating, up to two waiting eggs are started.
    for (size_t i = 0; i < waiting.size() && busy < client.OpenedNum; ++i, ++busy)
        NetUtils::SendOpeEgg(static_cast<int>(EggOpeType::Start), waiting[i]);
    if (!done.empty() || !waiting.empty()) Frame();
}

void CareerPlayer::TendMonsters() {
    // Ids are copied because TendMonster steps frames, which can change monsterDic. The inner loop
    // ends because each true means a higher level, and MONSTER_MAX_LEVEL stops it.
    std::vector<int> ids;
    for (const MonsterInfo& m : ClientData::I().monsterDic) ids.push_back(m.id);
    for (int id : ids)
        while (TendMonster(id)) {}
}

// Feeds every slot of the monster's level that the bag (or a composition from it) can fill, and
// upgrades it once all are fed. True when it went up a level.
bool CareerPlayer::TendMonster(int monsterId) {
    ClientData& client = ClientData::I();
    const MonsterInfo* monster = client.GetMonsterInfo(monsterId);
    if (!monster || monster->level >= GameCfg::MONSTER_MAX_LEVEL) return false;
    const int level = monster->level;
    const std::vector<int>* slots = client.GetMonsterUpgrageCost(monsterId);
    if (!slots) return false;
    const std::vector<int> items = *slots;  // the mirror changes under the requests
    bool allFed = true;
    for (size_t k = 0; k < items.size(); ++k) {
        const int index = static_cast<int>(k);
        // Slots fed in an earlier turn stay fed, so a monster can be completed over several turns
        // and each feeding is counted once.
        if (client.CheckMonsterFeeded(monsterId, index)) continue;
        if (!client.CheckOwnItem(items[k], 1) && CanCompose(items[k])) {
            NetUtils::ComposeItem(items[k]);
            Frame();
        }
        // Asked again because the composition may have just supplied the item. A missing item
        // blocks the upgrade but not the feeding of the remaining slots.
        if (!client.CheckOwnItem(items[k], 1)) {
            allFed = false;
            continue;
        }
        NetUtils::FeedMonster(monsterId, index);
        Frame();
        ++_career->feeds;
    }
    if (!allFed) return false;
    NetUtils::UpgradeMonster(monsterId);
    Frame();
    // Looked up afresh, since the frames in between may have replaced the record the old pointer
    // referred to.
    monster = client.GetMonsterInfo(monsterId);
    if (!monster || monster->level <= level) return false;
    ++_career->monsterUpgrades;
    return true;
}

void CareerPlayer::BuyUpgrades() {
    ClientData& client = ClientData::I();
    CareerRun& run = _career->runs.back();
    const UpgradeOutlook outlook{client.CurCityId, static_cast<double>(run.coin), _schedule.OfflineSecondsPerRun()};
    std::vector<UpgradeOffer> offers = UpgradePolicy::Offers(client.upgradeDic, outlook);
    // Judged before anything is bought: a turn that buys one upgrade and then runs short is not
    // stalled, nor is one with no offers left.
    run.stalled = !offers.empty() && !_policy.Choose(offers, client.Gold);
    while (const auto offer = _policy.Choose(offers, client.Gold)) {
        const std::int64_t before = client.Gold;
        NetUtils::UpgradeEvolution(offer->type, false);
        Frame();
        // Leaving the loop on a refusal matters: the gold and the offers would be unchanged, and
        // the same choice would come up again without end.
        if (client.GetUpgradeLevel(offer->type) != offer->level) {
            QLog::LogError("career: the upgrade of attribute {0} to level {1} was refused", offer->type, offer->level);
            break;
        }
        run.spent += before - client.Gold;
        _career->purchases.push_back({static_cast<int>(_career->runs.size()), offer->type, offer->level, offer->cost});
        offers = UpgradePolicy::Offers(client.upgradeDic, outlook);
    }
    // 0 also stands for no offer seen yet, so the first cost is taken as it is. Costs of 300, 120
    // and 500 give 300, then 120, which stays.
    run.nextCost = 0;
    for (const UpgradeOffer& o : offers)
        if (run.nextCost == 0 || o.cost < run.nextCost) run.nextCost = o.cost;
}

// The first city in table order not yet completed, once it is open; 0 when all are completed.
int CareerPlayer::NextCity() const {
    // A city without a CityInfo counts as not open. If the first two cities are completed and the
    // third has no entry, the answer is the client's current city, not 0.
    const ClientData& client = ClientData::I();
    for (const TableMap& city : DataCache::I().GetTable<TableMap>()) {
        const CityInfo* info = client.GetCityInfo(city.id);
        if (!info) return client.CurCityId;  // not open yet: the player plays on where it is
        if (!info->success) return city.id;
    }
    return 0;
}
