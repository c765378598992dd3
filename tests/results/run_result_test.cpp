// Results in memory: the tables a run hands back equal the records of its plot file value for
// value, the texts kept in memory equal the files of the same run byte for byte (the report's
// line of the date and time aside, which the clock decides), and runs in parallel threads give
// what serial runs give.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "mervik/mervik.h"
#include "results/plot_file.hpp"
#include "results/report_scan.hpp"
#include "results/run_result.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

namespace fs = std::filesystem;
using results::RunResult;
using testing::TempDir;

// Every input of the repository that runs: the examples, the documentation's examples, the
// fixtures and the bad inputs.
std::vector<fs::path> everyInput() {
    std::vector<fs::path> inputs;
    for (const char* dir : {MERVIK_EXAMPLES, MERVIK_DOCS "/examples", MERVIK_FIXTURES, MERVIK_FIXTURES "/bad_inputs"})
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.path().extension() == ".lp6") inputs.push_back(entry.path());
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

std::string text(const mervik_result* r, int which) {
    size_t length = 0;
    const char* t = mervik_result_text(r, which, &length);
    return t != nullptr ? std::string(t, length) : std::string();
}

RunResult runText(const std::string& input, const std::string& name) {
    return RunResult(mervik_run_text(input.data(), input.size(), name.c_str(), MERVIK_KEEP_TEXTS));
}

// A table of the result object as a vector (NaN compares equal to NaN through the bits).
std::vector<double> table(const mervik_result* r, int which, int32_t* columns = nullptr) {
    int32_t rows = 0, c = 0;
    const double* values = mervik_result_table(r, which, &rows, &c);
    if (columns != nullptr) *columns = c;
    return values == nullptr ? std::vector<double>() : std::vector<double>(values, values + rows * c);
}

