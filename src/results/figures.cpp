// The figures of a plot file, each built from panels of the chart layer.
#include "results/figures.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <stdexcept>
#include <system_error>

#include "results/case_lines.hpp"
#include "results/chart.hpp"
#include "results/numbers.hpp"
#include "results/display_units.hpp"

namespace fs = std::filesystem;

namespace mervik::results {

namespace {

constexpr double kWide = 960;  // fits an A4 page at a readable scale
// Deflections below this fraction of the largest one carry no secant soil modulus worth drawing.
constexpr double kModulusDeflectionFraction = 0.01;
// p-y curves whose largest resistances differ by more than this factor get separate figures.
constexpr double kPyGroupRatio = 5;

// The quantities against depth of one load case.
enum class DepthQuantity { Deflection, Moment, Shear, SoilReaction, SoilModulus };
// This is the left-to-right order of the depth panels. The first one carries the depth tick labels
// and the level labels.
constexpr DepthQuantity kDepthQuantities[] = {DepthQuantity::Deflection, DepthQuantity::Moment, DepthQuantity::Shear,
                                              DepthQuantity::SoilReaction, DepthQuantity::SoilModulus};

struct QuantityText {
    const char* key;
    const char* title;
};

// The key becomes the panel's data-quantity attribute; the title heads the panel.
QuantityText textOf(DepthQuantity q) {
    switch (q) {
        case DepthQuantity::Deflection: return {"deflection", "Deflection y"};
        case DepthQuantity::Moment: return {"moment", "Bending moment M"};
        case DepthQuantity::Shear: return {"shear", "Shear force V"};
        case DepthQuantity::SoilReaction: return {"soil reaction", "Soil reaction p"};
        case DepthQuantity::SoilModulus: return {"soil modulus", "Soil modulus Es = -p/y"};
    }
    return {"", ""};
}

// The soil modulus falls through the switch to the final return.
const ShownUnit& unitOf(DepthQuantity q, const DisplayUnits& u) {
    switch (q) {
        case DepthQuantity::Deflection: return u.deflection;
        case DepthQuantity::Moment: return u.moment;
        case DepthQuantity::Shear: return u.shear;
        case DepthQuantity::SoilReaction: return u.soilReaction;
        case DepthQuantity::SoilModulus: break;
    }
    return u.soilModulus;
}

}  // namespace

// Both tests are needed. When the largest deflection is 0, the fraction test passes for a zero y,
// and -p/y would divide by zero. With a largest deflection of 2.0, a node at y = 0.015 lies under
// the 0.02 threshold and is skipped.
bool showsSoilModulus(const NodeRow& node, double largestDeflection) {
    return std::fabs(node.y) >= kModulusDeflectionFraction * largestDeflection && node.y != 0;
}

namespace {

// (value, depth) of every node of the case in shown units. The soil modulus is the secant
// modulus -p/y, drawn only where the node deflects by a visible fraction of the largest
// deflection: near a zero crossing of y, p/y of two small numbers is dominated by round-off
// and would stand out as a spike.
std::vector<std::pair<double, double>> depthValues(const LoadCaseRecords& lc, int quantity, const DisplayUnits& u) {
    // The largest deflection is found first, because the soil modulus threshold for every node
    // depends on it.
    double largest = 0;
    for (const NodeRow& n : lc.nodes) largest = std::max(largest, std::fabs(n.y));
    std::vector<std::pair<double, double>> values;
    for (const NodeRow& n : lc.nodes) {
        // Pairs are (quantity, depth) because depth runs on the vertical axis of these panels.
        const double depth = n.x * u.depth.factor;
        switch (static_cast<DepthQuantity>(quantity)) {
            case DepthQuantity::Deflection: values.emplace_back(n.y * u.deflection.factor, depth); break;
            case DepthQuantity::Moment: values.emplace_back(n.M * u.moment.factor, depth); break;
            case DepthQuantity::Shear: values.emplace_back(n.V * u.shear.factor, depth); break;
            case DepthQuantity::SoilReaction: values.emplace_back(n.p * u.soilReaction.factor, depth); break;
            case DepthQuantity::SoilModulus:
                // Skipped nodes are left out rather than set to zero, so the polyline joins the
                // remaining points directly.
                if (showsSoilModulus(n, largest)) values.emplace_back(-n.p / n.y * u.soilModulus.factor, depth);
                break;
        }
    }
    return values;
}

// The line at the foot of a figure that says which Mervik made it, from which input and when.
constexpr double kStampHeight = 18;
void drawStamp(SvgWriter& svg, double height, const std::string& stamp) {
    // The stamp sits 6 px above the bottom of a total height that includes stampHeight.
    if (!stamp.empty()) svg.text(12, height - 6, stamp, "start", 10, 0, "fill:#666666");
}
// An empty stamp reserves no height at the foot of a figure.
double stampHeight(const std::string& stamp) { return stamp.empty() ? 0 : kStampHeight; }

std::string caseLabel(const LoadCaseRecords& lc) {
    return (lc.lrfd ? "LRFD load case " : "Load case ") + std::to_string(lc.number);
}

// An empty panel with its quantity and axis titles.
Panel titledPanel(std::string quantity, std::string xTitle, std::string xUnit, std::string yTitle, std::string yUnit) {
    Panel p;
    p.quantity = std::move(quantity);
    p.xTitle = std::move(xTitle);
    p.xUnit = std::move(xUnit);
    p.yTitle = std::move(yTitle);
    p.yUnit = std::move(yUnit);
    return p;
}

// Deflection, moment, shear, soil reaction and soil modulus against one shared depth axis, for
// one case or several overlaid.
std::string depthFigure(const std::string& title, const std::string& subtitle,
                        const std::vector<const LoadCaseRecords*>& cases, const std::vector<SoilLayerRow>& layers, const DisplayUnits& u,
                        bool markMaximumMoment, const std::string& stamp) {
    // Both ends start at 0, so the depth axis always includes the pile head. Nodes above the head,
    // at negative x, widen the shallow end.
    double deepest = 0, shallowest = 0;
    for (const LoadCaseRecords* lc : cases)
        for (const NodeRow& n : lc->nodes)
            deepest = std::max(deepest, n.x * u.depth.factor), shallowest = std::min(shallowest, n.x * u.depth.factor);
    // The depth axis is computed once and assigned to every panel after fitAxes. drawPanel never
    // thins a depth-down y axis, so all five panels keep identical depth ticks.
    const Axis depth = roundAxis(shallowest, deepest, 8);

    std::vector<Level> levels;
    // The first layer row is labelled as the ground surface, later ones by number and model. A
    // layer top outside the rounded depth range gets no level.
    for (std::size_t j = 0; j < layers.size(); ++j) {
        const SoilLayerRow& layer = layers[j];
        const double top = layer.top * u.depth.factor;
        if (top < depth.lo || top > depth.hi) continue;
        Level l;
        l.value = top;
        l.text = j == 0 ? "ground surface" : "layer " + std::to_string(layer.number) + ": " + layer.model;
        l.color = j == 0 ? "#7a4a12" : "#a0703a";
        levels.push_back(l);
    }

    std::vector<Panel> panels;
    for (const DepthQuantity q : kDepthQuantities) {
        Panel p = titledPanel(textOf(q).key, textOf(q).title, unitOf(q, u).name, "Depth below pile head", u.depth.name);
        p.depthDown = true;
        // Only the leftmost panel shows the depth tick labels and axis title, and labels the
        // levels (see the loop two lines down).
        p.yTickLabels = panels.empty();
        for (std::size_t k = 0; k < cases.size(); ++k) {
            Series s;
            s.label = caseLabel(*cases[k]);
            s.color = seriesColor(k);
            s.values = depthValues(*cases[k], static_cast<int>(q), u);
            p.series.push_back(std::move(s));
        }
        p.levels = levels;
        for (Level& l : p.levels) l.labelled = panels.empty();
        // The narrow panels ask for 3 value ticks. The y range fitAxes rounds here is replaced by
        // the shared depth axis on the next line.
        fitAxes(p, true, true, 3, 8);
        p.y = depth;
        // The Mmax marker comes only from the first case. In the single-case figures buildFigures
        // passes markMaximumMoment true; in the overlay it passes false.
        if (markMaximumMoment && q == DepthQuantity::Moment && !cases.empty() && !cases[0]->nodes.empty()) {
            const NodeRow& n = cases[0]->nodes[maxMomentNode(*cases[0])];
            p.markers.push_back({n.M * u.moment.factor, n.x * u.depth.factor, "Mmax", "#000000"});
        }
        panels.push_back(std::move(p));
    }

    constexpr double left = 86, right = 22, gap = 46, top = 100, height = 560;
    // Each of the five panels gets (960 - 86 - 22 - 4 * 46) / 5 = 133.6 px.
    const double w = (kWide - left - right - gap * (panels.size() - 1)) / panels.size();
    // A legend appears only with several cases. Panel 0's series serve for all panels, since
    // colours depend only on the case index.
    std::vector<Series> legend = cases.size() > 1 ? panels[0].series : std::vector<Series>{};
    // A zero-size writer with draw false measures the legend first, because the real writer needs
    // the total height when it is constructed.
    SvgWriter sizing(0, 0, "");
    const double legendHeight = drawLegend(sizing, legend, left, 0, kWide - left - right, false);
    // The total height is 100 above the panels, 560 of panel, 30 down to the legend, the legend, a
    // 10 px margin and the stamp.
    const double total = top + height + 30 + legendHeight + 10 + stampHeight(stamp);

    SvgWriter svg(kWide, total, title);
    drawStamp(svg, total, stamp);
    svg.text(left, 24, title, "start", 16, 0, "font-weight:bold");
    svg.text(left, 46, subtitle, "start", 13);
    for (std::size_t k = 0; k < panels.size(); ++k) drawPanel(svg, panels[k], left + k * (w + gap), top, w, height);
    drawLegend(svg, legend, left, top + height + 30, kWide - left - right);
    return svg.finish();
}

// One panel over the whole width with its legend below.
std::string singlePanelFigure(const std::string& title, Panel& panel, bool xIncludesZero, const std::string& stamp) {
    // Both axes ask for 6 ticks, and the y axis always includes zero.
    constexpr double width = 760, left = 96, right = 24, top = 48, height = 430;
    fitAxes(panel, xIncludesZero, true, 6, 6);
    SvgWriter sizing(0, 0, "");
    const double legendHeight = drawLegend(sizing, panel.series, left, 0, width - left - right, false);
    const double total = top + height + 52 + legendHeight + 10 + stampHeight(stamp);
    SvgWriter svg(width, total, title);
    drawStamp(svg, total, stamp);
    svg.text(left, 26, title, "start", 16, 0, "font-weight:bold");
    drawPanel(svg, panel, left, top, width - left - right, height);
    drawLegend(svg, panel.series, left, top + height + 50, width - left - right);
    return svg.finish();
}

// The p-y curves of one group (indices into the records' curves) on one linear panel.
std::string pyFigure(const PlotRecords& r, const std::vector<std::size_t>& group, const DisplayUnits& u,
                     const std::string& title, const std::string& stamp) {
    Panel p = titledPanel("p-y", "Deflection y", u.deflection.name, "Soil reaction p", u.soilReaction.name);
    for (const std::size_t k : group) {
        const PyCurveRecords& c = r.pyCurves[k];
        Series s;
        s.label = "depth " + shownValue(u.depth, c.depth) + ", " + (c.aboveGround ? "above the ground" : c.model);
        // Colour follows the curve's index in all the records, not within its group, so curves in
        // separate p-y figures differ in colour except where the ten-colour palette repeats.
        s.color = seriesColor(k);
        for (const PyPoint& pt : c.points) s.values.emplace_back(pt.y * u.deflection.factor, pt.p * u.soilReaction.factor);
        p.series.push_back(std::move(s));
    }
    return singlePanelFigure(title, p, true, stamp);
}

// One series per axial thrust appears in both panels, with the same label and colour. Each Mn is a
// horizontal level in the moment-curvature panel and a vertical one in the stiffness panel. Only
// the first Mn is labelled, and only when there are at most three thrusts.
std::string sectionFigure(const SectionRelations& section, const DisplayUnits& u, const std::string& stamp) {
    Panel mc = titledPanel("moment-curvature", "Curvature", u.curvature.name, "Bending moment M", u.sectionMoment.name);
    Panel ei = titledPanel("stiffness-moment", "Bending moment M", u.sectionMoment.name, "Bending stiffness EI",
                           u.sectionEI.name);
    const bool fewThrusts = section.relations.size() <= 3;
    for (std::size_t k = 0; k < section.relations.size(); ++k) {
        const MomentCurvatureRelation& rel = section.relations[k];
        Series a, b;
        a.label = b.label = "P = " + shownValue(u.axialThrust, rel.thrust) + ", Mn = " +
                            shownValue(u.sectionMoment, rel.nominalMoment);
        a.color = b.color = seriesColor(k);
        const double moment = u.sectionMoment.factor, EI = u.sectionEI.factor, curvature = u.curvature.factor;
        for (const MomentCurvaturePoint& pt : rel.points) {
            a.values.emplace_back(pt.curvature * curvature, pt.moment * moment);
            b.values.emplace_back(pt.moment * moment, pt.EI * EI);
        }
        mc.series.push_back(std::move(a));
        ei.series.push_back(std::move(b));
        // The fields in order are value, text, colour, horizontal and labelled.
        mc.levels.push_back({rel.nominalMoment * moment, "Mn", seriesColor(k), true, fewThrusts && k == 0});
        ei.levels.push_back({rel.nominalMoment * moment, "Mn", seriesColor(k), false, fewThrusts && k == 0});
    }
    fitAxes(mc, true, true, 5, 6);
    fitAxes(ei, true, true, 5, 6);

    constexpr double left = 96, right = 20, gap = 104, top = 48, height = 400;
    // Each of the two panels gets (960 - 96 - 20 - 104) / 2 = 370 px.
    const double w = (kWide - left - right - gap) / 2;
    SvgWriter sizing(0, 0, "");
    // The legend is built from the moment-curvature series; the stiffness series carry the same
    // labels and colours.
    const double legendHeight = drawLegend(sizing, mc.series, left, 0, kWide - left - right, false);
    const std::string title = "Section " + std::to_string(section.section) + ": moment-curvature and bending stiffness";
    const double total = top + height + 52 + legendHeight + 10 + stampHeight(stamp);
    SvgWriter svg(kWide, total, title);
    drawStamp(svg, total, stamp);
    svg.text(left, 26, title, "start", 16, 0, "font-weight:bold");
    drawPanel(svg, mc, left, top, w, height);
    drawPanel(svg, ei, left + w + gap, top, w, height);
    drawLegend(svg, mc.series, left, top + height + 50, kWide - left - right);
    return svg.finish();
}

std::string lengthFigure(const PlotRecords& r, const DisplayUnits& u, const std::string& stamp) {
    Panel p = titledPanel("pile-head deflection", "Pile length", u.depth.name, "Pile-head deflection", u.deflection.name);
    // The colour counter advances only for cases that have a length series, so colours follow the
    // plotted cases, not the case indices.
    std::size_t k = 0;
    for (const LoadCaseRecords& lc : r.loadCases) {
        if (lc.lengthSeries.empty()) continue;
        Series s;
        s.label = caseLabel(lc);
        s.color = seriesColor(k++);
        s.markers = true;
        for (const LengthPoint& pt : lc.lengthSeries)
            s.values.emplace_back(pt.pileLength * u.depth.factor, pt.yTop * u.deflection.factor);
        p.series.push_back(std::move(s));
    }
    return singlePanelFigure("Pile-head deflection against pile length", p, true, stamp);
}

// The text is written in binary mode, so line ends go out unchanged. Any failure, including on
// closing, throws runtime_error naming the path.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();  // the last part is written on closing, and may fail there
    if (!out) throw std::runtime_error(path.string() + ": cannot be written");
}

}  // namespace

