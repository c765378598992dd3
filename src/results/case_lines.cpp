/*
 * Builds the plain-text result lines of a run from its plot records: one line per load case, then
 * an LRFD closing line. Each case line joins the summary row of the same index with that case's
 * node records and, where one exists, its governing LRFD row. governingLrfdRow decides which row
 * governs. failedLrfdCombinations and lrfdClosingLine count over the same set of checked
 * combinations, so the per-case verdicts and the closing count agree.
 */
#include "results/case_lines.hpp"

#include <cmath>
#include <set>

namespace mervik::results {

// The strict > keeps the first node among equal |M|. An empty node list gives 0, so callers check
// for emptiness first, as caseResultLines does.
std::size_t maxMomentNode(const LoadCaseRecords& loadCase) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < loadCase.nodes.size(); ++k)
        if (std::fabs(loadCase.nodes[k].M) > std::fabs(loadCase.nodes[best].M)) best = k;
    return best;
}

namespace {

// The load combinations that have a row with a finite factored capacity, in increasing order.
std::set<int> checkedCombinations(const PlotRecords& records) {
    std::set<int> combinations;
    // The set drops repeated case numbers, since one combination may have several rows.
    for (const LrfdPerformanceRow& row : records.lrfd)
        if (row.capacityKnown) combinations.insert(row.loadCase);
    return combinations;
}

}  // namespace

const LrfdPerformanceRow* governingLrfdRow(const PlotRecords& records, int loadCase) {
    const LrfdPerformanceRow* governing = nullptr;
    for (const LrfdPerformanceRow& row : records.lrfd) {
        if (row.loadCase != loadCase || !row.capacityKnown) continue;
        // A failing row beats any passing one, and within the same verdict the larger
        // |mobilizedFraction| wins. For example, rows passing at 0.8 and failing at 0.6 make the
        // 0.6 row govern. The result is null when no row of the case has a known capacity, and
        // otherwise points into records.lrfd.
        if (governing == nullptr || (governing->passed && !row.passed) ||
            (governing->passed == row.passed && std::fabs(row.mobilizedFraction) > std::fabs(governing->mobilizedFraction)))
            governing = &row;
    }
    return governing;
}

int failedLrfdCombinations(const PlotRecords& records) {
    int failed = 0;
    // Each checked combination has at least one row with a known capacity, so governingLrfdRow
    // does not return null here.
    for (int loadCase : checkedCombinations(records))
        if (!governingLrfdRow(records, loadCase)->passed) ++failed;
    return failed;
}

std::vector<std::string> caseResultLines(const PlotRecords& records, bool computationUnits) {
    const DisplayUnits u = displayUnits(records.units(), computationUnits);
    std::vector<std::string> lines;
    // Load cases and summary rows pair by index, and the loop stops at the end of the shorter
    // list.
    for (std::size_t j = 0; j < records.loadCases.size() && j < records.summary.size(); ++j) {
        const LoadCaseRecords& lc = records.loadCases[j];
        const SummaryRow& s = records.summary[j];
        std::string line = (lc.lrfd ? "LRFD load case " : "Load case ") + std::to_string(lc.number) + ": ";
        line += "head deflection " + shownValue(u.deflection, s.yTop);
        line += ", head rotation " + shownValue(u.rotation, s.rotation);
        line += ", max moment " + shownValue(u.moment, s.maxMoment);
        if (!lc.nodes.empty()) line += " at " + shownValue(u.depth, lc.nodes[maxMomentNode(lc)].x);
        line += ", max shear " + shownValue(u.shear, s.maxShear);
        // The run's own counts; left out where they are not known (records of a plot file).
        if (lc.iterations > 0) {
            line += ", iterations " + std::to_string(lc.iterations);
            if (records.maxIterations > 0) line += " of " + std::to_string(records.maxIterations);
        }
        if (const LrfdPerformanceRow* check = governingLrfdRow(records, lc.number)) {
            line += ", factored moment " + readableNumber(std::fabs(check->mobilizedFraction), 1e-4) + " of phi Mn: " +
                    (check->passed ? "pass" : "FAIL");
        }
        lines.push_back(line);
    }
    return lines;
}

std::string lrfdClosingLine(const PlotRecords& records) {
    const std::size_t combinations = checkedCombinations(records).size();
    // Without any checked combination there is no closing line, so an empty string is returned.
    if (combinations == 0) return {};
    const int failed = failedLrfdCombinations(records);
    const std::string total = std::to_string(combinations);
    if (failed == 0) return "LRFD: all " + total + " load combinations pass the moment check";
    return "LRFD: " + std::to_string(failed) + " of " + total + " load combinations FAIL the moment check";
}

}  // namespace mervik::results
