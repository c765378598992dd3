// The concrete options of a section in the section analysis: a given tensile strength sets the
// cracking of the concrete, a given stress-strain curve the concrete in compression, each checked
// by hand on a rectangular section; options that cannot be used end the run with runtime error 54.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "engine/run.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

using testing::TempDir;

// A capacity run (thrust 0) of one rectangular section in US units: 24 in deep, 12 in wide,
// f'c = 4000 psi, two bars of 1.0 in² at 21 in below the compression edge (y = -9 in), fy = 60 ksi,
// Es = 29000 ksi. `concrete` holds the tensile strength and curve lines of the concrete block.
std::string rectangularSection(const std::string& concrete) {
    return "MERVIK6\nOPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\n"
           "UsePYModifiers NO\nComputeEIOnly YES\nLoading STATIC\nMaxIterations 100\nMaxDefl 50.0\n"
           "Tolerance 1.0E-5\nIncrements 100\nPrintSummaryOnly NO\nPrintIncrement 1\nPrintPYCurves NO\n"
           "ComputeInteraction NO\nSECTIONS\n1\n1\n0\n10.0\n24.0\n12.0\n4000.0\n0.75\n" +
           concrete +
           "Rebar Arrangement Not Same As Section Above\nRebar in noncircular pattern\n60000.0\n29000000.0\n2\n"
           "1 8 1.128 1.0 -3.0 -9.0\n2 8 1.128 1.0 3.0 -9.0\n"
           "AXIAL THRUST LOADS\n1\n1 0.0\nEND\n";
}

const std::string kDefaults = "Use default concrete tensile strength\nUse internal stress-strain curve for concrete\n";

struct SectionRun {
    int result = 0;
    std::unique_ptr<mervik::Run> run = std::make_unique<mervik::Run>();
    std::string report, messages;
};

SectionRun runSection(const std::string& input) {
    TempDir dir;
    dir.write("NAMES.DAT", "input.lp6\nreport.out\nplot.plt\nmessages.msg\n");
    dir.write("M_vs_EI_report_names.txt", "");
    dir.write("input.lp6", input);
    SectionRun r;
    r.result = testing::runInDir(dir, *r.run);
    r.report = dir.read("report.out");
    r.messages = dir.read("messages.msg");
    return r;
}

// The tensile strength sets the modulus of rupture ft, the cracking strain
// epsCr = -(1 - sqrt(1 + ft/f'c))·eps0 and the tensile load for cracking
// Pcr = (As·Es + An·Ec)·epsCr, with Ec = 57·sqrt(4000) = 3604.997 ksi, eps0 = 1.7·4/Ec = 0.00188627,
// As = 2 in², An = 24·12 - 2 = 286 in². Derived strength: ft = -0.0075·sqrt(4000) = -0.474342 ksi,
// epsCr = -0.000115370, Pcr = (58000 + 286·3604.997)·epsCr = -125.642 kips. Given 500 psi (its
// magnitude, whatever its sign): ft = -0.5 ksi, epsCr = -(1 - sqrt(0.875))·eps0 = -0.000121826,
// Pcr = -132.672 kips.
TEST(ConcreteOptions, AGivenTensileStrengthSetsTheCrackingOfTheSection) {
    struct Case {
        const char* label;
        std::string concrete;
        double ft, epsCr, Pcr;
    };
    const Case cases[] = {
        {"derived from f'c", kDefaults, -0.474342, -0.000115370, -125.642},
        {"given", "Override concrete tensile strength\n500.0\nUse internal stress-strain curve for concrete\n", -0.5,
         -0.000121826, -132.672},
        {"given with a sign", "Override concrete tensile strength\n-500.0\nUse internal stress-strain curve for concrete\n",
         -0.5, -0.000121826, -132.672},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SectionRun r = runSection(rectangularSection(c.concrete));
        ASSERT_EQ(r.result, 0) << r.messages;
        const ConcreteConstants& concrete = r.run->section.materials.concrete;
        EXPECT_NEAR(concrete.ft, c.ft, 1e-6);
        EXPECT_NEAR(concrete.epsCr, c.epsCr, 1e-9);
        EXPECT_NEAR(r.run->section.Pcr, c.Pcr, 1e-3);
    }
}

// A given compression curve: a rise to 2000 psi at a strain of 0.0005, then flat (points
// (0.0005, 2000) and (0.01, 2000)), half of f'c. At the nominal capacity (top strain 0.003) the
// bars have yielded (T = 2·60 = 120 kips) and the concrete below the neutral axis has cracked.
// The compression block over the neutral-axis depth c: flat over 5c/6, a triangle over the last
// c/6 (strains below 0.0005), C = 2·12·c·(5/6 + 1/12) = 22·c = T, so c = 5.4545 in; its centroid
// lies (5/6·5/12 + 1/12·8/9)/(11/12)·c = 0.459596·c = 2.50689 in below the top; with εs =
// 0.003·(21 - c)/c = 0.0086 beyond yield, Mn = 120·(21 - 2.50689) = 2219.17 in-kips. The
// internal curve of f'c = 4000 psi gives a shallower block and a larger capacity.
TEST(ConcreteOptions, AGivenStressStrainCurveCarriesTheCompression) {
    const double handMn = 2219.17;
    const SectionRun given = runSection(rectangularSection(
        "Use default concrete tensile strength\nInput stress-strain curve for concrete\n2\n1 0.0005 2000.0\n2 0.01 2000.0\n"));
    ASSERT_EQ(given.result, 0) << given.messages;
    const double Mn = given.run->eiTables.Mn[1][1] / 1000.0;  // stored in inch-pounds
    EXPECT_NEAR(Mn, handMn, 0.005 * handMn);
    EXPECT_NE(given.report.find("Stress-strain curve of concrete in compression from the input data, 2 points"),
              std::string::npos);

    const SectionRun internal = runSection(rectangularSection(kDefaults));
    ASSERT_EQ(internal.result, 0) << internal.messages;
    EXPECT_GT(internal.run->eiTables.Mn[1][1] / 1000.0, 1.04 * handMn);
}

// Options the analysis cannot use end the run before the section is analysed.
TEST(ConcreteOptions, OptionsThatCannotBeUsedEndTheRunWithRuntimeError54) {
    struct Case {
        const char* label;
        std::string concrete;
        const char* text;
    };
    const std::string internal = "Use internal stress-strain curve for concrete\n";
    const std::string curve = "Use default concrete tensile strength\nInput stress-strain curve for concrete\n";
    const Case cases[] = {
        {"tensile strength not below f'c", "Override concrete tensile strength\n4000.0\n" + internal,
         "Tensile strength = 4000, compressive strength = 4000"},
        {"strains that fall", curve + "2\n1 0.002 3000.0\n2 0.001 3000.0\n", "its strains must increase"},
        {"a first strain of 0", curve + "2\n1 0.0 0.0\n2 0.002 3000.0\n", "its strains must increase"},
        {"a negative stress", curve + "2\n1 0.001 3000.0\n2 0.002 -10.0\n", "its strains must increase"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const SectionRun r = runSection(rectangularSection(c.concrete));
        EXPECT_EQ(r.result, 254);
        EXPECT_NE(r.messages.find("**** Runtime Error No. 54 ****"), std::string::npos) << r.messages;
        EXPECT_NE(r.messages.find("Problem:  Section 1: "), std::string::npos);
        EXPECT_NE(r.messages.find(c.text), std::string::npos) << r.messages;
        EXPECT_NE(r.report.find("The analysis ended due to runtime error No. 54."), std::string::npos);
    }
}

}  // namespace
}  // namespace mervik
