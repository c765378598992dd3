// mervik pushover from the command line: the curve written as a table and a figure, the failure
// load and mode printed, and the inputs that have no curve refused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "support/cli_run.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

// The cells of one CSV row.
std::vector<double> cells(const std::string& row) {
    std::vector<double> values;
    std::size_t start = 0;
    while (start <= row.size()) {
        const std::size_t end = std::min(row.find(',', start), row.size());
        values.push_back(std::stod(row.substr(start, end - start)));
        start = end + 1;
    }
    return values;
}

// A pipe loaded by a head moment only fails when the moment reaches its capacity, near the
// plastic moment Z·Fy = (24³ − 23³)/6 in³ · 36000 psi = 9.942E6 in-lb: at 1.24 times the 8E6 in-lb
// of the case.
TEST(PushoverCommand, WritesTheCurveAndPrintsTheFailure) {
    testing::TempDir dir;
    const testing::CliOutcome out = testing::runCli(std::string("pushover ") + MERVIK_FIXTURES +
                                                    "/pipe_pile_head_moment.lp6 --steps 10 --out " + dir.path().string());
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_TRUE(testing::contains(out.out, "Failure mode: plastic hinge: the bending moment reached the nominal moment "
                                           "capacity of section 1 at 0 ft below the pile head"))
        << out.out;
    const std::vector<std::string> rows = testing::lines(dir.read("pipe_pile_head_moment_pushover_case1.csv"));
    ASSERT_GE(rows.size(), 15u);
    EXPECT_TRUE(rows[0].starts_with("# Mervik ") && rows[0].ends_with(", input pipe_pile_head_moment.lp6")) << rows[0];
    EXPECT_EQ(rows[1], "load fraction,head shear (kips),head moment (kip-ft),head deflection (in),max moment (kip-ft),"
                       "max moment depth (ft),iterations");
    EXPECT_EQ(rows[2], "0,0,0,0,0,0,0");
    // The last converged load: its share of the loads times 8E6 in-lb is its head moment, below
    // Z·Fy; in kip-ft that moment is 1/12000 of it.
    const std::vector<double> last = cells(rows.back());
    EXPECT_NEAR(last[0] * 8.0e6, 9.942e6, 0.02 * 9.942e6);
    EXPECT_NEAR(last[2], last[0] * 8.0e6 / 12000.0, 1e-9 * last[2]);
    const std::string svg = dir.read("pipe_pile_head_moment_pushover_case1.svg");
    EXPECT_TRUE(testing::contains(svg, ">Mn<"));
    EXPECT_TRUE(testing::contains(svg, ">plastic hinge<"));
}

// --computation-units keeps the units of the input: the same curve with every moment 12000
// times, every depth 12 times the shown value (12 in = 1 ft, 1000 lbs = 1 kip).
TEST(PushoverCommand, ComputationUnitsAreTheShownValuesConverted) {
    testing::TempDir dir;
    const std::string input = std::string(MERVIK_EXAMPLES) + "/pipe_pile_soft_clay.lp6 --steps 5 --out ";
    ASSERT_EQ(testing::runCli("pushover " + input + (dir / "shown").string()).status, 0);
    ASSERT_EQ(testing::runCli("pushover " + input + (dir / "computed").string() + " --computation-units").status, 0);
    const std::vector<std::string> shown = testing::lines(dir.read("shown/pipe_pile_soft_clay_pushover_case1.csv"));
    const std::vector<std::string> computed =
        testing::lines(dir.read("computed/pipe_pile_soft_clay_pushover_case1.csv"));
    ASSERT_EQ(shown.size(), computed.size());
    ASSERT_GT(shown.size(), 4u);
    EXPECT_EQ(computed[1], "load fraction,head shear (lbs),head moment (in-lb),head deflection (in),max moment (in-lb),"
                           "max moment depth (in),iterations");
    const double factors[] = {1, 1000, 12000, 1, 12000, 12, 1};
    for (std::size_t r = 2; r < shown.size(); ++r) {
        const std::vector<double> a = cells(shown[r]), b = cells(computed[r]);
        ASSERT_EQ(a.size(), 7u);
        for (std::size_t c = 0; c < a.size(); ++c)
            EXPECT_NEAR(a[c] * factors[c], b[c], 1e-12 * std::fabs(b[c])) << "row " << r << ", column " << c;
    }
}

// A rectangular concrete pile fails where its bars yield, near 93 % of Mn: the mode names the
// yielded section and the share of Mn its moment reached, never the iteration limit.
TEST(PushoverCommand, NamesTheYieldedSectionOfAConcretePile) {
    testing::TempDir dir;
    const testing::CliOutcome out = testing::runCli(std::string("pushover ") + MERVIK_FIXTURES +
                                                    "/rectangular_pile_yielded_section.lp6 --steps 10 --out " +
                                                    dir.path().string());
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_TRUE(testing::contains(out.out, "Failure mode: plastic hinge: section 1 yielded at ")) << out.out;
    EXPECT_TRUE(testing::contains(out.out, " % of its nominal moment capacity (Mn = ")) << out.out;
}

TEST(PushoverCommand, InputsWithoutACurveAreRefused) {
    struct Case {
        std::string arguments, reason;
    };
    const Case cases[] = {
        {std::string(MERVIK_FIXTURES) + "/pipe_pile_head_moment.lp6 --case 2", "the input has no load case 2"},
        {std::string(MERVIK_EXAMPLES) + "/drilled_shaft_lrfd.lp6", "the loads of an LRFD input"},
        {std::string(MERVIK_FIXTURES) + "/pipe_pile_head_moment.lp6 --steps 0", "--steps takes"},
    };
    for (const Case& c : cases) {
        const testing::CliOutcome out = testing::runCli("pushover " + c.arguments);
        EXPECT_EQ(out.status, 2) << c.arguments;
        EXPECT_TRUE(testing::contains(out.err, c.reason)) << out.err;
    }
}

}  // namespace
}  // namespace mervik
