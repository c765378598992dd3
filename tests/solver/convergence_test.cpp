// The aid to a slow or cycling iteration, the limits of a load case without a solution, and the
// pile-head load-deflection curve to failure.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <regex>
#include <string>

#include "engine/run.hpp"
#include "solver/convergence_aid.hpp"
#include "solver/pushover.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

// A history of changes d(i) = d0 · rate^(i - 1).
Table<double, kMaxIterationHistory> geometricHistory(double d0, double rate, int count) {
    Table<double, kMaxIterationHistory> h{};
    for (int i = 1; i <= count; ++i) h[static_cast<std::size_t>(i)] = d0 * std::pow(rate, i - 1);
    return h;
}

TEST(ConvergenceAid, OutlookFromTheHistoryOfTheLargestChange) {
    struct Case {
        const char* what;
        double d0, rate;
        int it, maxIterations;
        IterationOutlook expected;
    };
    // With d0 = 1e-2 and rate 0.99, d(80) = 1e-2 · 0.99^79 = 4.52e-3; the tolerance 1e-5 is
    // ln(1e-5 / 4.52e-3) / ln(0.99) = 608 iterations away: past the limit of 100.
    // With d0 = 1e3 and rate 0.8, d(80) = 1e3 · 0.8^79 = 2.2e-5 and the tolerance is
    // ln(1e-5 / 2.2e-5) / ln(0.8) = 3.6 iterations away: well within the limit.
    const Case cases[] = {
        {"slow, near-linear convergence", 1e-2, 0.99, 80, 100, IterationOutlook::TooSlow},
        {"fast enough to reach the tolerance", 1e3, 0.8, 80, 100, IterationOutlook::OnItsWay},
        // A drift never reaches the tolerance by itself; a plain iteration that turns it round
        // within the limit keeps its results all the same (its plain trial).
        {"a change that no longer shrinks, without going up and down", 1e-3, 1.0, 80, 100, IterationOutlook::TooSlow},
        {"a change that grows steadily (a drift)", 1e-5, 1.01, 80, 100, IterationOutlook::TooSlow},
        {"slow, but not yet judged (20 iterations before the limit)", 1e-2, 0.99, 79, 100, IterationOutlook::OnItsWay},
        {"slow, never judged before iteration 30", 1e-2, 0.99, 29, 40, IterationOutlook::OnItsWay},
        {"slow, but with a limit of 1000 that is reached", 1e-2, 0.99, 500, 1000, IterationOutlook::OnItsWay},
    };
    for (const Case& c : cases) {
        const auto history = geometricHistory(c.d0, c.rate, c.it);
        EXPECT_EQ(iterationOutlook(history, c.it, c.maxIterations, 1e-5), c.expected) << c.what;
    }
    // A cycle between two states: the change of iteration 80 (2e-4) is larger than the one five
    // iterations before (5e-5, the other state).
    Table<double, kMaxIterationHistory> cycle{};
    for (int i = 1; i <= 80; ++i) cycle[static_cast<std::size_t>(i)] = i % 2 == 0 ? 2e-4 : 5e-5;
    EXPECT_EQ(iterationOutlook(cycle, 80, 100, 1e-5), IterationOutlook::Cycling);
}

std::string withOption(std::string input, const std::string& from, const std::string& to) {
    const std::size_t at = input.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) input.replace(at, from.size(), to);
    return input;
}

double headDeflectionOf(const std::string& plot) {
    // Record 10 of node 1: depth, y, M, V, p, EI.
    const std::size_t at = plot.find("Line 10(  1)");
    if (at == std::string::npos) return NAN;
    const std::size_t start = plot.rfind('\n', at) + 1;
    return std::stod(plot.substr(start + 15, 15));
}

