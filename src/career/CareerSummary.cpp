/*
 * Condenses the careers of a group of players into one JSON object for the report. Build goes over
 * the players once for totals and stalls, then has the same careers regrouped by city, by
 * attribute and level, and by run number. Samples gathered on the way are reduced by Spread::Of to
 * a median, quartiles and extremes. The cities come from DataCache, so the tables must be loaded
 * when Build is called.
 */
#include "career/CareerSummary.h"

#include "table/DataCache.h"
#include "table/TableMap.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Indexed by upgrade type, with entry 0 as a filler that puts strength at 1.
const char* const UPGRADE_NAMES[] = {"none", "strength", "speed", "gold", "offline"};

// The range test keeps the index inside the array; a type outside 1 to 4 is shown by number, such
// as "type 7".
std::string UpgradeName(int type) {
    return type >= 1 && type <= 4 ? UPGRADE_NAMES[type] : "type " + std::to_string(type);
}

// Linear between the two nearest ranks of sorted values.
double Quantile(const std::vector<double>& sorted, double q) {
    // Needs at least one value, since size() - 1 would wrap around on an empty list; Spread::Of
    // returns before that. For 10, 20, 30, 40 and q 0.25, the position is 0.75, between 10 and 20,
    // which gives 17.5.
    const double at = q * static_cast<double>(sorted.size() - 1);
    const size_t lo = static_cast<size_t>(std::floor(at)), hi = static_cast<size_t>(std::ceil(at));
    return sorted[lo] + (sorted[hi] - sorted[lo]) * (at - static_cast<double>(lo));
}

double Minutes(double seconds) { return seconds / 60; }

// Two decimals: 12.3456 becomes 12.35.
double Rounded(double v) { return std::round(v * 100) / 100; }

// Each city of the table gets an entry, in table order, even when no player cleared it. The report
// relies on this to match cities by position.
nlohmann::ordered_json CitiesJson(const std::vector<PlayerCareer>& careers) {
    nlohmann::ordered_json cities = nlohmann::ordered_json::array();
    for (const TableMap& city : DataCache::I().GetTable<TableMap>()) {
        std::vector<double> runs, minutes;
        for (const PlayerCareer& c : careers)
            for (const CityClear& clear : c.clears)
                if (clear.city == city.id) {
                    runs.push_back(clear.runs);
                    minutes.push_back(Minutes(clear.seconds));
                }
        nlohmann::ordered_json j;
        j["city"] = city.id;
        j["name"] = city.cityname;
        // NoteClear lists a city once per player, so the number of samples is the number of
        // players who cleared it. The spreads below cover those players only.
        j["cleared"] = runs.size();
        j["runs"] = Spread::Of(runs).Json();
        j["minutes"] = Spread::Of(minutes).Json();
        cities.push_back(j);
    }
    return cities;
}

nlohmann::ordered_json UpgradesJson(const std::vector<PlayerCareer>& careers) {
    // type -> level -> the run at which each player bought it
    std::map<int, std::map<int, std::vector<double>>> bought;
    // The nested maps keep types and levels in ascending order, so the JSON comes out sorted
    // however the purchases were made.
    for (const PlayerCareer& c : careers)
        for (const CareerPurchase& p : c.purchases) bought[p.type][p.level].push_back(p.run);
    nlohmann::ordered_json upgrades = nlohmann::ordered_json::array();
    for (const auto& [type, levels] : bought) {
        nlohmann::ordered_json j;
        j["type"] = type;
        j["name"] = UpgradeName(type);
        j["levels"] = nlohmann::ordered_json::array();
        for (const auto& [level, runs] : levels)
            j["levels"].push_back({{"level", level}, {"players", runs.size()}, {"run", Spread::Of(runs).Json()}});
        upgrades.push_back(j);
    }
    return upgrades;
}

// Lines the careers up by run number, up to the longest one.
nlohmann::ordered_json RunsJson(const std::vector<PlayerCareer>& careers) {
    size_t longest = 0;
    for (const PlayerCareer& c : careers) longest = std::max(longest, c.runs.size());
    nlohmann::ordered_json runs = nlohmann::ordered_json::array();
    for (size_t r = 0; r < longest; ++r) {
        std::vector<double> runGold, earned, spent, nextCost;
        int stalled = 0;
        for (const PlayerCareer& c : careers) {
            // Shorter careers drop out, so later figures rest on fewer players: with careers of
            // 100 and 120 runs, runs 101 to 120 describe one player.
            if (r >= c.runs.size()) continue;
            const CareerRun& run = c.runs[r];
            runGold.push_back(static_cast<double>(run.coin));
            earned.push_back(static_cast<double>(run.coin + run.offline));
            spent.push_back(static_cast<double>(run.spent));
            // 0 means that no upgrade was left, not a free one, and would pull the median down.
            // This sample can therefore be smaller than the others.
            if (run.nextCost > 0) nextCost.push_back(static_cast<double>(run.nextCost));
            stalled += run.stalled;
        }
        nlohmann::ordered_json j;
        j["run"] = r + 1;
        j["players"] = earned.size();
        j["runGold"] = Spread::Of(runGold).Json();
        j["earned"] = Spread::Of(earned).Json();
        j["spent"] = Spread::Of(spent).Json();
        j["nextCost"] = Spread::Of(nextCost).Json();
        j["stalled"] = stalled;
        runs.push_back(j);
    }
    return runs;
}

