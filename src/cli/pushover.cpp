// mervik pushover INPUT [--case N] [--steps K] [--out DIR] [--computation-units]: the pile-head
// load-deflection curve of one load case to failure, as a CSV table and an SVG figure (head load
// against head deflection and against the largest bending moment, Mn and the failure load
// marked), with the failure load and mode printed. Values are shown in the units an engineer
// reads (kips, kip-ft, in, ft; kN, kN-m, mm, m), or in the computation units when asked.
#include "cli/pushover.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>

#include "cli/cli.hpp"
#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "results/chart.hpp"
#include "results/display_units.hpp"
#include "results/numbers.hpp"
#include "results/provenance.hpp"
#include "results/svg.hpp"
#include "results/tables.hpp"
#include "solver/pushover.hpp"

namespace mervik::cli {

namespace {

// The head load the curve is drawn against: the first head value (shear), or the second (moment) of a
// case without the first.
bool byMoment(const PushoverCurve& c) { return c.caseCondition1 == 0.0 && c.caseCondition2 != 0.0; }
// The value of a point that the curve is drawn against; for a case with caseCondition1 = 0 and
// caseCondition2 = 50 it is the point's headMoment, otherwise its headShear.
double headLoad(const PushoverCurve& c, const PushoverPoint& p) { return byMoment(c) ? p.headMoment : p.headShear; }
// The full value of that head load in the case; the printed failure load is this times
// failureFraction.
double caseLoad(const PushoverCurve& c) { return byMoment(c) ? c.caseCondition2 : c.caseCondition1; }

// The units the curve is shown in, with the names and units of the case's two head values (by
// load type: shear or imposed deflection; moment, slope or rotational stiffness).
struct CurveUnits {
    // Display units of the curve's unit system, filled by curveUnits together with the two names
    // and units below.
    results::DisplayUnits u;
    std::string firstName, secondName;
    results::ShownUnit first, second;

