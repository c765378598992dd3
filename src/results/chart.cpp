/*
 * Turns value ranges into axes with round ends and steps, and draws panels and legends through the
 * SvgWriter. fitAxes gathers a panel's range from its series and levels, rounds it with roundAxis,
 * and keeps the raw range and wanted tick counts. drawPanel later uses these to thin ticks whose
 * labels would overlap, sets the pixel ends of each axis, then draws background, grid, frame,
 * titles, levels, series and markers in that order, so later items lie on top. Tick labels divide
 * by the axis exponent that unitSuffix names. With draw false, drawLegend draws nothing and only
 * returns the height it would take.
 */
#include "results/chart.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "results/numbers.hpp"

namespace mervik::results {

namespace {

// Tick labels are drawn at this size and thinTicks measures them at the same size; the two must
// agree or the fit test misjudges overlap.
constexpr double kTickFont = 11.5;
constexpr double kTitleFont = 13;

}  // namespace

// The tick count comes from rounding (hi - lo) / step, so round-off cannot add or drop a tick. For
// example, lo 0, hi 10 and step 2.5 give 4 intervals and ticks 0, 2.5, 5, 7.5, 10.
std::vector<double> Axis::ticks() const {
    std::vector<double> out;
    const double intervals = (hi - lo) / step;
    // Values near the limits of a double leave no usable step: the two ends only.
    if (!std::isfinite(intervals) || intervals < 0.5 || intervals > 1000) return {lo, hi};
    const int n = static_cast<int>(std::lround(intervals));
    for (int k = 0; k <= n; ++k) {
        // Each tick is computed from lo directly rather than by repeated addition, so error does
        // not accumulate along the axis.
        double v = lo + k * step;
        // drawPanel darkens a grid line only when the tick is exactly 0. With lo -0.3 and step
        // 0.1, k = 3 would give a tiny residue instead of 0, so the tick is snapped to zero here.
        if (std::fabs(v) < 1e-9 * step) v = 0;  // no "-0" from rounding
        out.push_back(v);
    }
    return out;
}

std::string Axis::tickLabel(double value) const {
    const double scale = std::pow(10.0, exponent);
    const double shown = value / scale;
    const double shownStep = step / scale;
    // The 1e-9 keeps an exact power of ten at its own decimals. Step 0.1 gives 1 decimal even if
    // the log comes out a hair above 1.
    int decimals = std::max(0, static_cast<int>(std::ceil(-std::log10(shownStep) - 1e-9)));
    // Steps of 2.5 need one decimal more than their power of ten.
    const double mantissa = shownStep / std::pow(10.0, std::floor(std::log10(shownStep) + 1e-9));
    if (std::fabs(mantissa - 2.5) < 1e-6) ++decimals;
    char text[48];
    std::snprintf(text, sizeof text, "%.*f", std::min(decimals, 12), shown);
    std::string s = text;
    // A tiny negative value that prints as "-0.00" is shown as "0".
    if (s.find_first_not_of("-0.") == std::string::npos) s = "0";
    return s;
}

// Exponent 6 with unit "in-lb" gives " (10^6 in-lb)". Exponent 3 with no unit gives " (10^3)".
// Exponent 0 with no unit gives an empty string.
std::string Axis::unitSuffix(const std::string& unit) const {
    if (exponent == 0) return unit.empty() ? std::string() : " (" + unit + ")";
    return " (10^" + std::to_string(exponent) + (unit.empty() ? "" : " " + unit) + ")";
}

// Non-finite ends fall back to 0..1, and reversed ends are swapped. A range collapsed to a point
// is widened by 10 % of its value, or by 1 at zero: 50..50 becomes 45..55, and 0..0 becomes -1..1.
Axis roundAxis(double lo, double hi, int targetTicks) {
    if (!std::isfinite(lo) || !std::isfinite(hi)) lo = 0, hi = 1;
    if (lo > hi) std::swap(lo, hi);
    if (hi - lo <= 1e-12 * std::max(std::fabs(lo), std::fabs(hi))) {
        const double pad = lo == 0 ? 1.0 : 0.1 * std::fabs(lo);
        lo -= pad;
        hi += pad;
    }
    // The step is the smallest of 1, 2, 2.5, 5 or 10 times the power of ten below the raw step
    // that still reaches it. For example, 0..37 with 8 ticks gives raw 4.625, power 1 and step 5,
    // so the ends are 0 and 40.
    const double raw = (hi - lo) / std::max(1, targetTicks);
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    double step = power * 10;
    for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
        // The tolerance lets a multiple equal to the raw step count despite round-off: raw exactly
        // 2.5 picks 2.5, not 5.
        if (m * power >= raw * (1 - 1e-9)) {
            step = m * power;
            break;
        }
    }
    Axis a;
    a.step = step;
    // The ends are snapped outward to multiples of the step. The tolerance keeps a value already
    // on a multiple: a hi of 40.0000000001 stays at 40 instead of jumping to 45.
    a.lo = std::floor(lo / step + 1e-9) * step;
    a.hi = std::ceil(hi / step - 1e-9) * step;
    if (a.hi <= a.lo) a.hi = a.lo + step;
    const double largest = std::max(std::fabs(a.lo), std::fabs(a.hi));
    // The exponent is a multiple of three, used only when the largest end is at least 1e5 or below
    // 1e-2. A largest end of 250000 gives floor(5.4 / 3) * 3 = 3, so labels show thousands. A
    // largest end of 0.004 gives -3.
    if (largest >= 1e5 || largest < 1e-2) a.exponent = static_cast<int>(std::floor(std::log10(largest) / 3)) * 3;
    return a;
}

