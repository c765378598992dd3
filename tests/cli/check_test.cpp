// mervik check: the input read as the engine reads it, and what the engine would accept but a
// designer almost certainly did not mean, each finding with its section, input line and value.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "support/cli_run.hpp"

namespace mervik {
namespace {

using testing::CliOutcome;
using testing::TempDir;
using testing::contains;
using testing::runCli;

std::string example(const std::string& name) {
    return testing::readFile(std::filesystem::path(MERVIK_EXAMPLES) / name);
}

// The text with its line `number` (1-based) replaced.
std::string withLine(const std::string& text, int number, const std::string& line) {
    std::vector<std::string> all = testing::lines(text);
    all.at(static_cast<std::size_t>(number - 1)) = line;
    std::string joined;
    for (const std::string& l : all) joined += l + "\n";
    return joined;
}

CliOutcome check(const TempDir& dir, const std::string& text) {
    dir.write("pile.lp6", text);
    return runCli("check " + (dir / "pile.lp6").string());
}

TEST(InputCheck, NoFindingOnAnyBundledExample) {
    for (const auto& entry : std::filesystem::directory_iterator(MERVIK_EXAMPLES)) {
        if (entry.path().extension() != ".lp6") continue;
        SCOPED_TRACE(entry.path().filename().string());
        const CliOutcome ok = runCli("check " + entry.path().string());
        EXPECT_EQ(ok.status, 0);
        EXPECT_EQ(ok.out, entry.path().string() + ": no findings\n");
    }
}

// Lines of examples/pipe_pile_clay_over_sand.lp6 (US units): 29 length, 30 outside diameter,
// 31 wall thickness, 33 steel modulus of the pipe; 36 and 39 the layer lines (soft clay from 0
// to 15 ft, sand from 15 to 70 ft), 37 and 40 their top property lines, 41 the bottom line of
// the sand. Lines of examples/drilled_shaft_sand_si.lp6 (SI): 30 shaft diameter (mm), 48 top
// property line of the sand.
TEST(InputCheck, EachPhysicalCheckNamesTheSectionTheLineAndTheValue) {
    struct Case {
        const char* example;
        int line;
        const char* replacement;
        const char* finding;  // the finding's first line, after "FILE:"
        int error;            // the engine's input error for this input, 0 when it accepts it
    };
    const Case cases[] = {
        {"pipe_pile_clay_over_sand.lp6", 29, "0.0", "29: The length of pile section 1 (SECTIONS section, line 29) is 0.", 80},
        {"pipe_pile_clay_over_sand.lp6", 30, "0.0",
         "30: The outside diameter of pile section 1 (SECTIONS section, line 30) is 0 in.", 27},
        {"pipe_pile_clay_over_sand.lp6", 31, "-0.5",
         "31: The wall thickness of pile section 1 (SECTIONS section, line 31) is -0.5 in.", 0},
        {"pipe_pile_clay_over_sand.lp6", 31, "12.0",
         "31: The wall thickness of pile section 1 (SECTIONS section, line 31) is 12 in, at or above the radius 12 in.", 0},
        {"pipe_pile_clay_over_sand.lp6", 33, "-29000000.0",
         "33: The steel modulus of elasticity of pile section 1 (SECTIONS section, line 33) is -2.9E+07.", 80},
        {"pipe_pile_clay_over_sand.lp6", 37, "50.0 500.0 0.2",
         "37: The strain factor e50 at the top of soil layer 1 (SOIL LAYERS section, line 37) is 0.2.", 0},
        {"pipe_pile_clay_over_sand.lp6", 41, "200.0 34.0 60.0",
         "41: The effective unit weight at the bottom of soil layer 2 (SOIL LAYERS section, line 41) is 200 pcf.", 0},
        {"pipe_pile_clay_over_sand.lp6", 40, "60.0 60.0 60.0",
         "40: The friction angle at the top of soil layer 2 (SOIL LAYERS section, line 40) is 60 degrees.", 0},
        {"pipe_pile_clay_over_sand.lp6", 36, "1 15.0 0.0",
         "36: The bottom of soil layer 1 (SOIL LAYERS section, line 36) at 0 lies above its top at 15.", 82},
        {"pipe_pile_clay_over_sand.lp6", 39, "5 10.0 70.0",
         "39: The top of soil layer 2 (SOIL LAYERS section, line 39) at 10 lies above the bottom of soil layer 1 at 15.", 83},
        {"pipe_pile_clay_over_sand.lp6", 39, "5 20.0 70.0",
         "39: The top of soil layer 2 (SOIL LAYERS section, line 39) at 20 lies below the bottom of soil layer 1 at 15.", 0},
        {"drilled_shaft_sand_si.lp6", 30, "0.0", "30: The diameter of pile section 1 (SECTIONS section, line 30) is 0 mm.", 27},
        // An SI pipe of 610 mm x 12.7 mm (pipe_pile_stiff_clay_cyclic_si.lp6) typed in meters or
        // centimeters, or its wall in thousandths; a yield stress in MPa; a modulus in MPa.
        {"pipe_pile_stiff_clay_cyclic_si.lp6", 30, "0.61",
         "30: The outside diameter of pile section 1 (SECTIONS section, line 30) is 0.61 mm.", 0},
        {"pipe_pile_stiff_clay_cyclic_si.lp6", 30, "61.0",
         "30: The outside diameter of pile section 1 (SECTIONS section, line 30) is 61 mm.", 0},
        {"pipe_pile_stiff_clay_cyclic_si.lp6", 31, "0.0127",
         "31: The wall thickness of pile section 1 (SECTIONS section, line 31) is 0.0127 mm.", 0},
        {"pipe_pile_stiff_clay_cyclic_si.lp6", 32, "345.0",
         "32: The steel yield stress of pile section 1 (SECTIONS section, line 32) is 345 kPa.", 0},
        {"pipe_pile_clay_over_sand.lp6", 33, "29000.0",
         "33: The steel modulus of elasticity of pile section 1 (SECTIONS section, line 33) is 29000 psi.", 0},
        // One value too many on a line.
        {"pipe_pile_clay_over_sand.lp6", 44, "1 1 20000.0 240000.0 100000.0 1 0",
         "44: Line 44 of the LOADING section holds 7 values where 6 are read: \"0\" is ignored.", 0},
        // Impossible values: refused by the engine, found by the check on their line.
        {"pipe_pile_clay_over_sand.lp6", 41, "60.0 34.0 -60.0",
         "41: The subgrade modulus k at the bottom of soil layer 2 (SOIL LAYERS section, line 41) is -60.", 36},
        {"pipe_pile_clay_over_sand.lp6", 18, "MaxDeflection 0.0",
         "18: The maximum allowable deflection (OPTIONS section, line 18) is 0.", 41},
        {"pipe_pile_clay_over_sand.lp6", 45, "2 2 20000.0 0.5 100000.0 1",
         "45: The pile-head slope S of load case 2 (LOADING section, line 45) is 0.5.", 42},
        {"drilled_shaft_sand_si.lp6", 48, "30.0 35.0 24430.0",
         "48: The effective unit weight at the top of soil layer 1 (SOIL LAYERS section, line 48) is 30 kN/m3.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding);
        TempDir dir;
        const CliOutcome found = check(dir, withLine(example(c.example), c.line, c.replacement));
        EXPECT_EQ(found.status, 1);
        EXPECT_TRUE(contains(found.out, (dir / "pile.lp6").string() + ":" + c.finding + "\n")) << found.out;
        const std::string refused = "The engine ends the run with input error " + std::to_string(c.error) + ".";
        EXPECT_EQ(contains(found.out, refused), c.error != 0) << found.out;
    }
    // The SI range is the US one converted: 30 to 150 pcf.
    TempDir dir;
    const CliOutcome si = check(dir, withLine(example("drilled_shaft_sand_si.lp6"), 48, "30.0 35.0 24430.0"));
    EXPECT_TRUE(contains(si.out, "Published values lie between 4.71262 kN/m3 and 23.5631 kN/m3.")) << si.out;
}

// A frozen-soil layer has no p-y model: the check says that it resists nothing, on its line.
// Here a third layer, frozen, below the sand of pipe_pile_clay_over_sand.lp6 (line 42).
TEST(InputCheck, AFrozenSoilLayerIsFoundOnItsLine) {
    TempDir dir;
    const std::string text = withLine(withLine(example("pipe_pile_clay_over_sand.lp6"), 41, "60.0 34.0 60.0\n17 70.0 80.0"), 35, "3");
    const CliOutcome found = check(dir, text);
    EXPECT_EQ(found.status, 1);
    EXPECT_TRUE(contains(found.out, (dir / "pile.lp6").string() +
                                        ":42: Soil layer 3 (SOIL LAYERS section, line 42) is frozen soil (code 17), "
                                        "which has no p-y model.\n"))
        << found.out;
    EXPECT_FALSE(contains(found.out, "The engine ends the run with input error")) << found.out;
}

// Tip-shear points and p-y multipliers are read whatever their options say, but act only when
// UseTipShear and UsePYModifiers are YES: with NO, the input check says that they do nothing.
// The soft clay example ends on line 43 with END; the two sections take lines 43 to 50.
TEST(InputCheck, OptionalDataSwitchedOffByItsOptionIsFound) {
    TempDir dir;
    const std::string text = withLine(example("pipe_pile_soft_clay.lp6"), 43,
                                      "TIP SHEAR\n2\n1 0.0 0.0\n2 1.0 5000.0\nGROUPEFF\n1\n1 0.0 0.5 1.0\nEND");
    const CliOutcome found = check(dir, text);
    EXPECT_EQ(found.status, 1);
    const std::string file = (dir / "pile.lp6").string();
    EXPECT_TRUE(contains(found.out, file + ":45: The TIP SHEAR section holds 2 points (from line 45), but UseTipShear "
                                           "is NO in OPTIONS.\n"))
        << found.out;
    EXPECT_TRUE(contains(found.out, file + ":49: The GROUPEFF section holds 1 point (from line 49), but "
                                           "UsePYModifiers is NO in OPTIONS.\n"))
        << found.out;
    // With the options YES the same data act and nothing is found about them.
    const std::string on = withLine(withLine(text, 11, "UseTipShear YES"), 14, "UsePYModifiers YES");
    const CliOutcome quiet = check(dir, on);
    EXPECT_FALSE(contains(quiet.out, "is NO in OPTIONS")) << quiet.out;
}

// A section whose moment capacity is 0 or less: an elastic-plastic H-pile with a plastic moment
// of 0 (section 14 of docs/examples/sections_every_type.lp6, its plastic moment on line 232), and
// in an LRFD run a section given by a moment-curvature table whose moments are 0 and -1 (the
// shaft of drilled_shaft_lrfd.lp6, lines 28 to 44, replaced by a type 13 block: thrust count on
// line 31, the first moment on line 34).
TEST(InputCheck, ASectionCapacityOfZeroOrLessIsFoundOnItsLine) {
    const std::string everyType =
        testing::readFile(std::filesystem::path(MERVIK_DOCS) / "examples" / "sections_every_type.lp6");
    std::vector<std::string> lrfd = testing::lines(example("drilled_shaft_lrfd.lp6"));
    lrfd.erase(lrfd.begin() + 27, lrfd.begin() + 44);
    lrfd.insert(lrfd.begin() + 27, {"13", "40.0", "36.0", "1", "0.0", "2", "0.0", "1.0E10", "-1.0", "1.0E10"});
    std::string lrfdText;
    for (const std::string& l : lrfd) lrfdText += l + "\n";
    struct Case {
        std::string text;
        const char* finding;
    };
    const Case cases[] = {
        {withLine(everyType, 232, "0.0"), "232: The plastic moment at the top of pile section 14 (SECTIONS section, line 232) is 0."},
        {lrfdText,
         "34: The largest moment of the moment-curvature table 1 of pile section 1 (SECTIONS section, line 34) is 0."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding);
        TempDir dir;
        const CliOutcome found = check(dir, c.text);
        EXPECT_TRUE(contains(found.out, (dir / "pile.lp6").string() + ":" + c.finding + "\n")) << found.out;
        EXPECT_TRUE(contains(found.out, "The engine ends the run with input error 80.")) << found.out;
    }
}

// A surplus value shifts the values after it: 17 values on a line where 16 are read made the
// shear factor of LRFD combination 1 its flexure factor.
TEST(InputCheck, ASurplusValueOnAnLrfdCombinationLineIsFound) {
    TempDir dir;
    const CliOutcome found =
        check(dir, withLine(example("drilled_shaft_lrfd.lp6"), 59, "1 1.25 1.75 0 0 0 0 0 0 0 0 0 0 0 0 0.75 0.9"));
    EXPECT_TRUE(contains(found.out, ":59: Line 59 of the LRFD FACTORS AND CASES section holds 17 values where 16 are read: "
                                    "\"0.9\" is ignored.\n"))
        << found.out;
}

// OPTIONS lines are read by their place: a label that names another line, a misspelt label or
// a missing one is found on its line.
TEST(InputCheck, OptionsLabelsThatDoNotMatchTheirLine) {
    TempDir dir;
    const std::string base = example("pipe_pile_clay_over_sand.lp6");
    const std::string file = (dir / "pile.lp6").string();
    // Lines 17 (MaxIterations 100) and 20 (Increments 100) swapped: the engine runs as before.
    const CliOutcome swapped = check(dir, withLine(withLine(base, 17, "Increments 100"), 20, "MaxIterations 100"));
    EXPECT_EQ(swapped.status, 1);
    EXPECT_TRUE(contains(swapped.out, file + ":17: The label \"Increments\" (OPTIONS section, line 17) names the number of "
                                             "pile increments, but the value of this line is read as the maximum number "
                                             "of iterations.\n"))
        << swapped.out;
    EXPECT_TRUE(contains(swapped.out, file + ":20: The label \"MaxIterations\" (OPTIONS section, line 20) names the "
                                             "maximum number of iterations, but the value of this line is read as the "
                                             "number of pile increments.\n"));
    EXPECT_TRUE(contains(swapped.out, file + ": 2 findings\n"));
    // The check analyses nothing and writes nothing beside the input.
    std::size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) files += entry.path() != dir / "pile.lp6";
    EXPECT_EQ(files, 0u);

    const CliOutcome misspelt = check(dir, withLine(base, 19, "Tolerence 1.0E-5"));
    EXPECT_TRUE(contains(misspelt.out, file + ":19: The label \"Tolerence\" (OPTIONS section, line 19) is not a label of "
                                              "the convergence tolerance, which the reader takes from this line.\n"))
        << misspelt.out;

    // Without its label the number is the label and the next line's label the value: the
    // reader stops with input error 91, and the check says why.
    const CliOutcome missing = check(dir, withLine(base, 17, "100"));
    EXPECT_TRUE(contains(missing.out, file + ":17: The label of the maximum number of iterations (OPTIONS section, line "
                                             "17) is missing: \"100\" is taken as the label"))
        << missing.out;
    EXPECT_TRUE(contains(missing.out, file + ":18: The engine ends the run with input error 91 while reading the input:\n"));
    EXPECT_TRUE(contains(missing.out, "Problem:  The value \"MaxDeflection\" cannot be read as a whole number"));
}

// The reader looks for the tag as the first word of the file: a byte-order mark, text before
// the tag, other letters or no tag at all make it read nothing (input error 17 follows).
TEST(InputCheck, FileTagHints) {
    const std::string base = example("pipe_pile_clay_over_sand.lp6");
    struct Case {
        std::string text;
        const char* finding;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF" + base,
         "1: The file begins with a UTF-8 byte-order mark (the bytes EF BB BF) before the tag MERVIK6 on line 1."},
        {withLine(base, 1, "mervik6"), "1: The file tag on line 1 is written \"mervik6\"."},
        {"Pile input\n" + base, "2: The tag MERVIK6 stands on line 2, after \"Pile\" on line 1."},
        {base.substr(base.find('\n') + 1), "1: The file does not begin with the tag MERVIK6: its first word, on line 1, is \"TITLE\"."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finding);
        TempDir dir;
        const CliOutcome found = check(dir, c.text);
        EXPECT_EQ(found.status, 1);
        EXPECT_TRUE(contains(found.out, (dir / "pile.lp6").string() + ":" + c.finding + "\n")) << found.out;
        EXPECT_TRUE(contains(found.out, "The engine ends the run with input error 17."));
        EXPECT_TRUE(contains(found.out, ": 1 finding\n")) << found.out;
    }
}

// mervik run prints the same findings as notes on standard error, then runs as the engine does.
TEST(InputCheck, RunPrintsTheFindingsAsNotesAndStillRuns) {
    TempDir dir;
    dir.write("pile.lp6", "\xEF\xBB\xBF" + example("pipe_pile_clay_over_sand.lp6"));
    const CliOutcome ran = runCli("run " + (dir / "pile.lp6").string());
    EXPECT_TRUE(contains(ran.err, (dir / "pile.lp6").string() + ":1: note: The file begins with a UTF-8 byte-order mark"))
        << ran.err;
    EXPECT_EQ(testing::lastLine(ran.out), "MGO returned 117");
    EXPECT_TRUE(dir.exists("pile.out"));
}

}  // namespace
}  // namespace mervik
