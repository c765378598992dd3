// mervik pushover INPUT [--case N] [--steps K] [--out DIR]: the pile-head load-deflection
// curve of one load case to failure, as a CSV table and an SVG figure (head load against head
// deflection and against the largest bending moment, Mn and the failure load marked), with the
// failure load and mode printed.
#include "cli/pushover.hpp"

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
#include "results/numbers.hpp"
#include "results/svg.hpp"
#include "solver/pushover.hpp"

namespace mervik::cli {

namespace {

struct Units {
    std::string force, moment, length;
};

Units unitsOf(int system) {
    if (system == 1) return {"lbs", "in-lb", "in"};
    if (system == 2) return {"kN", "kN-m", "m"};
    return {"F", "F-L", "L"};
}

// The head load the curve is drawn against: the shear, or the moment of a case without shear.
bool byMoment(const PushoverCurve& c) { return c.caseCondition1 == 0.0 && c.caseCondition2 != 0.0; }
double headLoad(const PushoverCurve& c, const PushoverPoint& p) { return byMoment(c) ? p.headMoment : p.headShear; }
double caseLoad(const PushoverCurve& c) { return byMoment(c) ? c.caseCondition2 : c.caseCondition1; }

std::string failureMode(const PushoverCurve& c, const Units& u) {
    char text[320];
    if (c.failureError == runtimeError(kErrPlasticHinge) && c.limit.yielded) {
        std::snprintf(text, sizeof text,
                      "plastic hinge: section %d yielded at %g %s below the pile head, the bending moment at %.1f %% of "
                      "its nominal moment capacity (Mn = %g %s)",
                      c.limit.section, c.limit.depth, u.length.c_str(), 100.0 * c.limit.moment / c.limit.capacity,
                      c.limit.capacity, u.moment.c_str());
        return text;
    }
    if (c.failureError == runtimeError(kErrPlasticHinge)) {
        std::snprintf(text, sizeof text,
                      "plastic hinge: the bending moment reached the nominal moment capacity of section %d at %g %s "
                      "below the pile head (Mn = %g %s)",
                      c.limit.section, c.limit.depth, u.length.c_str(), c.limit.capacity, u.moment.c_str());
        return text;
    }
    if (c.failureError == runtimeError(kErrSoilExhausted))
        return "the soil's ultimate resistance is used up over the embedded length (the pile is pushed through the soil)";
    if (c.failureError == runtimeError(9)) return "the head deflection passed the excess-deflection limit of the input";
    if (c.failureError == runtimeError(10)) return "the iteration did not converge, without a structural or soil limit found";
    std::snprintf(text, sizeof text, "runtime error %d", c.failureError - 200);
    return text;
}

std::string csvText(const PushoverCurve& c, const Units& u) {
    std::string out = "load_fraction,head_shear_" + u.force + ",head_condition_2,head_deflection_" + u.length +
                      ",max_moment_" + u.moment + ",max_moment_depth_" + u.length + ",iterations\n";
    for (const PushoverPoint& p : c.points) {
        out += results::roundTripNumber(p.loadFraction) + "," + results::roundTripNumber(p.headShear) + "," +
               results::roundTripNumber(p.headMoment) + "," + results::roundTripNumber(p.headDeflection) + "," +
               results::roundTripNumber(p.maxMoment) + "," + results::roundTripNumber(p.maxMomentDepth) + "," +
               std::to_string(p.iterations) + "\n";
    }
    return out;
}

std::string figure(const PushoverCurve& c, const Units& u, const std::string& title) {
    using namespace results;
    const std::string loadName = byMoment(c) ? "Head moment" : "Head shear";
    const std::string loadUnit = byMoment(c) ? u.moment : u.force;
    Panel deflection, moment;
    deflection.quantity = "head-deflection";
    deflection.xTitle = "Pile-head deflection";
    deflection.xUnit = u.length;
    moment.quantity = "max-moment";
    moment.xTitle = "Maximum bending moment";
    moment.xUnit = u.moment;
    for (Panel* p : {&deflection, &moment}) {
        p->yTitle = loadName;
        p->yUnit = loadUnit;
    }
    Series a{"load against head deflection", {}, seriesColor(0), true};
    Series b{"load against maximum moment", {}, seriesColor(1), true};
    for (const PushoverPoint& p : c.points) {
        a.values.emplace_back(std::abs(p.headDeflection), std::abs(headLoad(c, p)));
        b.values.emplace_back(p.maxMoment, std::abs(headLoad(c, p)));
    }
    deflection.series.push_back(a);
    moment.series.push_back(b);
    if (c.momentCapacity > 0.0) moment.levels.push_back({c.momentCapacity, "Mn", "#aa0000", false, true});
    if (c.failureError != 0 && !c.points.empty()) {
        const double limitLoad = std::abs(headLoad(c, c.points.back()));
        const std::string text = c.failureError == runtimeError(kErrPlasticHinge)   ? "plastic hinge"
                                 : c.failureError == runtimeError(kErrSoilExhausted) ? "soil resistance used up"
                                                                                     : "no solution beyond";
        deflection.levels.push_back({limitLoad, text, "#555555", true, true});
        moment.levels.push_back({limitLoad, text, "#555555", true, true});
    }
    fitAxes(deflection, true, true, 5, 6);
    fitAxes(moment, true, true, 5, 6);
    constexpr double width = 960, left = 96, right = 20, gap = 104, top = 48, height = 400;
    const double w = (width - left - right - gap) / 2;
    SvgWriter svg(width, top + height + 60, title);
    svg.text(left, 26, title, "start", 16, 0, "font-weight:bold");
    drawPanel(svg, deflection, left, top, w, height);
    drawPanel(svg, moment, left + w + gap, top, w, height);
    return svg.finish();
}

bool writeText(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out);
}

}  // namespace

