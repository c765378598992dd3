// The lateral analysis of LRFD load combinations. Every combination is analysed as a load case
// of type 1 with its factored shear, moment and axial force and a distributed lateral load
// combined from the loading groups; afterwards the largest moment of every pile section is
// compared with the factored moment capacity of that section at the combination's thrust.
#include "solver/lrfd_cases.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/run.hpp"
#include "engine/warnings.hpp"
#include "report/layout.hpp"
#include "solver/lrfd.hpp"
#include "solver/pile.hpp"

namespace mervik {

namespace {

// Warning number recorded through recordWarning once for every row of the performance table that
// fails.
constexpr int kLrfdFailureWarning = 400;
constexpr std::size_t kNameWidth = 256;  // combination names are 256-character fields

std::size_t ix(int k) { return static_cast<std::size_t>(k); }

// A negative combination count gives 0, so every loop over combinations then does nothing; a count
// above kMaxLrfd is cut to kMaxLrfd.
int combinationCount(const Run& run) { return std::clamp(run.model.lrfd.combinationCount, 0, kMaxLrfd); }

// Nodes that have an entry in the type-load tables.
int typeLoadNodes(const Run& run) { return std::clamp(run.nodes.M, 0, std::min(kMaxNodes, kTypeNodalLoadEntries)); }

// Keeps the last column of a performance row at a fixed width: the name is cut to 256 characters
// and padded with blanks, so "Str I" becomes those 5 characters and 251 blanks.
std::string paddedName(const std::string& name) {
    std::string s = name.substr(0, kNameWidth);
    s.resize(kNameWidth, ' ');
    return s;
}

// The name without the blanks that pad it.
std::string trimmedName(const std::string& name) {
    // Trims blanks on both sides, so "  A1  " gives first 2, last 3 and "A1"; a name of blanks
    // only gives an empty string.
    const std::size_t last = name.find_last_not_of(' ');
    const std::size_t first = name.find_first_not_of(' ');
    return last == std::string::npos ? std::string() : name.substr(first, last - first + 1);
}

// The distributed-load table of a loading group in the form of the LOADING table.
DistributedLoad groupTable(const LrfdLoadGroup& group) {
    // The point count is capped at kMaxDistributedPoints; the depth and load arrays are copied
    // whole.
    DistributedLoad table;
    table.count = std::min(group.distPointCount, kMaxDistributedPoints);
    table.depth = group.distDepth;
    table.load = group.distLoad;
    return table;
}

// Prints the per-length load of type t at each node where it is not zero, so zero rows are
// skipped. The depth column is labelled with the deflection unit and the load column with force
// over that unit.
void writeTypeLoadBlock(Run& run, int t) {
    Channel& out = run.report;
    const PileNodes& nodes = run.nodes;
    const auto& q = run.lrfd.typeNodalLoads[ix(t)];
    const std::string deflection(withoutTrailingBlanks(run.units.DeflectionUnit));
    const std::string force(withoutTrailingBlanks(run.units.ForceUnit));
    writeBlankLines(out, 2);
    writeTextLine(out, "Distributed Lateral Loads for LRFD:");
    writeTextLine(out, std::string(35, '-'));
    writeBlankLines(out, 2);
    writeTextLine(out, "Sums of Distributed Lateral Load Per Unit Length due to " + lrfdLoadTypeName(t));
    writeBlankLines(out, 1);
    writeTextLine(out, "   Depth     Distributed Load");
    Line(out).tab(5).a(run.units.DeflectionUnit, 3).tab(19).text(force + "/" + deflection).end();
    writeTextLine(out, "----------   ----------------");
    for (int k = 1; k <= typeLoadNodes(run); ++k) {
        if (q[ix(k)] != 0.0) Line(out).f(nodes.x[ix(k)], 10, 2).x(3).f(q[ix(k)], 10, 2).end();
    }
    writeBlankLines(out, 2);
}

// Factored moment capacity of pile section s in combination j, whose largest moment occurred
// at node `node`; false for an elastic section, which has none.
bool factoredCapacity(const Run& run, int j, int s, int node, double& capacity) {
    // The resistance factor scales either the plastic moment at the node of the largest moment
    // (elastic-plastic sections of the four listed shapes) or Mn at the combination's thrust
    // index. For example, phi 0.9 and Mn 1000 give 900. Both indices are clamped into their table
    // ranges.
    const PileSection& section = run.model.sections.section[ix(s)];
    const double phi = run.model.lrfd.combination[ix(j)].flexureResistanceFactor;
    if (section.sectionType == kElasticPile) return false;
    const int shape = section.elasticShape;
    const bool plasticAtNode = section.sectionType == kElasticPlasticPile &&
                               (shape == kShapeRectangular || shape == kShapeCircular || shape == kShapeCircularPipe ||
                                shape == kShapeEmbeddedPole);
    if (plasticAtNode) {
        capacity = phi * run.nodes.plasticMoment[ix(std::clamp(node, 1, kMaxNodes))];
    } else {
        const int t = std::clamp(run.lrfd.combinationThrustIndex[ix(j)], 1, kMaxAxialThrusts);
        capacity = phi * run.eiTables.Mn[ix(s)][ix(t)];
    }
    return true;
}

}  // namespace

// Only when the LRFD option is on and the case results are not in stiffness mode.
bool isLrfdCase(const Run& run) { return run.model.options.useLrfd && !caseResults(run).stiffnessMode; }

// With LRFD the number of combinations replaces the number of load cases, each clamped to its
// table size.
int loadCaseLimit(const Run& run) {
    if (run.model.options.useLrfd) return combinationCount(run);
    return std::min(run.model.loading.loadCaseCount, kMaxLoadCases);
}

// Rebuilds the per-type loads from zero on each call, so sums never carry over. Each group with a
// type from 1 to kLrfdTypes and at least one distributed point adds tributaryLoadIntegral at every
// node to its type.
void computeTypeNodalLoads(Run& run) {
    LrfdResults& lrfd = run.lrfd;
    const PileNodes& nodes = run.nodes;
    const int M = typeLoadNodes(run);
    lrfd.typeNodalLoads = {};
    const int groups = std::clamp(run.model.lrfd.groupCount, 0, kMaxLrfd);
    for (int g = 1; g <= groups; ++g) {
        const LrfdLoadGroup& group = run.model.lrfd.group[ix(g)];
        // A group of a type outside 1 to 13 belongs to no type: it loads no node, as it adds
        // nothing to the sums of the pile-head loads.
        if (group.lrfdLoadType < 1 || group.lrfdLoadType > kLrfdTypes || group.distPointCount <= 0) continue;
        const DistributedLoad table = groupTable(group);
        auto& q = lrfd.typeNodalLoads[ix(group.lrfdLoadType)];
        for (int k = 1; k <= M; ++k) q[ix(k)] += tributaryLoadIntegral(run, table, k);
    }
    // Turns each sum into a load per unit length by dividing by the node's share of the spacing h:
    // h at inner nodes, h/2 at the head and at node nodes.M. A sum of 5 with h = 10 gives 0.5
    // inside and 1.0 at the head. A block is written for each type with any load.
    for (int t = 1; t <= kLrfdTypes; ++t) {
        auto& q = lrfd.typeNodalLoads[ix(t)];
        bool loaded = false;
        for (int k = 1; k <= M; ++k) {
            q[ix(k)] /= (k == 1 || k == nodes.M) ? 0.5 * nodes.h : nodes.h;
            loaded = loaded || q[ix(k)] != 0.0;
        }
        if (loaded) writeTypeLoadBlock(run, t);
    }
}

// Sums factor times type load over all types; a node or combination out of range gives 0. Factors
// 1.25 and 1.75 on loads 2 and 1 give 2.5 + 1.75 = 4.25.
double combinationNodalLoad(const Run& run, int k, int c) {
    if (k < 1 || k > kTypeNodalLoadEntries || c < 1 || c > kMaxLrfd) return 0.0;
    const LrfdCombination& combination = run.model.lrfd.combination[ix(c)];
    double q = 0.0;
    for (int t = 1; t <= kLrfdTypes; ++t) q += combination.loadFactors[ix(t)] * run.lrfd.typeNodalLoads[ix(t)][ix(k)];
    return q;
}

// Calls computeTypeNodalLoads first, so the type blocks are written again on each call. Q is then
// set equal to q, and nodes beyond typeLoadNodes keep their earlier q values.
void setLrfdNodalLoads(Run& run, int j) {
    computeTypeNodalLoads(run);
    PileNodes& nodes = run.nodes;
    for (int k = 1; k <= typeLoadNodes(run); ++k) nodes.q[ix(k)] = combinationNodalLoad(run, k, j);
    nodes.Q = nodes.q;
}

// Returns false when the run is not an LRFD case, leaving the load case untouched. An out-of-range
// j still marks the case LRFD of type 1 and returns true, but keeps the earlier V0, M0 and P.
bool selectLrfdCase(Run& run, int j) {
    if (!isLrfdCase(run)) return false;
    LoadCaseConditions& c = run.loadCase;
    c.lrfd = true;
    c.type = 1;
    if (j < 1 || j > kMaxLrfd) return true;
    const FactoredLoads& f = run.lrfd.factored;
    c.V0 = f.shear[ix(j)];
    c.M0 = f.moment[ix(j)];
    c.P = f.axial[ix(j)];
    return true;
}

void writeLrfdPerformance(Run& run) {
    Channel& out = run.report;
    writeBlankLines(out, 2);
    writeTextLine(out, std::string(80, '-'));
    writeTextLine(out, std::string(19, ' ') + "LRFD Performance by Load Case Combination");
    writeTextLine(out, std::string(80, '-'));
    writeBlankLines(out, 2);
    writeTextLines(out, {
        "Load             Resistance    Factored      Maximum    Fact. Mom.    Pass/Fail     Maximum                           ",
        "Case   Section     Factor       Moment        Moment     Fraction     for LRFD    Shear For.    Pile-Top     Pile-Top ",
        " No.     No.     for Moment    Capacity     Developed    Mobilized     Moment      Developed   Deflection    Rotation ",
        "                              of Section   in Section   in Section   of Section   in Section    Developed    Developed   Name of Load Case Combination",
        "----   -------   ----------   ----------   ----------   ----------   ----------   ----------   ----------   ----------   -----------------------------------------",
    });

    // Combinations beyond kMaxLoadCases get no rows, since their results are read from the case
    // table.
    const int cases = std::min(combinationCount(run), kMaxLoadCases);
    const int sections = std::clamp(run.model.sections.count, 0, kMaxSections);
    int failures = 0;
    for (int j = 1; j <= cases; ++j) {
        const LrfdCombination& combination = run.model.lrfd.combination[ix(j)];
        const LoadCaseSummary& record = caseResults(run).cases[ix(j)];
        for (int s = 1; s <= sections; ++s) {
            const SectionMaxima& maxima = record.sections[ix(s)];
            Line row(out);
            row.integer(j, 3).blanks(1).integer(s, 7).blanks(3).real(combination.flexureResistanceFactor, 10).blanks(6);
            double capacity = 0.0;
            // The capacity is taken at the node where this section's largest moment occurred in
            // this combination.
            const bool capacityKnown = factoredCapacity(run, j, s, maxima.momentNode, capacity);
            // The captured row mirrors the printed one. A section without a known capacity counts
            // as passed, with a capacity and fraction of 0.
            if (run.results.capture) {
                results::LrfdPerformanceRow captured;
                captured.loadCase = j;
                captured.section = s;
                captured.resistanceFactor = combination.flexureResistanceFactor;
                captured.capacityKnown = capacityKnown;
                captured.factoredCapacity = capacityKnown ? capacity : 0.0;
                captured.maxMoment = maxima.moment;
                captured.mobilizedFraction = capacityKnown ? maxima.moment / capacity : 0.0;
                // The pass test is strict: a moment equal to the capacity fails.
                captured.passed = !capacityKnown || capacity > std::abs(maxima.moment);
                captured.maxShear = maxima.shear;
                captured.yTop = record.headDeflection;
                captured.headRotation = record.headSlope;
                captured.combination = trimmedName(combination.combinationName);
                captureLrfdRow(run, captured);
            }
            // An elastic section has no capacity, so it prints "Infinite" and "N/A" and can never
            // fail.
            if (!capacityKnown) {
                row.text(" Infinite ").blanks(3).real(maxima.moment, 10).blanks(3).text("    N/A   ").blanks(3);
                row.text("    N/A      ");
            } else {
                const bool pass = capacity > std::abs(maxima.moment);
                row.real(capacity, 10).blanks(3).real(maxima.moment, 10).blanks(3);
                // The fraction keeps the moment's sign, so capacity 900 and moment -950 print
                // -1.0556 and FAIL, because 950 > 900.
                row.f(maxima.moment / capacity, 10, 4).blanks(3).text(pass ? "   Pass      " : " > FAIL <    ");
                if (!pass) {
                    // The warning is recorded and the failure is counted once for each failing
                    // combination and section pair.
                    recordWarning(run.warnings, kLrfdFailureWarning);
                    ++failures;
                }
            }
            row.real(maxima.shear, 10).blanks(3).real(record.headDeflection, 10).blanks(3);
            row.real(record.headSlope, 10).blanks(3).text(paddedName(combination.combinationName)).end();
        }
    }
    writeBlankLines(out, 1);
    // The summary depends only on the count of failing rows gathered above.
    if (failures == 0) {
        writeTextLine(out, "All LRFD load combinations have passed for all pile sections.");
    } else {
        Line(out).i(failures, 0).text(" LRFD load combinations have failed.").end();
    }
}

}  // namespace mervik