// The rectangular concrete pile (18 x 24 in, four #8 bars) in soft clay under 20 kips: its
// cracked sections make the plain iteration creep towards the solution (the change shrinks by
// about 0.99 an iteration), so that it needs more than 300 iterations. With the aid it converges
// within the limit of 100 to the solution the plain iteration reaches with a limit of 1000.
TEST(ConvergenceAid, SlowCrackedPileConvergesWithinTheLimitToTheSameSolution) {
    const std::string input = testing::fixture("rectangular_pile_soft_clay.lp6");
    testing::TempDir aidedDir, plainDir;
    const testing::HostRun aided = testing::runHost(aidedDir, input);
    ASSERT_EQ(aided.result, 0) << aided.messages;
    const std::regex note(R"(Load case 1 converged with extrapolated deflection updates from iteration (\d+) on )");
    std::smatch m;
    ASSERT_TRUE(std::regex_search(aided.report, m, note)) << aided.report;
    EXPECT_EQ(std::stoi(m[1].str()), 80);
    EXPECT_EQ(aided.messages.find("Iteration 100,"), std::string::npos);

    const testing::HostRun plain = testing::runHost(plainDir, withOption(input, "MaxIterations 100", "MaxIterations 1000"));
    ASSERT_EQ(plain.result, 0) << plain.messages;
    EXPECT_EQ(plain.report.find("deflection updates from iteration"), std::string::npos);
    EXPECT_NE(plain.messages.find("Iteration 101,"), std::string::npos);
    // Both meet the tolerance of 1e-5 in; their distance from the exact solution is the last
    // change divided by (1 - rate), about 100 times the tolerance for the plain iteration.
    const double y1 = headDeflectionOf(aided.plot), y2 = headDeflectionOf(plain.plot);
    EXPECT_NEAR(y1, y2, 2e-3) << y1 << " " << y2;
    EXPECT_GT(y1, 1.0);
}

// A load case whose plain iteration converges within its limit keeps every byte of its files.
TEST(ConvergenceAid, CaseConvergingByItselfIsLeftAlone) {
    testing::TempDir dir;
    const testing::HostRun out = testing::runHost(dir, testing::fixture("pipe_pile_head_moment.lp6"));
    ASSERT_EQ(out.result, 0) << out.messages;
    EXPECT_EQ(out.report.find("deflection updates from iteration"), std::string::npos);
}

// The largest changes of the iterations in a message file, by iteration.
Table<double, kMaxIterationHistory> changeHistory(const std::string& messages, int& last) {
    Table<double, kMaxIterationHistory> h{};
    const std::regex line(R"(Iteration (\d+),\s+Y\(top\) =\s*\S+, dYmax =\s*(\S+),)");
    last = 0;
    for (std::sregex_iterator m(messages.begin(), messages.end(), line), end; m != end; ++m) {
        last = std::stoi((*m)[1].str());
        if (last >= 1 && last <= kMaxIterationHistory) h[static_cast<std::size_t>(last)] = std::stod((*m)[2].str());
    }
    return h;
}

// A file of a run without the lines that name its folder and echo its iteration limit.
std::string withoutFolderAndLimit(const std::string& text) {
    std::string out;
    for (const std::string& l : testing::lines(text))
        if (l.find("Maximum number of iterations allowed") == std::string::npos &&
            l.find("Path to file locations:") == std::string::npos)
            out += l + "\n";
    return out;
}

// A rectangular concrete pile with a fixed head in an elastic subgrade (SI) whose plain iteration
// shrinks its change so slowly that, judged 20 iterations before the limit of 100, it looks too
// slow to reach the tolerance, yet it converges by itself before the limit. Its files are those
// of the plain iteration, which a limit of 1000 (judged only from iteration 980) leaves alone.
TEST(ConvergenceAid, CaseThePlainIterationConvergesWithinTheLimitKeepsItsFiles) {
    const std::string input = testing::fixture("rectangular_pile_fixed_head_subgrade_si.lp6");
    testing::TempDir dir, plainDir;
    const testing::HostRun out = testing::runHost(dir, input);
    ASSERT_EQ(out.result, 0) << out.messages;
    int last = 0;
    const auto history = changeHistory(out.messages, last);
    ASSERT_GT(last, 80);
    ASSERT_LE(last, 100);
    // The outlook at iteration 80 calls for the relaxation.
    EXPECT_EQ(iterationOutlook(history, 80, 100, 2.54e-7), IterationOutlook::TooSlow);
    EXPECT_EQ(out.report.find("deflection updates from iteration"), std::string::npos);

    const testing::HostRun plain = testing::runHost(plainDir, withOption(input, "MaxIterations 100", "MaxIterations 1000"));
    ASSERT_EQ(plain.result, 0) << plain.messages;
    // Compared as booleans: the files are long.
    EXPECT_TRUE(withoutFolderAndLimit(out.messages) == withoutFolderAndLimit(plain.messages));
    EXPECT_TRUE(out.plot == plain.plot);
    EXPECT_TRUE(withoutFolderAndLimit(out.report) == withoutFolderAndLimit(plain.report));
}