    // A computation value in its shown unit, as a number that reads back the same.
    static std::string n(const results::ShownUnit& unit, double v) { return results::roundTripNumber(v * unit.factor); }
    // The head value the curve is drawn against (byMoment) and its name.
    const results::ShownUnit& load(const PushoverCurve& c) const { return byMoment(c) ? second : first; }
    // Chooses by byMoment as load() does, so that the axis title and its unit always name the same
    // head value.
    const std::string& loadName(const PushoverCurve& c) const { return byMoment(c) ? secondName : firstName; }
    // A value and its unit for the printed lines, to six significant digits.
    static std::string text(const results::ShownUnit& unit, double v) {
        // %g keeps six significant digits: 1234567.8 prints as 1.23457e+06, which fits easily in
        // 40 characters.
        char number[40];
        std::snprintf(number, sizeof number, "%g", v * unit.factor);
        return std::string(number) + " " + unit.name;
    }
};

// Unit code 2 maps to SI, 3 to General, and any other code to USCS. Load types 4 and 5 make the
// first head value an imposed deflection. Types 2 and 5 make the second a slope, type 3 a
// rotational stiffness, and any other type a moment; loadType 5, for example, gives imposed
// deflection and head slope.
CurveUnits curveUnits(const PushoverCurve& c, bool computationUnits) {
    const results::UnitSystem system = c.units == 2   ? results::UnitSystem::SI
                                       : c.units == 3 ? results::UnitSystem::General
                                                      : results::UnitSystem::USCS;
    CurveUnits cu;
    cu.u = results::displayUnits(system, computationUnits);
    const bool imposedDeflection = c.loadType == 4 || c.loadType == 5;
    cu.firstName = imposedDeflection ? "imposed deflection" : "head shear";
    cu.first = imposedDeflection ? cu.u.deflection : cu.u.shear;
    if (c.loadType == 2 || c.loadType == 5) {
        cu.secondName = "head slope";
        cu.second = cu.u.rotation;
    } else if (c.loadType == 3) {
        cu.secondName = "rotational stiffness";
        cu.second = cu.u.K33;
    } else {
        cu.secondName = "head moment";
        cu.second = cu.u.moment;
    }
    return cu;
}

// The yielded plastic hinge is tested first because both hinge branches share the same error. With
// a moment of 900 and a capacity of 1000 it reads "90.0 % of its nominal moment capacity".
std::string failureMode(const PushoverCurve& c, const CurveUnits& cu) {
    if (c.failureError == runtimeError(kErrPlasticHinge) && c.limit.yielded) {
        char share[32];
        std::snprintf(share, sizeof share, "%.1f", 100.0 * c.limit.moment / c.limit.capacity);
        return "plastic hinge: section " + std::to_string(c.limit.section) + " yielded at " +
               cu.text(cu.u.depth, c.limit.depth) + " below the pile head, the bending moment at " + share +
               " % of its nominal moment capacity (Mn = " + cu.text(cu.u.moment, c.limit.capacity) + ")";
    }
    if (c.failureError == runtimeError(kErrPlasticHinge)) {
        return "plastic hinge: the bending moment reached the nominal moment capacity of section " +
               std::to_string(c.limit.section) + " at " + cu.text(cu.u.depth, c.limit.depth) +
               " below the pile head (Mn = " + cu.text(cu.u.moment, c.limit.capacity) + ")";
    }
    if (c.failureError == runtimeError(kErrSoilExhausted))
        return "the soil's ultimate resistance is used up over the embedded length (the pile is pushed through the soil)";
    if (c.failureError == runtimeError(9)) return "the head deflection passed the excess-deflection limit of the input";
    if (c.failureError == runtimeError(10)) return "the iteration did not converge, without a structural or soil limit found";
    // Other errors are named by their number less 200, so 212 reads "runtime error 12".
    return "runtime error " + std::to_string(c.failureError - 200);
}

// The curve as a table like the tables of a run: the line that says which Mervik made it from
// which input, a header naming each column with its unit, one row per point.
std::string csvText(const PushoverCurve& c, const CurveUnits& cu, const std::string& stamp) {
    // Writes a column name with its unit, for example "max moment (kip-ft)".
    const auto with = [](const std::string& name, const results::ShownUnit& unit) { return name + " (" + unit.name + ")"; };
    results::CsvTable table;
    table.stamp = stamp;
    // The column order must match the cell order of each row below.
    table.header = {"load fraction",
                    with(cu.firstName, cu.first),
                    with(cu.secondName, cu.second),
                    with("head deflection", cu.u.deflection),
                    with("max moment", cu.u.moment),
                    with("max moment depth", cu.u.depth),
                    "iterations"};
    for (const PushoverPoint& p : c.points) {
        // The load fraction has no unit, so it is written as it stands rather than scaled by a
        // factor.
        table.rows.push_back({results::roundTripNumber(p.loadFraction), cu.n(cu.first, p.headShear),
                              cu.n(cu.second, p.headMoment), cu.n(cu.u.deflection, p.headDeflection),
                              cu.n(cu.u.moment, p.maxMoment), cu.n(cu.u.depth, p.maxMomentDepth),
                              std::to_string(p.iterations)});
    }
    return results::csvText(table);
}

std::string figure(const PushoverCurve& c, const CurveUnits& cu, const std::string& title) {
    using namespace results;
    const DisplayUnits& u = cu.u;
    std::string loadName = cu.loadName(c);
    // loadName is a copy, so capitalizing its first letter for the axis title leaves the member
    // unchanged; curveUnits never sets an empty name.
    loadName[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(loadName[0])));
    const ShownUnit& load = cu.load(c);
    const std::string loadUnit = load.name;
    Panel deflection, moment;
    deflection.quantity = "head-deflection";
    deflection.xTitle = "Pile-head deflection";
    deflection.xUnit = u.deflection.name;
    moment.quantity = "max-moment";
    moment.xTitle = "Maximum bending moment";
    moment.xUnit = u.moment.name;
    // Both panels share the head load as their y axis, which is why they get the same title and
    // unit.
    for (Panel* p : {&deflection, &moment}) {
        p->yTitle = loadName;
        p->yUnit = loadUnit;
    }
    Series a{"load against head deflection", {}, seriesColor(0), true};
    Series b{"load against maximum moment", {}, seriesColor(1), true};
    for (const PushoverPoint& p : c.points) {
        // Deflection and load are taken as absolute values, so a case pushed in the negative
        // direction still draws upward. The moment axis of the second panel keeps its sign.
        a.values.emplace_back(std::abs(u.shown(u.deflection, p.headDeflection)), std::abs(u.shown(load, headLoad(c, p))));
        b.values.emplace_back(u.shown(u.moment, p.maxMoment), std::abs(u.shown(load, headLoad(c, p))));
    }
    deflection.series.push_back(a);
    moment.series.push_back(b);
    // The Mn line is drawn only when the curve carries a positive moment capacity.
    if (c.momentCapacity > 0.0) moment.levels.push_back({u.shown(u.moment, c.momentCapacity), "Mn", "#aa0000", false, true});
    // The failure line stands at the load of the last converged point and is drawn on both panels;
    // a curve with no points gets no line.
    if (c.failureError != 0 && !c.points.empty()) {
        const double limitLoad = std::abs(u.shown(load, headLoad(c, c.points.back())));
        const std::string text = c.failureError == runtimeError(kErrPlasticHinge)   ? "plastic hinge"
                                 : c.failureError == runtimeError(kErrSoilExhausted) ? "soil resistance used up"
                                                                                     : "no solution beyond";
        deflection.levels.push_back({limitLoad, text, "#555555", true, true});
        moment.levels.push_back({limitLoad, text, "#555555", true, true});
    }
    fitAxes(deflection, true, true, 5, 6);
    fitAxes(moment, true, true, 5, 6);
    // Each panel is (960 - 96 - 20 - 104) / 2 = 370 wide, and the picture is 48 + 400 + 60 = 508
    // high.
    constexpr double width = 960, left = 96, right = 20, gap = 104, top = 48, height = 400;
    const double w = (width - left - right - gap) / 2;
    SvgWriter svg(width, top + height + 60, title);
    svg.text(left, 26, title, "start", 16, 0, "font-weight:bold");
    drawPanel(svg, deflection, left, top, w, height);
    drawPanel(svg, moment, left + w + gap, top, w, height);
    return svg.finish();
}

// Writes in place, unlike writeFileWhole, so an earlier file of that name is truncated first. The
// result is false when the stream has failed.
bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

// Passed to refuse, so it appears after "mervik: " on standard error and the exit status is 2.
constexpr const char* kUsage = "usage: mervik pushover INPUT [--case N] [--steps K] [--out DIR] [--computation-units]";

int pushoverCommand(int argc, char** argv) {
    const char* input = nullptr;
    const char* outDir = nullptr;
    int loadCase = 1, steps = kDefaultPushoverSteps;
    bool computationUnits = false;
    // Accepts only a whole decimal number from 1 to 10000; "", "12x" and "0" are refused. The same
    // bound also applies to --case.
    auto number = [](const char* text, int& value) {
        char* end = nullptr;
        const long v = std::strtol(text, &end, 10);
        if (end == text || *end != '\0' || v < 1 || v > 10000) return false;
        value = static_cast<int>(v);
        return true;
    };
    for (int k = 2; k < argc; ++k) {
        // A repeated --case or --steps replaces the earlier value, while a second --out falls
        // through to the usage refusal.
        if (std::strcmp(argv[k], "--case") == 0 && k + 1 < argc) {
            if (!number(argv[++k], loadCase)) return refuse("--case takes a load-case number from 1");
        } else if (std::strcmp(argv[k], "--steps") == 0 && k + 1 < argc) {
            if (!number(argv[++k], steps)) return refuse("--steps takes a number of steps from 1 to 10000");
        } else if (std::strcmp(argv[k], "--out") == 0 && k + 1 < argc && outDir == nullptr) {
            outDir = argv[++k];
        } else if (std::strcmp(argv[k], "--computation-units") == 0) {
            computationUnits = true;
        } else if (argv[k][0] != '-' && input == nullptr) {
            input = argv[k];
        } else {
            return refuse(kUsage);
        }
    }
    if (input == nullptr) return refuse(kUsage);
    std::string text, why;
    // The text is read as it is; a model document is not converted into input text here.
    if (!readInputFile(input, text, why)) return refuse(why);

    // The run is built on the heap, as in inspectInput.
    auto run = std::make_unique<Run>();
    const PushoverCurve curve = runPushover(*run, text, loadCase, steps);
    // A positive result means the input could not be set up. Only the error block of the setup
    // messages is shown, nothing when it has no heading, and the exit status is 1 rather than 2.
    if (curve.result > 0) {
        for (const std::string& line : errorBlock(textLines(curve.setupMessages))) std::fprintf(stderr, "%s\n", line.c_str());
        std::fprintf(stderr, "mervik: the input cannot be analysed (result %d)\n", curve.result);
        return 1;
    }
    // A refusal of the curve itself is treated as unusable input, so the exit status is 2.
    if (!curve.refusal.empty()) return refuse("no load-deflection curve: " + curve.refusal);

    const std::filesystem::path in(input);
    // For a bare file name the parent path is empty: the files go into the current directory and
    // no folder is made. A create_directories failure is ignored here and surfaces as the write
    // refusal below.
    const std::filesystem::path dir = outDir != nullptr ? std::filesystem::path(outDir) : in.parent_path();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    // For piles.lp6 with --case 2 the files are piles_pushover_case2.csv and
    // piles_pushover_case2.svg.
    const std::string stem = in.stem().string() + "_pushover_case" + std::to_string(loadCase);
    const std::filesystem::path csvPath = dir / (stem + ".csv"), svgPath = dir / (stem + ".svg");
    const CurveUnits cu = curveUnits(curve, computationUnits);
    const std::string title = "Load case " + std::to_string(loadCase) + ": pile-head load to failure";
    const std::string stamp = results::producedBy() + ", input " + in.filename().string();
    // Because of the short circuit, the figure is not written when the table cannot be.
    if (!writeText(csvPath, csvText(curve, cu, stamp)) || !writeText(svgPath, figure(curve, cu, title)))
        return refuse("the curve cannot be written into " + dir.string());

    const PushoverPoint& last = curve.points.back();
    const results::ShownUnit& load = cu.load(curve);
    // The count printed is one less than the number of points on the curve.
    std::printf("Load case %d, %d steps to its loads: %zu points, the last at %g times the loads "
                "(%s %s, head deflection %s, max moment %s)\n",
                loadCase, steps, curve.points.size() - 1, last.loadFraction, cu.loadName(curve).c_str(),
                cu.text(load, headLoad(curve, last)).c_str(), cu.text(cu.u.deflection, last.headDeflection).c_str(),
                cu.text(cu.u.moment, last.maxMoment).c_str());
    // With a last largest moment of 450 and Mn = 600 this prints 75.0 %.
    if (curve.momentCapacity > 0.0)
        std::printf("Largest moment of the last converged load: %.1f %% of Mn (%s)\n",
                    100.0 * last.maxMoment / curve.momentCapacity, cu.text(cu.u.moment, curve.momentCapacity).c_str());
    if (curve.unsolvedSteps > 0)
        std::printf("Steps passed over (no convergence there, no limit passed): %d\n", curve.unsolvedSteps);
    // The failure lies between the last converged fraction and failureFraction. With a case load
    // of 40 kips and failureFraction 2.35, the upper bound printed is 94 kips.
    if (curve.failureError != 0) {
        std::printf("Failure load: between %g and %g times the loads (%s %s to %s)\n", last.loadFraction,
                    curve.failureFraction, cu.loadName(curve).c_str(), cu.text(load, headLoad(curve, last)).c_str(),
                    cu.text(load, caseLoad(curve) * curve.failureFraction).c_str());
        std::printf("Failure mode: %s\n", failureMode(curve, cu).c_str());
    } else {
        // Without a failure, the scaling is reported as reaching kMaxPushoverFactor times the case
        // loads.
        std::printf("No failure up to %d times the loads of the case\n", kMaxPushoverFactor);
    }
    std::printf("Curve table:   %s\nCurve figure:  %s\n", csvPath.string().c_str(), svgPath.string().c_str());
    return 0;
}

}  // namespace mervik::cli
