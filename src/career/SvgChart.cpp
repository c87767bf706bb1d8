/*
 * Turns numeric series into standalone SVG text. Lines and Bars both scan their data for its
 * extremes, build an Axes that fixes the mapping from values to pixels, and append everything to
 * one string stream. SVG paints in document order, so the order of the writes is the layering:
 * what is written later covers what came before. Titles, labels and captions go through Escape on
 * their way into the markup.
 */
#include "career/SvgChart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <tuple>

namespace {

constexpr double WIDTH = 960, HEIGHT = 400;
constexpr double LEFT = 80, RIGHT = 20, TOP = 64, BOTTOM = 64;
constexpr double LEGEND_Y = 44;  // the legend's own row, under the title
// The plot is what the margins leave: 860 by 272 pixels.
constexpr double PLOT_W = WIDTH - LEFT - RIGHT, PLOT_H = HEIGHT - TOP - BOTTOM;

// One decimal is a tenth of a pixel, which is fine enough for coordinates and keeps the text
// short.
std::string Num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

// 1234 -> "1.2k", 5600000 -> "5.6M": tick labels stay short.
std::string Compact(double v) {
    // The suffix is chosen by magnitude, so negative values scale like positive ones. "%.3g" keeps
    // three significant digits and drops trailing zeros: 1234 gives 1.23k, 5600000 gives 5.6M.
    const double a = std::fabs(v);
    char buf[32];
    if (a >= 1e9) std::snprintf(buf, sizeof buf, "%.3gG", v / 1e9);
    else if (a >= 1e6) std::snprintf(buf, sizeof buf, "%.3gM", v / 1e6);
    else if (a >= 1e3) std::snprintf(buf, sizeof buf, "%.3gk", v / 1e3);
    else std::snprintf(buf, sizeof buf, "%.3g", v);
    return buf;
}

// A tick step of 1, 2 or 5 times a power of ten giving about five ticks.
double NiceStep(double range) {
    // log10 has no value for zero or less, so an empty range gets a step of 1.
    if (range <= 0) return 1;
    // A range of 860 gives raw 172 and power 100; 1 * 100 is too small, so the step is 200.
    const double raw = range / 5, power = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0})
        if (raw <= m * power) return m * power;
    // Reached when raw lies between 5 and 10 powers: a range of 300 gives raw 60 and a step of
    // 100.
    return 10 * power;
}

// Maps data values to pixels inside the plot. The constructor keeps both ranges above zero, so X
// and Y never divide by zero.
class Axes {
public:
    // A chart of a single run has x0 equal to x1 and is widened by 1.
    Axes(double x0, double x1, double y0, double y1, bool logY) : _x0(x0), _x1(x1 > x0 ? x1 : x0 + 1), _logY(logY) {
        if (logY) {
            // On a log axis the bounds are exponents, rounded outwards to whole decades: 30 to
            // 4500 becomes 1 to 4, that is 10 to 10000. Values below 1 count as 1, and the axis
            // spans at least one decade.
            _y0 = std::floor(std::log10(std::max(y0, 1.0)));
            _y1 = std::max(std::ceil(std::log10(std::max(y1, 1.0))), _y0 + 1);
        } else {
            // A linear axis starts at 0 whatever y0 is, so bar heights stay proportional. The top
            // is rounded up to a whole step: 860 gives 1000.
            _y0 = 0;
            const double step = NiceStep(y1);
            _y1 = std::max(std::ceil(y1 / step) * step, step);
        }
    }
    double X(double x) const { return LEFT + (x - _x0) / (_x1 - _x0) * PLOT_W; }
    // SVG y grows downwards, so the height is subtracted from the bottom edge: 500 on an axis of 0
    // to 1000 lands at 200. Values outside the range are pinned to the plot's edge, and the tiny
    // floor keeps log10 finite.
    double Y(double y) const {
        const double v = _logY ? std::log10(std::max(y, 1e-9)) : y;
        return TOP + PLOT_H - (std::clamp(v, _y0, _y1) - _y0) / (_y1 - _y0) * PLOT_H;
    }
    // One tick per decade on a log axis. The half step of slack on a linear axis keeps the top
    // tick when repeated addition overshoots by a rounding error.
    std::vector<double> YTicks() const {
        std::vector<double> ticks;
        if (_logY)
            for (double e = _y0; e <= _y1; ++e) ticks.push_back(std::pow(10, e));
        else
            for (double v = 0, step = NiceStep(_y1); v <= _y1 + step / 2; v += step) ticks.push_back(v);
        return ticks;
    }
    std::vector<double> XTicks() const {
        std::vector<double> ticks;
        // Runs are whole numbers, so the step is at least 1. Ticks sit on multiples of it: runs 1
        // to 30 give 10, 20 and 30.
        const double step = std::max(1.0, NiceStep(_x1 - _x0));
        for (double v = std::ceil(_x0 / step) * step; v <= _x1; v += step) ticks.push_back(v);
        return ticks;
    }

private:
    double _x0, _x1, _y0 = 0, _y1 = 1;
    bool _logY;
};

