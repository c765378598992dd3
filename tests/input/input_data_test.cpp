// The input data file as a whole: the section headers, the small sections, the errors of the
// section loop and the list of distinct axial thrusts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/run.hpp"
#include "engine/run_sequence.hpp"
#include "input/model.hpp"
#include "support/memory_run.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

// A complete OPTIONS block in US units with soil movement and printed p-y curves turned on. Tests
// change one option by find and replace, where the length given to replace must equal the text
// found, e.g. 19 for "UseSoilMovement YES".
constexpr const char* kOptionsUSCS =
    "OPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement YES\nUsePYModifiers NO\n"
    "ComputeEIOnly NO\nLoading STATIC\nMaxIterations 100\nMaxDefl 50.0\nTolerance 1.0E-5\nIncrements 100\n"
    "PrintSummaryOnly NO\nPrintIncrement 1\nPrintPYCurves YES\nComputeInteraction NO\n";

// Each read takes the text as the whole input and runs the section loop on the fixture's run, so
// the error number, report and messages can be checked afterwards.
struct InputDataTest : testing::MemoryRunTest {
    void read(const std::string& text) {
        setInput(text);
        readInputData(*run);
    }
};

// The expected report for a line the section loop refuses: the line, padded with spaces to a
// 256-character field, between fixed blank lines.
std::string unrecognized(const std::string& line) {
    std::string field = line;
    field.resize(256, ' ');
    return "\n\n***** INPUT ERROR *****\n\nThe following line is unrecognized or is out-of-order\n\n" + field + "\n\n\n";
}

TEST_F(InputDataTest, HeadersMustBeWrittenExactly) {
    // Each of these is refused as a header: a leading space, lower case, trailing words, an empty
    // line and a misspelled END.
    for (const std::string& bad : {std::string(" TITLE"), std::string("title"), std::string("TITLE data"),
                                   std::string(""), std::string("ENDE")}) {
        // Each bad header is read after start(), so the checks of one case don't see the output of
        // another.
        start();
        read("TITLE\n1\n2\n3\n4\n5\n" + bad + "\nEND\n");
        // Error number 199 goes with INP00099 in the report's last line.
        EXPECT_EQ(run->errorNumber, 199) << bad;
        EXPECT_EQ(report(), unrecognized(bad) + "\n\nMervik ended prematurely due to input error number INP00099\n") << bad;
    }
    // SetUp() is run again so the accepted text below is read apart from the refused ones.
    SetUp();
    // Trailing spaces after TITLE and END are accepted. The five lines after TITLE become title[1]
    // to title[5] as written, an empty one included, and nothing after END is read.
    read("TITLE   \nline one\n\n3\n4\nline five\nEND   \nnot read\n");
    EXPECT_FALSE(run->failed());
    EXPECT_EQ(run->model.title[1], "line one");
    EXPECT_EQ(run->model.title[2], "");
    EXPECT_EQ(run->model.title[5], "line five");
    EXPECT_EQ(messages(), "Input of data begun\nReading title data\n");
}

TEST_F(InputDataTest, EndOfFileBeforeEndIsAnOrderlyError) {
    // The file stops after the title with no END: error 190, with a message naming the missing END
    // line.
    read("TITLE\n1\n2\n3\n4\n5\n");
    EXPECT_EQ(run->errorNumber, 190);
    EXPECT_NE(messages().find("Problem:  The input data file ended before the line END was found."), std::string::npos);
    SetUp();
    // Stopping inside the title section gives a message naming the TITLE section instead.
    read("TITLE\n1\n2\n");
    EXPECT_NE(messages().find("The input data file ended while the TITLE section was being read."), std::string::npos);
}

TEST_F(InputDataTest, SoilMovementDataNeedTheirOption) {
    std::string options = kOptionsUSCS;
    // With UseSoilMovement NO the SOIL MOVEMENTS header is passed over without its data. The count
    // line "2" is then taken as a header and refused as unrecognized.
    options.replace(options.find("UseSoilMovement YES"), 19, "UseSoilMovement NO");
    read(options + "SOIL MOVEMENTS\n2\n1 0.0 1.0\n2 10.0 0.0\nEND\n");
    EXPECT_EQ(run->errorNumber, 199);
    EXPECT_NE(report().find(unrecognized("2")), std::string::npos);
}

