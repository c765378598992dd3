// Results of a run held in memory: the values of every plot record, taken as each record is
// written (see engine/plot.cpp), with the soil modulus of the nodes, the iterations of each load
// case, the LRFD performance rows and the soil layers, which the plot file does not hold. Filled only when the
// host asks for them (capture), so that a run for its files alone pays nothing.
#pragma once
#include <string_view>
#include <vector>

#include "results/records.hpp"

namespace mervik {

struct Run;

struct RunResults {
    bool capture = false;  // the host's request, kept across the reset at the start of a run
    results::PlotRecords records;
    // Node rows of the load case whose record 11 has not been written yet.
    std::vector<results::NodeRow> openCase;
    int pendingIterations = 0;  // iterations of that load case
};

// Beside record 10: the soil modulus of the node just recorded.
void captureSoilModulus(Run& run, double Es);
// After the node rows of load case j: the iterations it used.
void captureIterations(Run& run, int iterations);
// Once the soil layers are in computation units: their depths and model names.
void captureSoilLayers(Run& run);
// Beside a row of the LRFD performance table.
void captureLrfdRow(Run& run, const results::LrfdPerformanceRow& row);
// At the end of a run: node rows of a load case that ended without its record 11 (a run that
// failed within the case) become a last, incomplete load case.
void closeCapturedResults(Run& run);

}  // namespace mervik
