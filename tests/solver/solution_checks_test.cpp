// A load case whose iteration stopped on a state that is no solution never ends as a normal
// run: each input of the table ends with the numbered error whose text says what happened, while
// the sound counterpart keeps its result. Options that are switched off leave their data unused,
// a layer without a p-y model resists nothing, and a solution out of equilibrium is refused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "engine/run_sequence.hpp"
#include "results/plot_file.hpp"
#include "solver/solution_checks.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

using mervik::testing::containsLines;

using mervik::testing::HostRun;
using mervik::testing::TempDir;
using mervik::testing::fixture;
using mervik::testing::runHost;

struct Unsound {
    const char* name;  // tests/fixtures/unsound_solutions/NAME.lp6
    int result;
    std::vector<std::string> lines;  // in the report and the message file
};

// A head moment of 1E12 in-lb on a shaft of capacity 1.09E7 in-lb: the deflections ran to 1E7 in
// before collapsing to zero; the head moment itself is a plastic hinge at the head. An imposed
// head deflection with the same moment on a pipe of capacity 4.6E7 in-lb: the same hinge. A user p-y curve that starts almost vertically: head slope 3.1 rad. A pile
// 0.5 ft long whose head moved 4.17 in against a 20 kip shear (rigid-pile theory: +5.6 in). A soil
// movement of 300 in, three times the allowable deflection, stopped at the first iteration. An SI pipe whose diameter and wall were typed in meters, fixed at the head
// under 150 kN: it ended normally with zero deflections; the moment of the head shear about the
// tip of the 25 m pile is 150·25 = 3750 kN-m. A pile in liquefied sand alone. An interaction diagram asked for in a lateral
// run.
const std::vector<Unsound> kUnsound = {
    {"moment_far_beyond_capacity", 255,
     {"**** Runtime Error No. 55 ****", "",
      "Problem:  The pile has failed structurally. The bending moment reached the nominal",
      "          moment capacity of section 1 at a depth of   0.0000E+00 ft below the pile head:",
      "          a plastic hinge. Bending moment =  1.0000E+12 in-lb,"}},
    {"imposed_deflection_huge_moment", 255,
     {"**** Runtime Error No. 55 ****", "",
      "Problem:  The pile has failed structurally. The bending moment reached the nominal",
      "          moment capacity of section 1 at a depth of   0.0000E+00 ft below the pile head:",
      "          a plastic hinge. Bending moment =  1.0000E+12 in-lb,"}},
    {"user_py_vertical_start", 244,
     {"**** Runtime Error No. 44 ****", "",
      "Problem:  The slope of the pile in load case 1 is  -3.1250E+00 radians at depth   0.0000E+00 ft (node 1).",
      "          The beam theory of this analysis holds for small slopes only (up to about 0.25 radians):"}},
    {"pile_half_foot_long", 243,
     {"**** Runtime Error No. 43 ****", "",
      "Problem:  The pile head of load case 1 moves against its load although the soil resists",
      "          the movement: head deflection  -4.1669E+00 in under a head shear of   2.0000E+04 lbs and a head "
      "moment of   0.0000E+00 in-lb.",
      "          The work of the pile-head loads is  -8.3338E+04 in-lb; it is the energy stored in the pile and the "
      "soil"}},
    {"soil_movement_300in", 209,
     {"The specified excess deflection limit is      1.0000E+02 in "}},
    {"si_pipe_dimensions_in_meters", 242,
     {"**** Runtime Error No. 42 ****", "",
      "Problem:  The deflections of load case 1 are zero at every node although the pile is loaded.",
      "          Pile-head loading type 2: shear   1.5000E+02, moment   0.0000E+00, deflection   0.0000E+00, slope   "
      "0.0000E+00",
      "          Lateral force imbalance      =   1.5000E+02 kN ( 100.00 % of the forces on the pile)",
      "          Moment imbalance about tip   =   3.7500E+03 kN-m ( 100.00 % of the moments on the pile)"}},
    {"liquefied_sand_only_si", 245,
     {"**** Runtime Error No. 45 ****", "",
      "Problem:  No soil layer gives the pile any stiffness at zero deflection: at the start of load case 1"}},
    {"interaction_in_lateral_run", 185,
     {"**** Input Data Error No. 85 ****", "",
      "Problem:  ComputeInteraction YES (OPTIONS, line 24) is given for a lateral analysis (ComputeEIOnly NO)."}},
};

TEST(UnsoundSolutions, EndWithTheErrorThatSaysWhatHappened) {
    for (const Unsound& u : kUnsound) {
        SCOPED_TRACE(u.name);
        TempDir dir;
        const HostRun out = runHost(dir, fixture(std::string("unsound_solutions/") + u.name + ".lp6"));
        EXPECT_EQ(out.result, u.result);
        EXPECT_TRUE(containsLines(out.report, u.lines));
        EXPECT_TRUE(containsLines(out.messages, u.lines));
        const std::string closing = std::string("The analysis ended due to ") + (u.result < 200 ? "input" : "runtime") +
                                    " error No. " + std::to_string(u.result % 100) + ".";
        EXPECT_TRUE(containsLines(out.report, {closing}));
        EXPECT_EQ(out.report.find("The analysis ended normally."), std::string::npos);
    }
}

// The same pile 2 ft long is a rigid body on the subgrade: head deflection 4V/(k·b·L) =
// 4·20000/(100·24·24) = 1.3889 in, and it still ends normally.
TEST(UnsoundSolutions, TheSoundShortPileKeepsItsResult) {
    auto run = std::make_unique<mervik::Run>();
    TempDir dir;
    EXPECT_EQ(mervik::testing::runFixture(dir, "unsound_solutions/pile_two_feet_long.lp6", *run), 0);
    EXPECT_NEAR(run->nodes.y(1), 4.0 * 20000.0 / (100.0 * 24.0 * 24.0), 1e-3);
}

