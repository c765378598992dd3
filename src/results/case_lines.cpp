#include "results/case_lines.hpp"

#include <cmath>
#include <set>

namespace mervik::results {

std::size_t maxMomentNode(const LoadCaseRecords& loadCase) {
    std::size_t best = 0;
    for (std::size_t k = 1; k < loadCase.nodes.size(); ++k)
        if (std::fabs(loadCase.nodes[k].M) > std::fabs(loadCase.nodes[best].M)) best = k;
    return best;
}

std::vector<std::string> caseResultLines(const PlotRecords& records, const ReportFacts& facts, bool computationUnits) {
    const DisplayUnits u = displayUnits(records.units(), computationUnits);
    std::vector<std::string> lines;
    for (std::size_t j = 0; j < records.loadCases.size() && j < records.summary.size(); ++j) {
        const LoadCaseRecords& lc = records.loadCases[j];
        const SummaryRow& s = records.summary[j];
        std::string line = (lc.lrfd ? "LRFD load case " : "Load case ") + std::to_string(lc.number) + ": ";
        line += "head deflection " + shownValue(u.deflection, s.yTop);
        line += ", head rotation " + shownValue(u.rotation, s.rotation);
        line += ", max moment " + shownValue(u.moment, s.maxMoment);
        if (!lc.nodes.empty()) line += " at " + shownValue(u.depth, lc.nodes[maxMomentNode(lc)].x);
        line += ", max shear " + shownValue(u.shear, s.maxShear);
        // The run's own counts; those its report states (only where it prints the case's
        // summary) for records read from a plot file. Left out where neither is known.
        const int used = lc.iterations > 0 ? lc.iterations : facts.iterationsOf(lc.number);
        const int maxIterations = records.maxIterations > 0 ? records.maxIterations : facts.maxIterations;
        if (used > 0) {
            line += ", iterations " + std::to_string(used);
            if (maxIterations > 0) line += " of " + std::to_string(maxIterations);
        }
        if (const LrfdCheck* check = facts.governingCheck(lc.number)) {
            line += ", factored moment " + readableNumber(check->ratio, 1e-4) + " of phi Mn: " +
                    (check->passes ? "pass" : "FAIL");
        }
        lines.push_back(line);
    }
    return lines;
}

std::string lrfdClosingLine(const ReportFacts& facts) {
    std::set<int> combinations;
    for (const LrfdCheck& c : facts.lrfd) combinations.insert(c.loadCase);
    if (combinations.empty()) return {};
    const int failed = facts.failedCombinations();
    const std::string total = std::to_string(combinations.size());
    if (failed == 0) return "LRFD: all " + total + " load combinations pass the moment check";
    return "LRFD: " + std::to_string(failed) + " of " + total + " load combinations FAIL the moment check";
}

}  // namespace mervik::results
