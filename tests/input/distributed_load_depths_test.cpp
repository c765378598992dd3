// Distributed lateral loads in US units: their depths are given in feet, as every other depth,
// both in LOADING and in the LRFD loading groups. Checked against the closed form of a free pile
// in an elastic subgrade of constant modulus: a line load w over the whole pile translates it
// without bending, y = w / (E b) at every node; over part of the pile the soil reaction still
// balances the load, ∫ p dx = w a.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/run.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

// The bundled pipe in an elastic subgrade (24 in pipe, 60 ft long, E = 100 pci, so E b = 2400
// lb/in²), without its pile-head load, and the loading given.
std::string pileWithLoading(bool lrfd, const std::string& loading) {
    std::string text = testing::readFile(std::filesystem::path(MERVIK_EXAMPLES) / "pipe_pile_elastic_subgrade.lp6");
    text = text.substr(0, text.find("LOADING\n")) + loading + "END\n";
    if (lrfd) text.replace(text.find("UseLRFD NO"), 10, "UseLRFD YES");
    return text;
}

struct Outcome {
    int result = 0;
    std::unique_ptr<Run> run = std::make_unique<Run>();
};

Outcome runInput(const std::string& input) {
    testing::TempDir dir;
    dir.write("NAMES.DAT", "input.lp6\nreport.out\nplot.plt\nmessages.msg\n");
    dir.write("M_vs_EI_report_names.txt", "");
    dir.write("input.lp6", input);
    Outcome out;
    out.result = testing::runInDir(dir, *out.run);
    return out;
}

constexpr double kLineLoad = 120.0;            // lb/in
constexpr double kSubgradeStiffness = 2400.0;  // E b, lb/in²

TEST(DistributedLoadDepths, AreInFeetInLoadingAndInTheLrfdGroups) {
    struct Case {
        const char* what;
        bool lrfd;
        std::string loading;
    };
    const Case cases[] = {
        {"LOADING", false, "LOADING\n1\n1 1 0.0 0.0 0.0 1\n2\n1 0.0 120.0\n2 60.0 120.0\n"},
        {"LRFD group", true,
         "LRFD LOADS\n1\n1 1 0.0 0.0 0.0 2\n1 0.0 120.0\n2 60.0 120.0\n"
         "LRFD FACTORS AND CASES\n1\n1 1.0 0 0 0 0 0 0 0 0 0 0 0 0 0.75 0.9\nDead load alone\n"},
    };
    // Over the whole pile (0 to 60 ft): a rigid translation, the same deflection at every node.
    const double y = kLineLoad / kSubgradeStiffness;  // 0.05 in
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome out = runInput(pileWithLoading(c.lrfd, c.loading));
        ASSERT_LT(out.result, 100);
        const PileNodes& nodes = out.run->nodes;
        ASSERT_GT(nodes.M, 100);
        for (int k = 1; k <= nodes.M; k += 20) EXPECT_NEAR(nodes.y(k), y, 1e-4 * y) << "node " << k;
        EXPECT_NEAR(nodes.y(nodes.M), y, 1e-4 * y);
    }
}

TEST(DistributedLoadDepths, TheSoilReactionBalancesALoadOverTheTop30Feet) {
    const Outcome out = runInput(pileWithLoading(false, "LOADING\n1\n1 1 0.0 0.0 0.0 1\n2\n1 0.0 120.0\n2 30.0 120.0\n"));
    ASSERT_LT(out.result, 100);
    // w a = 120 lb/in · 360 in; read as inches the load would act over 30 in only (3600 lb).
    EXPECT_NEAR(testing::soilReaction(out.run->nodes), kLineLoad * 360.0, 0.005 * kLineLoad * 360.0);
}

}  // namespace
}  // namespace mervik