// At the tick font of 11.5, the four-character label "-250" is taken as 4 * 0.65 * 11.5 ≈ 29.9 px
// wide.
double labelWidth(const std::string& label, double fontSize) { return 0.65 * fontSize * static_cast<double>(label.size()); }

// Labels on a horizontal axis are centred on their ticks, so neighbours need half of each label's
// width. Vertical labels need one font height. For example, length 200 with 5 ticks gives spacing
// 50; two "1000" labels need 29.9 plus a gap of 6, so they fit.
bool tickLabelsFit(const Axis& axis, double length, bool horizontal, double fontSize, double gap) {
    const std::vector<double> ticks = axis.ticks();
    if (ticks.size() < 2) return true;
    const double spacing = length / static_cast<double>(ticks.size() - 1);
    for (std::size_t k = 1; k < ticks.size(); ++k) {
        const double need = horizontal ? 0.5 * (labelWidth(axis.tickLabel(ticks[k - 1]), fontSize) +
                                                labelWidth(axis.tickLabel(ticks[k]), fontSize))
                                       : fontSize;
        if (spacing < need + gap) return false;
    }
    return true;
}

std::string seriesColor(std::size_t k) {
    static constexpr std::array<const char*, 10> palette = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                                           "#8c564b", "#e377c2", "#7f7f7f", "#bcbd22", "#17becf"};
    // Colours cycle through the ten entries: series 10 gets the colour of series 0.
    return palette[k % palette.size()];
}

// The range starts empty (+inf..-inf) and widens over every series point, and over every level on
// its own axis. A panel with no points and no levels falls back to 0..1.
void fitAxes(Panel& panel, bool xIncludesZero, bool yIncludesZero, int xTicks, int yTicks) {
    double xlo = std::numeric_limits<double>::infinity(), xhi = -xlo, ylo = xlo, yhi = -xlo;
    for (const Series& s : panel.series) {
        for (const auto& [x, y] : s.values) {
            xlo = std::min(xlo, x), xhi = std::max(xhi, x);
            ylo = std::min(ylo, y), yhi = std::max(yhi, y);
        }
    }
    for (const Level& l : panel.levels) {
        if (l.horizontal) {
            ylo = std::min(ylo, l.value), yhi = std::max(yhi, l.value);
        } else {
            xlo = std::min(xlo, l.value), xhi = std::max(xhi, l.value);
        }
    }
    if (xlo > xhi) xlo = 0, xhi = 1;
    if (ylo > yhi) ylo = 0, yhi = 1;
    // With the flag set, a range of 20..80 becomes 0..80, so the zero line is in view.
    if (xIncludesZero) xlo = std::min(xlo, 0.0), xhi = std::max(xhi, 0.0);
    if (yIncludesZero) ylo = std::min(ylo, 0.0), yhi = std::max(yhi, 0.0);
    panel.x = roundAxis(xlo, xhi, xTicks);
    panel.y = roundAxis(ylo, yhi, yTicks);
    // The unrounded range is kept because thinTicks re-rounds from the data, not from ends already
    // widened to the old step.
    panel.xLo = xlo, panel.xHi = xhi, panel.yLo = ylo, panel.yHi = yhi;
    panel.xTicks = xTicks, panel.yTicks = yTicks;
}

