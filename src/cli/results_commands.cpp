/*
 * Turns plot records into lines on standard output, SVG figure folders and CSV table folders, both
 * after a run and for the standalone plot and table commands. After a run, printCaseLines prints
 * the identifying line and the per-case lines, and writeRunResults then writes the requested
 * folders. When the run ended with an error, writeRunResults instead clears the folders of an
 * earlier run. resultsCommand reads its own arguments and a plot file, and writes into --out or
 * into STEM_figures or STEM_tables beside the plot. Every writer gets a Presentation that holds
 * the unit choice and a stamp built from the input name; inputNameOf supplies that name when the
 * request has none.
 */
#include "cli/results_commands.hpp"

#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

#include "cli/cli.hpp"
#include "results/case_lines.hpp"
#include "results/figures.hpp"
#include "results/plot_file.hpp"
#include "results/presentation.hpp"
#include "results/provenance.hpp"
#include "results/report_scan.hpp"
#include "results/tables.hpp"

namespace fs = std::filesystem;

namespace mervik::cli {

namespace {

// The report of a plot file: STEM.out beside it.
fs::path reportBeside(const fs::path& plot) { return fs::path(plot).replace_extension(".out"); }

// The input of a run: the file beside the report with the report's stem whose extension is
// neither one of the engine's outputs; the stem alone when there is none.
std::string inputNameOf(const fs::path& plot) {
    // With the error_code overload, an unreadable directory does not throw; the candidate simply
    // counts as absent.
    std::error_code ec;
    // A bare file name has an empty parent, so "." makes the lookup relative to the working
    // directory.
    const fs::path dir = plot.parent_path().empty() ? fs::path(".") : plot.parent_path();
    // The first existing file in this order wins: with both run1.lp6 and run1.txt present,
    // "run1.lp6" is returned.
    for (const char* extension : {".lp6", ".lp12", ".inp", ".dat", ".txt"}) {
        const fs::path candidate = dir / (plot.stem().string() + extension);
        if (fs::is_regular_file(candidate, ec)) return candidate.filename().string();
    }
    // For runs/a.plt with none of the candidates present, the result is "a".
    return plot.stem().string();
}

results::Presentation presentationOf(const fs::path& plot, const std::string& inputName, bool computationUnits) {
    return {computationUnits, results::resultStamp(inputName, plot)};
}

// Figures or tables of the plot file into dir, with the line that tells where they are. The
// plot records lack the soil layers: those of the report beside the plot file are marked.
void writeFiguresOf(results::PlotRecords records, const fs::path& plot, const fs::path& report,
                    const fs::path& dir, const results::Presentation& presentation) {
    // records is taken by value, so the layers are filled in on this copy only.
    records.layers = results::reportLayersOfFile(report);
    const fs::path index = results::writeFigures(records, dir, plot.stem().string(), report, presentation);
    std::printf("Figures:       %s\n", index.c_str());
}

void writeTablesOf(const results::PlotRecords& records, const fs::path& dir, const results::Presentation& presentation) {
    const std::vector<fs::path> files = results::writeTables(records, dir, presentation);
    std::printf("Tables:        %s (%zu CSV files)\n", dir.c_str(), files.size());
}

fs::path besidePlot(const fs::path& plot, const char* suffix) {
    fs::path dir = plot.parent_path();
    if (dir.empty()) dir = ".";
    return dir / (plot.stem().string() + suffix);
}

}  // namespace

// Each branch assigns true and returns that value, so a match both records the option and reports
// success; repeating an option changes nothing.
bool takeResultsOption(const char* arg, ResultsRequest& request) {
    if (std::strcmp(arg, "--plots") == 0) return request.plots = true;
    if (std::strcmp(arg, "--csv") == 0) return request.csv = true;
    if (std::strcmp(arg, "--computation-units") == 0) return request.computationUnits = true;
    return false;
}

std::string printCaseLines(const results::PlotRecords& records, std::int32_t result, const ResultsRequest& request,
                           int& failedChecks) {
    // Zeroed first so that a run that ended with an error reports no failed combinations.
    failedChecks = 0;
    // For inputName "pile.lp6", the line is producedBy() followed by ", input pile.lp6".
    std::printf("%s\n", (results::producedBy() + (request.inputName.empty() ? "" : ", input " + request.inputName)).c_str());
    // An empty closing line tells the caller that there is no LRFD line to print.
    if (result > 0) return {};
    for (const std::string& line : results::caseResultLines(records, request.computationUnits))
        std::printf("%s\n", line.c_str());
    failedChecks = results::failedLrfdCombinations(records);
    return results::lrfdClosingLine(records);
}

bool writeRunResults(const results::PlotRecords& records, const fs::path& report, const fs::path& plot,
                     std::int32_t result, const ResultsRequest& request) {
    // Both names are needed even when neither folder was requested, because the error path must
    // find the folders of an earlier run.
    const fs::path figures = besidePlot(plot, "_figures"), tables = besidePlot(plot, "_tables");
    if (result > 0) {
        // The figures and tables of an earlier run would stand beside a report they no longer match.
        std::error_code ec;
        // One error_code serves both checks; a failure to read either one counts as no folder.
        const bool hadFigures = fs::is_directory(figures, ec), hadTables = fs::is_directory(tables, ec);
        try {
            if (hadFigures) {
                // The figures folder is not deleted; it gets a page about the failed run, stamped
                // from the report path instead of the plot path.
                results::writeFailedRunPage(figures, plot.stem().string(), report, result,
                                            results::resultStamp(request.inputName.empty() ? inputNameOf(plot) : request.inputName, report));
                std::printf("Figures:       %s (removed: the run ended with an error)\n",
                            (figures / "index.html").c_str());
            }
            if (hadTables) {
                results::removeTables(tables);
                std::printf("Tables:        %s (removed: the run ended with an error)\n", tables.c_str());
            }
        } catch (const std::exception& e) {
            // A failure while clearing is only reported: the function still returns true, so the
            // run's own error status stands.
            std::fprintf(stderr, "mervik: %s\n", e.what());
        }
        return true;
    }
    // Nothing was requested, so there is nothing that can fail.
    if (!request.plots && !request.csv) return true;
    try {
        const results::Presentation presentation = presentationOf(plot, request.inputName.empty() ? inputNameOf(plot) : request.inputName,
                                                                      request.computationUnits);
        // Each folder is written under a temporary name and put in place whole.
        if (request.plots) {
            fs::path index;
            replaceFolder(figures, [&](const fs::path& staged) {
                // The writer returns a path inside the staged folder, so only its filename is
                // joined to the final folder name below.
                index = results::writeFigures(records, staged, plot.stem().string(), report, presentation);
            });
            std::printf("Figures:       %s\n", (figures / index.filename()).c_str());
        }
        if (request.csv) {
            std::size_t count = 0;
            replaceFolder(tables, [&](const fs::path& staged) { count = results::writeTables(records, staged, presentation).size(); });
            std::printf("Tables:        %s (%zu CSV files)\n", tables.c_str(), count);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mervik: %s\n", e.what());
        // A false return makes runCommand turn an otherwise clean status 0 into 1.
        return false;
    }
    return true;
}

int resultsCommand(int argc, char** argv) {
    // Any command other than "plot" (that is, "table") writes tables.
    const bool figures = std::strcmp(argv[1], "plot") == 0;
    const char* plotFile = nullptr;
    const char* outDir = nullptr;
    bool computationUnits = false;
    for (int k = 2; k < argc; ++k) {
        // Only the first --out is taken. A second --out, or an --out with no value after it, falls
        // through to the last branch and gives the usage line.
        if (std::strcmp(argv[k], "--out") == 0 && k + 1 < argc && outDir == nullptr) {
            outDir = argv[++k];
        } else if (std::strcmp(argv[k], "--computation-units") == 0) {
            computationUnits = true;
        } else if (argv[k][0] != '-' && plotFile == nullptr) {
            plotFile = argv[k];
        } else {
            // An unknown option or a second file name clears plotFile, so the usage line is
            // printed even when a plot file came earlier.
            plotFile = nullptr;
            break;
        }
    }
    if (plotFile == nullptr) {
        std::fprintf(stderr, "usage: mervik %s PLOTFILE [--out DIR] [--computation-units]\n", argv[1]);
        return 2;
    }
    const fs::path plot(plotFile);
    // For runs/a.plt under plot and no --out, the folder is runs/a_figures.
    const fs::path dir = outDir != nullptr ? fs::path(outDir) : besidePlot(plot, figures ? "_figures" : "_tables");
    try {
        const results::PlotRecords records = results::readPlotFile(plot);
        const results::Presentation presentation = presentationOf(plot, inputNameOf(plot), computationUnits);
        if (figures) {
            writeFiguresOf(records, plot, reportBeside(plot), dir, presentation);
        } else {
            writeTablesOf(records, dir, presentation);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mervik: %s\n", e.what());
        // A plot file that cannot be read, or a folder that cannot be written, gives status 1.
        return 1;
    }
    return 0;
}

}  // namespace mervik::cli
