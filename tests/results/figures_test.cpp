// Figures: every SVG is well-formed XML (read by Python's XML parser), and the extreme points
// of every plotted polyline, mapped back through the ticks of its axes, are the extreme values
// of the plot records within half a pixel.
#include "results/figures.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "results/chart.hpp"
#include "results/command.hpp"
#include "results/plot_file.hpp"
#include "results/report_scan.hpp"
#include "support/temp_run.hpp"

namespace mervik::results {
namespace {

const char* const kPython = "/usr/bin/python3";
const std::string kSvgCheck = std::string(MERVIK_FIXTURES) + "/../results/svg_check.py";

struct Extent {
    double xmin = 0, xmax = 0, ymin = 0, ymax = 0, xhalf = 0, yhalf = 0;
};

// The polylines of the figures as the checker maps them, by "file|quantity|index"; the files
// it could not read as XML in `errors`.
std::map<std::string, Extent> mappedPolylines(const std::vector<std::string>& files, std::vector<std::string>& errors) {
    std::string command = std::string(kPython) + " " + kSvgCheck;
    for (const std::string& f : files) command += " '" + f + "'";
    const testing::CommandOutcome out = testing::runCommand(command + " 2>&1");
    std::map<std::string, Extent> polylines;
    for (const std::string& line : testing::lines(out.out)) {
        std::vector<std::string> f;
        std::stringstream in(line);
        for (std::string part; std::getline(in, part, '|');) f.push_back(part);
        if (f.size() == 10 && f[0] == "POLY") {
            const std::string file = f[1].substr(f[1].find_last_of('/') + 1);
            polylines[file + "|" + f[2] + "|" + f[3]] = {std::stod(f[4]), std::stod(f[5]), std::stod(f[6]),
                                                         std::stod(f[7]), std::stod(f[8]), std::stod(f[9])};
        } else if (f.size() != 2 || f[1] != "OK") {
            errors.push_back(line);
        }
    }
    return polylines;
}

struct Expected {
    std::string key;  // file|quantity|index
    std::vector<std::pair<double, double>> points;
};

void expectWithinHalfPixel(const std::map<std::string, Extent>& mapped, const Expected& e) {
    const auto it = mapped.find(e.key);
    ASSERT_NE(it, mapped.end()) << e.key;
    ASSERT_FALSE(e.points.empty()) << e.key;
    double xmin = e.points[0].first, xmax = xmin, ymin = e.points[0].second, ymax = ymin;
    for (const auto& [x, y] : e.points) {
        xmin = std::min(xmin, x), xmax = std::max(xmax, x);
        ymin = std::min(ymin, y), ymax = std::max(ymax, y);
    }
    const Extent& m = it->second;
    EXPECT_NEAR(m.xmin, xmin, m.xhalf) << e.key;
    EXPECT_NEAR(m.xmax, xmax, m.xhalf) << e.key;
    EXPECT_NEAR(m.ymin, ymin, m.yhalf) << e.key;
    EXPECT_NEAR(m.ymax, ymax, m.yhalf) << e.key;
}

bool havePython() { return access(kPython, X_OK) == 0; }

TEST(Figures, WellFormedAndPolylinesMapBackToTheRecords) {
    if (!havePython()) GTEST_SKIP() << kPython << " is missing: the SVG files cannot be checked";
    testing::TempDir dir;
    const testing::HostRun run = testing::runHost(dir, testing::fixture("results_small.lp6"));
    ASSERT_EQ(run.result, 0) << run.messages;
    PlotRecords r = parsePlotRecords(run.plot);
    r.layers = reportLayers(run.report);
    writeFigures(r, dir / "figures", "results_small", {}, {.computationUnits = true, .stamp = ""});

    const std::vector<std::string> names = {"case_1.svg", "case_2.svg", "all_cases.svg", "py_curves.svg",
                                            "section_1.svg", "length_series.svg"};
    std::vector<std::string> files;
    for (const std::string& n : names) files.push_back((dir / "figures" / n).string());
    std::vector<std::string> errors;
    const std::map<std::string, Extent> mapped = mappedPolylines(files, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();

    // (value, depth) of the node records; the soil modulus is -p/y where the node deflects by at
    // least a hundredth of the case's largest deflection.
    const std::vector<std::pair<std::string, std::function<bool(const NodeRow&, double&)>>> quantities = {
        {"deflection", [](const NodeRow& n, double& v) { return v = n.y, true; }},
        {"moment", [](const NodeRow& n, double& v) { return v = n.M, true; }},
        {"shear", [](const NodeRow& n, double& v) { return v = n.V, true; }},
        {"soil reaction", [](const NodeRow& n, double& v) { return v = n.p, true; }},
        {"soil modulus", [](const NodeRow& n, double& v) { return n.y != 0 && (v = -n.p / n.y, true); }},
    };
    std::vector<Expected> expected;
    for (std::size_t j = 0; j < r.loadCases.size(); ++j) {
        double largest = 0;
        for (const NodeRow& n : r.loadCases[j].nodes) largest = std::max(largest, std::fabs(n.y));
        for (const auto& [name, value] : quantities) {
            Expected single{"case_" + std::to_string(j + 1) + ".svg|" + name + "|0", {}};
            for (const NodeRow& n : r.loadCases[j].nodes) {
                double v = 0;
                if (name == "soil modulus" && std::fabs(n.y) < 0.01 * largest) continue;
                if (value(n, v)) single.points.emplace_back(v, n.x);
            }
            expected.push_back(single);
            expected.push_back({"all_cases.svg|" + name + "|" + std::to_string(j), single.points});
        }
    }
    Expected py{"py_curves.svg|p-y|0", {}};
    for (const PyPoint& p : r.pyCurves.at(0).points) py.points.emplace_back(p.y, p.p);
    expected.push_back(py);
    Expected mc{"section_1.svg|moment-curvature|0", {}}, ei{"section_1.svg|stiffness-moment|0", {}};
    for (const MomentCurvaturePoint& p : r.sections.at(0).relations.at(0).points) {
        mc.points.emplace_back(p.curvature, p.moment);
        ei.points.emplace_back(p.moment, p.EI);
    }
    expected.push_back(mc);
    expected.push_back(ei);
    Expected length{"length_series.svg|pile-head deflection|0", {}};
    for (const LengthPoint& p : r.loadCases.at(0).lengthSeries) length.points.emplace_back(p.pileLength, p.yTop);
    expected.push_back(length);

    for (const Expected& e : expected) expectWithinHalfPixel(mapped, e);
    EXPECT_EQ(mapped.size(), expected.size());
}

// The figures of a US and an SI run in engineering units: the polylines of the deflection,
// moment and depth map back to the node records times the exact factors (12 in/ft, 1000 lb/kip,
// 1000 mm/m); no two tick labels of an axis overlap in any figure, also of a run with rock and
// clay p-y curves; every figure and the page carry the stamp.
TEST(Figures, EngineeringUnitsClearTickLabelsAndTheStamp) {
    if (!havePython()) GTEST_SKIP() << kPython << " is missing: the SVG files cannot be checked";
    const struct {
        std::string input;
        double depth, deflection, moment, shear;
    } runs[] = {{std::string(MERVIK_FIXTURES) + "/results_small.lp6", 1 / 12.0, 1, 1 / 12000.0, 1 / 1000.0},
                {std::string(MERVIK_EXAMPLES) + "/drilled_shaft_sand_si.lp6", 1, 1000, 1, 1},
                {std::string(MERVIK_EXAMPLES) + "/drilled_shaft_lrfd.lp6", 1 / 12.0, 1, 1 / 12000.0, 1 / 1000.0},
                {std::string(MERVIK_FIXTURES) + "/massive_rock_below_clay.lp6", 1 / 12.0, 1, 1 / 12000.0, 1 / 1000.0},
                {std::string(MERVIK_EXAMPLES) + "/drilled_shaft_weak_rock.lp6", 1 / 12.0, 1, 1 / 12000.0, 1 / 1000.0}};
    for (const auto& run : runs) {
        testing::TempDir dir;
        const testing::HostRun host = testing::runHost(dir, testing::readFile(run.input));
        if (host.result > 0) continue;  // a run without load-case results has nothing to draw here
        PlotRecords r = parsePlotRecords(host.plot);
        r.layers = reportLayers(host.report);
        const std::string stamp = "Mervik 9.9.9, input " + run.input;
        writeFigures(r, dir / "figures", "f", {}, {.computationUnits = false, .stamp = stamp});
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "figures"))
            if (entry.path().extension() == ".svg") files.push_back(entry.path().string());
        ASSERT_FALSE(files.empty()) << run.input;
        std::vector<std::string> errors;
        const std::map<std::string, Extent> mapped = mappedPolylines(files, errors);
        EXPECT_TRUE(errors.empty()) << run.input << ": " << errors.front();
        for (const std::string& f : files) EXPECT_NE(testing::readFile(f).find(stamp), std::string::npos) << f;
        EXPECT_NE(dir.read("figures/index.html").find(stamp), std::string::npos);

        const LoadCaseRecords& lc = r.loadCases.at(0);
        Expected deflection{"case_" + std::to_string(lc.number) + ".svg|deflection|0", {}};
        Expected moment{"case_" + std::to_string(lc.number) + ".svg|moment|0", {}};
        Expected shear{"case_" + std::to_string(lc.number) + ".svg|shear|0", {}};
        for (const NodeRow& n : lc.nodes) {
            deflection.points.emplace_back(n.y * run.deflection, n.x * run.depth);
            moment.points.emplace_back(n.M * run.moment, n.x * run.depth);
            shear.points.emplace_back(n.V * run.shear, n.x * run.depth);
        }
        for (const Expected& e : {deflection, moment, shear}) expectWithinHalfPixel(mapped, e);
    }
}

// The figures of a run come from its results in memory, those of `mervik plot` from its plot file
// and the soil layers its report states: both are the same, byte for byte. Clay over sand (soft
// clay from 0 to 15 ft, sand from 15 ft) marks the top of its second layer with the layer's model.
TEST(Figures, ARunAndItsPlotFileDrawTheSameFiguresWithTheLayers) {
    testing::TempDir dir;
    dir.write("pile.lp6", testing::readFile(MERVIK_EXAMPLES "/pipe_pile_clay_over_sand.lp6"));
    ASSERT_EQ(testing::runMervik("run " + (dir / "pile.lp6").string() + " --plots").status, 0);
    ASSERT_EQ(testing::runMervik("plot " + (dir / "pile.plt").string() + " --out " + (dir / "again").string()).status, 0);
    int compared = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir / "pile_figures")) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(dir.read("pile_figures/" + name), dir.read("again/" + name)) << name;
        ++compared;
    }
    EXPECT_GE(compared, 5);
    for (const char* mark : {">ground surface<", ">layer 2: Sand (Reese, et al.)<"})
        EXPECT_NE(dir.read("pile_figures/case_1.svg").find(mark), std::string::npos) << mark;
    // The layers as the report states them, in inches: 15 ft = 180 in, 70 ft = 840 in.
    const std::vector<SoilLayerRow> layers = reportLayers(dir.read("pile.out"));
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(layers[1].top, 15.0 * 12.0);
    EXPECT_EQ(layers[0].bottom, 15.0 * 12.0);
    EXPECT_EQ(layers[1].bottom, 70.0 * 12.0);
}