// Leaves the svg element open; the caller has to end it after its last element.
void Open(std::ostringstream& svg, const std::string& title, const std::string& xLabel, const std::string& yLabel) {
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " << WIDTH << ' ' << HEIGHT << "\" width=\""
        << WIDTH << "\" height=\"" << HEIGHT << "\" font-family=\"sans-serif\" font-size=\"12\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n"
        << "<text x=\"" << LEFT << "\" y=\"24\" font-size=\"16\" font-weight=\"bold\">" << SvgChart::Escape(title)
        << "</text>\n"
        << "<text x=\"" << Num(LEFT + PLOT_W / 2) << "\" y=\"" << Num(HEIGHT - 8) << "\" text-anchor=\"middle\">"
        << SvgChart::Escape(xLabel) << "</text>\n"
        << "<text transform=\"translate(16," << Num(TOP + PLOT_H / 2) << ") rotate(-90)\" text-anchor=\"middle\">"
        << SvgChart::Escape(yLabel) << "</text>\n";
}

void YGrid(std::ostringstream& svg, const Axes& axes) {
    for (double t : axes.YTicks()) {
        const std::string y = Num(axes.Y(t));
        svg << "<line x1=\"" << LEFT << "\" x2=\"" << LEFT + PLOT_W << "\" y1=\"" << y << "\" y2=\"" << y
            << "\" stroke=\"#ddd\"/>\n<text x=\"" << LEFT - 6 << "\" y=\"" << y << "\" dy=\"4\" text-anchor=\"end\">"
            << Compact(t) << "</text>\n";
    }
    svg << "<rect x=\"" << LEFT << "\" y=\"" << TOP << "\" width=\"" << PLOT_W << "\" height=\"" << PLOT_H
        << "\" fill=\"none\" stroke=\"#888\"/>\n";
}

// No attribute at all for an empty pattern, which SVG draws as a solid line.
std::string DashArray(const std::string& dash) { return dash.empty() ? "" : " stroke-dasharray=\"" + dash + "\""; }

// Legend entries in a row under the title, each a colour swatch and its label.
void Legend(std::ostringstream& svg, const std::vector<std::tuple<std::string, std::string, std::string>>& entries) {
    double x = LEFT;
    for (const auto& [label, colour, dash] : entries) {
        svg << "<line x1=\"" << Num(x) << "\" x2=\"" << Num(x + 20) << "\" y1=\"" << LEGEND_Y - 4 << "\" y2=\""
            << LEGEND_Y - 4 << "\" stroke=\"" << colour << "\" stroke-width=\"3\"" << DashArray(dash)
            << "/>\n<text x=\"" << Num(x + 24) << "\" y=\"" << LEGEND_Y << "\">" << SvgChart::Escape(label)
            << "</text>\n";
        // A label of 10 bytes moves the next entry 98 pixels on; the 36 covers the swatch and a
        // gap.
        x += 6.2 * static_cast<double>(label.size()) + 36;  // about the width of 12-pixel sans-serif text
    }
}

// Value i belongs to x = i + 1. A value without a logarithm is left out, and the line then runs
// straight between its neighbours.
std::string Polyline(const Axes& axes, const std::vector<double>& y, bool logY) {
    std::ostringstream points;
    for (size_t i = 0; i < y.size(); ++i) {
        if (logY && y[i] <= 0) continue;
        points << Num(axes.X(static_cast<double>(i + 1))) << ',' << Num(axes.Y(y[i])) << ' ';
    }
    return points.str();
}

}  // namespace

// A single pass, so the ampersands it writes are not escaped again. UTF-8 text passes unchanged,
// since its multi-byte characters contain no ASCII bytes.
std::string SvgChart::Escape(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            case '"': out += "&quot;"; break;
            default: out += c;
        }
    }
    return out;
}

