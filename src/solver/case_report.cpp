// Results of a converged load case: the bending moment, slope, shear, soil reaction and stress
// of every node from the deflections, the report of the case with its equilibrium check, plot
// records 9 and 10, and the record of the case kept for the summaries.
#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "engine/plot.hpp"
#include "engine/run.hpp"
#include "report/layout.hpp"
#include "solver/pile.hpp"

namespace mervik {

namespace {

constexpr double kPrintedZero = 1e-20;                // smaller magnitudes print as 0
constexpr double kUsMomentImbalanceLimit = 1.0;       // in-lbs
constexpr double kSiMomentImbalanceLimit = 1.1298e-4; // kN-m (1 in-lb)
constexpr int kRealWidth = 12;                        // label lines of the case summary

// Casts a 1-based node, section or case number to an index for the arrays; it does no range check
// of its own.
std::size_t ix(int k) { return static_cast<std::size_t>(k); }

// Section type of the section node k belongs to; -1 when the node has no valid section.
int sectionTypeOfNode(const Run& run, int k) {
    // Section numbers are 1-based; 0, a number past the model's count or one past the array all
    // give -1, which elasticOrPlastic rejects.
    const int s = run.nodes.section[ix(k)];
    if (s < 1 || s > run.model.sections.count || s > kMaxSections) return -1;
    return run.model.sections.section[ix(s)].sectionType;
}

bool elasticOrPlastic(int type) { return type == kElasticPile || type == kElasticPlasticPile; }

// Bending moment at node k from the curvature of the deflected shape, M = EI·y''.
double momentFromDeflections(const PileNodes& n, int k) {
    // Central second difference using EI of node k only: with h = 10 and y = 0.02, 0.05, 0.07 at
    // k-1, k, k+1, y'' = -0.01/100 = -1e-4, and with EI = 1e9 that gives M = -1e5.
    return (n.y(k - 1) - 2.0 * n.y(k) + n.y(k + 1)) * n.EI[ix(k)] / (n.h * n.h);
}

// Cross-section area, moment of inertia and the distance to the extreme fibre at node k: the
// area and inertia are interpolated linearly between the pile property points bracketing x(k)
// (the value of a point when x(k) falls on it); the fibre distance is half the pile width there,
// except for an embedded pole, whose pile width is not the drilled-hole diameter of the points.
struct FibreProperties {
    double area = 0.0, inertia = 0.0, halfWidth = 0.0;
};

FibreProperties fibrePropertiesAt(const Run& run, int k) {
    const PileSections& piles = run.model.sections;
    const double x = run.nodes.x[ix(k)];
    FibreProperties f;
    // At most 2·kMaxSections property points are read, whatever the count says; with none, the
    // result stays all zero, which the stress computation turns into zero stress.
    const int n = std::min(piles.propertyPointCount, 2 * kMaxSections);
    if (n < 1) return f;
    // p stops at the first point, from the second on, whose depth is at or below x. For depths 0,
    // 120, 240 and x = 150, p = 3, and the values come from points 2 and 3 with t = 30/120 = 0.25.
    int p = 2;
    while (p <= n && x > piles.point[ix(p)].depth) ++p;
    double width = 0.0;
    // A single point, or an x deeper than the last point, takes the last point's values unchanged.
    if (n == 1 || p > n) {
        const PilePropertyPoint& last = piles.point[ix(n)];
        f.area = last.area;
        f.inertia = last.inertia;
        width = last.diameter;
    } else {
        const PilePropertyPoint& a = piles.point[ix(p - 1)];
        const PilePropertyPoint& b = piles.point[ix(p)];
        const double span = b.depth - a.depth;
        // Two points at one depth give a zero span; t = 1 then takes the deeper point's values.
        const double t = span != 0.0 ? (x - a.depth) / span : 1.0;
        // At t == 1, vb is returned exactly, since va + (vb - va) can differ from vb by rounding.
        auto along = [t](double va, double vb) { return t == 1.0 ? vb : va + t * (vb - va); };
        f.area = along(a.area, b.area);
        f.inertia = along(a.inertia, b.inertia);
        width = along(a.diameter, b.diameter);
    }
    const int s = run.nodes.section[ix(k)];
    if (s >= 1 && s <= piles.count && s <= kMaxSections) {
        const PileSection& section = piles.section[ix(s)];
        // For an embedded pole, the width comes from the section's own top and bottom widths by
        // x's position in the section; a zero-length section uses the top width.
        if (elasticOrPlastic(section.sectionType) && section.elasticShape == kShapeEmbeddedPole) {
            const double length = section.bottomDepthX - section.topDepthX;
            const double t = length != 0.0 ? (x - section.topDepthX) / length : 0.0;
            width = section.topWidth + t * (section.bottomWidth - section.topWidth);
        }
    }
    f.halfWidth = 0.5 * width;
    return f;
}

// Truncates to width characters, then pads with blanks to exactly width: padded("abc", 5) gives
// "abc" followed by two blanks.
std::string padded(std::string_view text, std::size_t width) {
    std::string s(text.substr(0, std::min(text.size(), width)));
    s.resize(width, ' ');
    return s;
}

// Only the printed and plotted copies are cleaned; the node arrays keep their raw values.
double printed(double v) { return std::abs(v) < kPrintedZero ? 0.0 : v; }

// ---------------------------------------------------------------- report blocks

void writeHeading(Run& run, int j) {
    Channel& out = run.report;
    const std::string rule(80, '-');
    writeBlankLines(out, 2);
    writeTextLine(out, rule);
    writeTextLine(out, std::string(17, ' ') + "Computed Values of Pile Loading and Deflection");
    if (run.loadCase.lrfd) {
        Line(out).blanks(17).text("for Lateral Loading for LRFD Load Case Number ").i(j, 0).end();
    } else {
        Line(out).blanks(19).text("for Lateral Loading for Load Case Number ").i(j, 0).end();
    }
    writeTextLine(out, rule);
    writeBlankLines(out, 1);
    if (run.loadCase.lrfd) {
        std::string_view name;
        // The combination name is looked up only for a j within both the combination count and the
        // array; otherwise an empty name is written, padded to 256 blanks.
        if (j >= 1 && j <= run.model.lrfd.combinationCount && j <= kMaxLrfd)
            name = run.model.lrfd.combination[ix(j)].combinationName;
        writeBlankLines(out, 1);
        Line(out).text("Load Case No. ").i(j, 0).text(":  ").text(padded(name, 256)).end();
        writeBlankLines(out, 2);
    }
}

// One condition line: label, "= " at column 56, the value and its unit.
void conditionLine(Channel& out, std::string_view label, double value, int form, std::string_view unit) {
    // form 0 gives three decimals, 1 gives six, and any other value gives the scientific form, all
    // in a 15-wide field; tab(56) lines up the "=" whatever the label length.
    Line line(out);
    line.text(label).tab(56).text("= ");
    // A value too large for its fixed field (a rotational restraint of 1E11 in-lb/rad, a
    // near-rigid head) is written in the scientific form of the same width.
    if (form == 0) line.fitted(value, 15, 3);
    else if (form == 1) line.fitted(value, 15, 6);
    else line.es(value, 15, 3);
    line.text(unit).end();
}

void writeHeadConditions(Run& run) {
    Channel& out = run.report;
    const LoadCaseConditions& lc = run.loadCase;
    const bool us = run.model.options.IUNITS == kUSCS;
    const std::string_view force = us ? " lbs" : " kN";
    const std::string_view moment = us ? " in-lbs" : " kN-m";
    const std::string_view length = us ? " inches" : " meters";
    // Names for conditionLine's form codes: displacements get six decimals and rotations the
    // scientific form.
    constexpr int kFixed3 = 0, kFixed6 = 1, kScientific = 2;
    // lc.type is the loading type; types 1 and 2 put a blank line after the title and types 3 to 5
    // do not.
    switch (lc.type) {
        case 1:
            writeTextLine(out, "Pile-head conditions are Shear and Moment (Loading Type 1)");
            writeBlankLines(out, 1);
            conditionLine(out, "Shear force at pile head", lc.V0, kFixed3, force);
            conditionLine(out, "Applied moment at pile head        ", lc.M0, kFixed3, moment);
            conditionLine(out, "Axial thrust load on pile head     ", lc.P, kFixed3, force);
            writeBlankLines(out, 1);
            break;
        case 2:
            writeTextLine(out, "Pile-head conditions are Shear and Pile-head Rotation (Loading Type 2)");
            writeBlankLines(out, 1);
            conditionLine(out, "Shear force at pile head", lc.V0, kFixed3, force);
            conditionLine(out, "Rotation of pile head   ", lc.S0, kScientific, " radians");
            conditionLine(out, "Axial load at pile head ", lc.P, kFixed3, force);
            writeBlankLines(out, 1);
            // A head slope below 1e-10 radians in magnitude is reported as a fixed head.
            writeTextLine(out, std::abs(lc.S0) < 1e-10
                                   ? "(Zero slope for this load indicates fixed-head conditions)"
                                   : "(Non-zero slope for this load does indicates rotated pile-head condition)");
            writeBlankLines(out, 1);
            break;
        case 3:
            writeTextLine(out, "Pile-head conditions are Shear and Rotational Stiffness (Loading Type 3)");
            conditionLine(out, "Shear force at pile head", lc.V0, kFixed3, us ? " lb" : " kN");
            conditionLine(out, "Rotational stiffness    ", lc.Ktheta, kFixed3, us ? " in-lb/rad" : " kN-m/rad");
            conditionLine(out, "Axial load at pile head ", lc.P, kFixed3, force);
            writeBlankLines(out, 1);
            break;
        case 4:
            writeTextLine(out, "Pile-head conditions are Displacement and Moment (Loading Type 4)");
            conditionLine(out, "Displacement of pile head", lc.Y0, kFixed6, length);
            conditionLine(out, "Moment at pile head      ", lc.M0, kFixed3, moment);
            conditionLine(out, "Axial load at pile head  ", lc.P, kFixed3, force);
            writeBlankLines(out, 1);
            break;
        case 5:
            writeTextLine(out, "Pile-head conditions are Displacement and Pile-head Rotation (Loading Type 5)");
            conditionLine(out, "Displacement of pile head", lc.Y0, kFixed6, length);
            conditionLine(out, "Rotation of pile head    ", lc.S0, kScientific, " radians");
            conditionLine(out, "Axial load on pile head  ", lc.P, kFixed3, force);
            writeBlankLines(out, 1);
            break;
        default:
            break;  // no boundary condition of that type exists
    }
}

void writeTableHeading(Run& run) {
    Channel& out = run.report;
    writeTextLine(out, "   Depth    Deflect.    Bending    Shear       Slope      Total    Bending   Soil Res.  Soil Spr.   Distrib. ");
    writeTextLine(out, "     X         y        Moment     Force         S       Stress   Stiffness      p         Es*h    Lat. Load ");
    if (run.model.options.IUNITS == kUSCS)
        writeTextLine(out, "   feet      inches     in-lbs      lbs       radians     psi*      lb-in^2    lb/in      lb/inch    lb/inch ");
    else
        writeTextLine(out, "   meters    meters      kN-m       kN        radians     kPa*      kN-m^2     kN/m        kN/m      kN/m    ");
    // Ten dashed groups of 10 characters joined by one blank, matching the rows' one 10-wide field
    // and nine 11-wide fields (109 columns).
    std::string rule = "----------";
    for (int g = 2; g <= 10; ++g) rule += " ----------";
    writeTextLine(out, rule);
}

void writeStressNote(Run& run) {
    Channel& out = run.report;
    // Any section of a type other than kElasticPile switches to the nonlinear note; with no
    // sections, the elastic note is kept.
    bool allElastic = true;
    for (int s = 1; s <= run.model.sections.count && s <= kMaxSections; ++s)
        if (run.model.sections.section[ix(s)].sectionType != kElasticPile) allElastic = false;
    writeBlankLines(out, 1);
    if (allElastic) {
        writeTextLine(out, "* The above values of total stress are combined axial and bending stress. ");
    } else {
        writeTextLine(out, "* This analysis makes computations of pile response using nonlinear moment-curvature relationships. ");
        writeTextLine(out, "  The above values of total stress are computed for combined axial and bending stress in elastic ");
        writeTextLine(out, "  sections and do not equal actual stresses in concrete and steel in the range of nonlinear bending. ");
    }
    writeBlankLines(out, 1);
}

// ---------------------------------------------------------------- output verification

// Shear (without the thrust term), slope and moment at the lower node of the increment just
// checked: the upper node of the next increment.
struct IncrementEnd {
    double V = 0.0, S = 0.0, M = 0.0;
};

// Moment and lateral force balance of the increment from node a to node b = a + 1, from the
// converged deflections and the moments of the nodes; step is the number the imbalance is
// reported with.
void checkIncrement(Run& run, int a, int step, bool tipIncrement, IncrementEnd& upper) {
    const PileNodes& n = run.nodes;
    const LoadCaseConditions& lc = run.loadCase;
    CaseResults& results = caseResults(run);
    const int b = a + 1;
    const double h = n.h, P = lc.P;
    // Only the first call (a = 1) builds the upper end from the head node. V is EI1 times the
    // central third difference through nodes 0 and -1, S is a central difference, and M is the
    // applied moment under loading types 1 and 4, which impose it. Later calls inherit the
    // previous lower end.
    if (a == 1) {
        upper.V = n.EI[1] * (n.y(3) - 2.0 * n.y(2) + 2.0 * n.y(0) - n.y(-1)) / (2.0 * h * h * h);
        upper.S = (n.y(2) - n.y(0)) / (2.0 * h);
        upper.M = (lc.type == 1 || lc.type == 4) ? lc.M0 : n.moment[1];
    }
    IncrementEnd lower;
    double lowerAxialShear = 0.0;  // V(b) + P·S(b), zero at the free tip
    // At the tip no lower end is formed: lower stays zero, so the force balance subtracts the
    // solver's tip shear instead.
    if (!tipIncrement) {
        lower.V = (n.moment[ix(b + 1)] - n.moment[ix(b - 1)]) / (2.0 * h);
        lower.S = (n.y(b + 1) - n.y(b - 1)) / (2.0 * h);
        lower.M = n.moment[ix(b)];
        lowerAxialShear = lower.V + P * lower.S;
    }
    // Net lateral load per length at each end: the distributed load q less the soil spring Es·y.
    const double wa = n.q[ix(a)] - n.Es[ix(a)] * n.y(a);
    const double wb = n.q[ix(b)] - n.Es[ix(b)] * n.y(b);
    const double upperAxialShear = upper.V + P * upper.S;
    // Moments about the lower node: the upper end's axial-corrected shear times h, the load at the
    // upper end over half the increment times h, the P·Δy term, and the two end moments.
    const double momentImbalance = (upperAxialShear + h * wa / 2.0) * h + P * (n.y(a) - n.y(b)) + upper.M - lower.M;
    // Lateral balance: the change in axial-corrected shear against the trapezoidal load h·(wa +
    // wb)/2.
    double forceImbalance = upperAxialShear - lowerAxialShear + h * (wa + wb) / 2.0;
    if (tipIncrement) forceImbalance -= run.solver.tipShear;
    // Extremes are kept by magnitude with their sign: -3 replaces +2, and a tie keeps the earlier
    // step.
    if (std::abs(momentImbalance) > std::abs(results.maxMomentImbalance)) {
        results.maxMomentImbalance = momentImbalance;
        results.momentImbalanceNode = step;
    }
    if (std::abs(forceImbalance) > std::abs(results.maxForceImbalance)) {
        results.maxForceImbalance = forceImbalance;
        results.forceImbalanceNode = step;
    }
    // The lower end becomes the next call's upper end, so calls must come in increasing a.
    upper = lower;
}

// The warning block on a moment imbalance beyond the limit; to the report with the two
// imbalances, to the message file with the nodes where they occurred.
void writeImbalanceWarning(Run& run, bool si) {
    const CaseResults& results = caseResults(run);
    const std::string force = std::string(withoutTrailingBlanks(run.units.ForceUnit));
    // The moment unit joins the deflection unit and the force unit with a hyphen, trailing blanks
    // removed.
    const std::string moment = std::string(withoutTrailingBlanks(run.units.DeflectionUnit)) + "-" + force;
    // The same block goes to both channels: the report gets error number 5501 and the bare
    // imbalances, the message file gets 550 and the step numbers where they occurred.
    for (Channel* out : {&run.report, &run.messages}) {
        const bool report = out == &run.report;
        if (report) writeBlankLines(*out, 2);
        if (si) writeTextLine(*out, report ? "**** Warning - Possible Solution Error 5501 ****"
                                           : "**** Warning - Possible Solution Error 550 ****");
        else writeTextLine(*out, report ? "**** Warning - POSSIBLE SOLUTION ERROR 5501 ****"
                                        : "**** Warning - POSSIBLE SOLUTION ERROR 550 ****");
        writeBlankLines(*out, 1);
        writeTextLine(*out, "Force and moment imbalances may be too large for a good solution.");
        writeBlankLines(*out, 1);
        writeTextLine(*out, "The cause of the imbalance may be due to extreme changes in magnitude");
        writeTextLine(*out, si && report ? "of nonlinear bending stiffness within the top three nodal points of the pile"
                                         : "of nonlinear bending stiffness within three nodal points of the top of the pile");
        writeTextLine(*out, "which may affect the finite difference computation of shear force.");
        writeBlankLines(*out, 1);
        writeTextLine(*out, "Please examine curves and printed output for deflection, moment, shear force,");
        writeTextLine(*out, "and number of iterations to determine if computed values are reasonable.");
        writeTextLine(*out, "If the shear force shows large changes, increase the number of nodal points");
        writeTextLine(*out, "(pile increments) and repeat the analysis.");
        writeBlankLines(*out, 1);
        if (report) {
            Line(*out).text("Maximum internal moment imbalance for pile        = ").real(results.maxMomentImbalance, kRealWidth)
                .text(" ").text(moment).end();
            Line(*out).text("Maximum internal lateral force imbalance for pile = ").real(results.maxForceImbalance, kRealWidth)
                .text(" ").text(force).end();
        } else {
            Line(*out).text("Maximum internal moment imbalance for pile solution         = ").es(results.maxMomentImbalance, 12, 5)
                .text(" ").text(moment).text(" at node ").i(results.momentImbalanceNode, 0).end();
            Line(*out).text("Maximum internal lateral force imbalance for pile  solution = ").es(results.maxForceImbalance, 12, 5)
                .text(" ").text(force).text(" at node ").i(results.forceImbalanceNode, 0).end();
        }
    }
}

void writeVerificationResult(Run& run) {
    const ProgramOptions& o = run.model.options;
    const double imbalance = std::abs(caseResults(run).maxMomentImbalance);
    const bool us = o.IUNITS == kUSCS, si = o.IUNITS == kSI;
    // The confirmation needs full output, no K-matrix computation and an imbalance within the unit
    // system's limit; the warnings below ignore those options. Under a unit system that is neither
    // kUSCS nor kSI, nothing is written.
    if (!o.printSummaryOnly && !o.ib_ComputeKmatrix_1T0F &&
        ((us && imbalance <= kUsMomentImbalanceLimit) || (si && imbalance <= kSiMomentImbalanceLimit))) {
        writeBlankLines(run.report, 1);
        writeTextLine(run.report, "Output Verification: Computed forces and moments are within specified convergence limits.");
        writeBlankLines(run.report, 1);
    }
    if (us && imbalance > kUsMomentImbalanceLimit) writeImbalanceWarning(run, false);
    if (si && imbalance > kSiMomentImbalanceLimit) writeImbalanceWarning(run, true);
}

// ---------------------------------------------------------------- case summary

int zeroDeflectionPoints(const PileNodes& n) {
    // Counts strict sign changes between neighbouring nodes, so a node exactly at zero breaks the
    // pair: y = 1, 0, -1 counts none. The last k compares y(M) with y(M+1).
    int count = 0;
    for (int k = 1; k <= n.M; ++k)
        if ((n.y(k) > 0.0 && n.y(k + 1) < 0.0) || (n.y(k) < 0.0 && n.y(k + 1) > 0.0)) ++count;
    return count;
}

void writeCaseSummary(Run& run, int j, int iterations) {
    Channel& out = run.report;
    const CaseResults& r = caseResults(run);
    const bool us = run.model.options.IUNITS == kUSCS;
    const std::string_view depthUnit = us ? " inches below pile head" : " meters below pile head";
    auto valueLine = [&out](std::string_view label, double value, std::string_view unit) {
        Line(out).text(label).real(value, kRealWidth).text(unit).end();
    };
    writeBlankLines(out, 1);
    Line(out).text("Output Summary for Load Case No. ").i(j, 0).text(":").end();
    writeBlankLines(out, 1);
    valueLine("Pile-head deflection             = ", r.headDeflection, us ? " inches" : " meters");
    valueLine("Computed slope at pile head      = ", r.headSlope, " radians");
    valueLine("Maximum bending moment           = ", r.maxMoment, us ? " inch-lbs" : " kN-m");
    valueLine("Maximum shear force              = ", r.maxShear, us ? " lbs" : " kN");
    // Depths here are the raw node x, in inches for US units, whereas the table rows convert x to
    // feet.
    valueLine("Depth of maximum bending moment  = ", r.maxMomentDepth, depthUnit);
    valueLine("Depth of maximum shear force     = ", r.maxShearDepth, depthUnit);
    Line(out).text("Number of iterations             = ").integer(iterations, kRealWidth).end();
    Line(out).text("Number of zero deflection points = ").integer(zeroDeflectionPoints(run.nodes), kRealWidth).end();
    writeBlankLines(out, 1);
}

void storeCaseRecord(Run& run, int j) {
    CaseResults& r = caseResults(run);
    // Cases beyond kMaxLoadCases are not kept for the summaries; the kept record also copies the
    // per-section maxima.
    if (j < 1 || j > kMaxLoadCases) return;
    LoadCaseSummary& c = r.cases[ix(j)];
    c.headDeflection = r.headDeflection;
    c.headSlope = r.headSlope;
    c.headShear = r.headShear;
    c.headMoment = r.headMoment;
    c.maxMoment = r.maxMoment;
    c.maxShear = r.maxShear;
    c.maxMomentDepth = r.maxMomentDepth;
    c.maxShearDepth = r.maxShearDepth;
    c.maxTotalStress = r.maxTotalStress;
    c.sections = r.sectionMaxima;
}

}  // namespace

CaseResults& caseResults(Run& run) { return run.caseResults; }
const CaseResults& caseResults(const Run& run) { return run.caseResults; }

// Imbalances are not reset here; writeLoadCaseReport clears them itself.
void clearCaseMaxima(Run& run) {
    CaseResults& r = caseResults(run);
    r.maxMoment = r.maxMomentDepth = 0.0;
    r.maxShear = r.maxShearDepth = 0.0;
    r.maxTotalStress = 0.0;
    r.sectionMaxima = {};
}

double bendingMomentAt(Run& run, int k) {
    PileNodes& n = run.nodes;
    // Out-of-range nodes, or a node count past kMaxNodes, give zero moment. For k of 1 or 2 this
    // is not a pure query: it may overwrite EI[2], which later differences read.
    if (k < 1 || k > n.M || n.M > kMaxNodes) return 0.0;
    // The stiffness of the head increment is that of the head, as in the solver, unless the
    // section's stiffness is given explicitly.
    if (k <= 2 && !elasticOrPlastic(sectionTypeOfNode(run, k))) n.EI[2] = n.EI[1];
    if (k == n.M) return 0.0;  // free tip
    // At the head, the central difference reads node 0.
    return momentFromDeflections(n, k);
}

void computeNodeQuantities(Run& run, int k) {
    PileNodes& n = run.nodes;
    // Nodes must be computed in increasing k: the interior shear reads n.moment of node k-1, which
    // the previous call stored.
    if (k < 1 || k > n.M || n.M > kMaxNodes) return;
    CaseResults& results = caseResults(run);
    const LoadCaseConditions& lc = run.loadCase;
    const double h = n.h, P = lc.P;

    // The moment comes first because bendingMomentAt may reset EI[2] before the head shear and the
    // differences of nodes 2 and 3 use it.
    const double M = bendingMomentAt(run, k);
    double S = 0.0, V = 0.0;
    if (k == 1) {
        if (lc.type == 5) {
            // With the head slope imposed, slope and shear come from one-sided differences
            // into the pile; the head slope reported is the imposed one.
            const double slope = (4.0 * n.y(2) - 3.0 * n.y(1) - n.y(3)) / (2.0 * h);
            const double M2 = momentFromDeflections(n, 2);
            const double M3 = momentFromDeflections(n, 3);
            // Shear is P times the differenced slope, not S0, plus dM/dx from the same one-sided
            // formula over the moments of nodes 1 to 3.
            V = P * slope + (4.0 * M2 - 3.0 * M - M3) / (2.0 * h);
            S = lc.S0;
        } else {
            S = (n.y(2) - n.y(0)) / (2.0 * h);
            // Head shear: thrust times slope plus EI1 times the central third difference of y
            // through nodes 0 and -1.
            V = P * S + n.EI[1] * (n.y(3) - 2.0 * n.y(2) + 2.0 * n.y(0) - n.y(-1)) / (2.0 * h * h * h);
        }
        // With the head deflection imposed the head shear is a result of the solution.
        if (lc.type == 4 || lc.type == 5) run.loadCase.V0 = V;
    } else if (k == n.M) {
        // A backward difference for slope, and the tip shear the solver kept instead of a
        // difference.
        S = (n.y(k) - n.y(k - 1)) / h;
        V = run.solver.tipShear;
    } else {
        S = (n.y(k + 1) - n.y(k - 1)) / (2.0 * h);
        // Node k+1's moment comes from the deflections because its array entry is not yet filled;
        // node k-1's is read from the array.
        V = P * S + (momentFromDeflections(n, k + 1) - n.moment[ix(k - 1)]) / (2.0 * h);
    }
    n.moment[ix(k)] = M;
    n.slope[ix(k)] = S;
    n.shear[ix(k)] = V;

    // Extremes keep their sign and the depth where the largest magnitude was first reached.
    if (std::abs(M) > std::abs(results.maxMoment)) {
        results.maxMoment = M;
        results.maxMomentDepth = n.x[ix(k)];
    }
    if (std::abs(V) > std::abs(results.maxShear)) {
        results.maxShear = V;
        results.maxShearDepth = n.x[ix(k)];
    }
    const int s = n.section[ix(k)];
    // Per-section maxima skip nodes with section 0 or one out of range, and record the node number
    // rather than the depth.
    if (s >= 1 && s <= kMaxSections) {
        SectionMaxima& sm = results.sectionMaxima[ix(s)];
        if (std::abs(M) > std::abs(sm.moment)) {
            sm.moment = M;
            sm.momentNode = k;
        }
        if (std::abs(V) > std::abs(sm.shear)) {
            sm.shear = V;
            sm.shearNode = k;
        }
    }

    // Soil reaction: the spring force of the soil on the pile, relative to the free-field soil
    // movement when that loading is in use.
    double p = run.model.options.useSoilMovement ? -(n.y(k) - n.ys[ix(k)]) * n.Es[ix(k)] - n.q[ix(k)]
                                                 : -n.Es[ix(k)] * n.y(k);
    // A NaN reaction at a node with zero deflection, as from an infinite Es times 0, is set to
    // zero.
    if (std::isnan(p) && n.y(k) == 0.0) p = 0.0;
    n.soilReaction[ix(k)] = p;

    // Total stress of axial thrust and bending in an elastic section.
    const FibreProperties f = fibrePropertiesAt(run, k);
    // For example, P = 1000, A = 100, M = 50000, c = 12 and I = 6000 give 10 + 100 = 110; a zero
    // area or inertia gives zero stress.
    const double sigma =
        (f.area == 0.0 || f.inertia == 0.0) ? 0.0 : std::abs(P) / f.area + std::abs(M) * f.halfWidth / f.inertia;
    n.totalStress[ix(k)] = sigma;
    if (sigma > results.maxTotalStress) results.maxTotalStress = sigma;
}

void writeLoadCaseReport(Run& run, int j, int iterations) {
    const ProgramOptions& o = run.model.options;
    PileNodes& n = run.nodes;
    CaseResults& results = caseResults(run);
    const bool summaryOnly = o.printSummaryOnly;
    const bool stiffnessMode = results.stiffnessMode;
    const bool labelledUnits = o.IUNITS == kUSCS || o.IUNITS == kSI;
    // Node rows are printed only in full output for analysis type 3.
    const bool rows = !summaryOnly && o.i_Analysis_Type == 3;
    // Nodes past kMaxNodes are neither computed nor printed.
    const int M = std::min(n.M, kMaxNodes);

    // Extremes and imbalances restart for each case, so the summary and the stored record hold
    // this case alone.
    clearCaseMaxima(run);
    results.maxMomentImbalance = results.maxForceImbalance = 0.0;
    results.momentImbalanceNode = results.forceImbalanceNode = 0;

    if (!summaryOnly && !stiffnessMode) writeHeading(run, j);
    // The stiffness cases repeat case 1 and leave the plot file alone.
    if (j == 1 && !stiffnessMode)
        plotRecord9(run, o.useLrfd ? run.model.lrfd.combinationCount : run.model.loading.loadCaseCount, n.M, o.IUNITS);
    // Head conditions and column headings appear only under US or SI units, the same test that
    // gates the case summary.
    if (!summaryOnly && labelledUnits) {
        writeHeadConditions(run);
        writeTableHeading(run);
    }

    // A print increment of 0 or less prints every node; with 5, the rows are nodes 1, 6, 11 and so
    // on.
    const int increment = o.printIncrement > 0 ? o.printIncrement : 1;
    IncrementEnd upper;
    for (int k = 1; k <= M; ++k) {
        computeNodeQuantities(run, k);
        // The increment ending at node k-1 needs node k's moment for its lower shear, so it is
        // checked only once node k is done, and reported as step k. With M = 40 this checks
        // increments 1–2 through 38–39; 39–40 follows the loop as the tip.
        if (k >= 3) checkIncrement(run, k - 2, k, false, upper);
        const double y = printed(n.y(k)), moment = printed(n.moment[ix(k)]);
        const double shear = printed(n.shear[ix(k)]), p = printed(n.soilReaction[ix(k)]);
        if (!stiffnessMode) {
            plotRecord10(run, k, n.x[ix(k)], y, moment, shear, p, n.EI[ix(k)]);
            captureSoilModulus(run, n.Es[ix(k)]);
        }
        // Head values are taken once node 1 is computed; under loading types 4 and 5 the head
        // shear is the solved one.
        if (k == 1) {
            results.headSlope = n.slope[1];
            results.headShear = n.shear[1];
            results.headMoment = n.moment[1];
            results.headDeflection = n.y(1);
        }
        if (rows && (k - 1) % increment == 0) {
            // US depths are stored in inches and printed in feet.
            const double depth = o.IUNITS == kUSCS ? n.x[ix(k)] / 12.0 : n.x[ix(k)];
            // Spring over the node's tributary length: half an increment at the head and tip, a
            // full one between.
            const double spring = n.Es[ix(k)] * ((k == 1 || k == M) ? n.h / 2.0 : n.h);
            Line(run.report)
                .real(depth, 10)
                .real(y, 11)
                .real(moment, 11)
                .real(shear, 11)
                .real(n.slope[ix(k)], 11)
                .real(n.totalStress[ix(k)], 11)
                .real(n.EI[ix(k)], 11)
                .real(p, 11)
                .real(spring, 11)
                .real(n.q[ix(k)], 11)
                .end();
        }
    }
    if (!stiffnessMode) captureIterations(run, iterations);
    if (rows) writeStressNote(run);
    // With M = 2 this is the only check, and its a = 1 builds the upper end from the head; with
    // fewer nodes there is no check.
    if (M >= 2) checkIncrement(run, M - 1, M + 1, true, upper);
    writeVerificationResult(run);
    storeCaseRecord(run, j);
    // The summary follows the verification, so any imbalance warning comes before it in the
    // report.
    if (!summaryOnly && labelledUnits) writeCaseSummary(run, j, iterations);
    // In stiffness mode the stiffness tables follow the last of the stiffness cases; the
    // pile-head stiffness computation writes them.
}

}  // namespace mervik
