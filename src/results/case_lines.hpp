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
#include "results/report_scan.hpp"

namespace mervik::results {

// The index of the node of largest |M| in the case's node rows (the first of equal ones).
std::size_t maxMomentNode(const LoadCaseRecords& loadCase);

std::vector<std::string> caseResultLines(const PlotRecords& records, const ReportFacts& facts,
                                         bool computationUnits = false);

// The closing line of an LRFD run: "LRFD: 1 of 3 load combinations fail the moment check"
// or "LRFD: all 3 load combinations pass the moment check"; empty without LRFD results.
std::string lrfdClosingLine(const ReportFacts& facts);

}  // namespace mervik::results
