#pragma once
// One simulated player's career: from a new record through every city, each run played by the
// simulator through the local server, and a turn between runs in which the player collects
// offline gold on its schedule, hatches eggs, feeds and upgrades monsters, buys upgrades by its
// policy and moves on to the next city once it is open.
#include "career/UpgradePolicy.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// The player's day: sessions of a few runs with time away between them, when offline gold
// builds up and eggs incubate. The gaps repeat in order, summing to a day.
struct PlaySchedule {
    int runsPerSession = 5;
    double secondsBetweenRuns = 20;  // the reward pop-up and the upgrade screen
    std::vector<double> awaySeconds = {3 * 3600.0, 5 * 3600.0, 16 * 3600.0};
    // The offline time one run brings on average, for the policy's estimate.
    double OfflineSecondsPerRun() const;
};

struct CareerRun {
    int city = 0;
    std::int64_t coin = 0;      // the run's gold
    double seconds = 0;         // run time played
    std::int64_t offline = 0;   // offline gold collected in the turn after it
    std::int64_t spent = 0;     // gold spent on upgrades in that turn
    bool stalled = false;       // in that turn an upgrade was left to buy but none was affordable
    std::int64_t nextCost = 0;  // after that turn, the cheapest upgrade left (0: none left)
};

struct CareerPurchase {
    int run = 0;  // the run after which it was bought
    int type = 0;
    int level = 0;
    std::int64_t cost = 0;
};

struct CityClear {
    int city = 0;
    int runs = 0;        // runs played in the city up to and including the one that completed it
    double seconds = 0;  // their run time
};

struct PlayerCareer {
    std::vector<CareerRun> runs;
    std::vector<CareerPurchase> purchases;
    std::vector<CityClear> clears;  // in the order of clearing
    int feeds = 0;
    int monsterUpgrades = 0;
    int hatched = 0;
    bool finished = false;  // every city cleared within the run limit
};

struct CareerSettings {
    std::uint32_t seed = 1;
    int players = 20;
    UpgradePolicy::Kind policy = UpgradePolicy::Kind::Cheapest;
    PlaySchedule schedule;
    int maxRuns = 3000;                         // a player stuck in a city stops here
    std::string start = "2026-01-01T10:00:00";  // every player's first morning, local time
    std::filesystem::path scratch;              // a folder for the players' settings store
};

class CareerPlayer {
public:
    // Every player's career in turn, each from a seed of its own and the same first morning. The
    // tables must be loaded. False when the simulator stopped.
    static bool PlayAll(const CareerSettings& settings, std::vector<PlayerCareer>& careers);

    CareerPlayer(UpgradePolicy policy, PlaySchedule schedule) : _policy(policy), _schedule(std::move(schedule)) {}

    // Plays a new record kept in `store` until every city is cleared or `maxRuns` runs are played.
    // The tables must be loaded and the generator seeded. False when the simulator stopped.
    bool Play(const std::filesystem::path& store, int maxRuns, PlayerCareer& career);

private:
    int Turn();
    void CollectOffline();
    void TendEggs();
    void TendMonsters();
    bool TendMonster(int monsterId);
    void BuyUpgrades();
    void NoteClear();
    int NextCity() const;

    UpgradePolicy _policy;
    PlaySchedule _schedule;
    PlayerCareer* _career = nullptr;
    int _sessionRuns = 0;
    size_t _nextGap = 0;
    int _cityRuns = 0;
    double _citySeconds = 0;
};
