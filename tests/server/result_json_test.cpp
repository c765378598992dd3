// The JSON document of a run: values in the units an engineer reads, with their names, checked
// against what the input prescribes (the head shear, the pile length, the increments) and
// against the records of the same run; the error of a run that ends with one; the report only
// when asked for.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "results/run_result.hpp"
#include "server/result_json.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

using nlohmann::json;
using results::RunResult;

RunResult runText(const std::string& text, std::uint32_t flags = 0) {
    return RunResult(mervik_run_text(text.data(), text.size(), "pile.lp6", flags));
}

std::string example(const std::string& name) { return testing::readFile(std::string(MERVIK_EXAMPLES) + "/" + name); }

// pipe_pile_soft_clay.lp6: a 60 ft pile in 100 increments, head shear 20000 lbs, no head moment.
TEST(ResultJson, UsCustomaryRunInDisplayUnitsFromTheInput) {
    const RunResult run = runText(example("pipe_pile_soft_clay.lp6"));
    ASSERT_EQ(run.code(), 0);
    const json doc = server::resultJson(run.get());
    EXPECT_EQ(doc["outcome"], "normal");
    EXPECT_TRUE(doc["error"].is_null());
    EXPECT_EQ(doc["units"]["system"], "USCS");
    EXPECT_EQ(doc["units"]["depth"], "ft");
    EXPECT_EQ(doc["units"]["moment"], "kip-ft");
    EXPECT_EQ(doc["units"]["shear"], "kips");
    ASSERT_EQ(doc["loadCases"].size(), 1u);
    const json& nodes = doc["loadCases"][0]["nodes"];
    ASSERT_EQ(nodes["depth"].size(), 101u);
    EXPECT_DOUBLE_EQ(nodes["depth"][0].get<double>(), 0.0);
    EXPECT_NEAR(nodes["depth"][100].get<double>(), 60.0, 1e-6);
    // The head shear of the input, 20000 lbs, is 20 kips at the head and in the summary.
    EXPECT_NEAR(nodes["shear"][0].get<double>(), 20.0, 1e-5);
    EXPECT_NEAR(doc["summary"][0]["headShear"].get<double>(), 20.0, 1e-6);
    // No head moment: the moment is zero at the free head.
    EXPECT_NEAR(nodes["moment"][0].get<double>(), 0.0, 1e-6);
    // Every column has a value per node.
    for (const char* column : {"deflection", "moment", "shear", "soilReaction", "EI", "soilModulus"})
        EXPECT_EQ(nodes[column].size(), 101u) << column;
    // The largest moment of the summary is that of the node table, and it is where the summary
    // says: in-lbs shown in kip-ft.
    double largest = 0, depth = 0;
    for (std::size_t k = 0; k < 101; ++k) {
        const double m = nodes["moment"][k].get<double>();
        if (std::fabs(m) > std::fabs(largest)) largest = m, depth = nodes["depth"][k].get<double>();
    }
    const results::PlotRecords records = run.records();
    EXPECT_NEAR(std::fabs(doc["summary"][0]["maxMoment"].get<double>()), std::fabs(largest), 1e-9 * std::fabs(largest));
    EXPECT_NEAR(doc["summary"][0]["maxMoment"].get<double>(), records.summary[0].maxMoment / 12000.0,
                1e-12 * std::fabs(largest));
    EXPECT_DOUBLE_EQ(doc["summary"][0]["maxMomentDepth"].get<double>(), depth);
    EXPECT_TRUE(doc["lrfd"].empty());
    EXPECT_FALSE(doc.contains("report"));
}

TEST(ResultJson, ComputationUnitsAreThoseOfTheRecords) {
    const RunResult run = runText(example("pipe_pile_soft_clay.lp6"));
    const json doc = server::resultJson(run.get(), {.report = false, .computationUnits = true});
    EXPECT_EQ(doc["units"]["depth"], "in");
    EXPECT_NEAR(doc["summary"][0]["headShear"].get<double>(), 20000.0, 1e-3);
    EXPECT_NEAR(doc["loadCases"][0]["nodes"]["depth"][100].get<double>(), 720.0, 1e-4);
}