namespace {

// Fewer ticks for the same values until the labels stand clear of each other.
void thinTicks(Axis& axis, double lo, double hi, int wanted, double length, bool horizontal) {
    // Each pass asks roundAxis for one tick fewer from the same raw range. It keeps the result
    // only when the step grows, since a smaller target can round to the same step. For example,
    // 0..37 wanted at 8 has step 5; target 7 gives raw 5.29 and step 10. The loop stops once the
    // labels fit or the target reaches 1.
    constexpr double kGap = 6;
    for (int target = wanted - 1; target >= 1 && !tickLabelsFit(axis, length, horizontal, kTickFont, kGap); --target) {
        Axis wider = roundAxis(lo, hi, target);
        if (wider.step > axis.step) axis = wider;
    }
}

}  // namespace

void drawPanel(SvgWriter& svg, Panel& panel, double left, double top, double w, double h) {
    // Thinning replaces the whole Axis, including its pixel ends. So the pixel positions below are
    // set only afterwards.
    if (panel.xTicks > 0) thinTicks(panel.x, panel.xLo, panel.xHi, panel.xTicks, w, true);
    // A depth axis is shared by the panels of a figure and set by it.
    if (panel.yTicks > 0 && !panel.depthDown) thinTicks(panel.y, panel.yLo, panel.yHi, panel.yTicks, h, false);
    panel.x.from = left;
    panel.x.to = left + w;
    // Depth panels put lo at the top, so depth grows downward. Other panels put lo at the bottom,
    // because SVG y grows downward.
    panel.y.from = panel.depthDown ? top : top + h;
    panel.y.to = panel.depthDown ? top + h : top;
    const Axis& X = panel.x;
    const Axis& Y = panel.y;

    svg.openGroup(R"(class="panel" )" + attribute("data-quantity", panel.quantity));
    svg.rect(left, top, w, h, "fill:#ffffff;stroke:none");
    for (const double v : X.ticks()) {
        const double px = X.px(v);
        svg.openGroup(R"(class="xtick" )" + attribute("data-value", roundTripNumber(v)));
        svg.line(px, top, px, top + h, v == 0 ? "stroke:#999999;stroke-width:1" : "stroke:#e4e4e4;stroke-width:1");
        svg.line(px, top + h, px, top + h + 4, "stroke:#333333;stroke-width:1");
        svg.text(px, top + h + 17, X.tickLabel(v), "middle", kTickFont);
        svg.closeGroup();
    }
    for (const double v : Y.ticks()) {
        const double py = Y.px(v);
        svg.openGroup(R"(class="ytick" )" + attribute("data-value", roundTripNumber(v)));
        // In depth panels the zero depth is the pile head at the panel's top edge, so that line is
        // not darkened.
        svg.line(left, py, left + w, py, v == 0 && !panel.depthDown ? "stroke:#999999;stroke-width:1" : "stroke:#e4e4e4;stroke-width:1");
        svg.line(left - 4, py, left, py, "stroke:#333333;stroke-width:1");
        if (panel.yTickLabels) svg.text(left - 7, py + 4, Y.tickLabel(v), "end", kTickFont);
        svg.closeGroup();
    }
    // The frame is drawn after the grid lines so that they do not cover its edges.
    svg.rect(left, top, w, h, "fill:none;stroke:#333333;stroke-width:1");
    if (panel.depthDown) {
        // Narrow panels side by side: the title and its unit on two lines above the panel.
        svg.text(left + w / 2, top - 24, panel.xTitle, "middle", kTitleFont);
        const std::string unit = X.unitSuffix(panel.xUnit);
        // unitSuffix begins with a space; substr(1) drops it so " (in)" is centred as "(in)".
        svg.text(left + w / 2, top - 8, unit.empty() ? std::string() : unit.substr(1), "middle", kTitleFont);
    } else {
        svg.text(left + w / 2, top + h + 36, panel.xTitle + X.unitSuffix(panel.xUnit), "middle", kTitleFont);
    }
    if (panel.yTickLabels && !panel.yTitle.empty()) {
        svg.text(left - 58, top + h / 2, panel.yTitle + Y.unitSuffix(panel.yUnit), "middle", kTitleFont, -90);
    }

    for (const Level& l : panel.levels) {
        if (l.horizontal) {
            const double py = Y.px(l.value);
            svg.line(left, py, left + w, py, "stroke:" + l.color + ";stroke-width:1.2;stroke-dasharray:5,3",
                     R"(class="level")");
            // Below the line in depth panels, where the panel titles stand above.
            const double below = panel.depthDown ? 13 : -4;
            if (l.labelled && !l.text.empty()) svg.text(left + 4, py + below, l.text, "start", 11, 0, "fill:" + l.color);
        } else {
            const double px = X.px(l.value);
            svg.line(px, top, px, top + h, "stroke:" + l.color + ";stroke-width:1.2;stroke-dasharray:5,3",
                     R"(class="level")");
            if (l.labelled && !l.text.empty()) svg.text(px - 4, top + 14, l.text, "end", 11, 0, "fill:" + l.color);
        }
    }
    for (const Series& s : panel.series) {
        std::vector<std::pair<double, double>> points;
        points.reserve(s.values.size());
        for (const auto& [x, y] : s.values) points.emplace_back(X.px(x), Y.px(y));
        svg.polyline(points, "fill:none;stroke:" + s.color + ";stroke-width:1.8;stroke-linejoin:round",
                     R"(class="series" )" + attribute("data-series", s.label));
        if (s.markers)
            for (const auto& [px, py] : points) svg.circle(px, py, 2.5, "fill:" + s.color + ";stroke:none");
    }
    for (const Marker& m : panel.markers) {
        const double px = X.px(m.x), py = Y.px(m.y);
        svg.circle(px, py, 4, "fill:none;stroke:" + m.color + ";stroke-width:1.5");
        // The label goes on the inner side of the marker to stay within the panel. A marker right
        // of centre has its text ending 7 px to its left.
        const bool rightHalf = px > left + w / 2;
        svg.text(rightHalf ? px - 7 : px + 7, py + 4, m.text, rightHalf ? "end" : "start", 11, 0, "fill:" + m.color);
    }
    svg.closeGroup();
}

// Entries run along rows of width w. Each takes a 22 px swatch, 6 px space, 7 px per label
// character and an 18 px gap, so "Load case 1" takes 123 px. An entry that would overflow starts a
// new row unless it is the row's first, so an over-long label still gets a row. The result is rows
// times 18, or 0 without series.
double drawLegend(SvgWriter& svg, const std::vector<Series>& series, double left, double top, double w, bool draw) {
    constexpr double row = 18, swatch = 22, gap = 18;
    double x = left, y = top;
    for (const Series& s : series) {
        const double width = swatch + 6 + 7.0 * static_cast<double>(s.label.size()) + gap;
        if (x > left && x + width > left + w) {
            x = left;
            y += row;
        }
        if (draw) {
            svg.line(x, y + 9, x + swatch, y + 9, "stroke:" + s.color + ";stroke-width:2.5");
            svg.text(x + swatch + 6, y + 13, s.label, "start", 12);
        }
        x += width;
    }
    return series.empty() ? 0 : y - top + row;
}

}  // namespace mervik::results