// A rectangular pile with a head moment in sand over cemented silt: its plain iteration needs
// some 140 iterations, and the first extrapolation (a factor of about 80) carries the
// deflections past a change of regime of a curve, where the largest nodal residual grows 28
// times. Started over from there, the relaxation reaches the tolerance within the limit, at the
// solution that the plain iteration finds with a tolerance a thousand times finer.
TEST(ConvergenceAid, OvershootingExtrapolationStartsOver) {
    const std::string input = testing::fixture("rectangular_pile_head_moment_sand_over_cemented_silt.lp6");
    testing::TempDir dir, fineDir;
    const testing::HostRun out = testing::runHost(dir, input);
    ASSERT_EQ(out.result, 0) << out.messages;
    EXPECT_NE(out.report.find("Load case 1 converged with extrapolated deflection updates from iteration 80 on "),
              std::string::npos);
    const std::string fineInput =
        withOption(withOption(input, "MaxIterations 100", "MaxIterations 1000"), "Tolerance 1.0E-5", "Tolerance 1.0E-8");
    const testing::HostRun fine = testing::runHost(fineDir, fineInput);
    ASSERT_EQ(fine.result, 0) << fine.messages;
    EXPECT_EQ(fine.report.find("deflection updates from iteration"), std::string::npos);
    const double y = headDeflectionOf(out.plot), yFine = headDeflectionOf(fine.plot);
    EXPECT_NEAR(y, yFine, 5e-5) << y << " " << yFine;
}

// Loads beyond what the pile or the soil carries end with the limit passed, in engineering terms.
TEST(LimitState, LoadBeyondCapacityEndsWithTheLimitPassed) {
    struct Case {
        const char* fixture;
        int result;
        const char* text;
    };
    const Case cases[] = {
        // A head moment of 1.1E7 in-lb on a pipe whose plastic moment is Z·Fy = (24³ − 23³)/6 ·
        // 36000 = 9.942E6 in-lb: the hinge forms at the head, where the moment is the one applied.
        {"pipe_pile_head_moment_beyond_capacity.lp6", 255,
         "moment capacity of section 1 at a depth of   0.0000E+00 ft below the pile head:"},
        // 50 kips on an 8 ft pipe in clay of 500 psf: the ultimate resistance of the clay, at most
        // 9·c·b = 9 · 3.47 psi · 24 in = 750 lb/in, over 96 in is 72 kips with every part of the
        // pile pushing one way; the rotation of a short free-head pile leaves far less.
        // A rectangular concrete pile loaded past the yield of its bars (at 93 % of Mn, see
        // Pushover.ConcreteCurveEndsWhereTheSectionYields), where its relation climbs to Mn while
        // the curvature grows tenfold: the iteration drifts along that flat part to a hinge.
        {"rectangular_pile_yielded_section.lp6", 255, "Problem:  The pile has failed structurally."},
        {"short_pipe_pile_pushed_through_clay.lp6", 256,
         "Problem:  The soil's ultimate resistance is used up over the embedded length of the pile:"},
    };
    for (const Case& c : cases) {
        testing::TempDir dir;
        const testing::HostRun out = testing::runHost(dir, testing::fixture(c.fixture));
        EXPECT_EQ(out.result, c.result) << c.fixture;
        EXPECT_NE(out.messages.find(c.text), std::string::npos) << out.messages;
        EXPECT_NE(out.report.find(c.text), std::string::npos) << c.fixture;
        EXPECT_EQ(out.report.find("raising the maximum number of iterations"), std::string::npos) << c.fixture;
        EXPECT_EQ(out.report.find("increasing the maximum number of iterations"), std::string::npos) << c.fixture;
    }
}