int pushoverCommand(int argc, char** argv) {
    const char* input = nullptr;
    const char* outDir = nullptr;
    int loadCase = 1, steps = kDefaultPushoverSteps;
    auto number = [](const char* text, int& value) {
        char* end = nullptr;
        const long v = std::strtol(text, &end, 10);
        if (end == text || *end != '\0' || v < 1 || v > 10000) return false;
        value = static_cast<int>(v);
        return true;
    };
    for (int k = 2; k < argc; ++k) {
        if (std::strcmp(argv[k], "--case") == 0 && k + 1 < argc) {
            if (!number(argv[++k], loadCase)) return refuse("--case takes a load-case number from 1");
        } else if (std::strcmp(argv[k], "--steps") == 0 && k + 1 < argc) {
            if (!number(argv[++k], steps)) return refuse("--steps takes a number of steps from 1 to 10000");
        } else if (std::strcmp(argv[k], "--out") == 0 && k + 1 < argc && outDir == nullptr) {
            outDir = argv[++k];
        } else if (argv[k][0] != '-' && input == nullptr) {
            input = argv[k];
        } else {
            return refuse("usage: mervik pushover INPUT [--case N] [--steps K] [--out DIR]");
        }
    }
    if (input == nullptr) return refuse("usage: mervik pushover INPUT [--case N] [--steps K] [--out DIR]");
    std::string text, why;
    if (!readInputFile(input, text, why)) return refuse(why);

    auto run = std::make_unique<Run>();
    const PushoverCurve curve = runPushover(*run, text, loadCase, steps);
    if (curve.result > 0) {
        for (const std::string& line : errorBlock(textLines(curve.setupMessages))) std::fprintf(stderr, "%s\n", line.c_str());
        std::fprintf(stderr, "mervik: the input cannot be analysed (result %d)\n", curve.result);
        return 1;
    }
    if (!curve.refusal.empty()) return refuse("no load-deflection curve: " + curve.refusal);

    const std::filesystem::path in(input);
    const std::filesystem::path dir = outDir != nullptr ? std::filesystem::path(outDir) : in.parent_path();
    std::error_code ec;
    if (!dir.empty()) std::filesystem::create_directories(dir, ec);
    const std::string stem = in.stem().string() + "_pushover_case" + std::to_string(loadCase);
    const std::filesystem::path csvPath = dir / (stem + ".csv"), svgPath = dir / (stem + ".svg");
    const Units u = unitsOf(curve.units);
    const std::string title = "Load case " + std::to_string(loadCase) + ": pile-head load to failure";
    if (!writeText(csvPath, csvText(curve, u)) || !writeText(svgPath, figure(curve, u, title)))
        return refuse("the curve cannot be written into " + dir.string());

    const PushoverPoint& last = curve.points.back();
    const std::string loadUnit = byMoment(curve) ? u.moment : u.force;
    std::printf("Load case %d, %d steps to its loads: %zu points, the last at %g times the loads "
                "(head %s %g %s, head deflection %g %s, max moment %g %s)\n",
                loadCase, steps, curve.points.size() - 1, last.loadFraction, byMoment(curve) ? "moment" : "shear",
                headLoad(curve, last), loadUnit.c_str(), last.headDeflection, u.length.c_str(), last.maxMoment,
                u.moment.c_str());
    if (curve.momentCapacity > 0.0)
        std::printf("Largest moment of the last converged load: %.1f %% of Mn (%g %s)\n",
                    100.0 * last.maxMoment / curve.momentCapacity, curve.momentCapacity, u.moment.c_str());
    if (curve.unsolvedSteps > 0)
        std::printf("Steps passed over (no convergence there, no limit passed): %d\n", curve.unsolvedSteps);
    if (curve.failureError != 0) {
        std::printf("Failure load: between %g and %g times the loads (head %s %g to %g %s)\n", last.loadFraction,
                    curve.failureFraction, byMoment(curve) ? "moment" : "shear", headLoad(curve, last),
                    caseLoad(curve) * curve.failureFraction, loadUnit.c_str());
        std::printf("Failure mode: %s\n", failureMode(curve, u).c_str());
    } else {
        std::printf("No failure up to %d times the loads of the case\n", kMaxPushoverFactor);
    }
    std::printf("Curve table:   %s\nCurve figure:  %s\n", csvPath.string().c_str(), svgPath.string().c_str());
    return 0;
}

}  // namespace mervik::cli
