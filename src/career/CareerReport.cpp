/*
 * Renders career summaries as an HTML page, reading their JSON by the keys that CareerSummary
 * writes. Html sends one string stream through the tables and adds the charts as text between
 * them. A career is known throughout by its place in the vector, which gives it a letter from A on
 * and a colour, so the parts must all walk the vector in the same order. The city chart and the
 * city table take their names from the first career, which is why an empty vector is answered
 * before either is reached.
 */
#include "career/CareerReport.h"

#include "career/SvgChart.h"

#include <algorithm>
#include <cstdio>
#include <sstream>

namespace {

// Picked by index modulo 2, so a third career would share the first one's colour and differ by its
// letter only.
const char* const COLOURS[] = {"#1f6fb4", "#e0701a"};

// Index 0 gives "A: " and the tables text, index 1 gives "B: " and so on.
std::string Label(const nlohmann::ordered_json& career, size_t index) {
    return std::string(1, static_cast<char>('A' + index)) + ": " + career["tables"].get<std::string>();
}

// Fixed decimals for the cells: 12.34 becomes "12.3" by default and "12" with no digits. Text
// beyond 31 characters would be cut off by the buffer.
std::string Fixed(double v, int digits = 1) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

// One value per run, in run order, so the place in the result stands for the run number: the first
// entry is run 1.
std::vector<double> Series(const nlohmann::ordered_json& runs, const char* field, const char* stat) {
    std::vector<double> out;
    for (const auto& r : runs) out.push_back(r[field][stat].get<double>());
    return out;
}

std::string GoldChart(const std::vector<nlohmann::ordered_json>& careers) {
    std::vector<ChartLine> lines;
    std::vector<ChartMark> marks;
    for (size_t i = 0; i < careers.size(); ++i) {
        const auto& runs = careers[i]["runs"];
        // The letter prefix appears only when there is something to tell apart; a single career
        // gets plain line names.
        const std::string colour = COLOURS[i % 2], name = careers.size() > 1 ? std::string(1, char('A' + i)) + " " : "";
        // A career's three lines share its colour and differ in their dash pattern. Only the run
        // gold passes quartiles for a band; the other two leave both lists empty.
        lines.push_back({name + "run gold", colour, "", Series(runs, "runGold", "median"),
                         Series(runs, "runGold", "p25"), Series(runs, "runGold", "p75")});
        lines.push_back({name + "with offline gold", colour, "2 3", Series(runs, "earned", "median"), {}, {}});
        lines.push_back({name + "cheapest next upgrade", colour, "8 4", Series(runs, "nextCost", "median"), {}, {}});
        const auto& stall = careers[i]["stall"];
        // The mark includes both end runs, hence the minus 1: a stall of 4 runs from run 12 spans
        // 12 to 15. A stall of 0 runs would end before it starts, so it gets no mark.
        if (stall["runs"].get<int>() > 0)
            marks.push_back({stall["from"].get<double>(), stall["from"].get<double>() + stall["runs"].get<double>() - 1,
                             colour, name + "longest stall"});
    }
    return SvgChart("Gold per run and upgrade cost over the career",
                    "run (medians over the players; band: run gold quartiles)", "gold (log scale)")
        .Lines(lines, true, marks);
}

// Draws one measure per city, with field naming the summary key to read, "runs" or "minutes". The
// bars carry no city of their own and match the group names by position, so the careers need the
// same cities in the same order.
std::string CityChart(const std::vector<nlohmann::ordered_json>& careers, const char* field, const std::string& title,
                      const std::string& unit) {
    std::vector<std::string> groups;
    for (const auto& city : careers[0]["cities"]) groups.push_back(city["name"].get<std::string>());
    std::vector<ChartBarSeries> series;
    for (size_t i = 0; i < careers.size(); ++i) {
        ChartBarSeries s{Label(careers[i], i), COLOURS[i % 2], {}};
        for (const auto& city : careers[i]["cities"]) {
            const auto& v = city[field];
            // The bar's height is the median, and the other two values are the ends of the line
            // drawn over it.
            s.bars.push_back({v["median"].get<double>(), v["min"].get<double>(), v["max"].get<double>()});
        }
        series.push_back(s);
    }
    return SvgChart(title, "city (bar: median over players; line: fewest to most)", unit).Bars(groups, series);
}

// An id that the career does not list still gets a readable text, such as "city 7".
std::string CityName(const nlohmann::ordered_json& career, int id) {
    for (const auto& city : career["cities"])
        if (city["city"].get<int>() == id) return city["name"].get<std::string>();
    return "city " + std::to_string(id);
}

// One row per career. The coloured square and letter in the first cell are the key to the charts
// and to the column heads of the city table.
void Overview(std::ostringstream& html, const std::vector<nlohmann::ordered_json>& careers) {
    html << "<table><tr><th></th><th>tables</th><th>seed</th><th>players</th><th>policy</th><th>finished</th>"
            "<th>runs (median)</th><th>play minutes (median)</th><th>longest stall</th></tr>\n";
    for (size_t i = 0; i < careers.size(); ++i) {
        const auto& c = careers[i];
        const auto& stall = c["stall"];
        std::string stallText = "none";
        // The stall is the longest of any single player, so the text names that player and sets
        // the median over all players beside it: "4 runs from run 12 in" the city, then "(player
        // 3; median over players 1.5)".
        if (const int runs = stall["runs"].get<int>(); runs > 0)
            stallText = std::to_string(runs) + (runs == 1 ? " run" : " runs") + " from run " +
                        std::to_string(stall["from"].get<int>()) + " in " + CityName(c, stall["city"].get<int>()) +
                        " (player " + std::to_string(stall["player"].get<int>()) + "; median over players " +
                        Fixed(stall["medianRuns"].get<double>()) + ")";
        // The tables text and the stall text are escaped because they hold free text, the latter a
        // city name from the tables.
        html << "<tr><td style=\"color:" << COLOURS[i % 2] << ";white-space:nowrap\">&#9632; " << char('A' + i)
             << "</td><td>" << SvgChart::Escape(c["tables"].get<std::string>()) << "</td><td>"
             << c["seed"].get<uint32_t>() << "</td><td>" << c["players"].get<int>() << "</td><td>"
             << c["policy"].get<std::string>() << "</td><td>" << c["finished"].get<int>() << "</td><td>"
             << Fixed(c["career"]["runs"]["median"].get<double>(), 0) << "</td><td>"
             << Fixed(c["career"]["minutes"]["median"].get<double>()) << "</td><td>" << SvgChart::Escape(stallText)
             << "</td></tr>\n";
    }
    html << "</table>\n";
}

void CityTable(std::ostringstream& html, const std::vector<nlohmann::ordered_json>& careers) {
    html << "<table><tr><th>city</th>";
    // Three columns per career, in the order in which the cells are written below; a change to one
    // needs the same change to the other.
    for (size_t i = 0; i < careers.size(); ++i)
        html << "<th>" << char('A' + i) << " cleared</th><th>" << char('A' + i) << " runs</th><th>" << char('A' + i)
             << " minutes</th>";
    html << "</tr>\n";
    // The first career decides the rows, so cities that only a later career has at the end of its
    // list get no row.
    const auto& cities = careers[0]["cities"];
    for (size_t k = 0; k < cities.size(); ++k) {
        html << "<tr><td>" << SvgChart::Escape(cities[k]["name"].get<std::string>()) << "</td>";
        for (const auto& c : careers) {
            if (k >= c["cities"].size()) {
                // A career with fewer cities gets three blank cells, which keeps the careers after
                // it under their own heads.
                html << "<td></td><td></td><td></td>";
                continue;
            }
            const auto& city = c["cities"][k];
            // The runs cell shows the median and the range, as in "5.0 (3–9)" for a median of 5
            // with 3 as the fewest and 9 as the most.
            html << "<td>" << city["cleared"].get<int>() << "</td><td>"
                 << Fixed(city["runs"]["median"].get<double>(), 1) << " ("
                 << Fixed(city["runs"]["min"].get<double>(), 0) << "&ndash;"
                 << Fixed(city["runs"]["max"].get<double>(), 0) << ")</td><td>"
                 << Fixed(city["minutes"]["median"].get<double>()) << "</td>";
        }
        html << "</tr>\n";
    }
    html << "</table>\n";
}

// Level 1 and every tenth level up to the highest that any player bought.
std::vector<int> MilestoneLevels(const std::vector<nlohmann::ordered_json>& careers) {
    // A highest level of 34 gives 1, 10, 20 and 30, and one of 7 gives just 1. Without purchases
    // it stays 0 and the list is empty.
    int highest = 0;
    for (const auto& c : careers)
        for (const auto& upgrade : c["upgrades"])
            for (const auto& level : upgrade["levels"]) highest = std::max(highest, level["level"].get<int>());
    std::vector<int> levels;
    if (highest >= 1) levels.push_back(1);
    for (int l = 10; l <= highest; l += 10) levels.push_back(l);
    return levels;
}

// When each attribute reached its milestone levels: the median run after which it was bought,
// and how many players bought it when not all did.
void UpgradeTable(std::ostringstream& html, const std::vector<nlohmann::ordered_json>& careers) {
    const std::vector<int> milestones = MilestoneLevels(careers);
    // Without a purchase in any career there are no columns, so the table is left out altogether.
    if (milestones.empty()) return;
    html << "<table><caption>Run after which each level was bought (median over the players who bought it)</caption>"
            "<tr><th>attribute</th>";
    for (int level : milestones) html << "<th>level " << level << "</th>";
    html << "</tr>\n";
    for (size_t i = 0; i < careers.size(); ++i)
        for (const auto& upgrade : careers[i]["upgrades"]) {
            html << "<tr><td>" << (careers.size() > 1 ? std::string(1, char('A' + i)) + " " : "")
                 << SvgChart::Escape(upgrade["name"].get<std::string>()) << "</td>";
            for (int level : milestones) {
                html << "<td>";
                // The list holds only levels that were bought, so a level is searched for by its
                // number and not used as an index. A milestone that was not bought leaves the cell
                // empty.
                for (const auto& bought : upgrade["levels"])
                    if (bought["level"].get<int>() == level) {
                        html << Fixed(bought["run"]["median"].get<double>());
                        // With 20 players of whom 14 bought the level, a median run of 37.5 shows
                        // as "37.5 (14)"; the count is dropped when all 20 did.
                        if (bought["players"] != careers[i]["players"])
                            html << " (" << bought["players"].get<int>() << ")";
                    }
                html << "</td>";
            }
            html << "</tr>\n";
        }
    html << "</table>\n";
}

}  // namespace

