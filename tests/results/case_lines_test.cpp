// The per-case lines of `mervik run`: their values agree with the output summary of each load
// case in the report of the same run, with the run's unit names, and "MGO returned N" stays last.
#include "results/case_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>

#include "results/command.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

using testing::TempDir;

// A value of the report with the tolerance its printed digits allow: half a unit of the last
// decimal shown.
struct Printed {
    double value = 0, tolerance = 0;
};

Printed printedAfter(const std::string& report, std::size_t from, const std::string& label) {
    const std::size_t at = report.find(label, from);
    if (at == std::string::npos) return {std::nan(""), 0};
    const std::size_t eq = report.find('=', at);
    std::size_t begin = report.find_first_not_of(' ', eq + 1);
    std::size_t end = report.find(' ', begin);
    const std::string text = report.substr(begin, end - begin);
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    return {std::strtod(text.c_str(), nullptr), 0.5 * std::pow(10.0, -decimals)};
}

// A run and the units its lines must show, with the exact factors from the units the report
// prints (inches, inch-lbs, lbs in US runs; meters, kN-m, kN in SI) to them.
struct Expectation {
    const char* arguments;
    const char* deflection;
    double deflectionFactor;
    const char* moment;
    double momentFactor;
    const char* depth;
    double depthFactor;
    const char* shear;
    double shearFactor;
};

// Half a unit of the last decimal of a shown number: the rounding the line allows.
double shownTolerance(const std::string& text) {
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    return 0.5 * std::pow(10.0, -decimals);
}

class CaseLines : public ::testing::TestWithParam<Expectation> {};

TEST_P(CaseLines, AgreeWithTheReportOfTheSameRun) {
    const Expectation e = GetParam();
    TempDir dir;
    const std::string arguments = e.arguments;
    const testing::CommandOutcome run = testing::runMervik(arguments + " --out " + dir.path().string());
    const std::vector<std::string> out = testing::lines(run.out);
    ASSERT_FALSE(out.empty());
    EXPECT_EQ(out.back(), "MGO returned 0");
    EXPECT_EQ(out.front().rfind("Mervik ", 0), 0u) << "the first line names the version: " << out.front();
    const std::string input = arguments.substr(4, arguments.find(' ', 4) - 4);
    const std::string stem = std::filesystem::path(input).stem().string();
    const std::string report = dir.read(stem + ".out");
    const Printed limit = printedAfter(report, 0, "- Maximum number of iterations allowed");

    // Plain decimals, never an exponent.
    const std::string number = "(-?[0-9]+(?:\\.[0-9]+)?)";
    const std::regex pattern("Load case (\\d+): head deflection " + number + " " + e.deflection +
                             ", head rotation " + number + " rad, max moment " + number + " " + e.moment + " at " +
                             number + " " + e.depth + ", max shear " + number + " " + e.shear +
                             ", iterations (\\d+) of (\\d+)");
    int cases = 0;
    std::size_t endLine = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i].rfind("The analysis ended", 0) == 0 && endLine == 0) endLine = i;
        std::smatch m;
        if (!std::regex_match(out[i], m, pattern)) continue;
        ++cases;
        EXPECT_EQ(endLine, 0u) << "case lines come before the end-of-run line";
        const std::size_t block = report.find("Output Summary for Load Case No. " + m[1].str() + ":");
        ASSERT_NE(block, std::string::npos) << out[i];
        const struct {
            const char* label;
            int group;
            double factor;
        } values[] = {{"Pile-head deflection", 2, e.deflectionFactor},
                      {"Computed slope at pile head", 3, 1.0},
                      {"Maximum bending moment", 4, e.momentFactor},
                      {"Depth of maximum bending moment", 5, e.depthFactor},
                      {"Maximum shear force", 6, e.shearFactor},
                      {"Number of iterations", 7, 1.0}};
        for (const auto& v : values) {
            const Printed expected = printedAfter(report, block, v.label);
            const std::string shown = m[v.group].str();
            EXPECT_NEAR(std::strtod(shown.c_str(), nullptr), expected.value * v.factor,
                        expected.tolerance * v.factor + shownTolerance(shown))
                << v.label << ": " << out[i];
        }
        EXPECT_EQ(std::stoi(m[8].str()), static_cast<int>(limit.value)) << out[i];
    }
    // The report has one output summary per load case.
    int summaries = 0;
    for (std::size_t at = report.find("Output Summary for Load Case No. "); at != std::string::npos;
         at = report.find("Output Summary for Load Case No. ", at + 1))
        ++summaries;
    EXPECT_GT(cases, 0) << run.out;
    EXPECT_EQ(cases, summaries) << run.out;
}

// 12 in/ft, 1000 lb/kip, 1000 mm/m.
INSTANTIATE_TEST_SUITE_P(
    Runs, CaseLines,
    ::testing::Values(
        Expectation{"run " MERVIK_FIXTURES "/results_small.lp6", "in", 1, "kip-ft", 1 / 12000.0, "ft", 1 / 12.0, "kips",
                    1 / 1000.0},
        Expectation{"run " MERVIK_EXAMPLES "/drilled_shaft_sand_si.lp6", "mm", 1000, "kN-m", 1, "m", 1, "kN", 1},
        Expectation{"run " MERVIK_FIXTURES "/results_small.lp6 --computation-units", "in", 1, "in-lb", 1, "in", 1,
                    "lbs", 1},
        Expectation{"run " MERVIK_EXAMPLES "/drilled_shaft_sand_si.lp6 --computation-units", "m", 1, "kN-m", 1, "m", 1,
                    "kN", 1}));