// The curve of a pipe loaded by a head moment only: the moment along the pile is largest at the
// head and equals the applied one (statics), so the pile fails when the applied moment reaches
// the nominal capacity of the pipe, close to its plastic moment Z·Fy = 9.942E6 in-lb.
TEST(Pushover, HeadMomentCurveFailsAtThePlasticMoment) {
    auto run = std::make_unique<mervik::Run>();
    const PushoverCurve curve = runPushover(*run, testing::fixture("pipe_pile_head_moment.lp6"), 1, 10);
    ASSERT_EQ(curve.result, 0) << curve.setupMessages;
    ASSERT_TRUE(curve.refusal.empty()) << curve.refusal;
    ASSERT_GE(curve.points.size(), 12u);
    const double applied = 8.0e6, plastic = (24.0 * 24.0 * 24.0 - 23.0 * 23.0 * 23.0) / 6.0 * 36000.0;
    EXPECT_EQ(curve.failureError, 255);
    EXPECT_EQ(curve.limit.section, 1);
    EXPECT_EQ(curve.limit.depth, 0.0);
    const double lastConverged = curve.points.back().loadFraction * applied;
    const double firstFailed = curve.failureFraction * applied;
    EXPECT_LT(lastConverged, firstFailed);
    EXPECT_LT(firstFailed - lastConverged, 0.1 / 256 * applied * 1.0001);  // a step halved 8 times
    EXPECT_LT(lastConverged, curve.momentCapacity);
    EXPECT_GE(firstFailed, curve.momentCapacity);
    EXPECT_NEAR(firstFailed, plastic, 0.02 * plastic);
    // Every converged point carries the applied moment as the largest moment.
    for (const PushoverPoint& p : curve.points) {
        EXPECT_NEAR(p.maxMoment, p.loadFraction * applied, 1e-6 * applied + 1.0) << p.loadFraction;
        EXPECT_EQ(p.headMoment, p.loadFraction * applied);
    }
    // The head deflection grows with the load.
    for (std::size_t i = 1; i < curve.points.size(); ++i)
        EXPECT_GT(std::abs(curve.points[i].headDeflection), std::abs(curve.points[i - 1].headDeflection));
}

// The curve of a rectangular concrete pile stops where its section yields. By hand, with two #8
// bars (1.58 in²) at d = 21 in, b = 18 in, f'c = 4 ksi, fy = 60 ksi: the Whitney block gives
// Mn = As·fy·(d − a/2) = 94.8 kips · (21 − 1.55 / 2) in = 1917 in-kips (the strain-compatible
// analysis with the compression bars a few per cent more); the cracked elastic section (n = 8.04,
// k = 0.228, jd = 19.4 in) yields at My = As·fy·jd = 1840 in-kips, 93 % of Mn. The largest moment
// of the last converged load lies past the yield, below 99 % of Mn, and the failure is a plastic
// hinge of the yielded section.
TEST(Pushover, ConcreteCurveEndsWhereTheSectionYields) {
    auto run = std::make_unique<mervik::Run>();
    const PushoverCurve curve = runPushover(*run, testing::fixture("rectangular_pile_yielded_section.lp6"), 1, 10);
    ASSERT_EQ(curve.result, 0) << curve.setupMessages;
    EXPECT_EQ(curve.failureError, 255) << curve.failureText;
    EXPECT_TRUE(curve.limit.yielded);
    EXPECT_NE(curve.failureText.find("The section has yielded"), std::string::npos) << curve.failureText;
    EXPECT_EQ(curve.failureText.find("maximum number of iterations"), std::string::npos);
    EXPECT_NEAR(curve.momentCapacity, 1917.0e3, 0.05 * 1917.0e3);
    EXPECT_GT(curve.points.back().maxMoment, 0.97 * 1840.0e3);
    EXPECT_LT(curve.points.back().maxMoment, 0.99 * curve.momentCapacity);
}

// Each point of a curve is the solution a single run finds at that load, within a few times the
// tolerance (the two iterations start from different deflections).
TEST(Pushover, PointsEqualSingleRunsAtTheirLoads) {
    const std::string input = testing::fixture("pipe_pile_head_moment.lp6");
    auto run = std::make_unique<mervik::Run>();
    const PushoverCurve curve = runPushover(*run, input, 1, 4);
    ASSERT_EQ(curve.result, 0);
    for (const int i : {1, 3, 4}) {
        const PushoverPoint& p = curve.points[static_cast<std::size_t>(i)];
        char load[64];
        std::snprintf(load, sizeof load, "1 1 0.0 %.17g 0.0 1", p.headMoment);
        testing::TempDir dir;
        const testing::HostRun single = testing::runHost(dir, withOption(input, "1 1 0.0 8.0E6 0.0 1", load));
        ASSERT_EQ(single.result, 0) << single.messages;
        EXPECT_NEAR(headDeflectionOf(single.plot), p.headDeflection, 1e-4) << p.loadFraction;
    }
}

