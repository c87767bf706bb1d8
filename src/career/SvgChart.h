#pragma once
// Small SVG charts drawn as text, for reports that open anywhere without scripts or network:
// lines over a run axis with an optional shaded band, and grouped bars with whiskers.
#include <string>
#include <vector>

struct ChartLine {
    std::string label;
    std::string colour;
    std::string dash;               // an SVG dash pattern ("6 3"); empty for a solid line
    std::vector<double> y;          // one value per x from 1; values <= 0 are gaps on a log axis
    std::vector<double> low, high;  // when set, a band from low to high under the line
};

struct ChartBar {
    double value = 0;
    double low = 0, high = 0;  // the whisker; equal to value for none
};

struct ChartBarSeries {
    std::string label;
    std::string colour;
    std::vector<ChartBar> bars;  // one per group
};

// A span of the x axis to shade, with a caption.
struct ChartMark {
    double from = 0, to = 0;
    std::string colour;
    std::string caption;
};

class SvgChart {
public:
    SvgChart(std::string title, std::string xLabel, std::string yLabel)
        : _title(std::move(title)), _xLabel(std::move(xLabel)), _yLabel(std::move(yLabel)) {}

    // Lines over x = 1..n; with `logY` the y axis is logarithmic.
    std::string Lines(const std::vector<ChartLine>& lines, bool logY, const std::vector<ChartMark>& marks = {}) const;
    // Bars grouped by `groups` (one name per group), one bar per series in each group.
    std::string Bars(const std::vector<std::string>& groups, const std::vector<ChartBarSeries>& series) const;

    static std::string Escape(const std::string& text);

private:
    std::string _title, _xLabel, _yLabel;
};