TEST(ReadableNumbers, FourSignificantDigitsNoExponentRoundOffAsZero) {
    const struct {
        double value, resolution;
        const char* shown;
    } cases[] = {
        {-3.03577e-17, 1e-9, "0"},        // a fixed head's rotation: round-off
        {-0.017733, 1e-9, "-0.01773"},    // a real rotation keeps four digits
        {8651920.0 / 12000, 1e-3, "721.0"},  // 8.65192e+06 in-lb in kip-ft
        {13195061.0 / 12000, 1e-3, "1100"},
        {123456.7, 1e-3, "123457"},       // large: all integer digits, no exponent
        {2.52656, 1e-6, "2.527"},
        {0.0000123, 1e-6, "0.000012"},    // the resolution caps the decimals
        {0.0000004, 1e-6, "0"},
        {0, 0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(results::readableNumber(c.value, c.resolution), c.shown) << c.value;
}

// The LRFD example fails its third combination (factored moment 1.32E+07 against phi Mn
// 1.21E+07 in-lbs, ratio 1.0928 in the report's performance table): the lines say so, the
// closing line counts it and run exits with 3; batch too, and with 1 when a run also fails.
TEST(LrfdChecks, FailingCombinationOnTheConsoleAndInTheExitStatus) {
    TempDir dir;
    const testing::CommandOutcome run =
        testing::runMervik("run " MERVIK_EXAMPLES "/drilled_shaft_lrfd.lp6 --out " + dir.path().string());
    EXPECT_EQ(run.status, 3) << run.out;
    const std::vector<std::string> out = testing::lines(run.out);
    ASSERT_GE(out.size(), 2u);
    EXPECT_EQ(out.back(), "MGO returned -400");
    EXPECT_EQ(out[out.size() - 2], "LRFD: 1 of 3 load combinations FAIL the moment check");
    const struct {
        int loadCase;
        const char* ending;
    } expected[] = {{1, ", factored moment 0.3789 of phi Mn: pass"},
                    {2, ", factored moment 0.7193 of phi Mn: pass"},
                    {3, ", factored moment 1.093 of phi Mn: FAIL"}};
    for (const auto& e : expected) {
        const std::string start = "LRFD load case " + std::to_string(e.loadCase) + ": ";
        const auto line = std::find_if(out.begin(), out.end(), [&](const std::string& l) { return l.rfind(start, 0) == 0; });
        ASSERT_NE(line, out.end()) << start;
        EXPECT_TRUE(line->ends_with(e.ending)) << *line;
    }

    const std::string lrfd = MERVIK_EXAMPLES "/drilled_shaft_lrfd.lp6";
    const testing::CommandOutcome batch = testing::runMervik("batch --out " + (dir / "b").string() + " " + lrfd);
    EXPECT_EQ(batch.status, 3) << batch.out;
    EXPECT_NE(batch.out.find("Design check failed: " + lrfd + ": LRFD: 1 of 3"), std::string::npos) << batch.out;
    EXPECT_EQ(testing::runMervik("batch --out " + (dir / "c").string() + " " + lrfd + " " MERVIK_FIXTURES
                                 "/excess_deflection.lp6").status, 1);
    // A passing LRFD run is not a design failure.
    EXPECT_EQ(testing::runMervik("run " MERVIK_FIXTURES "/results_small.lp6 --out " + dir.path().string()).status, 0);
}

// With PrintSummaryOnly YES the report states the iteration count only of a case whose output
// summary it prints: the lines give the count where the report has it and leave it out
// elsewhere, never a "?".
// A summary-only report leaves some iteration counts out; the console lines take every count from
// the run itself, and agree with the report where it states one.
TEST(CaseLinesSummaryOnly, IterationCountsFromTheRunAgreeWithTheReport) {
    TempDir dir;
    std::string text = testing::readFile(MERVIK_FIXTURES "/results_small.lp6");
    text.replace(text.find("PrintSummaryOnly NO"), 19, "PrintSummaryOnly YES");
    dir.write("summary_only.lp6", text);
    const testing::CommandOutcome run = testing::runMervik("run " + (dir / "summary_only.lp6").string());
    EXPECT_EQ(run.status, 0) << run.out;
    const std::string report = dir.read("summary_only.out");
    int cases = 0, withCount = 0;
    for (const std::string& line : testing::lines(run.out)) {
        if (line.rfind("Load case ", 0) != 0) continue;
        ++cases;
        EXPECT_EQ(line.find('?'), std::string::npos) << line;
        const std::string number = line.substr(10, line.find(':') - 10);
        const std::size_t block = report.find("Output Summary for Load Case No. " + number + ":");
        if (block == std::string::npos) {
            const std::size_t at = line.find(", iterations ");
            ASSERT_NE(at, std::string::npos) << line;
            const int used = std::stoi(line.substr(at + 13));
            EXPECT_TRUE(used > 5 && used <= 100) << line;  // convergence is accepted from the sixth
            EXPECT_TRUE(line.ends_with(" of 100")) << line;
        } else {
            ++withCount;
            const Printed used = printedAfter(report, block, "Number of iterations");
            EXPECT_TRUE(line.ends_with(", iterations " + std::to_string(static_cast<int>(used.value)) + " of 100")) << line;
        }
    }
    EXPECT_EQ(cases, 2) << run.out;
    EXPECT_LT(withCount, cases) << "the report of a summary-only run leaves some counts out";
}

// A run that ends with an error leaves an incomplete plot file: no case lines then.
TEST(CaseLinesAfterAnError, NoneAndTheLastLineStays) {
    TempDir dir;
    const testing::CommandOutcome run =
        testing::runMervik("run " MERVIK_FIXTURES "/excess_deflection.lp6 --out " + dir.path().string(), true);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out.find("Load case"), std::string::npos) << run.out;
    EXPECT_EQ(testing::lines(run.out).back(), "MGO returned 209");
}

}  // namespace
}  // namespace mervik