// The curves of the bundled lateral examples: each point checked is the solution a single run
// finds at that load. Both iterations meet the tolerance, from different starting deflections;
// each lies within about tolerance / (1 - rate) of the exact solution, rate the factor by which
// the change shrinks (at most 0.99 or so), hence 200 tolerances between them.
TEST(Pushover, ExampleCurvesMatchSingleRunsAtTheirLoads) {
    struct Case {
        const char* example;
        const char* loadLine;  // load case 1 of the input: case, type, head value 1, head value 2, thrust, flag
        double tolerance;
    };
    const Case cases[] = {
        {"drilled_shaft_cemented_silt_si.lp6", "1 1 200.0 100.0 1000.0 1", 2.54e-7},
        {"drilled_shaft_loess_si.lp6", "1 1 200.0 100.0 1000.0 1", 2.54e-7},
        {"drilled_shaft_piedmont.lp6", "1 1 50000.0 1200000.0 200000.0 1", 1e-5},
        {"drilled_shaft_sand_si.lp6", "1 1 200.0 100.0 1000.0 1", 2.54e-7},
        {"drilled_shaft_vuggy_limestone.lp6", "1 1 50000.0 0.0 100000.0 1", 1e-5},
        {"drilled_shaft_weak_rock.lp6", "1 1 50000.0 0.0 100000.0 1", 1e-5},
        {"pipe_pile_clay_over_sand.lp6", "1 1 20000.0 240000.0 100000.0 1", 1e-5},
        {"pipe_pile_elastic_subgrade.lp6", "1 1 10000.0 0.0 0.0 1", 1e-5},
        {"pipe_pile_lateral_spread_si.lp6", "1 1 100.0 0.0 400.0 1", 2.54e-6},
        {"pipe_pile_length_series.lp6", "1 1 20000.0 0.0 0.0 0", 1e-5},
        {"pipe_pile_liquefied_sand_si.lp6", "1 1 300.0 0.0 1200.0 1", 2.54e-7},
        {"pipe_pile_soft_clay.lp6", "1 1 20000.0 0.0 100000.0 1", 1e-5},
        {"pipe_pile_stiff_clay_cyclic_si.lp6", "1 1 150.0 0.0 500.0 1", 2.54e-7},
        {"pipe_pile_stiff_clay_free_water.lp6", "1 1 20000.0 0.0 100000.0 1", 1e-5},
    };
    constexpr int kSteps = 4;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.example);
        const std::string input = testing::readFile(std::filesystem::path(MERVIK_EXAMPLES) / c.example);
        auto run = std::make_unique<mervik::Run>();
        const PushoverCurve curve = runPushover(*run, input, 1, kSteps);
        ASSERT_EQ(curve.result, 0) << curve.setupMessages;
        ASSERT_TRUE(curve.refusal.empty()) << curve.refusal;
        const double last = curve.points.back().loadFraction;
        ASSERT_GT(last, 1.0);
        double v1 = 0.0, v2 = 0.0, thrust = 0.0;
        int flag = 0;
        ASSERT_EQ(std::sscanf(c.loadLine, "1 1 %lf %lf %lf %d", &v1, &v2, &thrust, &flag), 4);
        // Half the loads, the loads, and the last step below 80 % of the largest converged load.
        const double wanted[] = {0.5, 1.0, std::floor(0.8 * last * kSteps) / kSteps};
        for (const double f : wanted) {
            const auto p = std::find_if(curve.points.begin(), curve.points.end(),
                                        [f](const PushoverPoint& q) { return std::abs(q.loadFraction - f) < 1e-12; });
            ASSERT_NE(p, curve.points.end()) << f;
            char load[160];
            std::snprintf(load, sizeof load, "1 1 %.17g %.17g %.17g %d", f * v1, f * v2, thrust, flag);
            testing::TempDir dir;
            const testing::HostRun single = testing::runHost(dir, withOption(input, c.loadLine, load));
            ASSERT_EQ(single.result, 0) << f << "\n" << single.messages;
            EXPECT_NEAR(headDeflectionOf(single.plot), p->headDeflection, 200.0 * c.tolerance) << f;
        }
    }
}

}  // namespace
}  // namespace mervik
