// Inputs that once ended normally with results an engineer must not sign (non-finite numbers,
// impossible physical values, an internal error): each now ends with a numbered error whose
// text names the item and the value, and no file of the run holds a non-finite number.
#include <gtest/gtest.h>

#include <limits>
#include <regex>
#include <string>
#include <vector>

#include "engine/errors.hpp"
#include "engine/run_sequence.hpp"
#include "report/layout.hpp"
#include "support/memory_run.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

using mervik::testing::containsLines;

using mervik::testing::HostRun;
using mervik::testing::TempDir;
using mervik::testing::fixture;
using mervik::testing::runHost;

struct BadInput {
    const char* name;
    int result;                      // 100 + n for input error n, 200 + n for runtime error n
    bool inMessages;                 // input errors are written to the message file as well
    std::vector<std::string> lines;  // the error text, line for line
};

// The values in the texts are those of the input files: ε50 1E308 at the bottom of layer 2,
// k 1E308 at the top of layer 1, a pipe modulus of -1, a section length of -1, f'c of 0, an
// elastic-plastic modulus of 0, load type 0, layer 2 given from 0 to 70 below layer 1 from 0 to
// 15, and a moment-curvature table whose first pair is (0, 0), so that EI = 0/0 at point 1. The
// line numbers are those of the value in the file (the layer line for the depths of a layer).
const std::vector<BadInput> kBadInputs = {
    {"clay_eps50_1e308_nan_py", 184, true,
     {"**** Input Data Error No. 84 ****", "",
      "Problem:  The strain factor (or k rm) at the bottom of soil layer 2 (SOIL LAYERS section, line 45) is 1E+308.",
      "          No value may be larger than 1.0000E+20 in magnitude or other than a finite number."}},
    {"sand_k_1e308_infinity", 184, true,
     {"Problem:  The subgrade modulus (or initial rock modulus) at the top of soil layer 1 (SOIL LAYERS section, line 37) is 1E+308."}},
    {"negative_pipe_modulus", 180, true,
     {"**** Input Data Error No. 80 ****", "",
      "Problem:  The steel modulus of elasticity of pile section 1 (SECTIONS section, line 33) is -1.",
      "          This value must be greater than zero.", "Solution:  Correct the value in the input data."}},
    {"negative_section_length", 180, true,
     {"Problem:  The length of pile section 1 (SECTIONS section, line 29) is -1."}},
    {"prestressed_fc_zero_nan", 180, true,
     {"Problem:  The concrete compressive strength of pile section 1 (SECTIONS section, line 32) is 0."}},
    {"elastic_plastic_modulus_zero_nan_plot", 180, true,
     {"Problem:  The modulus of elasticity of pile section 1 (SECTIONS section, line 31) is 0."}},
    {"load_type_zero", 181, true,
     {"**** Input Data Error No. 81 ****", "",
      "Problem:  The type of pile-head loading of load case 1 (LOADING section, line 41) is 0.",
      "          The type of pile-head loading must be 1, 2, 3, 4 or 5."}},
    {"overlapping_layers_internal_999", 183, true,
     {"**** Input Data Error No. 83 ****", "",
      "Problem:  The top of soil layer 2 (SOIL LAYERS section, line 39) at 0 lies above the bottom of soil layer 1 at 15.",
      "          Soil layers must not overlap: each layer begins at or below the bottom of the one above."}},
    // Values no pile, soil or load can have, each found on its line (the line numbers and values
    // are those of the files): a profile given deepest point first, a negative multiplier,
    // subgrade modulus or unit weight, a silt friction angle of 0, an LRFD load type or
    // resistance factor out of range, a pile upside down, a deflection limit below zero, a head
    // slope of 100, a soil movement of a kilometer, a negative rotational restraint.
    {"soil_movement_deepest_first", 133, true,
     {"**** Input Data Error No. 33 ****", "",
      "Problem:  The depth of point 2 of the soil movements (SOIL MOVEMENTS section, line 46) is 2, above point 1 at 60.",
      "          Give the points from the shallowest to the deepest, with depths measured down from the pile head.",
      "Solution:  Correct the value in the input data."}},
    {"p_multipliers_deepest_first", 133, true,
     {"Problem:  The depth of point 2 of the p-y multipliers (GROUPEFF section, line 42) is 0, above point 1 at 60."}},
    {"negative_p_multiplier", 135, true,
     {"**** Input Data Error No. 35 ****", "", "Problem:  The p-multiplier of point 1 (GROUPEFF section, line 41) is -1."}},
    {"elastic_subgrade_negative_modulus", 136, true,
     {"**** Input Data Error No. 36 ****", "",
      "Problem:  The elastic subgrade modulus at the top of soil layer 1 (SOIL LAYERS section, line 37) is -100."}},
    {"sand_negative_k_at_bottom", 136, true,
     {"Problem:  The subgrade modulus k at the bottom of soil layer 1 (SOIL LAYERS section, line 38) is -60."}},
    {"api_sand_negative_unit_weight", 138, true,
     {"**** Input Data Error No. 38 ****", "",
      "Problem:  The effective unit weight at the top of soil layer 1 (SOIL LAYERS section, line 37) is -60."}},
    {"cemented_silt_phi_zero_at_top", 110, true,
     {"**** Input Data Error No. 10 ****", "",
      "Problem:  The friction angle at the top of soil layer 2 (SOIL LAYERS section, line 40) is 0.",
      "          A negative or zero value was input for the friction angle for a silt: it must be greater than zero."}},
    {"lrfd_group_of_type_14", 134, true,
     {"**** Input Data Error No. 34 ****", "",
      "Problem:  The load type of loading group 3 (LRFD LOADS section, line 54) is 14."}},
    {"lrfd_resistance_factor_5", 137, true,
     {"**** Input Data Error No. 37 ****", "",
      "Problem:  The resistance factor for flexure of load combination 1 (LRFD FACTORS AND CASES section, line 59) is 5."}},
    {"pile_batter_180", 139, true,
     {"**** Input Data Error No. 39 ****", "",
      "Problem:  The pile batter angle (PILE BATTER AND SLOPE section, line 41) is 180 degrees."}},
    {"max_deflection_negative", 141, true,
     {"**** Input Data Error No. 41 ****", "",
      "Problem:  The maximum allowable deflection (OPTIONS section, line 18) is -100."}},
    {"head_slope_100", 142, true,
     {"**** Input Data Error No. 42 ****", "",
      "Problem:  The pile-head slope S of load case 1 (LOADING section, line 52) is 100."}},
    {"soil_movement_minus_1e6", 144, true,
     {"**** Input Data Error No. 44 ****", "",
      "Problem:  The soil movement of point 1 (SOIL MOVEMENTS section, line 53) is -1E+06 in."}},
    {"rotational_restraint_negative", 143, true,
     {"**** Input Data Error No. 43 ****", "",
      "Problem:  The rotational restraint R of load case 1 (LOADING section, line 41) is -1E+11."}},
    // Lines in the wrong place are named where the expected item is missing: a misspelt bar
    // placement keyword on line 36, the bottom property line of layer 1 left out before line 38,
    // the bottom property line of the last layer left out before the LOADING header, a layer
    // count of 3 for two layers.
    {"bar_placement_misspelt", 195, false,
     {"INPUT ERROR - Unrecognized command for bar placement of section 1: line 36 of the input data file holds \"Rebar in cirlce\",",
      "where \"Rebar in circle\" or \"Rebar in noncircular pattern\" is expected."}},
    {"soil_bottom_line_missing", 186, true,
     {"**** Input Data Error No. 86 ****", "",
      "Problem:  A property line of soil layer 1 is missing. Line 38 holds \"5 15.0 70.0\", a layer line, where the property line "
      "for the bottom of soil layer 1 (effective unit weight, cohesion, e50) is expected, and so line 39 of the input data file "
      "holds \"60.0 34.0 60.0\" where the line of soil layer 2 (p-y model code 1 to 17, depth of top, depth of bottom) is expected.",
      "Solution:  Give soil layer 1 its two property lines, for the top and for the bottom of the layer, before the line of soil layer 2."}},
    {"soil_last_line_missing", 186, true,
     {"Problem:  Line 41 of the input data file holds the section header \"LOADING\" where the property line for the "
      "bottom of soil layer 2 (effective unit weight, friction angle, k) is expected."}},
    {"soil_layer_count_too_large", 186, true,
     {"Problem:  Line 42 of the input data file holds \"LOADING\" where the line of soil layer 3 (p-y model code 1 to 17, "
      "depth of top, depth of bottom) is expected: the section gives fewer layers than its count of 3."}},
    {"user_mcurvature_origin_nan", 228, false,
     {"**** Runtime Error No. 28 ****", "",
      "Bending curvature is Not-A-Number at point 1 of the input M-EI relation of section 1 for axial thrust 1.",
      "The bending stiffness at this point is zero or not a number."}},
};