nlohmann::ordered_json StallJson(const Stall& s) { return {{"runs", s.runs}, {"from", s.from}, {"city", s.city}}; }

}  // namespace

// Takes its values by copy, so sorting leaves the caller's order alone. An empty list gives a
// default Spread, as Quantile cannot take one.
Spread Spread::Of(std::vector<double> values) {
    if (values.empty()) return {};
    std::sort(values.begin(), values.end());
    return {Quantile(values, 0.5), Quantile(values, 0.25), Quantile(values, 0.75), values.front(), values.back()};
}

// Rounding happens only on the way out; the members keep full precision.
nlohmann::ordered_json Spread::Json() const {
    return {{"median", Rounded(median)},
            {"p25", Rounded(p25)},
            {"p75", Rounded(p75)},
            {"min", Rounded(min)},
            {"max", Rounded(max)}};
}

// Finds the longest unbroken row of stalled runs. With runs 3, 4, 7, 8 and 9 stalled, the result
// is 3 runs from run 7.
Stall Stall::Longest(const PlayerCareer& career) {
    Stall best, current;
    for (size_t r = 0; r < career.runs.size(); ++r) {
        if (!career.runs[r].stalled) {
            current = {};
            continue;
        }
        if (current.runs == 0) current = {0, static_cast<int>(r) + 1, career.runs[r].city};
        ++current.runs;
        // Compared after every run, so a stall that lasts to the career's end counts too. Of
        // equally long stalls the earliest is kept.
        if (current.runs > best.runs) best = current;
    }
    return best;
}

nlohmann::ordered_json CareerSummary::Build(const std::vector<PlayerCareer>& careers, const CareerSettings& settings,
                                            const std::string& tables) {
    nlohmann::ordered_json j;
    j["tables"] = tables;
    j["seed"] = settings.seed;
    j["players"] = careers.size();
    j["policy"] = UpgradePolicy::Name(settings.policy);
    j["schedule"] = {{"runsPerSession", settings.schedule.runsPerSession},
                     {"secondsBetweenRuns", settings.schedule.secondsBetweenRuns},
                     {"awaySeconds", settings.schedule.awaySeconds}};
    j["maxRuns"] = settings.maxRuns;

    std::vector<double> runs, minutes, stalls;
    nlohmann::ordered_json players = nlohmann::ordered_json::array();
    Stall worst;
    int worstPlayer = 0, finished = 0;
    for (size_t p = 0; p < careers.size(); ++p) {
        const PlayerCareer& c = careers[p];
        double seconds = 0;
        for (const CareerRun& r : c.runs) seconds += r.seconds;
        const Stall stall = Stall::Longest(c);
        // On a tie the player with the lower number stays. Numbers start at 1, so worstPlayer
        // remains 0 when no player stalled.
        if (stall.runs > worst.runs) {
            worst = stall;
            worstPlayer = static_cast<int>(p) + 1;
        }
        finished += c.finished;
        runs.push_back(static_cast<double>(c.runs.size()));
        minutes.push_back(Minutes(seconds));
        // Players without a stall add a 0, so the median below is over all players and not just
        // over those who stalled.
        stalls.push_back(stall.runs);
        players.push_back({{"player", p + 1},
                           {"runs", c.runs.size()},
                           {"minutes", Rounded(Minutes(seconds))},
                           {"finished", c.finished},
                           {"citiesCleared", c.clears.size()},
                           {"feeds", c.feeds},
                           {"monsterUpgrades", c.monsterUpgrades},
                           {"hatched", c.hatched},
                           {"stall", StallJson(stall)}});
    }
    j["finished"] = finished;
    j["career"] = {{"runs", Spread::Of(runs).Json()}, {"minutes", Spread::Of(minutes).Json()}};
    j["cities"] = CitiesJson(careers);
    j["upgrades"] = UpgradesJson(careers);
    j["stall"] = StallJson(worst);
    // StallJson knows only the stall itself, so the player and the median are added to the object
    // afterwards.
    j["stall"]["player"] = worstPlayer;
    j["stall"]["medianRuns"] = Rounded(Spread::Of(stalls).median);
    j["runs"] = RunsJson(careers);
    j["byPlayer"] = players;
    return j;
}