// SI: depths in m, deflections in mm (1000 times the computed meters), moments in kN-m.
TEST(ResultJson, SiRunShowsDeflectionsInMillimeters) {
    const RunResult run = runText(example("drilled_shaft_sand_si.lp6"));
    ASSERT_LE(run.code(), 0);
    const json doc = server::resultJson(run.get());
    EXPECT_EQ(doc["units"]["system"], "SI");
    EXPECT_EQ(doc["units"]["deflection"], "mm");
    const results::PlotRecords records = run.records();
    EXPECT_NEAR(doc["summary"][0]["headDeflection"].get<double>(), records.summary[0].yTop * 1000.0,
                1e-9 * std::fabs(records.summary[0].yTop * 1000.0));
}

// The LRFD rows with their checks; a section without capacity is no check (null, not false).
TEST(ResultJson, LrfdRowsCarryPassOrFail) {
    const RunResult run = runText(example("drilled_shaft_lrfd.lp6"));
    const json doc = server::resultJson(run.get());
    const results::PlotRecords records = run.records();
    ASSERT_FALSE(records.lrfd.empty());
    ASSERT_EQ(doc["lrfd"].size(), records.lrfd.size());
    for (std::size_t k = 0; k < records.lrfd.size(); ++k) {
        const json& row = doc["lrfd"][k];
        const results::LrfdPerformanceRow& r = records.lrfd[k];
        EXPECT_EQ(row["combination"], r.combination);
        if (!r.capacityKnown) {
            EXPECT_TRUE(row["passed"].is_null());
            EXPECT_TRUE(row["factoredCapacity"].is_null());
            continue;
        }
        // Passing means a capacity above the moment developed, both shown in kip-ft.
        EXPECT_EQ(row["passed"].get<bool>(),
                  row["factoredCapacity"].get<double>() > std::fabs(row["maxMoment"].get<double>()));
        EXPECT_EQ(row["passed"].get<bool>(), r.passed);
    }
}

TEST(ResultJson, MomentCurvatureWithNominalMoment) {
    const RunResult run = runText(example("pipe_pile_soft_clay.lp6"));
    const json doc = server::resultJson(run.get());
    ASSERT_FALSE(doc["momentCurvature"].empty());
    const json& rel = doc["momentCurvature"][0];
    EXPECT_EQ(rel["section"], 1);
    EXPECT_EQ(rel["kind"], "section analysis");
    // P = 100000 lbs = 100 kips (the section records are in kips).
    EXPECT_NEAR(rel["axialThrust"].get<double>(), 100.0, 1e-6);
    ASSERT_GT(rel["moment"].size(), 1u);
    EXPECT_EQ(rel["moment"].size(), rel["curvature"].size());
    // No point of the relation exceeds the nominal moment.
    double largest = 0;
    for (const json& m : rel["moment"]) largest = std::max(largest, m.get<double>());
    EXPECT_LE(largest, rel["nominalMoment"].get<double>() * (1 + 1e-9));
}

TEST(ResultJson, ErrorOfTheRunAndReportOnRequest) {
    const RunResult run = runText(testing::fixture("bad_inputs/load_type_zero.lp6"), MERVIK_KEEP_TEXTS);
    ASSERT_GT(run.code(), 100);
    const json doc = server::resultJson(run.get(), {.report = true});
    EXPECT_EQ(doc["outcome"], "error");
    EXPECT_EQ(doc["error"]["code"], run.code());
    EXPECT_EQ(doc["error"]["kind"], run.code() < 200 ? "input error" : "runtime error");
    EXPECT_EQ(doc["error"]["number"], run.code() % 100);
    EXPECT_EQ(doc["error"]["text"], run.errorText());
    EXPECT_FALSE(doc["error"]["text"].get<std::string>().empty());
    std::size_t length = 0;
    const char* report = mervik_result_text(run.get(), MERVIK_TEXT_REPORT, &length);
    ASSERT_NE(report, nullptr);
    EXPECT_EQ(doc["report"], std::string(report, length));
}

}  // namespace
}  // namespace mervik