// Grouping is greedy. Each curve joins the first group whose reference (its first curve's largest
// |p|) lies within a factor of 5 either way, or else starts a new group. Peaks of 10, 40, 60 and
// 300 give two groups: {10, 40} and {60, 300}, since 60 exceeds 5 * 10. Two members of a group can
// differ by up to a factor of 25.
std::vector<std::vector<std::size_t>> pyCurveGroups(const PlotRecords& r) {
    std::vector<std::vector<std::size_t>> groups;
    std::vector<double> reference;  // the largest |p| of each group's first curve
    for (std::size_t k = 0; k < r.pyCurves.size(); ++k) {
        double largest = 0;
        for (const PyPoint& pt : r.pyCurves[k].points) largest = std::max(largest, std::fabs(pt.p));
        std::size_t g = 0;
        while (g < groups.size() &&
               !(largest <= reference[g] * kPyGroupRatio && largest * kPyGroupRatio >= reference[g]))
            ++g;
        if (g == groups.size()) {
            groups.emplace_back();
            reference.push_back(largest);
        }
        groups[g].push_back(k);
    }
    return groups;
}

// Figures come in this order: one depth figure per load case, the overlay of all cases, the p-y
// figures, one per section, then the length series. writeFigures adds a heading whenever the
// heading changes, so this order keeps each heading's figures together.
std::vector<Figure> buildFigures(const PlotRecords& r, const Presentation& presentation) {
    const DisplayUnits u = displayUnits(r.units(), presentation.computationUnits);
    const std::string& stamp = presentation.stamp;
    std::vector<Figure> figures;
    for (const LoadCaseRecords& lc : r.loadCases) {
        std::string subtitle;
        // A case without nodes gets an empty subtitle.
        if (!lc.nodes.empty()) {
            const NodeRow& n = lc.nodes[maxMomentNode(lc)];
            subtitle = "Maximum moment " + shownValue(u.moment, n.M) + " at depth " + shownValue(u.depth, n.x);
        }
        figures.push_back({"case_" + std::to_string(lc.number) + ".svg", "Load cases",
                           caseLabel(lc) +
                               ": deflection, moment, shear, soil reaction and soil modulus against depth (the soil "
                               "modulus where the pile deflects by at least 1 % of its largest deflection)",
                           depthFigure(caseLabel(lc), subtitle, {&lc}, r.layers, u, true, stamp)});
    }
    if (r.loadCases.size() > 1) {
        std::vector<const LoadCaseRecords*> all;
        for (const LoadCaseRecords& lc : r.loadCases) all.push_back(&lc);
        figures.push_back({"all_cases.svg", "All load cases", "Every load case overlaid, per quantity",
                           depthFigure("All load cases", "Deflection, moment, shear, soil reaction and soil modulus",
                                       all, r.layers, u, false, stamp)});
    }
    // Curves of very different resistance on separate figures, so that none lies flat on an
    // axis scaled for another.
    const std::vector<std::vector<std::size_t>> groups = pyCurveGroups(r);
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // The first group writes py_curves.svg and later ones py_curves_2.svg and so on.
        // isFigureFile matches all of them by the "py_curves" prefix.
        const std::string file = g == 0 ? "py_curves.svg" : "py_curves_" + std::to_string(g + 1) + ".svg";
        const std::string title = groups.size() == 1 ? "p-y curves at the printed depths"
                                                     : "p-y curves at the printed depths (" + std::to_string(g + 1) +
                                                           " of " + std::to_string(groups.size()) + ")";
        const std::string caption =
            groups.size() == 1 ? "One curve per printed depth"
                               : "One curve per printed depth; curves of similar resistance share a figure";
        figures.push_back({file, "p-y curves", caption, pyFigure(r, groups[g], u, title, stamp)});
    }
    for (const SectionRelations& s : r.sections) {
        figures.push_back({"section_" + std::to_string(s.section) + ".svg", "Moment-curvature",
                           "Section " + std::to_string(s.section) +
                               ": moment against curvature and bending stiffness against moment, for every axial "
                               "thrust; Mn nominal moment capacity",
                           sectionFigure(s, u, stamp)});
    }
    // The length figure is added only when at least one case has a length series.
    const bool series = std::any_of(r.loadCases.begin(), r.loadCases.end(),
                                    [](const LoadCaseRecords& lc) { return !lc.lengthSeries.empty(); });
    if (series) {
        figures.push_back({"length_series.svg", "Pile-head deflection against pile length",
                           "Pile-head deflection for shorter and shorter piles", lengthFigure(r, u, stamp)});
    }
    return figures;
}