bool hasNonFinite(const std::string& text) {
    const std::regex kNonFinite(R"(\b(NaN|nan|NAN|Inf|inf|INF|Infinity)\b)");
    return std::regex_search(text, kNonFinite);
}

TEST(BadInputs, EndWithANumberedErrorNamingTheValueAndNoNonFiniteNumber) {
    for (const BadInput& bad : kBadInputs) {
        SCOPED_TRACE(bad.name);
        TempDir dir;
        const HostRun out = runHost(dir, fixture(std::string("bad_inputs/") + bad.name + ".lp6"));
        EXPECT_EQ(out.result, bad.result);
        EXPECT_TRUE(containsLines(out.report, bad.lines));
        EXPECT_EQ(containsLines(out.messages, bad.lines), bad.inMessages);
        const int n = bad.result % 100;
        const std::string closing = std::string("The analysis ended due to ") + (bad.result < 200 ? "input" : "runtime") +
                                    " error No. " + std::to_string(n) + ".";
        EXPECT_TRUE(containsLines(out.report, {closing}));
        EXPECT_EQ(out.report.find("The analysis ended normally."), std::string::npos);
        EXPECT_FALSE(hasNonFinite(out.report));
        EXPECT_FALSE(hasNonFinite(out.plot));
        EXPECT_FALSE(hasNonFinite(out.messages));
    }
}