// A converged state whose soil reactions no longer balance the head shear is refused with the
// imbalance: with every soil modulus halved the soil carries half of the 20 kip shear, so the
// force imbalance is 10 kip. The rigid pile turns about a point at 2/3 of its length, so the
// soil reactions, of both signs, add up in magnitude to 5/3 of their sum: 16.67 kip, which with
// the 20 kip shear makes 36.67 kip acting on the pile, of which 10 kip is 27.27 %.
TEST(UnsoundSolutions, ASolutionOutOfEquilibriumEndsWithRuntimeError41) {
    auto run = std::make_unique<mervik::Run>();
    TempDir dir;
    ASSERT_EQ(mervik::testing::runFixture(dir, "unsound_solutions/pile_two_feet_long.lp6", *run), 0);
    run->report.openMemory();
    run->messages.openMemory();
    checkConvergedSolution(*run, 1);
    EXPECT_EQ(run->errorNumber, 0);  // the converged state itself is in equilibrium

    for (int k = 1; k <= run->nodes.M; ++k) run->nodes.Es[static_cast<std::size_t>(k)] *= 0.5;
    checkConvergedSolution(*run, 1);
    EXPECT_EQ(run->errorNumber, runtimeError(kErrSolutionOutOfBalance));
    run->report.close();
    const std::string& text = run->report.memory();
    EXPECT_TRUE(containsLines(text, {"**** Runtime Error No. 41 ****", "",
                                     "Problem:  The solution of load case 1 does not satisfy the equilibrium of the pile."}));
    EXPECT_NE(text.find("Lateral force imbalance      =   1.0000E+04 lbs (  27.27 % of the forces on the pile)"),
              std::string::npos);
    EXPECT_NE(text.find("often section dimensions, strengths or moduli given in the wrong unit"), std::string::npos);
}

// ------------------------------------------------------------------ options and frozen soil

std::string withSection(std::string input, const std::string& before, const std::string& section) {
    const std::size_t at = input.find(before);
    EXPECT_NE(at, std::string::npos);
    return input.insert(at, section);
}

std::string nodeRecords(const std::string& plot) {
    std::string rows;
    for (const std::string& line : mervik::testing::lines(plot))
        if (line.find("Line 10(") != std::string::npos) rows += line + "\n";
    return rows;
}

// Tip-shear points and p-multipliers act only when their option says YES: with NO the node
// records are those of the input without the data; with YES they differ.
TEST(OptionsGateTheirData, TipShearAndPyMultipliersApplyOnlyWhenSwitchedOn) {
    struct Case {
        const char* what;
        std::string plain;       // input without the data
        std::string section;     // the data, put before LOADING
        const char* optionNo;
        const char* optionYes;
    };
    const std::string shortPile = fixture("unsound_solutions/pile_two_feet_long.lp6");
    const std::string sand = mervik::testing::readFile(std::filesystem::path(MERVIK_FIXTURES) / ".." / ".." / "docs" /
                                                       "examples" / "soil_sand.lp6");
    const Case cases[] = {
        {"tip shear", shortPile, "TIP SHEAR\n2\n1 0.0 0.0\n2 1.0 10000.0\n", "UseTipShear NO", "UseTipShear YES"},
        {"p-multipliers", sand, "GROUPEFF\n2\n1 0.0 0.5 1.0\n2 100.0 0.5 1.0\n", "UsePYModifiers NO", "UsePYModifiers YES"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir plainDir, offDir, onDir;
        const HostRun plain = runHost(plainDir, c.plain);
        const std::string withData = withSection(c.plain, "LOADING\n", c.section);
        const HostRun off = runHost(offDir, withData);
        std::string on = withData;
        on.replace(on.find(c.optionNo), std::string(c.optionNo).size(), c.optionYes);
        const HostRun yes = runHost(onDir, on);
        EXPECT_EQ(plain.result, 0);
        EXPECT_EQ(off.result, 0);
        EXPECT_EQ(yes.result, 0);
        EXPECT_EQ(nodeRecords(off.plot), nodeRecords(plain.plot));
        EXPECT_NE(nodeRecords(yes.plot), nodeRecords(plain.plot));
    }
}

// A 2 ft frozen crust over soft clay: the crust has no p-y model, so its nodes carry no soil
// reaction however they deflect, and warning 360 says so.
TEST(LayerWithoutPyModel, ResistsNothingAndIsWarnedOf) {
    TempDir dir;
    const HostRun out = runHost(dir, mervik::testing::readFile(std::filesystem::path(MERVIK_FIXTURES) / ".." / ".." /
                                                               "docs" / "examples" / "soil_frozen_soil.lp6"));
    EXPECT_EQ(out.result, -360);
    EXPECT_NE(out.report.find("A soil layer without a p-y model (frozen soil, code 17) holds nodes of the pile."),
              std::string::npos);
    const results::PlotRecords records = results::readPlotFile(dir / "plot.plt");
    ASSERT_EQ(records.loadCases.size(), 1u);
    int crustNodes = 0;
    for (const results::NodeRow& n : records.loadCases[0].nodes) {
        if (n.x >= 24.0) continue;  // the crust is the top 2 ft
        ++crustNodes;
        EXPECT_GT(std::abs(n.y), 0.1);
        EXPECT_EQ(n.p, 0.0);
    }
    EXPECT_GT(crustNodes, 0);
}

}  // namespace
}  // namespace mervik