TEST_F(InputDataTest, SoilMovementCounts) {
    // 1 and 101 lie just outside the allowed 2 to 100 lines. Each gives error number 153, reported
    // as No. 53 and INP00053.
    for (int n : {1, 101}) {
        start();
        read(std::string(kOptionsUSCS) + "SOIL MOVEMENTS\n" + std::to_string(n) + "\n");
        EXPECT_EQ(run->errorNumber, 153) << n;
        const std::string text = "**** Input Data Error No. 53 ****\n\nNumber of lines specified for soil movement data = " +
                                 std::to_string(n) +
                                 "\nThe number of lines of soil movement data cannot be less than 2 or exceed 100.\n\n";
        // The error text follows the section's progress message directly in the messages, and it
        // opens the report.
        EXPECT_NE(messages().find("Reading soil movement data\n" + text), std::string::npos) << n;
        EXPECT_EQ(report(), text + "\n\nMervik ended prematurely due to input error number INP00053\n") << n;
    }
    // The limits themselves are accepted. Line k has depth k.0 and movement 0.5, so depth[n]
    // equals n.
    for (int n : {2, 100}) {
        start();
        std::string data = std::string(kOptionsUSCS) + "SOIL MOVEMENTS\n" + std::to_string(n) + "\n";
        for (int k = 1; k <= n; ++k) data += std::to_string(k) + " " + std::to_string(k) + ".0 0.5\n";
        read(data + "END\n");
        EXPECT_FALSE(run->failed()) << n;
        EXPECT_EQ(run->model.soilMovement.count, n);
        EXPECT_EQ(run->model.soilMovement.depth[static_cast<std::size_t>(n)], n);
        EXPECT_EQ(run->model.soilMovement.movement[1], 0.5);
    }
}

TEST_F(InputDataTest, SoilMovementInSIIsKeptInMeters) {
    std::string options = kOptionsUSCS;
    // "Units USCS" is swapped for "Units SI" in place, with a replace length of 10.
    options.replace(options.find("Units USCS"), 10, "Units SI");
    options.replace(options.find("Tolerance 1.0E-5"), 16, "Tolerance 2.5E-7");
    read(options + "SOIL MOVEMENTS\n2\n1 0.0 25\n2 3.0 0\nEND\n");
    ASSERT_FALSE(run->failed());
    // The movement 25 is read as 0.025, a thousandth of the input, while the depth 3.0 is kept as
    // given.
    EXPECT_EQ(run->model.soilMovement.movement[1], 0.025);
    EXPECT_EQ(run->model.soilMovement.depth[2], 3.0);
}

TEST_F(InputDataTest, SmallSections) {
    // The options are set on the model directly, so no OPTIONS block is needed for the tip shear
    // and p-y multipliers to be kept.
    run->model.options.useTipShear = run->model.options.usePyModifiers = true;
    read("PILE BATTER AND SLOPE\n10\n0\nTIP SHEAR\n2\n1 0.0 0.0\n2 0.5 1500\nGROUP EFFECT FACTORS\n1\n1 2.5 0.8 1.2\n"
         "END\n");
    ASSERT_FALSE(run->failed());
    // The first value, 10, comes back as 10 degrees in radians (π/18). With a zero batter the
    // effective slope equals the ground slope.
    EXPECT_EQ(run->model.slope.groundSlope, 0.17453292519943295);
    EXPECT_EQ(run->model.slope.pileBatter, 0.0);
    EXPECT_EQ(run->model.slope.effectiveSlope, 0.17453292519943295);
    EXPECT_EQ(run->model.tipShear.count, 2);
    EXPECT_EQ(run->model.tipShear.displacement[2], 0.5);
    EXPECT_EQ(run->model.tipShear.shear[2], 1500.0);
    // GROUP EFFECT FACTORS fills the p-y multiplier table, one line per depth: depth, p
    // multiplier, y multiplier.
    EXPECT_EQ(run->model.pyModifiers.count, 1);
    EXPECT_EQ(run->model.pyModifiers.depth[1], 2.5);
    EXPECT_EQ(run->model.pyModifiers.pMultiplier[1], 0.8);
    EXPECT_EQ(run->model.pyModifiers.yMultiplier[1], 1.2);
    EXPECT_EQ(messages(),
              "Input of data begun\nReading pile batter and ground slope angles\nReading tip shear data\nReading p-y "
              "multiplier data\n");
}

