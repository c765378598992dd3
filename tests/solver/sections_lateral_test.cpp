// Every section type in a lateral analysis: each section of the input reference's example of all
// section types (docs/examples/sections_every_type.lp6) is made the only section of a 30 ft
// pile, in four soil profiles, under a free-head shear, a fixed-head shear and a shear with a
// moment. Every run ends normally, the soil reaction integrated along the pile balances the
// head shear, and the moment at every node is the bending stiffness times the curvature of the
// deflected pile.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "results/plot_file.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

using mervik::testing::TempDir;

struct SectionBlock {
    std::string type;
    std::vector<std::string> lines;  // the lines after section number, type and length
};

// The section blocks of the example: each starts with its number, its type and its length of
// 10 ft; the last ends at the axial thrusts.
std::vector<SectionBlock> exampleSections() {
    const std::filesystem::path path =
        std::filesystem::path(MERVIK_FIXTURES) / ".." / ".." / "docs" / "examples" / "sections_every_type.lp6";
    const std::vector<std::string> all = mervik::testing::lines(mervik::testing::readFile(path));
    std::size_t i = std::find(all.begin(), all.end(), "SECTIONS") - all.begin();
    const int count = std::stoi(all.at(i + 1));
    const std::size_t end = std::find(all.begin(), all.end(), "AXIAL THRUST LOADS") - all.begin();
    std::vector<std::size_t> starts;
    std::size_t k = i + 2;
    for (int n = 1; n <= count; ++n) {
        while (k + 2 < end && !(all[k] == std::to_string(n) && all[k + 2] == "10.0")) ++k;
        starts.push_back(k);
        k += 3;
    }
    starts.push_back(end);
    std::vector<SectionBlock> blocks;
    for (int n = 0; n < count; ++n) {
        SectionBlock b;
        b.type = all[starts[n] + 1];
        b.lines.assign(all.begin() + static_cast<long>(starts[n] + 3), all.begin() + static_cast<long>(starts[n + 1]));
        blocks.push_back(b);
    }
    return blocks;
}

struct Soil {
    const char* name;
    const char* layers;  // the SOIL LAYERS section after its header
};

const Soil kSoils[] = {
    {"soft clay", "1\n1 0.0 40.0\n50.0 500.0 0.01\n60.0 1000.0 0.01\n"},
    {"sand", "1\n5 0.0 40.0\n60.0 34.0 60.0\n60.0 34.0 60.0\n"},
    {"stiff clay", "1\n3 0.0 40.0\n60.0 2000.0 0.005\n60.0 3000.0 0.005\n"},
    {"clay over weak rock",
     "2\n1 0.0 10.0\n50.0 400.0 0.02\n50.0 600.0 0.02\n8 10.0 40.0\n70.0 400.0 60000.0 40.0 0.0001\n"
     "70.0 400.0 60000.0 40.0 0.0001\n"},
};

constexpr double kHeadShear = 10000.0;  // lb

std::string lateralInput(const SectionBlock& section, const Soil& soil) {
    std::string text =
        "MERVIK6\nTITLE\nOne section type in a lateral analysis\n30 ft pile\nthree load cases\n\n\n"
        "OPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\nUsePYModifiers NO\n"
        "ComputeEIOnly NO\nLoading STATIC     0\nMaxIterations 500\nMaxDeflection 100.0\nTolerance 1.0E-5\n"
        "Increments 100\nPrintSummaryOnly YES\nPrintIncrement 10\nPrintPYCurves NO\nComputeInteraction NO\n"
        "SECTIONS\n1\n1\n" + section.type + "\n30.0\n";
    for (const std::string& line : section.lines) text += line + "\n";
    text += std::string("SOIL LAYERS\n") + soil.layers;
    // Free head, fixed head, shear with moment; no axial thrust.
    text += "LOADING\n3\n1 1 10000.0 0.0 0.0 1\n2 2 10000.0 0.0 0.0 1\n3 1 10000.0 400000.0 0.0 1\n0\nEND\n";
    return text;
}

// The soil reaction p along the pile by the trapezoidal rule.
double integratedSoilReaction(const std::vector<results::NodeRow>& nodes) {
    double total = 0.0;
    for (std::size_t k = 1; k < nodes.size(); ++k)
        total += 0.5 * (nodes[k - 1].p + nodes[k].p) * (nodes[k].x - nodes[k - 1].x);
    return total;
}

// Largest departure of the nodal moments from EI·y'' at the interior nodes, and the tolerance of
// the printed values (eight significant digits of y in a second difference).
void checkMomentIsStiffnessTimesCurvature(const std::vector<results::NodeRow>& nodes) {
    ASSERT_GE(nodes.size(), 3u);
    const double h = nodes[1].x - nodes[0].x;
    double yMax = 0.0, mMax = 0.0;
    for (const results::NodeRow& n : nodes) yMax = std::max(yMax, std::abs(n.y)), mMax = std::max(mMax, std::abs(n.M));
    for (std::size_t k = 1; k + 1 < nodes.size(); ++k) {
        const double curvature = (nodes[k + 1].y - 2.0 * nodes[k].y + nodes[k - 1].y) / (h * h);
        const double tolerance = 1e-6 * mMax + nodes[k].EI * 2.0e-7 * yMax / (h * h);
        EXPECT_NEAR(nodes[k].M, nodes[k].EI * curvature, tolerance) << "node " << k + 1;
    }
}

