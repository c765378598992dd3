// Checks of a load-case solution beyond the convergence of its iteration. The iteration stops
// when the deflections stop changing; a state in which they stop changing is not always a
// solution. These checks look at the converged state with the mechanics of the pile:
//
// - global equilibrium: the pile-head shear T0 (transverse force, shear plus P·slope), the net
//   lateral load w = q - Es·(y - ys) along the pile and the tip shear Vt balance,
//   T0 + ∫w dx - Vt = 0, and the moments about the tip balance,
//   M0 + T0·L + ∫(L - x)·w dx - P·(y(L) - y(0)) = 0, both integrals by the trapezoidal rule;
// - the work of the pile-head loads, T0·y(0) - M0·S(0), is the energy stored in the bent pile,
//   the soil springs and the tip resistance: it cannot be negative when the soil resists the
//   movement and nothing else loads the pile;
// - the slopes stay within the small-deflection beam theory;
// - deflections are not all zero under a load.
#include "solver/solution_checks.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "engine/warnings.hpp"
#include "py/py_models.hpp"
#include "report/layout.hpp"
#include "solver/pile.hpp"

namespace mervik {

namespace {

// Imbalances below these fractions of the forces and moments acting on the pile are the
// truncation error of the finite differences and of the trapezoidal sums.
constexpr double kRelativeImbalanceLimit = 1.0e-3;
// The stated limits of the moment imbalance (1 in-lb, in kN-m in SI) and the matching force
// limits (1 lb); none in general units.
constexpr double kUsMomentLimit = 1.0, kSiMomentLimit = 1.1298e-4;
constexpr double kUsForceLimit = 1.0, kSiForceLimit = 4.4482e-3;
// Warning of a layer without a p-y model that holds nodes of the pile.
constexpr int kLayerWithoutModelWarning = -360;

std::size_t at(int k) { return static_cast<std::size_t>(k); }

std::string trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

int nodeCount(const Run& run) { return std::clamp(run.nodes.M, 0, kMaxNodes); }

bool layerHasNoPyModel(const Run& run, int i) {
    const PyModelRow* row = pyModelRowOfCode(run.model.soil.layer[at(i)].modelCode);
    return row == nullptr || row->routine == nullptr;
}

// Heading of a runtime error of these checks, to one channel.
void heading(Channel& out, int n) {
    writeBlankLines(out, 2);
    writeRuntimeErrorHeading(out, n);
    writeBlankLines(out, 1);
}

// The same text to the message file and the report, then the error.
template <typename Write>
void raiseToBoth(Run& run, int n, Write write) {
    for (Channel* out : {&run.messages, &run.report}) {
        heading(*out, n);
        write(*out);
        writeBlankLines(*out, 1);
    }
    raiseRuntimeError(run, n);
}

// Lateral loads of the case other than the soil: any head condition, distributed load or soil
// movement that is not zero.
bool caseIsLoaded(const Run& run) {
    const LoadCaseConditions& c = run.loadCase;
    const bool head = c.V0 != 0.0 || c.M0 != 0.0 || c.S0 != 0.0 || c.Y0 != 0.0;
    bool alongPile = false;
    for (int k = 1; k <= nodeCount(run); ++k) {
        alongPile = alongPile || run.nodes.q[at(k)] != 0.0 || run.nodes.ys[at(k)] != 0.0;
    }
    return head || alongPile;
}

double largestDeflection(const Run& run, int& node) {
    double largest = 0.0;
    node = 1;
    for (int k = 1; k <= nodeCount(run); ++k) {
        const double y = std::abs(run.nodes.y(k));
        if (y > largest) largest = y, node = k;
    }
    return largest;
}

// Depth of node k in the unit of the input depths (feet in US units).
double depthOfNode(const Run& run, int k) {
    const double x = run.nodes.x[at(k)];
    return run.model.options.IUNITS == kUSCS ? x / 12.0 : x;
}

// ---------------------------------------------------------------- the checks

bool slopeBeyondTheory(Run& run, int j) {
    const PileNodes& n = run.nodes;
    int node = 1;
    double largest = 0.0;
    for (int k = 1; k <= nodeCount(run); ++k) {
        const double s = std::abs(n.slope[at(k)]);
        if (s > largest || std::isnan(s)) largest = s, node = k;
    }
    if (!(largest > kMaxSmallDeflectionSlope) && !std::isnan(largest)) return false;
    const std::string depthUnit = trimmed(run.units.DepthUnit);
    raiseToBoth(run, kErrSlopeBeyondTheory, [&](Channel& out) {
        Line(out).text("Problem:  The slope of the pile in load case ").i(j, 0).text(" is ").es(n.slope[at(node)], 12, 4)
            .text(" radians at depth ").es(depthOfNode(run, node), 12, 4).text(" ").text(depthUnit)
            .text(" (node ").i(node, 0).text(").").end();
        Line(out).text("          The beam theory of this analysis holds for small slopes only (up to about ")
            .f(kMaxSmallDeflectionSlope, 4, 2).text(" radians):").end();
        writeTextLine(out, "          beyond them the computed deflections, moments and shears have no physical meaning.");
        writeTextLine(out, "          The results of this load case must not be used.");
        writeBlankLines(out, 1);
        writeTextLine(out, "Solution:  Check the pile-head slope and loads and their units, and the section properties;");
        writeTextLine(out, "           a load beyond the capacity of the pile also gives such slopes.");
    });
    return true;
}

// Negative work of the head loads on a pile that nothing else loads and whose soil resists.
bool headAgainstLoad(Run& run, int j) {
    const PileNodes& n = run.nodes;
    const int M = nodeCount(run);
    for (int k = 1; k <= M; ++k) {
        if (n.q[at(k)] != 0.0 || n.ys[at(k)] != 0.0 || n.Es[at(k)] < 0.0 || !(n.EI[at(k)] > 0.0)) return false;
    }
    // The head moment that works on the pile is the applied one where the case gives it.
    const LoadCaseConditions& c = run.loadCase;
    const double M0 = (c.type == 1 || c.type == 4) ? c.M0 : n.moment[1];
    const double T0 = c.V0, y0 = n.y(1), S0 = n.slope[1];
    const double work = T0 * y0 - M0 * S0;
    const double scale = std::abs(T0 * y0) + std::abs(M0 * S0);
    if (!(work < -1.0e-3 * scale)) return false;
    const UnitLabels& u = run.units;
    raiseToBoth(run, kErrHeadAgainstLoad, [&](Channel& out) {
        Line(out).text("Problem:  The pile head of load case ").i(j, 0).text(" moves against its load although the soil resists").end();
        Line(out).text("          the movement: head deflection ").es(y0, 12, 4).text(" ").text(trimmed(u.DeflectionUnit))
            .text(" under a head shear of ").es(T0, 12, 4).text(" ").text(trimmed(u.ForceUnit))
            .text(" and a head moment of ").es(M0, 12, 4).text(" ").text(trimmed(u.MomentUnit)).text(".").end();
        Line(out).text("          The work of the pile-head loads is ").es(work, 12, 4).text(" ").text(trimmed(u.MomentUnit))
            .text("; it is the energy stored in the pile and the soil").end();
        writeTextLine(out, "          and cannot be negative. The computed deflections are no solution of the problem: the");
        writeTextLine(out, "          finite-difference equations have lost their precision, as for a pile very short or very");
        writeTextLine(out, "          stiff for its increment length. The results of this load case must not be used.");
        writeBlankLines(out, 1);
        Line(out).text("Solution:  Check the pile length (").es(n.L, 12, 4).text(" ").text(trimmed(u.DeflectionUnit))
            .text(") and the section properties; a pile this short is a rigid body:").end();
        writeTextLine(out, "           analyse it with fewer increments or as a longer pile.");
    });
    return true;
}

struct Balance {
    double force = 0.0, forceScale = 0.0;    // T0 + ∫w - Vt and the sum of the magnitudes
    double moment = 0.0, momentScale = 0.0;  // about the tip
    double soilAndLoads = 0.0;               // ∫w
};

Balance pileBalance(const Run& run) {
    const PileNodes& n = run.nodes;
    const int M = nodeCount(run);
    const double h = n.h, L = n.x[at(M)];
    const double T0 = run.loadCase.V0, M0 = n.moment[1], Vt = run.solver.tipShear, P = run.loadCase.P;
    Balance b;
    double lever = 0.0, leverScale = 0.0, magnitude = 0.0;
    for (int k = 1; k <= M; ++k) {
        const double weight = (k == 1 || k == M) ? h / 2.0 : h;
        const double spring = -n.Es[at(k)] * (n.y(k) - n.ys[at(k)]);
        const double w = n.q[at(k)] + spring;
        const double size = std::abs(n.q[at(k)]) + std::abs(spring);
        b.soilAndLoads += weight * w;
        magnitude += weight * size;
        lever += weight * (L - n.x[at(k)]) * w;
        leverScale += weight * (L - n.x[at(k)]) * size;
    }
    const double sway = P * (n.y(M) - n.y(1));
    b.force = T0 + b.soilAndLoads - Vt;
    b.forceScale = std::abs(T0) + magnitude + std::abs(Vt);
    b.moment = M0 + T0 * L + lever - sway;
    b.momentScale = std::abs(M0) + std::abs(T0) * L + leverScale + std::abs(sway);
    return b;
}

// The imbalances with the forces they come from.
void writeImbalanceLines(const Run& run, Channel& out, const Balance& b) {
    const UnitLabels& u = run.units;
    const std::string force = trimmed(u.ForceUnit), moment = trimmed(u.MomentUnit);
    const auto percent = [](double value, double scale) { return scale > 0.0 ? 100.0 * std::abs(value) / scale : 100.0; };
    Line(out).text("          Lateral force imbalance      = ").es(b.force, 12, 4).text(" ").text(force)
        .text(" (").f(percent(b.force, b.forceScale), 7, 2).text(" % of the forces on the pile)").end();
    Line(out).text("          Moment imbalance about tip   = ").es(b.moment, 12, 4).text(" ").text(moment)
        .text(" (").f(percent(b.moment, b.momentScale), 7, 2).text(" % of the moments on the pile)").end();
    Line(out).text("          Pile-head shear              = ").es(run.loadCase.V0, 12, 4).text(" ").text(force).end();
    Line(out).text("          Soil reactions and loads     = ").es(b.soilAndLoads, 12, 4).text(" ").text(force)
        .text(" (integrated along the pile)").end();
    Line(out).text("          Tip shear                    = ").es(run.solver.tipShear, 12, 4).text(" ").text(force).end();
}

void writeLikelyCause(Channel& out) {
    writeTextLine(out, "          The likely cause is a pile section far too weak or too stiff for its soil and loads, most");
    writeTextLine(out, "          often section dimensions, strengths or moduli given in the wrong unit (for example meters");
    writeTextLine(out, "          where millimeters are read in SI units), or a load far beyond the capacity of the pile.");
    writeBlankLines(out, 1);
    writeTextLine(out, "Solution:  Check the units of the section dimensions, strengths and moduli and of the loads.");
}

bool outOfBalance(Run& run, int j) {
    const Balance b = pileBalance(run);
    const int units = run.model.options.IUNITS;
    const double forceLimit = units == kUSCS ? kUsForceLimit : units == kSI ? kSiForceLimit : 0.0;
    const double momentLimit = units == kUSCS ? kUsMomentLimit : units == kSI ? kSiMomentLimit : 0.0;
    const bool forceFails = std::abs(b.force) > std::max(forceLimit, kRelativeImbalanceLimit * b.forceScale);
    const bool momentFails = std::abs(b.moment) > std::max(momentLimit, kRelativeImbalanceLimit * b.momentScale);
    if (!forceFails && !momentFails) return false;
    raiseToBoth(run, kErrSolutionOutOfBalance, [&](Channel& out) {
        Line(out).text("Problem:  The solution of load case ").i(j, 0).text(" does not satisfy the equilibrium of the pile.").end();
        writeImbalanceLines(run, out, b);
        writeTextLine(out, "          The iteration stopped on a state that is no solution; its results must not be used.");
        writeLikelyCause(out);
    });
    return true;
}

bool zeroDeflectionsUnderLoad(Run& run, int j) {
    int node = 0;
    if (largestDeflection(run, node) != 0.0 || !caseIsLoaded(run)) return false;
    const LoadCaseConditions& c = run.loadCase;
    const Balance b = pileBalance(run);
    raiseToBoth(run, kErrZeroDeflectionsUnderLoad, [&](Channel& out) {
        Line(out).text("Problem:  The deflections of load case ").i(j, 0)
            .text(" are zero at every node although the pile is loaded.").end();
        Line(out).text("          Pile-head loading type ").i(c.type, 0).text(": shear ").es(c.V0, 12, 4)
            .text(", moment ").es(c.M0, 12, 4).text(", deflection ").es(c.Y0, 12, 4).text(", slope ").es(c.S0, 12, 4).end();
        writeImbalanceLines(run, out, b);
        writeTextLine(out, "          The iteration stopped on a collapsed state, not on a solution: the bending stiffness or");
        writeTextLine(out, "          the soil moduli fell to zero. The results of this load case must not be used.");
        writeLikelyCause(out);
    });
    return true;
}

void excessPileDeflectionError(Run& run, int node, double y, double limit) {
    const std::string unit = trimmed(run.units.DeflectionUnit);
    raiseToBoth(run, kErrPileDeflectionBeyondLimit, [&](Channel& out) {
        Line(out).text("Problem:  The computed deflection at depth ").es(depthOfNode(run, node), 12, 4).text(" ")
            .text(trimmed(run.units.DepthUnit)).text(" (node ").i(node, 0).text(") is ").es(y, 12, 4).text(" ").text(unit)
            .text(",").end();
        Line(out).text("          beyond the specified excess deflection limit of ").es(limit, 12, 4).text(" ").text(unit)
            .text(", before the analysis converged.").end();
        writeTextLine(out, "          This error may be due to overloading the pile or bad input data.");
        writeBlankLines(out, 1);
        writeTextLine(out, "Solution:  Please check input values for pile loading and soil properties for accuracy");
        writeTextLine(out, "           and/or increase the diameter and/or length of the pile if necessary.");
    });
}

}  // namespace

bool checkSoilGivesStiffness(Run& run) {
    // Imposed head deflection and slope hold the pile without any soil.
    if (run.loadCase.type == 5) return true;
    for (int k = 1; k <= nodeCount(run); ++k) {
        if (run.nodes.Es[at(k)] > 0.0) return true;
    }
    const int j = run.loadCase.caseNumber;
    raiseToBoth(run, kErrNoSoilStiffness, [&](Channel& out) {
        Line(out).text("Problem:  No soil layer gives the pile any stiffness at zero deflection: at the start of load case ")
            .i(j, 0).end();
        writeTextLine(out, "          the soil modulus of every node is zero, so the pile is free to move as a rigid body and");
        writeTextLine(out, "          the equations of the pile have no solution.");
        writeTextLine(out, "          Liquefied sand has no resistance at zero deflection, a frozen-soil layer has no p-y model,");
        writeTextLine(out, "          and nodes above the ground surface have no soil: none of them can hold the pile alone.");
        writeBlankLines(out, 1);
        writeTextLine(out, "Solution:  Extend the pile into a layer that resists small deflections, or give the soil profile");
        writeTextLine(out, "           such a layer along the pile.");
    });
    return false;
}

namespace {

enum class ExcessDeflection { None, Head, BelowHead };

// Which part of the pile, if any, runs past the allowable deflection before the case has
// converged; `node` is then the node of the largest deflection.
ExcessDeflection excessDeflectionOf(const Run& run, int iteration, double dYmax, double tolerance, int& node) {
    node = 1;
    if (std::abs(dYmax) <= tolerance) return ExcessDeflection::None;
    const double limit = run.model.options.maxDeflection;
    const double yTop = run.nodes.y(1);
    // An imposed head deflection (loading types 4 and 5) is tested from the eleventh iteration
    // only, as it always was: it is an input, not a result of the iteration.
    const bool imposedHead = run.loadCase.type == 4 || run.loadCase.type == 5;
    if (std::abs(yTop) >= limit && (!imposedHead || iteration > 10)) return ExcessDeflection::Head;
    // A node below the head that runs past the limit and past the head itself.
    const double largest = largestDeflection(run, node);
    return largest >= limit && largest > std::abs(yTop) ? ExcessDeflection::BelowHead : ExcessDeflection::None;
}

}  // namespace

bool excessDeflectionReached(const Run& run, int iteration, double dYmax, double tolerance) {
    int node = 1;
    return excessDeflectionOf(run, iteration, dYmax, tolerance, node) != ExcessDeflection::None;
}

bool checkExcessDeflection(Run& run, int iteration, double dYmax, double tolerance) {
    int node = 1;
    const double limit = run.model.options.maxDeflection;
    switch (excessDeflectionOf(run, iteration, dYmax, tolerance, node)) {
        case ExcessDeflection::None: return true;
        case ExcessDeflection::Head: writeExcessDeflectionError(run, run.nodes.y(1), limit); return false;
        case ExcessDeflection::BelowHead: excessPileDeflectionError(run, node, run.nodes.y(node), limit); return false;
    }
    return true;
}

void checkConvergedSolution(Run& run, int j) {
    if (run.failed()) return;
    const SoilProfile& soil = run.model.soil;
    for (int i = 1; i <= std::clamp(soil.layerCount, 0, kMaxLayers); ++i) {
        if (run.nodes.firstNode[at(i)] != 0 && layerHasNoPyModel(run, i)) {
            recordWarning(run.warnings, kLayerWithoutModelWarning);
            break;
        }
    }
    if (zeroDeflectionsUnderLoad(run, j)) return;
    if (headAgainstLoad(run, j)) return;
    if (slopeBeyondTheory(run, j)) return;
    outOfBalance(run, j);
}

void clearModulusWithoutPyModel(Run& run) {
    PileNodes& n = run.nodes;
    const SoilProfile& soil = run.model.soil;
    for (int i = 1; i <= std::clamp(soil.layerCount, 0, kMaxLayers); ++i) {
        const int first = n.firstNode[at(i)];
        if (first == 0 || !layerHasNoPyModel(run, i)) continue;
        const int last = std::min(n.i_BottomNodeInLayer[at(i)], nodeCount(run));
        for (int k = first; k <= last; ++k) n.Es[at(k)] = 0.0;
    }
}

}  // namespace mervik