// Valid values at the edge of their report fields are printed, never as a field of stars: a
// head shear of exactly -10000 lb (five digits before the point in the adaptive field of the
// load echo, the summary and the node table) and a rotational restraint of 1E11 in-lb/rad (a
// near-fixed head, too wide for the fixed field of the head conditions).
TEST(BadInputs, ValuesAtTheEdgeOfTheirFieldsArePrintedNotStarred) {
    struct Case {
        const char* name;
        std::vector<std::string> lines;  // lines of the report, whole
    };
    const Case cases[] = {
        {"head_shear_minus_10000",
         {"Shear force at pile head                               =      -10000.000 lbs",
          "Maximum shear force              =      -10000. lbs"}},
        {"rotational_restraint_1e11", {"Rotational stiffness                                   =       1.000E+11 in-lb/rad"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const HostRun out = runHost(dir, fixture(std::string("bad_inputs/") + c.name + ".lp6"));
        EXPECT_LT(out.result, 100);
        for (const std::string& line : c.lines) EXPECT_TRUE(containsLines(out.report, {line})) << line;
        EXPECT_EQ(out.report.find("*****"), std::string::npos);
    }
}

}  // namespace
}  // namespace mervik

namespace mervik {
namespace {

// The last guard of a run: a result that is not finite in the report or the plot file ends the
// run with runtime error 40, whatever wrote it; messages may hold such values (the progress
// lines before runtime error 28) and do not count.
class NonFiniteResultTest : public testing::MemoryRunTest {};

TEST_F(NonFiniteResultTest, AResultThatIsNotFiniteEndsTheRunWithRuntimeError40) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        void (*write)(mervik::Run&, double);
        double value;
        int error;
    };
    const Case cases[] = {
        {"finite F value in the report", [](mervik::Run& r, double v) { Line(r.report).f(v, 12, 3).end(); }, 1.5, 0},
        {"NaN as F in the report", [](mervik::Run& r, double v) { Line(r.report).f(v, 12, 3).end(); }, nan, 240},
        {"infinity as ES in the plot file", [](mervik::Run& r, double v) { Line(r.plot).es(v, 15, 7).end(); }, inf, 240},
        {"NaN by the adaptive writer", [](mervik::Run& r, double v) { Line(r.report).real(v, 12).end(); }, nan, 240},
        {"NaN in free form", [](mervik::Run& r, double v) { writeFreeForm(r.report, {"x =", v}); }, nan, 240},
        {"NaN in the message file only", [](mervik::Run& r, double v) { Line(r.messages).f(v, 12, 3).end(); }, nan, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        c.write(*run, c.value);
        refuseNonFiniteResults(*run);
        EXPECT_EQ(run->errorNumber, c.error);
        run->report.close();
        const bool raised = report().find("**** Runtime Error No. 40 ****") != std::string::npos;
        EXPECT_EQ(raised, c.error != 0);
    }
    // Rewinding the report (the header is rewritten at the start of a run) forgets what it held.
    start();
    Line(run->report).f(nan, 12, 3).end();
    run->report.rewind();
    refuseNonFiniteResults(*run);
    EXPECT_EQ(run->errorNumber, 0);
}

}  // namespace
}  // namespace mervik
