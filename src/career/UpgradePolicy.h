#pragma once
// How a simulated player spends gold on the attributes between runs: the cheapest next level
// first, or the best estimated gold per run for the gold it costs.
#include "records/IntMap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One attribute's next level, as the upgrade screen offers it.
struct UpgradeOffer {
    int type = 0;   // EvolutionType
    int level = 0;  // the level it reaches
    std::int64_t cost = 0;
    double gain = 0;  // estimated extra gold per run
};

// What the estimate of an offer's gain knows of the player.
struct UpgradeOutlook {
    int city = 0;
    double runGold = 0;               // gold of the last run
    double offlineSecondsPerRun = 0;  // offline time the player's schedule gives each run
};

class UpgradePolicy {
public:
    enum class Kind { Cheapest, Value };
    static std::optional<Kind> Parse(const std::string& name);
    static const char* Name(Kind kind);

    // The next level of every attribute in `levels` that has one, in map order. Strength, speed
    // and gold scale a run's gold by their factors; offline gold adds its period gold over the
    // offline time of a run.
    static std::vector<UpgradeOffer> Offers(const IntMap& levels, const UpgradeOutlook& outlook);

    explicit UpgradePolicy(Kind kind) : _kind(kind) {}
    Kind kind() const { return _kind; }
    // The offer to buy with `gold`; none when nothing is affordable. Ties go to the cheaper offer,
    // then to the earlier one.
    std::optional<UpgradeOffer> Choose(const std::vector<UpgradeOffer>& offers, std::int64_t gold) const;

private:
    Kind _kind;
};