TEST(SectionsInLateralAnalysis, EveryTypeEndsNormallyInBalanceWithMomentFromCurvature) {
    const std::vector<SectionBlock> sections = exampleSections();
    ASSERT_EQ(sections.size(), 16u);
    std::vector<std::string> types;
    for (const SectionBlock& s : sections) types.push_back(s.type);
    EXPECT_EQ(types, (std::vector<std::string>{"0", "1", "2", "3", "-3", "4", "5", "6", "7", "8", "9", "10", "11", "12",
                                               "13", "-13"}));
    for (const SectionBlock& section : sections) {
        for (const Soil& soil : kSoils) {
            SCOPED_TRACE("section type " + section.type + " in " + soil.name);
            TempDir dir;
            const mervik::testing::HostRun out = mervik::testing::runHost(dir, lateralInput(section, soil));
            EXPECT_LE(out.result, 0);
            EXPECT_NE(out.report.find("The analysis ended normally."), std::string::npos);
            if (out.result > 0) continue;
            const results::PlotRecords records = results::readPlotFile(dir / "plot.plt");
            ASSERT_EQ(records.loadCases.size(), 3u);
            for (const results::LoadCaseRecords& c : records.loadCases) {
                SCOPED_TRACE("load case " + std::to_string(c.number));
                EXPECT_NEAR(integratedSoilReaction(c.nodes), -kHeadShear, 1e-4 * kHeadShear);
                checkMomentIsStiffnessTimesCurvature(c.nodes);
            }
        }
    }
}

// The elastic-plastic section (E = 29E6 psi, I = 904 in^4, plastic moment 7.3E6 in-lb) in soft
// clay: below its plastic moment every node keeps the elastic rigidity E·I; with a plastic moment
// of 7E5 in-lb, below the 8.65E5 in-lb of the elastic solution under shear and moment, the
// moment stays at the plastic moment where the pile yields, the yielded nodes lose rigidity and
// the head deflects further.
TEST(SectionsInLateralAnalysis, ElasticPlasticSectionIsElasticUpToItsPlasticMomentThenFlat) {
    const std::vector<SectionBlock> sections = exampleSections();
    const auto found = std::find_if(sections.begin(), sections.end(), [](const SectionBlock& s) { return s.type == "12"; });
    ASSERT_NE(found, sections.end());
    const double elasticEI = 29.0e6 * 904.0, plasticMoment = 7.0e5;
    SectionBlock weaker = *found;
    const auto mp = std::find(weaker.lines.begin(), weaker.lines.end(), "7300000.0");
    ASSERT_NE(mp, weaker.lines.end());
    *mp = "700000.0";

    TempDir elasticDir, plasticDir;
    ASSERT_EQ(mervik::testing::runHost(elasticDir, lateralInput(*found, kSoils[0])).result, 0);
    ASSERT_EQ(mervik::testing::runHost(plasticDir, lateralInput(weaker, kSoils[0])).result, 0);
    const results::PlotRecords elastic = results::readPlotFile(elasticDir / "plot.plt");
    const results::PlotRecords plastic = results::readPlotFile(plasticDir / "plot.plt");
    ASSERT_EQ(elastic.loadCases.size(), 3u);
    ASSERT_EQ(plastic.loadCases.size(), 3u);
    for (const results::LoadCaseRecords& c : elastic.loadCases)
        for (const results::NodeRow& n : c.nodes) EXPECT_NEAR(n.EI, elasticEI, 1e-7 * elasticEI);

    const std::vector<results::NodeRow>& yielded = plastic.loadCases[2].nodes;
    double largest = 0.0;
    int plasticNodes = 0;
    for (const results::NodeRow& n : yielded) {
        largest = std::max(largest, std::abs(n.M));
        if (n.EI < elasticEI * (1.0 - 1e-6)) {
            ++plasticNodes;
            EXPECT_NEAR(std::abs(n.M), plasticMoment, 1e-3 * plasticMoment);
        } else {
            EXPECT_NEAR(n.EI, elasticEI, 1e-7 * elasticEI);
        }
    }
    EXPECT_GT(plasticNodes, 0);
    EXPECT_NEAR(largest, plasticMoment, 1e-3 * plasticMoment);
    EXPECT_GT(yielded[0].y, 2.0 * elastic.loadCases[2].nodes[0].y);
    // The two cases whose moments stay below 7E5 in-lb are the elastic ones.
    for (int c = 0; c < 2; ++c)
        EXPECT_NEAR(plastic.loadCases[c].nodes[0].y, elastic.loadCases[c].nodes[0].y, 1e-6);
}

}  // namespace
}  // namespace mervik
