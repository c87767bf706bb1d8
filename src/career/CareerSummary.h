#pragma once
// What a designer reads of K players' careers: per city the runs and play minutes to clear it,
// per attribute the run at which each level was bought, per run the gold earned and spent, and
// the longest stretch of runs in which nothing was affordable. Medians with their spread.
#include "career/CareerPlayer.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

// The median and spread of a set of values.
struct Spread {
    double median = 0, p25 = 0, p75 = 0, min = 0, max = 0;
    static Spread Of(std::vector<double> values);  // all 0 for no values
    nlohmann::ordered_json Json() const;
};

// A player's longest stretch of runs with nothing affordable; the first one on a tie.
struct Stall {
    int runs = 0;  // 0: the player never stalled
    int from = 0;  // first run of the stretch (1-based)
    int city = 0;
    static Stall Longest(const PlayerCareer& career);
};

class CareerSummary {
public:
    // `tables` names the table folder in the summary.
    static nlohmann::ordered_json Build(const std::vector<PlayerCareer>& careers, const CareerSettings& settings,
                                        const std::string& tables);
};