// Tip-shear points and p-y multipliers are read whatever the options say, but kept only when
// their option is YES.
TEST_F(InputDataTest, TipShearAndMultipliersNeedTheirOptions) {
    read("TIP SHEAR\n2\n1 0.0 0.0\n2 0.5 1500\nGROUP EFFECT FACTORS\n1\n1 2.5 0.8 1.2\nEND\n");
    ASSERT_FALSE(run->failed());
    // No option is set here, so both tables stay empty, although their lines were read without
    // error.
    EXPECT_EQ(run->model.tipShear.count, 0);
    EXPECT_EQ(run->model.pyModifiers.count, 0);
}

TEST_F(InputDataTest, PyOutputDepthsNeedTheirOption) {
    // kOptionsUSCS comes first with PrintPYCurves YES, and both depths are kept.
    read(std::string(kOptionsUSCS) + "DEPTHS OF PRINTED P-Y CURVES\n2\n1 5.0\n2 12.5\nEND\n");
    ASSERT_FALSE(run->failed());
    EXPECT_EQ(run->model.pyOutputDepths.count, 2);
    EXPECT_EQ(run->model.pyOutputDepths.depth[2], 12.5);
}

TEST_F(InputDataTest, CountsBeyondTheSmallTablesAreRefused) {
    struct Case {
        const char* text;
    };
    for (const char* text : {"TIP SHEAR\n51\n", "GROUPEFF\n81\n", "AXIAL THRUST LOADS\n101\n"}) {
        start();
        read(text);
        EXPECT_EQ(run->errorNumber, 192) << text;
    }
    SetUp();
    // The printed p-y depths are read after the options, and 101 of them is refused with the same
    // capacity error.
    read(std::string(kOptionsUSCS) + "DEPTHS OF PRINTED P-Y CURVES\n101\n");
    EXPECT_EQ(run->errorNumber, 192);
}

TEST_F(InputDataTest, AxialThrustLoadsAreSortedAndListedOnceInKips) {
    run->model.sections.count = 1;  // the thrust list is built for the sections of the pile
    read("OPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\n"
         "ComputeEIOnly YES\nLoading STATIC\nMaxIterations 100\nMaxDefl 50.0\nTolerance 1.0E-5\nIncrements 100\n"
         "PrintSummaryOnly NO\nPrintIncrement 1\nPrintPYCurves NO\nComputeInteraction NO\n"
         "AXIAL THRUST LOADS\n4\n1 300\n2 100\n3 200\n4 100\nEND\n");
    ASSERT_FALSE(run->failed());
    // The four thrusts, given as 300, 100, 200, 100, are stored as load cases in ascending order,
    // duplicates included.
    const Loading& loading = run->model.loading;
    ASSERT_EQ(loading.loadCaseCount, 4);
    EXPECT_EQ(loading.loadCase[1].axialThrust, 100.0);
    EXPECT_EQ(loading.loadCase[2].axialThrust, 100.0);
    EXPECT_EQ(loading.loadCase[3].axialThrust, 200.0);
    EXPECT_EQ(loading.loadCase[4].axialThrust, 300.0);
    const AxialThrustList& list = run->model.axialThrusts;
    // The thrust list keeps each distinct value once, divided by 1000 into kips: 100, 200 and 300
    // lb become 0.1, 0.2 and 0.3.
    ASSERT_EQ(list.count, 3);
    EXPECT_EQ(list.thrust[1], 0.1);
    EXPECT_EQ(list.thrust[2], 0.2);
    EXPECT_EQ(list.thrust[3], 0.3);
}

