// What the host takes from the report (.out) because the plot records do not carry it: the
// iteration limit of the run and the iterations each load case used, the soil layers with
// their depths for marking the figures, and the LRFD performance of each load combination. A scan of the report's own lines; anything it cannot
// find stays unknown (0 or empty), a report is never required.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace mervik::results {

struct ReportLayer {
    int number = 0;
    std::string name;          // "soft clay", "sand", ... as the report names the layer
    double top = 0, bottom = 0;  // depth below the pile head, in computation units
};

// One row of the LRFD performance table: the factored moment developed in a section against
// its factored capacity phi * Mn.
struct LrfdCheck {
    int loadCase = 0;
    int section = 0;
    double ratio = 0;  // fraction of phi * Mn mobilized
    bool passes = true;
    std::string name;  // name of the load combination
};

struct ReportFacts {
    int maxIterations = 0;         // the iteration limit of the options; 0 unknown
    std::vector<int> iterations;   // iterations used by load case j at index j - 1; 0 unknown
    std::vector<ReportLayer> layers;
    std::vector<LrfdCheck> lrfd;   // in the order of the report, one row per case and section

    int iterationsOf(int loadCase) const {
        return loadCase >= 1 && loadCase <= static_cast<int>(iterations.size()) ? iterations[loadCase - 1] : 0;
    }
    // The governing check of a load combination: a failing row, else the largest ratio; null
    // when the report has no performance row for it.
    const LrfdCheck* governingCheck(int loadCase) const;
    // The load combinations with at least one failing row.
    int failedCombinations() const;
};

ReportFacts scanReport(std::string_view text);
// The facts of the report at path; all unknown when it cannot be read.
ReportFacts scanReportFile(const std::filesystem::path& path);

}  // namespace mervik::results
