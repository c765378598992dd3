// The commands and options of the command line that show results built from the plot records
// (those a run hands back in memory, or those read from a plot file):
// the per-case lines after a run, figures (plot, run --plots) and tables (table, run --csv).
#pragma once
#include <cstdint>
#include <filesystem>
#include <string>

#include "results/records.hpp"

namespace mervik::cli {

struct ResultsRequest {
    bool plots = false;  // --plots: SVG figures and index.html
    bool csv = false;    // --csv: CSV tables
    bool computationUnits = false;  // --computation-units: values as the plot records hold them
    std::string inputName;          // file name of the input, for the line that identifies results
};

// Exit status of `run` and `batch` when the analyses ended normally but a design check failed
// (an LRFD load combination whose factored moment exceeds the factored capacity).
inline constexpr int kExitDesignCheckFailed = 3;

// True when arg is one of the results options of `run` (--plots, --csv, --computation-units),
// recorded in request.
bool takeResultsOption(const char* arg, ResultsRequest& request);

// After a run: one line per load case on standard output, from the run's results with their
// LRFD checks. Nothing for a run that ended with an error (result > 0):
// its results are incomplete. Returns the closing line of the LRFD checks (empty when the run
// has none) and sets failedChecks to the number of LRFD load combinations that fail.
std::string printCaseLines(const results::PlotRecords& records, std::int32_t result, const ResultsRequest& request, int& failedChecks);

// After a run: the figures (STEM_figures/) and tables (STEM_tables/) of the run's results beside
// the plot file that the request asks for, each with a line that tells where they are. Each
// folder is written whole or not at all (an earlier one stays until the new one is complete);
// false when one could not be written. After a run that ended with an error, the figures and
// tables of an earlier run of the same name are removed, and the figures page says so, so that
// nothing out of date stays beside the new report (which the figures page links to).
bool writeRunResults(const results::PlotRecords& records, const std::filesystem::path& report,
                     const std::filesystem::path& plot, std::int32_t result, const ResultsRequest& request);

// mervik plot PLOTFILE [--out DIR] and mervik table PLOTFILE [--out DIR]; argv[1] is the
// command. The figures mark the soil layers that the report beside the plot file (STEM.out)
// states. Exit status 0, 1 for a plot file that cannot be read, 2 for a bad command line.
int resultsCommand(int argc, char** argv);

}  // namespace mervik::cli
