// One line per load case for the command line: pile-head deflection and rotation, maximum
// moment and its depth, maximum shear and the iterations used of the limit, in the units an
// engineer reads (or the computation units when asked); for an LRFD load combination also the
// governing ratio of factored moment to factored capacity and whether it passes.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

#include "results/display_units.hpp"
#include "results/numbers.hpp"
#include "results/plot_file.hpp"

namespace mervik::results {

// The index of the node of largest |M| in the case's node rows (the first of equal ones).
std::size_t maxMomentNode(const LoadCaseRecords& loadCase);

// The LRFD performance row that governs load combination `loadCase`: a failing row, else the
// one of the largest fraction of phi Mn mobilized; null when the combination has no row with a
// finite factored capacity.
const LrfdPerformanceRow* governingLrfdRow(const PlotRecords& records, int loadCase);
// The load combinations with at least one failing row.
int failedLrfdCombinations(const PlotRecords& records);

std::vector<std::string> caseResultLines(const PlotRecords& records, bool computationUnits = false);

// The closing line of an LRFD run: "LRFD: 1 of 3 load combinations fail the moment check"
// or "LRFD: all 3 load combinations pass the moment check"; empty without LRFD results.
std::string lrfdClosingLine(const PlotRecords& records);

}  // namespace mervik::results
