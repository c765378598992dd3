// mervik pushover from the command line: the curve written as a table and a figure, the failure
// load and mode printed, and the inputs that have no curve refused.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "support/cli_run.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

// A pipe loaded by a head moment only fails when the moment reaches its capacity, near the
// plastic moment Z·Fy = (24³ − 23³)/6 in³ · 36000 psi = 9.942E6 in-lb: at 1.24 times the 8E6 in-lb
// of the case.
TEST(PushoverCommand, WritesTheCurveAndPrintsTheFailure) {
    testing::TempDir dir;
    const testing::CliOutcome out = testing::runCli(std::string("pushover ") + MERVIK_FIXTURES +
                                                    "/pipe_pile_head_moment.lp6 --steps 10 --out " + dir.path().string());
    ASSERT_EQ(out.status, 0) << out.err;
    EXPECT_TRUE(testing::contains(out.out, "Failure mode: plastic hinge: the bending moment reached the nominal moment "
                                           "capacity of section 1 at 0 in below the pile head"))
        << out.out;
    const std::vector<std::string> rows = testing::lines(dir.read("pipe_pile_head_moment_pushover_case1.csv"));
    ASSERT_GE(rows.size(), 14u);
    EXPECT_EQ(rows[0], "load_fraction,head_shear_lbs,head_condition_2,head_deflection_in,max_moment_in-lb,"
                       "max_moment_depth_in,iterations");
    EXPECT_EQ(rows[1], "0,0,0,0,0,0,0");
    // The last converged load: its share of the loads times 8E6 is its head moment, below Z·Fy.
    const std::string& last = rows.back();
    const double share = std::stod(last.substr(0, last.find(',')));
    EXPECT_NEAR(share * 8.0e6, 9.942e6, 0.02 * 9.942e6);
    const std::string svg = dir.read("pipe_pile_head_moment_pushover_case1.svg");
    EXPECT_TRUE(testing::contains(svg, ">Mn<"));
    EXPECT_TRUE(testing::contains(svg, ">plastic hinge<"));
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
