#pragma once
// The career report: one self-contained HTML page with SVG charts of one career summary, or of
// two side by side (a table change against the tables before it).
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

class CareerReport {
public:
    // `careers` holds one or two summaries as CareerSummary builds them.
    static std::string Html(const std::vector<nlohmann::ordered_json>& careers);
};