// These are the names this code writes: the index page, two fixed figure names, and prefixed SVG
// files. removeFigures deletes only names that pass here, so other files in the directory stay.
bool isFigureFile(const std::string& name) {
    if (name == "index.html" || name == "all_cases.svg" || name == "length_series.svg") return true;
    for (const char* prefix : {"case_", "py_curves", "section_"})
        if (name.rfind(prefix, 0) == 0 && name.ends_with(".svg")) return true;
    return false;
}

namespace {

// Matching paths are collected first and removed afterwards, so the directory is not changed while
// it is being iterated. Errors land in ec and are ignored; a missing directory yields nothing to
// remove.
void removeFigures(const fs::path& dir) {
    std::error_code ec;
    std::vector<fs::path> own;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && isFigureFile(entry.path().filename().string())) own.push_back(entry.path());
    for (const fs::path& path : own) fs::remove(path, ec);
}

std::string pageHead(const std::string& name) {
    return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>Results of " + xmlEscaped(name) +
           "</title>\n<style>\nbody { font-family: sans-serif; max-width: 1000px; margin: 1em auto; padding: 0 1em; }\n"
           "img { display: block; max-width: 100%; height: auto; margin: 0.5em 0; border: 1px solid #ddd; }\n"
           "figure { margin: 0 0 2em 0; }\n.broken { color: #b00000; font-weight: bold; }\n"
           ".stamp { color: #666666; font-size: small; }\n</style>\n</head>\n<body>\n";
}