std::string SvgChart::Lines(const std::vector<ChartLine>& lines, bool logY, const std::vector<ChartMark>& marks) const {
    size_t n = 1;
    // 1e300 stands for "no positive value seen yet"; if it survives, the log axis starts from 1.
    double yMin = logY ? 1e300 : 0, yMax = 1;
    for (const ChartLine& line : lines) {
        n = std::max(n, line.y.size());
        for (const std::vector<double>* values : {&line.y, &line.high})
            for (double v : *values) {
                yMax = std::max(yMax, v);
                if (v > 0) yMin = std::min(yMin, v);
            }
    }
    const Axes axes(1, static_cast<double>(n), logY && yMin < 1e300 ? yMin : 1, yMax, logY);
    std::ostringstream svg;
    Open(svg, _title, _xLabel, _yLabel);
    // Shading goes in before the grid and the lines so that it lies beneath them.
    for (size_t k = 0; k < marks.size(); ++k) {
        const ChartMark& m = marks[k];  // captions one under the other, clear of each other
        // Half a run is added on each side, so a mark from 3 to 5 covers 2.5 to 5.5 and a one-run
        // mark still has width.
        const double x0 = axes.X(m.from - 0.5), x1 = axes.X(m.to + 0.5);
        svg << "<rect x=\"" << Num(x0) << "\" y=\"" << TOP << "\" width=\"" << Num(std::max(x1 - x0, 2.0))
            << "\" height=\"" << PLOT_H << "\" fill=\"" << m.colour << "\" opacity=\"0.25\"/>\n<text x=\""
            << Num(x0 + 3) << "\" y=\"" << TOP + 14 + 14 * static_cast<double>(k) << "\" fill=\"#444\">"
            << Escape(m.caption) << "</text>\n";
    }
    YGrid(svg, axes);
    for (double t : axes.XTicks())
        svg << "<text x=\"" << Num(axes.X(t)) << "\" y=\"" << TOP + PLOT_H + 18 << "\" text-anchor=\"middle\">"
            << Compact(t) << "</text>\n";
    std::vector<std::tuple<std::string, std::string, std::string>> legend;
    for (const ChartLine& line : lines) {
        if (!line.low.empty() && line.low.size() == line.high.size()) {
            // The band is one closed outline: along the high edge from left to right, then back
            // along the low edge. Reversed entry 0 of three therefore sits at x = 3.
            std::vector<double> low = line.low;
            std::reverse(low.begin(), low.end());
            std::ostringstream band;
            // False even on a log axis: no point may be dropped from the outline, and Y pins
            // values of zero or less to the bottom.
            band << Polyline(axes, line.high, false);
            for (size_t i = 0; i < low.size(); ++i)
                band << Num(axes.X(static_cast<double>(low.size() - i))) << ','
                     << Num(axes.Y(std::max(low[i], logY ? 1.0 : 0.0))) << ' ';
            svg << "<polygon points=\"" << band.str() << "\" fill=\"" << line.colour << "\" opacity=\"0.15\"/>\n";
        }
        svg << "<polyline points=\"" << Polyline(axes, line.y, logY) << "\" fill=\"none\" stroke=\"" << line.colour
            << "\" stroke-width=\"2\"" << DashArray(line.dash) << "/>\n";
        legend.emplace_back(line.label, line.colour, line.dash);
    }
    Legend(svg, legend);
    svg << "</svg>\n";
    return svg.str();
}

std::string SvgChart::Bars(const std::vector<std::string>& groups, const std::vector<ChartBarSeries>& series) const {
    double yMax = 1;
    for (const ChartBarSeries& s : series)
        for (const ChartBar& b : s.bars) yMax = std::max({yMax, b.value, b.high});
    // Only the y mapping of these axes is used; bars are placed from groupW directly.
    const Axes axes(0, static_cast<double>(std::max<size_t>(groups.size(), 1)), 0, yMax, false);
    std::ostringstream svg;
    Open(svg, _title, _xLabel, _yLabel);
    YGrid(svg, axes);
    const double groupW = PLOT_W / static_cast<double>(std::max<size_t>(groups.size(), 1));
    // Bars share 80% of a group. With 4 groups and 2 series a group is 215 pixels, a slot 86 and
    // the drawn bar 77.4.
    const double barW = groupW * 0.8 / static_cast<double>(std::max<size_t>(series.size(), 1));
    std::vector<std::tuple<std::string, std::string, std::string>> legend;
    for (size_t g = 0; g < groups.size(); ++g) {
        const double gx = LEFT + groupW * static_cast<double>(g);
        svg << "<text x=\"" << Num(gx + groupW / 2) << "\" y=\"" << TOP + PLOT_H + 16
            << "\" text-anchor=\"middle\" font-size=\"11\">" << Escape(groups[g]) << "</text>\n";
        for (size_t s = 0; s < series.size(); ++s) {
            // A series with fewer bars than groups leaves its slot empty; the other series keep
            // their places.
            if (g >= series[s].bars.size()) continue;
            const ChartBar& b = series[s].bars[g];
            const double x = gx + groupW * 0.1 + barW * static_cast<double>(s), mid = x + barW / 2;
            svg << "<rect x=\"" << Num(x) << "\" y=\"" << Num(axes.Y(b.value)) << "\" width=\"" << Num(barW * 0.9)
                << "\" height=\"" << Num(axes.Y(0) - axes.Y(b.value)) << "\" fill=\"" << series[s].colour << "\"/>\n";
            if (b.high > b.low)
                svg << "<line x1=\"" << Num(mid) << "\" x2=\"" << Num(mid) << "\" y1=\"" << Num(axes.Y(b.low))
                    << "\" y2=\"" << Num(axes.Y(b.high)) << "\" stroke=\"#222\"/>\n";
            // The label clears the whisker as well as the bar.
            svg << "<text x=\"" << Num(mid) << "\" y=\"" << Num(axes.Y(std::max(b.value, b.high)) - 4)
                << "\" text-anchor=\"middle\" font-size=\"10\">" << Compact(b.value) << "</text>\n";
        }
    }
    for (const ChartBarSeries& s : series) legend.emplace_back(s.label, s.colour, "");
    Legend(svg, legend);
    svg << "</svg>\n";
    return svg.str();
}
