// The commands that analyse: host (MGO in a directory) and run (one input file), with the
// refusals that keep an input from being overwritten and the error text on standard error.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "cli/cli.hpp"
#include "mervik/mervik.h"
#include "results/run_result.hpp"

namespace fs = std::filesystem;

namespace mervik::cli {

namespace {

// Lines of a text of the result object, each ended on the stream.
void printText(std::FILE* stream, const std::string& text) {
    if (text.empty()) return;
    std::fputs(text.c_str(), stream);
    if (text.back() != '\n') std::fputc('\n', stream);
}

// True when the path names the input file itself (through any link or relative form).
bool sameFile(const fs::path& a, const fs::path& b) {
    std::error_code ec;
    if (fs::equivalent(a, b, ec)) return true;
    return fs::weakly_canonical(a, ec) == fs::weakly_canonical(b, ec) && !ec;
}

}  // namespace

int finish(std::int32_t result, bool outputPathStatus) {
    std::printf("MGO returned %d\n", static_cast<int>(result));
    // Runtime error 1: an output file cannot be created, an output path that cannot be used.
    // host keeps its status of 1 for every error, as host applications expect.
    if (result == 201 && outputPathStatus) return kExitUnusable;
    return result > 0 ? 1 : 0;
}

int refuse(const std::string& text) {
    std::fprintf(stderr, "mervik: %s\n", text.c_str());
    return kExitUnusable;
}

int hostCommand(const char* dir) {
    if (dir != nullptr && chdir(dir) != 0)
        return refuse(std::string("cannot enter directory ") + dir + ": " + std::strerror(errno));
    return finish(MGO(0), false);
}

int runCommand(const fs::path& input, const char* outDir, const ResultsRequest& results) {
    std::string text, why;
    if (!readRunInput(input, text, why)) return refuse(why);
    const std::string stem = input.stem().string();
    if (stem.empty()) return refuse("the input path " + input.string() + " has no file name to name the outputs after");

    fs::path dir = outDir != nullptr ? fs::path(outDir) : input.parent_path();
    if (dir.empty()) dir = ".";
    const fs::path report = dir / (stem + ".out");
    const fs::path plot = dir / (stem + ".plt");
    const fs::path messages = dir / (stem + ".msg");
    for (const fs::path& output : {report, plot, messages}) {
        if (sameFile(output, input))
            return refuse("the output " + output.string() + " would overwrite the input file; give the input " +
                          "another extension (for example " + stem + ".lp6) or write the outputs elsewhere with --out DIR");
    }
    std::error_code ec;
    if (outDir != nullptr && !fs::is_directory(dir, ec)) {
        fs::create_directories(dir, ec);
        if (ec) return refuse("cannot create the output directory " + dir.string() + ": " + ec.message());
    }

    // The folder is this process's until the run has ended and its figures and tables are
    // written; the engine writes each output under a temporary name and renames it into
    // place at the end of the run.
    OutputFolderLock lock;
    if (!lock.take(dir, why)) return refuse(why);

    printFindings(stderr, input, inspectRunInput(input, text), "note: ");
    // The files are written, and the results come back in memory for the lines, figures and
    // tables below; on an error, its text goes to standard error.
    const results::RunResult run(runOnFiles(input, text, report, plot, messages));
    const std::int32_t result = run.code();
    const results::PlotRecords records = run.records();
    ResultsRequest request = results;
    request.inputName = input.filename().string();
    int failedChecks = 0;
    const std::string lrfdLine = printCaseLines(records, result, request, failedChecks);
    if (result > 0) printText(stderr, run.errorText());
    printText(stdout, run.endOfRun());
    std::printf("Report:        %s\n", report.c_str());
    std::printf("Plot records:  %s\n", plot.c_str());
    std::printf("Run messages:  %s\n", messages.c_str());
    const bool resultsWritten = writeRunResults(records, report, plot, result, request);
    if (!lrfdLine.empty()) std::printf("%s\n", lrfdLine.c_str());
    const int status = finish(result);
    if (status == 0 && !resultsWritten) return 1;
    return status == 0 && failedChecks > 0 ? kExitDesignCheckFailed : status;
}

}  // namespace mervik::cli
