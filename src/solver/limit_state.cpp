// Which limit a load case without a solution has passed, and the runtime errors that say so.
#include "solver/limit_state.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "input/sections.hpp"
#include "report/layout.hpp"
#include "solver/pile.hpp"

namespace mervik {

namespace {

// Iterations over which a runaway head deflection is judged.
constexpr int kRunawayWindow = 10;
// The fewest iterations over which a runaway is judged.
constexpr int kShortestRunawayWindow = 3;
// Growth of the head deflection over that window, as a share of its value, that counts as
// running away.
constexpr double kRunawayGrowth = 0.1;

std::size_t ix(int k) { return static_cast<std::size_t>(k); }

// Nominal moment capacity at node k in the units of the pile (lb-in or kN-m); 0 when the
// section has none (an elastic section, or no relation for the case's thrust).
double capacityAtNode(const Run& run, int k, int t, int& section) {
    section = run.nodes.section[ix(k)];
    if (section < 1 || section > std::min(run.model.sections.count, kMaxSections)) return 0.0;
    const int type = run.model.sections.section[ix(section)].sectionType;
    if (type == kElasticPile) return 0.0;
    if (type == kElasticPlasticPile) return std::abs(run.nodes.plasticMoment[ix(k)]);
    if (t < 1 || t > kMaxAxialThrusts) return 0.0;
    return std::abs(run.eiTables.Mn[ix(section)][ix(t)]);
}

// The head deflection runs away: over the last iterations (ten, or all there are from the
// fourth on, when the deflection passes the allowable one early) it grows away from zero, by at
// least a tenth of its value, through changes that do not shrink (a pile pushed through the
// soil). A head deflection beyond the excess-deflection limit alone is no runaway: the solution
// may exist with a deflection larger than the designer allows.
bool headRunsAway(const Run& run, int it) {
    const ConvergenceAid& a = run.convergenceAid;
    const int window = std::min(kRunawayWindow, it - 1);
    if (window < kShortestRunawayWindow || it > kMaxIterationHistory) return false;
    const double last = a.head[ix(it)];
    const double first = a.head[ix(it - window)];
    if (!(std::abs(last - first) >= kRunawayGrowth * std::abs(last)) || std::abs(last) <= std::abs(first)) return false;
    for (int i = it - window + 1; i <= it; ++i) {
        const double step = a.head[ix(i)] - a.head[ix(i - 1)];
        if (step == 0.0 || (step > 0.0) != (last > first)) return false;
    }
    return a.change[ix(it)] >= a.change[ix(it - window)];
}

// Tangent rigidity of a moment-curvature relation, as a share of its first (uncracked)
// rigidity, below which the relation counts as flat: the section has yielded.
constexpr double kFlatTangentShare = 0.1;

// The relation of section s for thrust index t is flat at curvature phi: its slope between the
// points that bracket phi is below a tenth of its first slope. A curvature beyond the last
// point is past the capacity and judged as such elsewhere.
bool relationFlatAt(const Run& run, int s, int t, double phi) {
    const SectionEITables& r = run.eiTables;
    if (s < 1 || s > kMaxSections || t < 1 || t > kMaxAxialThrusts) return false;
    const int n = std::clamp(r.pointCount[ix(s)][ix(t)], 0, kMaxCurvePoints);
    if (n < 2) return false;
    const auto& M = r.M[ix(s)][ix(t)];
    const auto& phir = r.phi[ix(s)][ix(t)];
    if (!(phir[1] > 0.0) || phi <= phir[1] || phi >= phir[ix(n)]) return false;
    std::size_t i = 2;
    while (i < ix(n) && phi > phir[i]) ++i;
    const double tangent = (M[i] - M[i - 1]) / (phir[i] - phir[i - 1]);
    return tangent < kFlatTangentShare * (M[1] / phir[1]);
}

// A unit label without the blanks that pad it to its field.
std::string trimmed(const std::string& label) {
    const std::size_t end = label.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : label.substr(0, end + 1);
}

// "section S at a depth of D UNIT below the pile head" within a line of a hinge's text.
Line& sectionAtDepth(Line& line, int section, double depth, const std::string& unit) {
    return line.text("section ").i(section, 0).text(" at a depth of ").es(depth, 12, 4).text(" ").text(unit).text(
        " below the pile head");
}

}  // namespace

double nominalCapacityAtNode(const Run& run, int k) {
    if (k < 1 || k > kMaxNodes) return 0.0;
    int section = 0;
    return capacityAtNode(run, k, thrustIndexFor(run, run.loadCase.P), section);
}

LimitStateFinding findLimitState(Run& run, int it) {
    LimitStateFinding f;
    PileNodes& n = run.nodes;
    f.headDeflection = n.y(1);
    const int M = std::clamp(n.M, 0, kMaxNodes);
    const int t = thrustIndexFor(run, run.loadCase.P);
    double largestShare = 0.0;
    for (int k = 1; k <= M; ++k) {
        int section = 0;
        const double capacity = capacityAtNode(run, k, t, section);
        if (!(capacity > 0.0)) continue;
        const double moment = std::abs(bendingMomentAt(run, k));
        double share = moment / capacity;
        // A curvature beyond the last point of the relation is past the capacity.
        if (n.beyondRelation[ix(k)]) share = std::max(share, 1.0);
        if (share > largestShare) {
            largestShare = share;
            f.section = section;
            f.node = k;
            f.depth = n.x[ix(k)];
            f.moment = moment;
            f.capacity = capacity;
        }
    }
    if (largestShare >= kHingeShare) {
        f.state = LimitState::PlasticHinge;
    } else if (largestShare >= kYieldedHingeShare &&
               relationFlatAt(run, f.section, t, curvatureAt(n, f.node))) {
        f.state = LimitState::PlasticHinge;
        f.yielded = true;
    } else if (headRunsAway(run, it)) {
        f.state = LimitState::SoilExhausted;
    }
    return f;
}

void writeLimitStateError(Run& run, const LimitStateFinding& f, double largestFraction) {
    const bool hinge = f.state == LimitState::PlasticHinge;
    const int number = hinge ? kErrPlasticHinge : kErrSoilExhausted;
    const bool us = run.model.options.IUNITS == kUSCS;
    const double depth = us ? f.depth / 12.0 : f.depth;
    const std::string depthUnit = trimmed(us ? std::string("ft") : run.units.DepthUnit);
    const std::string momentUnit = trimmed(run.units.MomentUnit);
    const std::string deflectionUnit = trimmed(run.units.DeflectionUnit);
    for (Channel* out : {&run.report, &run.messages}) {
        writeBlankLines(*out, 2);
        writeRuntimeErrorHeading(*out, number);
        writeBlankLines(*out, 1);
        if (hinge && f.yielded) {
            writeTextLine(*out, "Problem:  The pile has failed structurally. The section has yielded: the bending moment");
            sectionAtDepth(Line(*out).text("          of "), f.section, depth, depthUnit)
                .text(" is")
                .es(f.moment, 12, 4)
                .text(" ")
                .text(momentUnit)
                .text(",")
                .end();
            Line(*out)
                .text("          ")
                .f(100.0 * f.moment / f.capacity, 4, 1)
                .text(" % of its nominal moment capacity of")
                .es(f.capacity, 12, 4)
                .text(" ")
                .text(momentUnit)
                .text(", on the flat part")
                .end();
            writeTextLine(*out, "          of its moment-curvature relation, where the curvature grows without the moment:");
            writeTextLine(*out, "          a plastic hinge. The load exceeds the structural capacity of the pile: no solution exists.");
        } else if (hinge) {
            writeTextLine(*out, "Problem:  The pile has failed structurally. The bending moment reached the nominal");
            sectionAtDepth(Line(*out).text("          moment capacity of "), f.section, depth, depthUnit).text(":").end();
            Line(*out)
                .text("          a plastic hinge. Bending moment =")
                .es(f.moment, 12, 4)
                .text(" ")
                .text(momentUnit)
                .text(",")
                .end();
            Line(*out)
                .text("          nominal moment capacity =")
                .es(f.capacity, 12, 4)
                .text(" ")
                .text(momentUnit)
                .text(".")
                .end();
            writeTextLine(*out, "          The load exceeds the structural capacity of the pile: no solution exists.");
        } else {
            writeTextLine(*out, "Problem:  The soil's ultimate resistance is used up over the embedded length of the pile:");
            Line(*out)
                .text("          the pile-head deflection grows without bound (")
                .es(f.headDeflection, 12, 4)
                .text(" ")
                .text(deflectionUnit)
                .text(") while the bending moment")
                .end();
            writeTextLine(*out, "          stays below the nominal moment capacity of every section. The pile is pushed through");
            writeTextLine(*out, "          the soil: the load exceeds the lateral capacity of the soil and no solution exists.");
        }
        if (largestFraction > 0.0) {
            Line(*out)
                .text("          The largest share of the loads of this case that converged is ")
                .f(largestFraction, 6, 4)
                .text(".")
                .end();
        }
        writeBlankLines(*out, 1);
        writeTextLine(*out, hinge ? "Solution:  Reduce the pile-head loads, or use a stronger section (larger size, more steel)."
                                  : "Solution:  Reduce the pile-head loads, or use a longer or wider pile.");
        writeBlankLines(*out, 1);
    }
    raiseRuntimeError(run, number);
}

}  // namespace mervik