// The link is the report's path relative to the figure directory, with forward slashes. It is
// empty when there is no report or the file does not exist.
std::string reportLink(const fs::path& report, const fs::path& dir) {
    if (report.empty() || !fs::exists(report)) return {};
    const fs::path link = fs::absolute(report).lexically_relative(fs::absolute(dir));
    return "<a href=\"" + xmlEscaped(link.generic_string()) + "\">" + xmlEscaped(report.filename().string()) + "</a>";
}

}  // namespace

// The figures of the earlier run are removed and only index.html is written. The page states the
// result code and links the report when it exists. Directory errors are ignored, but a failed
// write of the page throws.
void writeFailedRunPage(const fs::path& dir, const std::string& name, const fs::path& report, int result,
                        const std::string& stamp) {
    std::error_code ec;
    removeFigures(dir);
    fs::create_directories(dir, ec);
    std::string html = pageHead(name);
    html += "<h1>Results of " + xmlEscaped(name) + "</h1>\n<p class=\"broken\">The last run of " + xmlEscaped(name) +
            " ended with an error (result " + std::to_string(result) +
            "): the figures of the earlier run were removed, as they no longer match the report.";
    const std::string link = reportLink(report, dir);
    if (!link.empty()) html += " The error is described in the report, " + link + ".";
    html += "</p>\n";
    if (!stamp.empty()) html += "<p class=\"stamp\">" + xmlEscaped(stamp) + "</p>\n";
    html += "</body>\n</html>\n";
    writeText(dir / "index.html", html);
}

