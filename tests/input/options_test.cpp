// The OPTIONS block: its fixed line sequence, the values it stores and the limits it checks.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/run.hpp"
#include "input/options.hpp"
#include "support/memory_run.hpp"

namespace mervik {
namespace {

// The sixteen lines of an OPTIONS block; tests replace single lines by their number.
std::string optionsBlock(const std::map<int, std::string>& replaced = {}) {
    // Lines are keyed by their number, so a test swaps one line by passing {number, text}. The
    // defaults make a complete, valid USCS block: lateral analysis (ComputeEIOnly NO), cyclic
    // loading with 100 cycles, and no interaction request.
    std::map<int, std::string> lines = {
        {1, "Units USCS"},          {2, "UseLRFD NO"},          {3, "ComputeKmatrix YES"},
        {4, "UseTipShear NO"},      {5, "UseSoilMovement NO"},  {6, "UsePYModifiers YES"},
        {7, "ComputeEIOnly NO"},    {8, "Loading CYCLIC   100"}, {9, "MaxIterations 100"},
        {10, "MaxDefl 50.0"},       {11, "Tolerance 1.0E-5"},   {12, "Increments 100"},
        {13, "PrintSummaryOnly NO"}, {14, "PrintIncrement 2"},  {15, "PrintPYCurves YES"},
        {16, "ComputeInteraction NO"}};
    // Assigning by key overwrites the default line with that number. A key outside 1 to 16 would
    // add an extra line in its sorted place instead.
    for (const auto& [k, text] : replaced) lines[k] = text;
    std::string block;
    // std::map iterates in ascending key order, so the block always comes out in line-number order
    // whatever order the replacements were given in. Every line, including the last, ends in "\n".
    for (const auto& [k, text] : lines) block += text + "\n";
    return block;
}

// The fixture feeds the text as the run's input and then calls readOptions once. setInput must
// come first, because readOptions reads from run->input.
struct OptionsTest : testing::MemoryRunTest {
    void read(const std::string& text) {
        setInput(text);
        readOptions(*run);
    }
};

TEST_F(OptionsTest, StoresEveryLine) {
    // "NEXT" is appended after the sixteen lines to show that the reader consumes exactly the
    // block and no more.
    read(optionsBlock() + "NEXT\n");
    ASSERT_FALSE(run->failed());
    const ProgramOptions& o = run->model.options;
    EXPECT_EQ(o.IUNITS, kUSCS);
    EXPECT_FALSE(o.useLrfd);
    // ComputeKmatrix YES is stored under the field name ib_ComputeKmatrix_1T0F as true.
    EXPECT_TRUE(o.ib_ComputeKmatrix_1T0F);
    EXPECT_FALSE(o.useTipShear);
    EXPECT_FALSE(o.useSoilMovement);
    EXPECT_TRUE(o.usePyModifiers);
    // UsePYModifiers YES also sets the model's p-y modifier count to 1; with NO it stays 0 (see
    // EIOnlyAndModifierCount).
    EXPECT_EQ(run->model.pyModifiers.count, 1);
    EXPECT_EQ(o.i_Analysis_Type, 3);
    EXPECT_TRUE(o.cyclic);
    // The cycle count comes from the number after CYCLIC on the Loading line: "Loading CYCLIC
    // 100" gives 100.0.
    EXPECT_EQ(o.numberOfCycles, 100.0);
    EXPECT_EQ(o.maxIterations, 100);
    EXPECT_EQ(o.maxDeflection, 50.0);
    EXPECT_EQ(o.convergenceTolerance, 1.0e-5);
    EXPECT_EQ(o.pileIncrements, 100);
    EXPECT_FALSE(o.printSummaryOnly);
    EXPECT_EQ(o.printIncrement, 2);
    // PrintPYCurves YES is stored in the model's pyOutputDepths.enabled, not in ProgramOptions.
    EXPECT_TRUE(run->model.pyOutputDepths.enabled);
    EXPECT_FALSE(o.computeInteraction);
    // A valid block writes only the progress line to the messages; nothing reaches the report.
    EXPECT_EQ(messages(), "Reading analysis options\n");
    // "ComputeInteraction NO" ends the block: the next line is left for the section loop.
    std::string next;
    ASSERT_TRUE(run->input.nextLine(next));
    EXPECT_EQ(next, "NEXT");
}

TEST_F(OptionsTest, UnitLines) {
    struct Case {
        const char* line;
        int units;  // 0: refused with error 99
    };
    // Only the exact keyword with a single blank is accepted, and trailing blanks are tolerated
    // ("Units SI "). A lowercase keyword, a leading blank or a double blank is refused.
    for (const Case& c : {Case{"Units SI ", kSI}, Case{"Units GENERAL", kGeneral}, Case{"units SI", 0},
                          Case{" Units SI", 0}, Case{"Units  SI", 0}}) {
        start();
        read(optionsBlock({{1, c.line}}));
        if (c.units != 0) {
            EXPECT_FALSE(run->failed()) << c.line;
            EXPECT_EQ(run->model.options.IUNITS, c.units) << c.line;
            continue;
        }
        // errorNumber holds 199, while the report names the error as INP00099.
        EXPECT_EQ(run->errorNumber, 199) << c.line;
        std::string field = c.line;
        // The refused line is echoed padded with blanks to 256 characters; for example "units SI"
        // (8 characters) is followed by 248 blanks.
        field.resize(256, ' ');
        const std::string expected =
            "\n\n***** INPUT ERROR *****\n\nThe following line is unrecognized or is out-of-order\n\n" + field + "\n\n\n";
        // The error text goes to both the messages and the report. Only the report gets the
        // closing "ended prematurely" line.
        EXPECT_EQ(messages(), "Reading analysis options\n" + expected) << c.line;
        EXPECT_EQ(report(), expected + "\n\nMervik ended prematurely due to input error number INP00099\n") << c.line;
    }
}

TEST_F(OptionsTest, UnrecognizedOptionLinesGiveError95WithTheirReportText) {
    struct Case {
        int line;
        const char* text;
        const char* reportText;
    };
    // The cases cover a lowercase value, a missing value, a truncated value, a misspelt keyword
    // and a doubled blank. The report texts are compared exactly, and they differ in their leading
    // and trailing newlines from option to option: UseSoilMovement ends with two newlines, while
    // Loading and ComputeInteraction have no leading one.
    const Case cases[] = {
        {2, "UseLRFD yes", "\nINPUT ERROR - Unrecognized command for LRFD analysis option\n"},
        {3, "ComputeKmatrix", "\nINPUT ERROR - Unrecognized command for compute pile-head stiffness matrix option\n"},
        {4, "UseTipShear N", "\nINPUT ERROR - Unrecognized command for tip shear option\n"},
        {5, "UseSoilMovement", "\nINPUT ERROR - Unrecognized command for soil movement option\n\n"},
        {6, "UsePYModifier YES", "\nINPUT ERROR - Unrecognized command for use of p-y modifiers option\n"},
        {7, "ComputeEIOnly  NO", "\nINPUT ERROR - Unrecognized command for compute nonlinear EI only option\n"},
        {8, "Loading cyclic   100", "INPUT ERROR - Unrecognized command for loading type option\n"},
        {13, "PrintSummaryOnly", "\nINPUT ERROR - Unrecognized command for print summary only option\n"},
        {15, "PrintPYCurves 1", "\nINPUT ERROR - Unrecognized command for p-y curve output depths option\n"},
        {16, "ComputeInteraction", "INPUT ERROR - Unrecognized command for compute interaction option\n"},
    };
    for (const Case& c : cases) {
        start();
        // Every other line keeps its valid default, so any error can only come from the replaced
        // line.
        read(optionsBlock({{c.line, c.text}}));
        EXPECT_EQ(run->errorNumber, 195) << c.text;
        EXPECT_EQ(report(), std::string(c.reportText) + "\n\nMervik ended prematurely due to input error number INP00095\n")
            << c.text;
    }
}

TEST_F(OptionsTest, LoadingLineColumns) {
    struct Case {
        const char* line;
        bool cyclic;
        double cycles;
    };
    // The cases show that the Loading line is read by column and not by its first word:
    // "xxxxxxxxCYCLIC  1 0" is cyclic. Blanks inside the count are dropped ("1 0" gives 10), and
    // text trailing the digits is ignored ("100trailing" gives 100). STATIC leaves the cycle count
    // at 0.
    for (const Case& c : {Case{"Loading STATIC", false, 0.0}, Case{"Loading STATIC      ", false, 0.0},
                          Case{"xxxxxxxxCYCLIC  1 0", true, 10.0}, Case{"Loading CYCLIC  2.5", true, 2.5},
                          Case{"Loading CYCLIC   100trailing", true, 100.0}}) {
        start();
        read(optionsBlock({{8, c.line}}));
        ASSERT_FALSE(run->failed()) << c.line;
        EXPECT_EQ(run->model.options.cyclic, c.cyclic) << c.line;
        EXPECT_EQ(run->model.options.numberOfCycles, c.cycles) << c.line;
    }
    SetUp();
    // A letter between the digits of the count, unlike text after them, is refused with error 191.
    read(optionsBlock({{8, "Loading CYCLIC   1x0"}}));
    EXPECT_EQ(run->errorNumber, 191);
}

TEST_F(OptionsTest, IterationLimits) {
    struct Case {
        int iterations;
        const char* reportText;  // nullptr: accepted
    };
    // 30 and 1000 are both accepted, so the range is inclusive. Values just outside it give error
    // 195, and the report quotes the value read.
    const Case cases[] = {
        {30, nullptr},
        {1000, nullptr},
        {29,
         "***** Input Data Error No. 95 *****\n\nProblem: Input value for iterations limit = 29 and is less than 30 "
         "iteractions\nSolution:  Correct input value to be between 30 and 1000 iterations.\n\n\n"},
        {1001,
         "***** Input Data Error No. 95 *****\n\nProblem: Input value for iterations limit = 1001 and is more than 1,000 "
         "iteractions\nSolution:  Correct input value to be between 30 and 1000 iterations.\n\n\n"},
    };
    for (const Case& c : cases) {
        start();
        read(optionsBlock({{9, "MaxIterations " + std::to_string(c.iterations)}}));
        if (c.reportText == nullptr) {
            EXPECT_FALSE(run->failed()) << c.iterations;
            continue;
        }
        EXPECT_EQ(run->errorNumber, 195);
        EXPECT_EQ(report(), std::string(c.reportText) + "\n\nMervik ended prematurely due to input error number INP00095\n");
    }
}

TEST_F(OptionsTest, IncrementLimits) {
    struct Case {
        int increments, error;
        const char* text;
    };
    // The range is 40 to 500 inclusive. Too few increments gives 155 and too many gives 156,
    // unlike the 195 of the other option lines. An error of 0 marks an accepted count.
    const Case cases[] = {
        {40, 0, nullptr},
        {500, 0, nullptr},
        {39, 155,
         "**** Input Data Error No. 55 ****\n\nProblem:  The number of pile increments is less than 40.\n\nSolution: "
         "Increase the number of pile increments to more than 40, preferably more than 100 increments.\n"},
        {501, 156,
         "**** Input Data Error No. 56 ****\n\nProblem:  The number of pile increments is more than 500.\n\nSolution: "
         "Limit the number of pile increments to 500 or less.\n"},
    };
    for (const Case& c : cases) {
        start();
        read(optionsBlock({{12, "Increments " + std::to_string(c.increments)}}));
        EXPECT_EQ(run->errorNumber, c.error) << c.increments;
        if (c.text == nullptr) continue;
        // The increment errors are echoed to the messages as well as to the report.
        EXPECT_EQ(messages(), std::string("Reading analysis options\n") + c.text);
        // rfind(text, 0) == 0 checks only that the report begins with the error text; the closing
        // line after it is not compared.
        EXPECT_EQ(report().rfind(c.text, 0), 0u);
    }
}

TEST_F(OptionsTest, ToleranceBoundsByUnitSystem) {
    struct Case {
        const char* units;
        const char* tolerance;
        int error;
    };
    const Case cases[] = {
        {"Units USCS", "0.1", 0},          {"Units USCS", "0.1000001", 166}, {"Units USCS", "1E-10", 0},
        {"Units USCS", "9E-11", 165},      {"Units SI", "0.00254", 0},       {"Units SI", "0.0025401", 168},
        {"Units SI", "2.5E-12", 0},        {"Units SI", "1E-13", 167},       {"Units GENERAL", "0", 0},
        {"Units GENERAL", "-1", 0},        {"Units GENERAL", "5", 0},
    };
    for (const Case& c : cases) {
        start();
        // Two lines are replaced together so that the tolerance is checked against the units given
        // in the same block.
        read(optionsBlock({{1, c.units}, {11, std::string("Tolerance ") + c.tolerance}}));
        EXPECT_EQ(run->errorNumber, c.error) << c.units << " " << c.tolerance;
    }
    SetUp();
    // The default units are USCS, so 0.2 exceeds the 0.1 bound and produces the error 66 text
    // below.
    read(optionsBlock({{11, "Tolerance 0.2"}}));
    const std::string expected =
        "\n**** Input Data Error No. 66 ****\n\nInput value for convergence tolerance is too large (more than 0.1 "
        "inches). \nThe recommended value for convergence tolerance is 0.00001 inches.\n\n";
    EXPECT_EQ(messages(), "Reading analysis options\n" + expected);
    EXPECT_EQ(report().rfind(expected, 0), 0u);
}

TEST_F(OptionsTest, InteractionDesignCode) {
    struct Case {
        const char* line;
        int code;  // 0: refused
    };
    // The keyword may be "Code", "DesignCode" or the quoted "'Design code'". AASHTO, ACI318 and
    // Eurocode2 map to 1, 2 and 3, and "ACI-318" is refused.
    for (const Case& c : {Case{"Code AASHTO", 1}, Case{"DesignCode ACI318", 2}, Case{"'Design code' Eurocode2", 3},
                          Case{"Code ACI-318", 0}}) {
        start();
        // With ComputeEIOnly YES and ComputeInteraction YES, the reader takes one more line after
        // the block for the design code. That line is appended here.
        read(optionsBlock({{7, "ComputeEIOnly YES"}, {16, "ComputeInteraction YES"}}) + c.line + "\n");
        // computeInteraction is set even when the code line is refused, so the flag is stored
        // before the code line is checked.
        EXPECT_TRUE(run->model.options.computeInteraction);
        if (c.code == 0) {
            EXPECT_EQ(run->errorNumber, 195);
            EXPECT_NE(report().find("INPUT ERROR - Unrecognized command for interaction code option\n"), std::string::npos);
        } else {
            EXPECT_FALSE(run->failed()) << c.line;
            EXPECT_EQ(run->model.options.designCode, c.code) << c.line;
        }
    }
}

// An interaction diagram is not computed in a lateral analysis, and the request would leave the
// sections without thrusts: input error 85, naming the line of the request.
TEST_F(OptionsTest, InteractionRefusedInALateralAnalysis) {
    // ComputeEIOnly stays NO here, so the interaction request comes in a lateral analysis; the
    // appended code line follows the block.
    read(optionsBlock({{16, "ComputeInteraction YES"}}) + "Code ACI318\n");
    EXPECT_EQ(run->errorNumber, 185);
    EXPECT_NE(report().find("**** Input Data Error No. 85 ****"), std::string::npos);
    EXPECT_NE(report().find("Problem:  ComputeInteraction YES (OPTIONS, line "), std::string::npos);
}

TEST_F(OptionsTest, EIOnlyAndModifierCount) {
    read(optionsBlock({{6, "UsePYModifiers NO"}, {7, "ComputeEIOnly YES"}}));
    ASSERT_FALSE(run->failed());
    EXPECT_EQ(run->model.options.i_Analysis_Type, 2);
    EXPECT_EQ(run->model.pyModifiers.count, 0);
}

}  // namespace
}  // namespace mervik