// p-y curves whose resistances differ by more than five times go on separate figures; curves
// within that factor share one.
TEST(Figures, PyCurvesOfVeryDifferentResistanceApart) {
    PlotRecords r;
    r.lateral = true;
    const double largest[] = {1.6, 40, 2.5, 30, 0.2};
    for (std::size_t k = 0; k < 5; ++k)
        r.pyCurves.push_back({12.0 * static_cast<double>(k + 1), false, "m", static_cast<int>(k + 1), {{0, 0}, {1, largest[k]}}});
    EXPECT_EQ(pyCurveGroups(r), (std::vector<std::vector<std::size_t>>{{0, 2}, {1, 3}, {4}}));
    const std::vector<Figure> figures = buildFigures(r);
    std::vector<std::string> names;
    for (const Figure& f : figures) names.push_back(f.file);
    EXPECT_EQ(names, (std::vector<std::string>{"py_curves.svg", "py_curves_2.svg", "py_curves_3.svg"}));
}

// Texts taken from the plot file (the model text of a p-y curve) are escaped.
TEST(Figures, TextsFromThePlotFileAreEscaped) {
    if (!havePython()) GTEST_SKIP() << kPython << " is missing: the SVG files cannot be checked";
    PlotRecords r;
    r.IUNITS = 2;
    r.lateral = true;
    r.pyCurves.push_back({2.0, false, "clay <soft> & \"wet\" 'o'", 1, {{0, 0}, {0.01, 5}, {0.02, 7}}});
    testing::TempDir dir;
    writeFigures(r, dir.path(), "a<b>&c", {}, {.computationUnits = true, .stamp = ""});
    std::vector<std::string> errors;
    const std::map<std::string, Extent> mapped = mappedPolylines({(dir / "py_curves.svg").string()}, errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    expectWithinHalfPixel(mapped, {"py_curves.svg|p-y|0", {{0, 0}, {0.01, 5}, {0.02, 7}}});
    EXPECT_NE(dir.read("py_curves.svg").find("clay &lt;soft&gt; &amp; &quot;wet&quot; &apos;o&apos;"), std::string::npos);
}

// Axes end on round values that enclose the data, with a round step (worked by hand: the raw
// step is the range over the wanted number of intervals, raised to 1, 2, 2.5 or 5 times a power
// of ten).
TEST(Figures, AxesOfRoundTicks) {
    const struct {
        double lo, hi;
        int ticks;
        double axisLo, axisHi, step;
        int exponent;
    } cases[] = {
        {0, 0.0790573, 3, 0, 0.1, 0.05, 0},       // raw 0.0264 -> 0.05
        {-524283, 337901, 3, -1e6, 5e5, 5e5, 6},  // raw 287395 -> 5e5
        {0, 360, 8, 0, 400, 50, 0},               // raw 45 -> 50
        {-189.7, 13.7, 3, -200, 100, 100, 0},     // raw 67.8 -> 100
        {0, 4.685e-4, 5, 0, 5e-4, 1e-4, -6},      // raw 9.4e-5 -> 1e-4
        {2400, 2400, 3, 2000, 2800, 200, 0},      // one value: 2160 to 2640, raw 160 -> 200
    };
    for (const auto& c : cases) {
        const Axis a = roundAxis(c.lo, c.hi, c.ticks);
        EXPECT_NEAR(a.lo, c.axisLo, 1e-9 * c.step) << c.lo << " " << c.hi;
        EXPECT_NEAR(a.hi, c.axisHi, 1e-9 * c.step) << c.lo << " " << c.hi;
        EXPECT_NEAR(a.step, c.step, 1e-9 * c.step) << c.lo << " " << c.hi;
        EXPECT_EQ(a.exponent, c.exponent) << c.lo << " " << c.hi;
    }
    Axis a = roundAxis(-524283, 337901, 3);
    EXPECT_EQ(a.tickLabel(-5e5), "-0.5");
    EXPECT_EQ(a.unitSuffix("in-lb"), " (10^6 in-lb)");
    a = roundAxis(0, 0.0790573, 3);
    EXPECT_EQ(a.tickLabel(0.05), "0.05");
}

}  // namespace
}  // namespace mervik::results