fs::path writeFigures(const PlotRecords& records, const fs::path& dir, const std::string& name,
                      const fs::path& report, const Presentation& presentation) {
    std::error_code ec;
    // Old figures are removed only when the directory already exists; create_directories then
    // makes it if needed.
    if (fs::is_directory(dir, ec)) removeFigures(dir);  // no figure of an earlier run stays behind
    fs::create_directories(dir, ec);
    const std::vector<Figure> figures = buildFigures(records, presentation);

    std::string html = pageHead(name);
    html += "<h1>Results of " + xmlEscaped(name) + "</h1>\n";
    if (!presentation.stamp.empty()) html += "<p class=\"stamp\">" + xmlEscaped(presentation.stamp) + "</p>\n";
    html += "<p>";
    const std::string link = reportLink(report, dir);
    if (!link.empty()) html += "Report: " + link + ". ";
    html += presentation.computationUnits ? "Values in the computation units of the run"
                                          : "Values in engineering units (the report uses its own)";
    html += "; figures drawn from the plot records.</p>\n";
    std::string heading;
    for (const Figure& f : figures) {
        // Each SVG is written as its entry is added to the page. A failed write throws before
        // index.html exists.
        writeText(dir / f.file, f.svg);
        // An h2 is emitted only when the heading differs from the previous figure's, so figures
        // sharing a heading must be adjacent.
        if (f.heading != heading) {
            heading = f.heading;
            html += "<h2>" + xmlEscaped(heading) + "</h2>\n";
        }
        html += "<figure><img src=\"" + xmlEscaped(f.file) + "\" alt=\"" + xmlEscaped(f.caption) + "\"><figcaption>" +
                xmlEscaped(f.caption) + "</figcaption></figure>\n";
    }
    // Marks every figure the browser could not load, on the page and in the body's attributes.
    html +=
        "<script>\nwindow.addEventListener('load', function () {\n  var broken = [];\n"
        "  Array.prototype.forEach.call(document.images, function (img) {\n"
        "    if (!img.complete || img.naturalWidth === 0) {\n      broken.push(img.getAttribute('src'));\n"
        "      var note = document.createElement('p');\n      note.className = 'broken';\n"
        "      note.textContent = 'This figure could not be loaded: ' + img.getAttribute('src');\n"
        "      img.parentNode.insertBefore(note, img);\n    }\n  });\n"
        "  document.body.setAttribute('data-images', String(document.images.length));\n"
        "  document.body.setAttribute('data-broken-images', String(broken.length));\n});\n</script>\n";
    html += "</body>\n</html>\n";
    // The index is written last, after every figure file it links.
    const fs::path index = dir / "index.html";
    writeText(index, html);
    return index;
}

}  // namespace mervik::results