bool sameBits(const std::vector<double>& a, const std::vector<double>& b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

// The report's one line of the date and time of the analysis.
std::string dateLine(const std::string& report) {
    const std::size_t at = report.find("Date:  ");
    if (at == std::string::npos) return {};
    const std::size_t start = report.rfind('\n', at) + 1;
    return report.substr(start, report.find('\n', at) - start);
}

struct Outputs {
    int32_t code = 0;
    std::string report, plot, messages;
};

// The input run on files by mervik_run_files, and in memory by mervik_run_text under the same
// input name, so that both reports name the same files.
void runBothWays(const TempDir& dir, const fs::path& input, Outputs& files, RunResult& memory) {
    const std::string stem = input.stem().string();
    const std::string inputText = testing::readFile(input);
    dir.write(stem + ".lp6", inputText);
    const std::string base = (dir / stem).string();
    const std::string in = base + ".lp6", out = base + ".out", plt = base + ".plt", msg = base + ".msg";
    files.code = mervik_run_files(in.c_str(), out.c_str(), plt.c_str(), msg.c_str());
    memory = runText(inputText, in);
    files.report = dir.read(stem + ".out");
    files.plot = dir.read(stem + ".plt");
    files.messages = dir.read(stem + ".msg");
}

// Two texts that are the same byte for byte; where they differ, the offset and a little of each
// (not the whole texts, which may be megabytes).
::testing::AssertionResult sameText(const std::string& a, const std::string& b) {
    if (a == b) return ::testing::AssertionSuccess();
    const auto at = static_cast<std::size_t>(std::mismatch(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(std::min(a.size(), b.size())), b.begin()).first - a.begin());
    return ::testing::AssertionFailure() << "lengths " << a.size() << " and " << b.size() << ", first difference at "
                                         << at << ": \"" << a.substr(at, 60) << "\" and \"" << b.substr(at, 60) << "\"";
}

// The report with its one line of the date and time of the analysis replaced by its form: the
// two runs of a pair may fall into different seconds of the clock.
std::string withoutClock(std::string report) {
    const std::string line = dateLine(report);
    if (line.empty()) return report;
    const std::size_t at = report.find(line);
    const bool form = line.find("Date:  ") != std::string::npos && line.find("Time:  ") != std::string::npos;
    return report.replace(at, line.size(), form ? "<date and time>" : "<no date and time>");
}

TEST(RunResult, EveryInputInMemoryEqualsItsFilesAndItsPlotRecords) {
    TempDir dir;
    int lateralRuns = 0;
    for (const fs::path& input : everyInput()) {
        SCOPED_TRACE(input.string());
        Outputs files;
        RunResult memory;
        runBothWays(dir, input, files, memory);
        ASSERT_TRUE(memory);
        // The same run: result code and the three texts byte for byte.
        EXPECT_EQ(memory.code(), files.code);
        EXPECT_TRUE(sameText(withoutClock(text(memory.get(), MERVIK_TEXT_REPORT)), withoutClock(files.report)));
        EXPECT_TRUE(sameText(text(memory.get(), MERVIK_TEXT_PLOT), files.plot));
        EXPECT_TRUE(sameText(text(memory.get(), MERVIK_TEXT_MESSAGES), files.messages));
        // An input or runtime error has its text (a massive-rock layer, 99, ends a run silently).
        if (files.code >= 100) {
            EXPECT_FALSE(memory.errorText().empty());
        }
        if (files.code > 0) continue;  // the plot file of a failed run ends where the run stopped

        // Value for value: the tables of the run against the tables the reader makes of its file.
        char why[512] = "";
        const RunResult read(mervik_read_plot(files.plot.data(), files.plot.size(), why, sizeof why));
        ASSERT_TRUE(read) << why;
        for (int t : {MERVIK_TABLE_SUMMARY, MERVIK_TABLE_PY_CURVES, MERVIK_TABLE_PY_CURVE_HEADS,
                      MERVIK_TABLE_MOMENT_CURVATURE, MERVIK_TABLE_RELATIONS, MERVIK_TABLE_STIFFNESS,
                      MERVIK_TABLE_LENGTH_SERIES}) {
            EXPECT_TRUE(sameBits(table(memory.get(), t), table(read.get(), t))) << "table " << t;
        }
        // Nodes and load cases: all but the soil modulus and the iterations, which the file lacks.
        for (int t : {MERVIK_TABLE_NODES, MERVIK_TABLE_LOAD_CASES}) {
            int32_t columns = 0;
            std::vector<double> a = table(memory.get(), t, &columns), b = table(read.get(), t);
            ASSERT_EQ(a.size(), b.size()) << "table " << t;
            const std::size_t skipped = t == MERVIK_TABLE_NODES ? 8 : 2;
            for (std::size_t k = skipped; k < a.size(); k += static_cast<std::size_t>(columns)) a[k] = b[k] = 0;
            EXPECT_TRUE(sameBits(a, b)) << "table " << t;
        }
        const int32_t curves = static_cast<int32_t>(table(read.get(), MERVIK_TABLE_PY_CURVE_HEADS).size() / 5);
        for (int32_t k = 1; k <= curves; ++k)
            EXPECT_STREQ(mervik_result_py_model(memory.get(), k), mervik_result_py_model(read.get(), k));
        for (int info = MERVIK_INFO_ANALYSIS_TYPE; info <= MERVIK_INFO_KYL; ++info) {
            if (info == MERVIK_INFO_MAX_ITERATIONS) continue;
            EXPECT_EQ(mervik_result_info(memory.get(), info), mervik_result_info(read.get(), info)) << info;
        }

        // The typed records of both equal those the reader gives.
        const results::PlotRecords parsed = results::parsePlotRecords(files.plot);
        const results::PlotRecords fromRead = read.records();
        EXPECT_EQ(fromRead.sections.size(), parsed.sections.size());
        EXPECT_EQ(fromRead.loadCases.size(), parsed.loadCases.size());
        const results::PlotRecords fromRun = memory.records();
        const bool soilMovement = testing::readFile(input).find("UseSoilMovement YES") != std::string::npos;
        ASSERT_EQ(fromRun.loadCases.size(), parsed.loadCases.size());
        for (std::size_t j = 0; j < parsed.loadCases.size(); ++j) {
            const auto& run = fromRun.loadCases[j];
            const auto& file = parsed.loadCases[j];
            ASSERT_EQ(run.nodes.size(), file.nodes.size());
            EXPECT_GT(run.iterations, 0);
            for (std::size_t k = 0; k < file.nodes.size(); ++k) {
                EXPECT_EQ(run.nodes[k].x, file.nodes[k].x);
                EXPECT_EQ(run.nodes[k].M, file.nodes[k].M);
                // The run's soil modulus is the one of p = -Es y without soil movement: -p/y of
                // the rounded values, to their precision.
                const double y = file.nodes[k].y, p = file.nodes[k].p;
                if (!soilMovement && std::fabs(y) > 1e-30 && std::fabs(p) > 1e-30) {
                    EXPECT_NEAR(run.nodes[k].Es, -p / y, 1e-6 * std::fabs(p / y)) << "node " << k + 1;
                }
            }
        }
        // The soil layers of the run are those its report states: number, model name and depths
        // (to the report's printed digits; depths in ft there, in inches in the records).
        const std::vector<results::SoilLayerRow> stated = results::reportLayers(files.report);
        ASSERT_EQ(fromRun.layers.size(), parsed.lateral ? stated.size() : 0u);
        for (std::size_t k = 0; k < fromRun.layers.size(); ++k) {
            const results::SoilLayerRow& run = fromRun.layers[k];
            EXPECT_EQ(run.number, static_cast<int>(k) + 1);
            EXPECT_EQ(run.number, stated[k].number);
            EXPECT_EQ(run.model, stated[k].model);
            EXPECT_FALSE(run.model.empty());
            EXPECT_NEAR(run.top, stated[k].top, 1e-3 + 1e-6 * std::fabs(run.top)) << "layer " << k + 1;
            EXPECT_NEAR(run.bottom, stated[k].bottom, 1e-3 + 1e-6 * std::fabs(run.bottom)) << "layer " << k + 1;
        }
        EXPECT_TRUE(read.records().layers.empty()) << "a plot file holds no layers";
        lateralRuns += parsed.lateral ? 1 : 0;
    }
    EXPECT_GT(lateralRuns, 30);
}

// A run on files keeps what its files hold in memory: its texts are the files byte for byte, and
// its end-of-run and error texts, taken from them, are those of the same run in memory.
TEST(RunResult, FileRunHandsBackTheSameResultsAsTheRunInMemory) {
    const struct {
        std::string input;
        int32_t code;
        const char* end;
    } cases[] = {{testing::readFile(fs::path(MERVIK_EXAMPLES) / "pipe_pile_length_series.lp6"), 0,
                  "The analysis ended normally.\n"},
                 {"MERVIK6\nTITLE\nshort\n", 190, "The analysis ended due to input error No. 90.\n"}};
    for (const auto& c : cases) {
        TempDir dir;
        dir.write("case.lp6", c.input);
        const std::string base = (dir / "case").string();
        const RunResult onFiles(mervik_run_files_results((base + ".lp6").c_str(), (base + ".out").c_str(),
                                                         (base + ".plt").c_str(), (base + ".msg").c_str(),
                                                         MERVIK_KEEP_TEXTS));
        const RunResult inMemory = runText(c.input, base + ".lp6");
        EXPECT_EQ(onFiles.code(), c.code);
        EXPECT_EQ(onFiles.code(), inMemory.code());
        EXPECT_EQ(text(onFiles.get(), MERVIK_TEXT_REPORT), dir.read("case.out"));
        EXPECT_EQ(text(onFiles.get(), MERVIK_TEXT_PLOT), dir.read("case.plt"));
        EXPECT_EQ(text(onFiles.get(), MERVIK_TEXT_MESSAGES), dir.read("case.msg"));
        EXPECT_EQ(onFiles.endOfRun(), c.end);
        EXPECT_EQ(onFiles.endOfRun(), inMemory.endOfRun());
        EXPECT_EQ(onFiles.errorText(), inMemory.errorText());
        for (int t = MERVIK_TABLE_NODES; t <= MERVIK_TABLE_LAYERS; ++t)
            EXPECT_TRUE(sameBits(table(onFiles.get(), t), table(inMemory.get(), t))) << "table " << t;
        if (c.code == 0) {
            EXPECT_GT(table(inMemory.get(), MERVIK_TABLE_LENGTH_SERIES).size(), 6u);
        }
        // Without texts kept, the end of the run is still told.
        const RunResult lean(mervik_run_files_results((base + ".lp6").c_str(), (base + ".out").c_str(),
                                                      (base + ".plt").c_str(), (base + ".msg").c_str(), 0));
        EXPECT_EQ(lean.endOfRun(), c.end);
        EXPECT_EQ(mervik_result_text(lean.get(), MERVIK_TEXT_MESSAGES, nullptr), nullptr);
    }
}

// The run of many inputs in each of two threads at once gives the serial results.
TEST(RunResult, TwoThreadsAtOnceGiveTheSerialResults) {
    const std::vector<fs::path> inputs = everyInput();
    std::vector<std::string> texts;
    for (const fs::path& p : inputs) texts.push_back(testing::readFile(p));
    struct Outcome {
        int32_t code = 0;
        std::string plot, messages, end, error;
        std::vector<std::vector<double>> tables;
        bool operator==(const Outcome&) const = default;
    };
    auto outcome = [&](std::size_t k) {
        const RunResult r = runText(texts[k], "case.lp6");
        Outcome o{r.code(), text(r.get(), MERVIK_TEXT_PLOT), text(r.get(), MERVIK_TEXT_MESSAGES), r.endOfRun(),
                  r.errorText(), {}};
        for (int t = MERVIK_TABLE_NODES; t <= MERVIK_TABLE_LAYERS; ++t) o.tables.push_back(table(r.get(), t));
        return o;
    };
    std::vector<Outcome> serial;
    for (std::size_t k = 0; k < texts.size(); ++k) serial.push_back(outcome(k));
    // Each thread takes every input, the second in the opposite order.
    std::vector<Outcome> first(texts.size()), second(texts.size());
    std::thread a([&] {
        for (std::size_t k = 0; k < texts.size(); ++k) first[k] = outcome(k);
    });
    std::thread b([&] {
        for (std::size_t k = texts.size(); k-- > 0;) second[k] = outcome(k);
    });
    a.join();
    b.join();
    for (std::size_t k = 0; k < texts.size(); ++k) {
        SCOPED_TRACE(inputs[k].string());
        EXPECT_TRUE(first[k] == serial[k]);
        EXPECT_TRUE(second[k] == serial[k]);
    }
}

TEST(RunResult, EverySectionHasItsOwnRelations) {
    const std::string input = testing::readFile(fs::path(MERVIK_DOCS) / "examples" / "sections_every_type.lp6");
    const RunResult r = runText(input, "sections.lp6");
    ASSERT_LE(r.code(), 0) << r.errorText();
    const results::PlotRecords records = r.records();
    ASSERT_EQ(records.sectionCount, 16);
    ASSERT_EQ(records.sections.size(), 16u);
    for (int s = 1; s <= 16; ++s) {
        const results::SectionRelations& section = records.sections[static_cast<std::size_t>(s - 1)];
        EXPECT_EQ(section.section, s);
        ASSERT_FALSE(section.relations.empty()) << "section " << s;
        for (std::size_t t = 0; t < section.relations.size(); ++t) {
            EXPECT_EQ(section.relations[t].section, s);
            EXPECT_EQ(section.relations[t].thrustNumber, static_cast<int>(t) + 1);
        }
    }
}

// Error, warning and end-of-run texts come with the result; the LRFD rows agree with their own
// definitions: fraction = moment / capacity, passed when the capacity exceeds |moment|.
TEST(RunResult, ErrorsWarningsAndLrfdRows) {
    struct Case {
        const char* input;
        int32_t code;
        const char* errorStart;
    };
    for (const Case& c : {Case{"MERVIK6\nTITLE\nshort\n", 190, "**** Input Data Error No. 90"},
                          Case{"", 125, "**** Input Data Error No. 25"}}) {
        const RunResult r = runText(c.input, "bad.lp6");
        EXPECT_EQ(r.code(), c.code);
        EXPECT_EQ(r.errorText().rfind(c.errorStart, 0), 0u) << r.errorText();
        EXPECT_NE(r.endOfRun().find("The analysis ended"), std::string::npos) << r.endOfRun();
        EXPECT_EQ(r.errorText().back(), '\n');
    }
    const std::string lrfdInput = testing::readFile(fs::path(MERVIK_EXAMPLES) / "drilled_shaft_lrfd.lp6");
    const RunResult r = runText(lrfdInput, "lrfd.lp6");
    EXPECT_EQ(r.code(), -400);
    EXPECT_TRUE(r.errorText().empty());
    EXPECT_EQ(r.warningText().rfind(std::string(80, '-'), 0), 0u) << r.warningText();
    EXPECT_NE(r.warningText().find("The following warning was reported"), std::string::npos);
    const results::PlotRecords records = r.records();
    ASSERT_FALSE(records.lrfd.empty());
    int failed = 0;
    for (const results::LrfdPerformanceRow& row : records.lrfd) {
        EXPECT_FALSE(row.combination.empty());
        if (!row.capacityKnown) continue;
        EXPECT_DOUBLE_EQ(row.mobilizedFraction, row.maxMoment / row.factoredCapacity);
        EXPECT_EQ(row.passed, row.factoredCapacity > std::fabs(row.maxMoment));
        failed += row.passed ? 0 : 1;
    }
    // The report counts the failed combinations.
    const std::string report = text(r.get(), MERVIK_TEXT_REPORT);
    const std::string told = failed == 0 ? "All LRFD load combinations have passed"
                                         : std::to_string(failed) + " LRFD load combinations have failed.";
    EXPECT_NE(report.find(told), std::string::npos) << told;
}

TEST(RunResult, NotAPlotFileIsRefusedWithTheReadersMessage) {
    char why[200] = "";
    const std::string notPlot = "hello\n";
    EXPECT_EQ(mervik_read_plot(notPlot.data(), notPlot.size(), why, sizeof why), nullptr);
    EXPECT_NE(std::string(why).find("line 1"), std::string::npos) << why;
    // A message longer than the room for it is cut, with its NUL.
    char small[8];
    EXPECT_EQ(mervik_read_plot(notPlot.data(), notPlot.size(), small, sizeof small), nullptr);
    EXPECT_EQ(std::strlen(small), 7u);
}

}  // namespace
}  // namespace mervik