std::string CareerReport::Html(const std::vector<nlohmann::ordered_json>& careers) {
    std::ostringstream html;
    html << "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Career report</title>\n"
            "<style>body{font-family:sans-serif;margin:24px;color:#222}table{border-collapse:collapse;margin:12px 0}"
            "td,th{border:1px solid #ccc;padding:4px "
            "8px;text-align:right}th{background:#f2f2f2}caption{text-align:left;font-weight:bold;padding:4px "
            "0}svg{display:block;margin:16px 0}"
            "</style></head><body>\n<h1>Career report</h1>\n";
    // Closes the page here, because the city chart and the city table read careers[0] without
    // asking.
    if (careers.empty()) return html.str() + "<p>No career was played.</p></body></html>\n";
    Overview(html, careers);
    html << GoldChart(careers);
    html << CityChart(careers, "runs", "Runs to clear each city", "runs");
    html << CityChart(careers, "minutes", "Play minutes to clear each city", "minutes of run time");
    CityTable(html, careers);
    UpgradeTable(html, careers);
    html << "<p>Run gold is the gold a run brought in; with offline gold, it adds the offline gold collected after the "
            "run. "
            "A stall is a run after which an upgrade was left to buy but none was affordable.</p>\n</body></html>\n";
    return html.str();
}