TEST_F(InputDataTest, AxialThrustLoadsWithCountZeroKeepOneCase) {
    run->model.sections.count = 1;
    // A count of 0 still leaves one load case, and the list holds its single thrust of 0.0.
    read("AXIAL THRUST LOADS\n0\nEND\n");
    ASSERT_FALSE(run->failed());
    EXPECT_EQ(run->model.loading.loadCaseCount, 1);
    EXPECT_EQ(run->model.axialThrusts.count, 1);
    EXPECT_EQ(run->model.axialThrusts.thrust[1], 0.0);
}

TEST_F(InputDataTest, NoThrustListWithoutSectionsOrForInteraction) {
    // With no sections the list is not built.
    read("AXIAL THRUST LOADS\n2\n1 5\n2 6\nEND\n");
    EXPECT_EQ(run->model.axialThrusts.count, 0);
    SetUp();
    run->model.sections.count = 1;
    // Nor is it built with computeInteraction set, even with one section.
    run->model.options.computeInteraction = true;
    read("AXIAL THRUST LOADS\n2\n1 5\n2 6\nEND\n");
    EXPECT_EQ(run->model.axialThrusts.count, 0);
}

// With LRFD the list comes from the groups' axial loads rather than from an AXIAL THRUST LOADS
// block, so reading only END is enough.
TEST_F(InputDataTest, LrfdThrustsWithoutRepeats) {
    run->model.sections.count = 1;
    run->model.options.useLrfd = true;
    run->model.options.IUNITS = kSI;
    run->model.lrfd.groupCount = 4;
    const double axial[] = {50.0, -20.0, 50.0, 10.0};
    for (std::size_t k = 1; k <= 4; ++k) run->model.lrfd.group[k].axialLoad = axial[k - 1];
    read("END\n");
    const AxialThrustList& list = run->model.axialThrusts;
    ASSERT_EQ(list.count, 3);
    // In SI the values are kept as given. -20 and 10 plus two 50s sort to -20, 10, 50, with the
    // repeated 50 listed once.
    EXPECT_EQ(list.thrust[1], -20.0);
    EXPECT_EQ(list.thrust[2], 10.0);
    EXPECT_EQ(list.thrust[3], 50.0);
}

// A whole run through runInDir from NAMES.DAT, with general units and EI only. It checks the unit
// labels, the plot header and the message log.
TEST(InputRun, GeneralUnitsEndToEnd) {
    testing::TempDir dir;
    std::string options = kOptionsUSCS;
    options.replace(options.find("Units USCS"), 10, "Units GENERAL");
    options.replace(options.find("UseSoilMovement YES"), 19, "UseSoilMovement NO");
    options.replace(options.find("ComputeEIOnly NO"), 16, "ComputeEIOnly YES");
    dir.write("NAMES.DAT", "input.lp6\nreport.out\nplot.plt\nmessages.msg\n");
    dir.write("M_vs_EI_report_names.txt", "");
    dir.write("input.lp6", "MERVIK6\n" + options + "SECTIONS\n1\n1\n4\n40.0\n24.0\n0.5\n36000\n29000000\nEND\n");
    auto run = std::make_unique<mervik::Run>();
    EXPECT_EQ(testing::runInDir(dir, *run), 0);
    // General units label the outputs with the letters L, F and F-L, each padded to its field
    // width.
    EXPECT_EQ(run->units.DeflectionUnit, "L  ");
    EXPECT_EQ(run->units.ForceUnit, "F  ");
    EXPECT_EQ(run->units.MomentUnit, "F-L     ");
    const auto plot = testing::lines(dir.read("plot.plt"));
    ASSERT_GE(plot.size(), 1u);
    // Only the first 20 characters of the plot file's first line are compared.
    EXPECT_EQ(plot[0].substr(0, 20), "    2    3    0    0");
    const std::string messages = dir.read("messages.msg");
    // rfind from position 0 tests that the messages file starts with these lines.
    EXPECT_EQ(messages.rfind("Input of data begun\nReading analysis options\nReading section properties for Section 1\n"
                             "Input of data completed\n\n",
                             0),
              0u);
}

}  // namespace
}  // namespace mervik
