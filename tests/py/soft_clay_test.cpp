// Soft clay p-y curves (codes 1 and 15): ultimate resistance with depth, the static and cyclic
// curves, small deflections, layer resistance and equivalent depth, the default eps50, the
// strength warnings, the errors and the printed curve.
//
// Hand profile unless a test says otherwise (consistent generic units): b = 10, c = 10,
// gamma' = 0.5, eps50 = 0.01, J = 0.5, so N0 = 3 + 0.05 x + 0.05 x = 3 + 0.1 x, the transition
// depth xr = 6 b c / (J c + gamma' b) = 600 / 10 = 60 (N0 = 9 there), Xr = max(25, 60) = 60 and
// y50 = 2.5 * 0.01 * 10 = 0.25. Nodes at 0, 25, 50, 75, 100: pu = 300, 550, 800, 900, 900.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/errors.hpp"
#include "support/py_model_test.hpp"

namespace mervik {
namespace {

using testing::expectRelative;
using testing::PyModelTest;
using testing::row;

constexpr double kR = 0.7211247682571411;  // cyclic factor puc / pu

// The curve shape with an exact cube root; the engine's single-precision exponent differs from
// 1/3 by 1E-8, far inside the tolerances used with it.
double shape(double pu, double y, double y50) { return 0.5 * pu * std::cbrt(y / y50); }

class SoftClayTest : public PyModelTest {
protected:
    void SetUp() override {
        PyModelTest::SetUp();
        handProfile(kGeneral, 10.0, 5, 25.0);
        oneLayer(kPySoftClay, 10.0, 0.5, 0.01, 0.5);
    }
    // Soft clay takes no subgrade modulus.
    SoilLayer& layer(int L, int code, double top, double bottom, double c, double gamma, double eps50, double J) {
        SoilLayer& s = clayLayer(L, code, top, bottom, c, gamma, eps50, 0.0);
        s.jFactor = {J, J};
        return s;
    }
    void oneLayer(int code, double c, double gamma, double eps50, double J) {
        layer(1, code, 0.0, 100.0, c, gamma, eps50, J);
    }
};

// ---------------------------------------------------------------- ultimate resistance

TEST_F(SoftClayTest, UltimateResistanceGrowsFromWedgeFailureToFlowAroundBelowTheTransitionDepth) {
    deflect(10.0);  // beyond 8 y50 = 2: p = pu, Es = pu / 10
    pySoftClay(*run, 1);
    ASSERT_FALSE(run->failed());
    EXPECT_DOUBLE_EQ(Es(1), 3.0 * 10.0 * 10.0 / 10.0);         // surface: 3 c b
    EXPECT_DOUBLE_EQ(Es(2), 10.0 * 10.0 * 5.5 / 10.0);         // N0 = 5.5
    EXPECT_DOUBLE_EQ(Es(3), 10.0 * 10.0 * 8.0 / 10.0);         // N0 = 8, just above xr = 60
    EXPECT_DOUBLE_EQ(Es(4), 9.0 * 10.0 * 10.0 / 10.0);        // N0 = 10.5: limited to 9 c b
    EXPECT_DOUBLE_EQ(Es(5), 9.0 * 10.0 * 10.0 / 10.0);
}

TEST_F(SoftClayTest, CyclicResidualUsesTheTransitionDepthWithItsMinimumOfTwoAndAHalfWidths) {
    run->model.options.cyclic = true;
    struct Case {
        double b;
        double Xr;  // max(2.5 b, 6 b c / (J c + gamma' b))
    };
    const Case cases[] = {
        {10.0, 600.0 / 10.0},  // xr = 60 governs
        {40.0, 100.0},         // xr = 2400 / 25 = 96 < 2.5 b = 100
    };
    for (const Case& c : cases) {
        width(c.b);
        newLoadCase();  // the pile changed
        const double y50 = 2.5 * 0.01 * c.b;
        deflect(20.0 * y50);  // beyond 15 y50: p = pur
        pySoftClay(*run, 1);
        ASSERT_FALSE(run->failed());
        const double pu = 10.0 * c.b * (3.0 + 0.05 * 50.0 + 0.5 * 50.0 / c.b);  // node 3 at x = 50 < Xr
        EXPECT_DOUBLE_EQ(Es(3), kR * pu * 50.0 / c.Xr / (20.0 * y50)) << c.b;
    }
}

// ---------------------------------------------------------------- curves

TEST_F(SoftClayTest, StaticCurveIsTheCubeRootShapeUpToEightY50ThenFlat) {
    const double y50 = 0.25, pu = 550.0;  // node 2
    const struct {
        double f;  // y / y50
        double p;
    } cases[] = {
        {0.05, shape(pu, 0.05 * y50, y50)}, {1.0, 0.5 * pu}, {3.0, shape(pu, 3.0 * y50, y50)},
        {8.0, pu},  // the shape reaches pu at 8 y50
        {8.001, pu}, {40.0, pu},
    };
    for (const auto& c : cases) {
        run->nodes.y(2) = -c.f * y50;  // the sign of the deflection does not matter
        pySoftClay(*run, 1);
        ASSERT_FALSE(run->failed());
        expectRelative(Es(2), c.p / (c.f * y50), 1E-7);
    }
}

TEST_F(SoftClayTest, CyclicCurveFallsToTheResidualAboveTheTransitionDepthAndIsFlatBelowIt) {
    run->model.options.cyclic = true;
    const double y50 = 0.25;
    const double pu2 = 550.0, puc2 = kR * pu2, pur2 = puc2 * 25.0 / 60.0;  // node 2: xc = 25 < Xr
    const double pu4 = 900.0, puc4 = kR * pu4;                              // node 4: xc = 75 >= Xr
    const struct {
        int k;
        double f, p;
    } cases[] = {
        {2, 2.0, shape(pu2, 2.0 * y50, y50)},  {2, 3.0, shape(pu2, 3.0 * y50, y50)},
        {2, 9.0, (puc2 + pur2) / 2.0},         {2, 15.0, pur2},
        {2, 30.0, pur2},                       {4, 3.0, shape(pu4, 3.0 * y50, y50)},
        {4, 3.5, puc4},                        {4, 30.0, puc4},
    };
    for (const auto& c : cases) {
        deflect(c.f * y50);
        pySoftClay(*run, 1);
        ASSERT_FALSE(run->failed());
        expectRelative(Es(c.k), c.p / (c.f * y50), 1E-7);
    }
}

TEST_F(SoftClayTest, SmallDeflectionsTakeTheLimitingModulusWithoutMultipliers) {
    multipliers(0.5, 2.0);
    const double y50 = 0.25, pu = 550.0;
    // Code 1: 1000000 for y below 1E-5 y50 (compared after division by ym).
    run->nodes.y(2) = 0.0;
    pySoftClay(*run, 1);
    EXPECT_DOUBLE_EQ(Es(2), 1000000.0);
    run->nodes.y(2) = 2.0 * 0.9E-5 * y50;
    pySoftClay(*run, 1);
    EXPECT_DOUBLE_EQ(Es(2), 1000000.0);
    // Above the threshold the curve with multipliers: Es = pm p(y / ym) / y.
    run->nodes.y(2) = 2.0 * y50;
    pySoftClay(*run, 1);
    EXPECT_DOUBLE_EQ(Es(2), 0.5 * 0.5 * pu / (2.0 * y50));

    // Code 15: pu * 0.01077217236161232 / (3E-5 y50) with its single-precision constants.
    oneLayer(kPySoftClayJ, 10.0, 0.5, 0.01, 0.5);
    run->nodes.y(2) = 0.0;
    pySoftClay(*run, 1);
    ASSERT_FALSE(run->failed());
    EXPECT_DOUBLE_EQ(Es(2), pu * 0.01077217236161232 / (2.9999999242136255E-5 * y50));
}

// The small-deflection modulus is one stiffness in every unit system: 1.0E6 psi, which is
// 1.0E6 x 6.894757 kPa in SI; general units keep the bare number (the test above).
TEST_F(SoftClayTest, SmallDeflectionModulusIsOneMillionPsiInTheUnitsOfTheInput) {
    const struct {
        int units;
        double modulus;
    } cases[] = {{kUSCS, 1.0E6}, {kSI, 6.894757E6}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.units);
        start();
        handProfile(c.units, 10.0, 5, 25.0);
        oneLayer(kPySoftClay, 10.0, 0.5, 0.01, 0.5);
        run->nodes.y(2) = 0.0;
        pySoftClay(*run, 1);
        ASSERT_FALSE(run->failed());
        EXPECT_DOUBLE_EQ(Es(2), c.modulus);
    }
}

TEST_F(SoftClayTest, CodeFifteenTakesJFromTheLayer) {
    oneLayer(kPySoftClayJ, 10.0, 0.5, 0.01, 0.25);
    deflect(10.0);
    pySoftClay(*run, 1);
    ASSERT_FALSE(run->failed());
    EXPECT_DOUBLE_EQ(Es(2), 10.0 * 10.0 * (3.0 + 0.05 * 25.0 + 0.25 * 25.0 / 10.0) / 10.0);
    oneLayer(kPySoftClay, 10.0, 0.5, 0.01, 0.25);  // code 1 ignores the layer's J
    newLoadCase();  // the soil data changed
    pySoftClay(*run, 1);
    EXPECT_DOUBLE_EQ(Es(2), 550.0 / 10.0);
}

TEST_F(SoftClayTest, SlopingGroundScalesTheBearingFactorBeforeItsLimit) {
    const double theta = 10.0 * 3.141592653589793 / 180.0;
    run->model.slope.effectiveSlope = theta;
    const double down = 1.0 / (1.0 + std::tan(theta));
    const double up = 0.7071067690849304 * std::cos(theta) / std::cos(theta + 0.7853981633974483);
    const struct {
        double y;
        int k;
        double pu;
    } cases[] = {
        {10.0, 2, 100.0 * 5.5 * down},  // deflection towards the downslope side
        {-10.0, 2, 100.0 * 5.5 * up},   // towards the upslope side
        {-10.0, 3, 900.0},              // 8 * 1.214 > 9: limited
    };
    for (const auto& c : cases) {
        deflect(c.y);
        pySoftClay(*run, 1);
        ASSERT_FALSE(run->failed());
        EXPECT_DOUBLE_EQ(Es(c.k), c.pu / 10.0);
    }
}

TEST_F(SoftClayTest, SoilMovementLoadIsSetWhenAProfileExists) {
    run->model.soilMovement.count = 1;
    run->nodes.ys[2] = 0.5;
    run->nodes.q[2] = 3.0;
    run->nodes.y(2) = 0.5 + 10.0;  // relative deflection 10: Es = 55
    pySoftClay(*run, 1);
    ASSERT_FALSE(run->failed());
    EXPECT_DOUBLE_EQ(Es(2), 55.0);
    EXPECT_DOUBLE_EQ(run->nodes.Q[2], 0.5 * 55.0 + 3.0);
}

// ---------------------------------------------------------------- layer resistance

TEST_F(SoftClayTest, LayerResistanceIntegratesStaticOrCyclicUltimateResistance) {
    run->py.Fu[1] = 12345.0;  // rebuilt from the first node
    pySoftClay(*run, 1);
    ASSERT_FALSE(run->failed());
    // Trapezoids of 300, 550, 800, 900, 900 with h = 25, then pu(last) h once more.
    EXPECT_DOUBLE_EQ(run->py.Fu[1], 12.5 * (850.0 + 1350.0 + 1700.0 + 1800.0) + 900.0 * 25.0);

    run->model.options.cyclic = true;
    pySoftClay(*run, 1);
    const double pur2 = kR * 550.0 * 25.0 / 60.0, pur3 = kR * 800.0 * 50.0 / 60.0;
    const double expected = 12.5 * kR * (850.0 + 1350.0 + 1700.0 + 1800.0)  // puc trapezoids
                            + 12.5 * (0.0 + pur2) + 12.5 * (pur2 + pur3)    // pur while xc < Xr
                            + 900.0 * 25.0;                                 // static pu at the last node
    EXPECT_NEAR(run->py.Fu[1], expected, 1E-9 * expected);
}

TEST_F(SoftClayTest, GroundAbovePileHeadGivesLayerOneResistanceFromItsThickness) {
    run->model.soil.groundSurface = -20.0;
    layer(1, kPySoftClay, -20.0, 100.0, 10.0, 0.5, 0.01, 0.5);
    pySoftClay(*run, 1);
    ASSERT_FALSE(run->failed());
    // Last node: xc = 120, pu = 900; Fu = (3 c b + pu) / 2 * 120.
    EXPECT_DOUBLE_EQ(run->py.Fu[1], (300.0 + 900.0) * 0.5 * 120.0);
}

// Layer 2 from 50 to 100 with the same soil below a layer 1 whose resistance is F.
TEST_F(SoftClayTest, EquivalentDepthMatchesTheResistanceOfTheLayersAbove) {
    layer(1, kPySoftClay, 0.0, 50.0, 10.0, 0.5, 0.01, 0.5);
    layer(2, kPySoftClay, 50.0, 100.0, 10.0, 0.5, 0.01, 0.5);
    range(2, 3, 5);
    deflect(10.0);
    // X = 60; static I = ((3c + J X g) b + c X / 4) X = 36000, P = 9 c b = 900; A = 3 c b = 300,
    // B = c / 4 + b g / 2 = 5. Cyclic I = (1.5 X b c + c X^2 / 6 + X^2 b g / 3) 0.72 = 21000 * 0.72.
    const double cyclicI = 21000.0 * 0.7200000286102295;
    const struct {
        bool cyclic;
        double F, xe;
    } cases[] = {
        {false, 45000.0, 60.0 + 9000.0 / 900.0},
        {false, 10000.0, (std::sqrt(300.0 * 300.0 + 4.0 * 10000.0 * 5.0) - 300.0) * 0.5 / 5.0},
        {true, 20000.0, 60.0 + (20000.0 - cyclicI) / (900.0 * 0.7200000286102295)},
        {true, 10000.0, (std::sqrt(300.0 * 300.0 + 4.0 * 10000.0 * 5.0) - 300.0) * 0.5 / 5.0},
    };
    for (const auto& c : cases) {
        run->model.options.cyclic = c.cyclic;
        run->py.Fu[1] = c.F;
        pySoftClay(*run, 2);
        ASSERT_FALSE(run->failed());
        EXPECT_NEAR(run->layers.xe[2], c.xe, 1E-9) << c.F;
        if (!c.cyclic) {
            // The curves of the layer start at the equivalent depth: node 4 lies 25 below it.
            EXPECT_NEAR(Es(3), std::min(300.0 + 10.0 * c.xe, 900.0) / 10.0, 1E-9);
            EXPECT_NEAR(Es(4), std::min(300.0 + 10.0 * (c.xe + 25.0), 900.0) / 10.0, 1E-9);
        }
    }
    // Quadratic branch: the resistance of the layer's own soil from the surface to xe,
    // 300 X + 5 X^2, is F.
    const double xe = run->layers.xe[2];
    EXPECT_NEAR(300.0 * xe + 5.0 * xe * xe, 10000.0, 1E-6);

    // Below a rock-like layer the true depth is used and xe is left alone.
    run->model.options.cyclic = false;
    run->py.rockCount = 1;
    run->layers.xe[2] = -10000.0;
    pySoftClay(*run, 2);
    EXPECT_DOUBLE_EQ(run->layers.xe[2], -10000.0);
    EXPECT_DOUBLE_EQ(Es(3), 80.0);
}

// ---------------------------------------------------------------- default eps50

TEST_F(SoftClayTest, DefaultEps50FollowsTheStrengthBands) {
    constexpr double e02 = 0.019999999552965164, e01 = 0.009999999776482582, e005 = 0.004999999888241291,
                     e004 = 0.004000000189989805;
    const struct {
        int IUNITS;
        double c, eps50;
    } cases[] = {
        {kUSCS, 3.4722223, e02},           {kUSCS, 3.472222328186035, e01},  {kUSCS, 6.9444446, e01},
        {kUSCS, 6.94444465637207, e005},   {kUSCS, 13.88888931274414, e005}, {kUSCS, 27.777778, e005},
        {kUSCS, 27.77777862548828, e004},  {kUSCS, 100.0, e004},             {kSI, 23.940128, e02},
        {kSI, 23.940128326416016, e01},    {kSI, 47.88025665283203, e005},   {kSI, 191.52102, e005},
        {kSI, 191.52102661132812, e004},
    };
    range(1, 1, 1);
    run->nodes.y(1) = 0.1;  // node at the surface: pu = 3 c b
    for (const auto& c : cases) {
        units(c.IUNITS);
        oneLayer(kPySoftClay, c.c, 0.5, 0.0, 0.5);
        newLoadCase();  // the soil data changed
        pySoftClay(*run, 1);
        ASSERT_FALSE(run->failed());
        const double y50 = 2.5 * c.eps50 * 10.0;
        expectRelative(Es(1), shape(3.0 * c.c * 10.0, 0.1, y50) / 0.1, 1E-7);
    }
}

TEST_F(SoftClayTest, GeneralUnitsHaveNoDefaultEps50) {
    const struct {
        int code, error;
    } cases[] = {{kPySoftClay, 237}, {kPySoftClayJ, 238}};
    for (const auto& c : cases) {
        SetUp();  // a fresh run
        oneLayer(c.code, 10.0, 0.5, 0.0, 0.5);
        pySoftClay(*run, 1);
        EXPECT_EQ(run->errorNumber, c.error);
        run->report.close();
        EXPECT_EQ(report(), "");  // no text, no premature-end line
    }
}

// ---------------------------------------------------------------- warnings

TEST_F(SoftClayTest, StrengthAbove1250PsfWarnsAwayFromLayerInterfaces) {
    const struct {
        int IUNITS;
        double c;
        int w3041, w3042;
    } cases[] = {
        {kUSCS, 8.69, 2, 0}, {kUSCS, 8.68055534362793, 0, 0}, {kSI, 59.86, 0, 2}, {kSI, 59.85032272338867, 0, 0},
        {kGeneral, 100.0, 0, 0},
    };
    range(1, 1, 3);
    for (const auto& c : cases) {
        resetWarnings(run->warnings);
        units(c.IUNITS);
        // Two clay layers meeting at 50: nodes 1 and 2 warn, node 3 lies at the interface.
        layer(1, kPySoftClay, 0.0, 50.0, c.c, 0.5, 0.01, 0.5);
        layer(2, kPySoftClay, 50.0, 100.0, c.c, 0.5, 0.01, 0.5);
        newLoadCase();  // the soil data changed
        pySoftClay(*run, 1);
        ASSERT_FALSE(run->failed());
        EXPECT_EQ(run->warnings.counts[3041], c.w3041) << c.c;
        EXPECT_EQ(run->warnings.counts[3042], c.w3042) << c.c;
    }
}

// ---------------------------------------------------------------- errors

TEST_F(SoftClayTest, ZeroStrengthBelowTheTopNodeIsInputError12) {
    oneLayer(kPySoftClay, 0.0, 0.5, 0.01, 0.5);
    run->nodes.z[2] = 24.5;  // battered: the report shows the vertical depth
    pySoftClay(*run, 1);     // the top node passes (c = 0 is allowed there)
    EXPECT_EQ(run->errorNumber, 112);
    run->report.close();
    run->messages.close();
    const std::string block =
        "**** Input Data Error No. 12 ****\n"
        "\n"
        "An error was detected that is related to an incompatibility between the input \n"
        "data defining soil layering and soil shear strength values when computing a \n"
        "p-y curve using the Matlock soft clay criteria.\n"
        "\n"
        "Problem:  A negative or zero value of cohesion was input for a soft clay soil.\n"
        "\n"
        "Solution:  Please compare the depth values for soil layering and soil shear \n"
        "strength values and revise the input data.\n"
        "\n"
        "\n";
    EXPECT_EQ(messages(), block +
                              "Layer no. = 1, Node no. = 2, Top node in layer = 1, Elevation =     25.000, "
                              "c(x) =      0.000\n");
    EXPECT_EQ(report(), block +
                            "Layer no. = 1, Node no. = 2, Top node in layer = 1, Elevation =     24.500, "
                            "c(x) =      0.000, Pile length =    100.000\n"
                            ", ITOP = 1, IBOT = 5\n"
                            "\n\nMervik ended prematurely due to input error number INP00012\n");
}

TEST_F(SoftClayTest, ZeroStrengthWithJIsInputError71) {
    oneLayer(kPySoftClayJ, 0.0, 0.5, 0.01, 0.5);
    pySoftClay(*run, 1);
    EXPECT_EQ(run->errorNumber, 171);
    run->messages.close();
    EXPECT_EQ(messages().rfind("**** Input Data Error No. 71 ****\n", 0), 0u);
    EXPECT_NE(messages().find("\nProblem:  A negative or zero value of cohesion was input for a soft clay soil with J.\n"),
              std::string::npos);
}

TEST_F(SoftClayTest, ModulusNotANumberEndsTheRunWithItsRuntimeError) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        int code;
        double c, ym, y;
        int error;
        const char* text;
    } cases[] = {
        {kPySoftClay, 10.0, 0.0, 1.0, 234,
         "**** Runtime Error No. 34 ****\n\nThe computed value of soil modulus computed in soft clay is not-a-number "
         "for node number 1\n"},
        {kPySoftClayJ, nan, 1.0, 0.0, 235,
         "**** Runtime Error No. 35 ****\n\nThe default value of soil modulus computed in API soft clay is "
         "not-a-number for node number 1\n"},
        {kPySoftClayJ, 10.0, 0.0, 1.0, 236,
         "**** Runtime Error No 36. ****\n\nThe computed value of soil modulus computed in API soft clay is "
         "not-a-number for node number 1\n"},
    };
    for (const auto& c : cases) {
        SetUp();  // a fresh run
        oneLayer(c.code, c.c, 0.5, 0.01, 0.5);
        multipliers(1.0, c.ym);
        deflect(c.y);
        pySoftClay(*run, 1);
        EXPECT_EQ(run->errorNumber, c.error);
        run->report.close();
        run->messages.close();
        EXPECT_EQ(report(), std::string(c.text) +
                                "\nThis problem is usually due to a required soil property being left equal to zero.\n");
        EXPECT_EQ(messages(), "");
    }
}

// ---------------------------------------------------------------- printed curve

// USCS, b = 12 in, c = 5 psi (720 psf), gamma' = 0.04 pci (69.12 pcf), eps50 = 0.01, output
// depth 60 in: N0 = 3 + 0.04 * 60 / 5 + 0.5 * 60 / 12 = 5.98, pu = 60 * 5.98 = 358.8,
// xr = 360 / 2.98 = 120.805, y50 = 0.3. Point j is y = f y50 and p = 179.4 f^0.3333333433
// (point 16 is 179.4 * 2.0000000413 = 358.80001), point 17 pu.
TEST_F(SoftClayTest, PrintedStaticCurveBlock) {
    units(kUSCS);
    layer(1, kPySoftClay, 0.0, 240.0, 5.0, 0.04, 0.01, 0.5);
    width(12.0);
    run->nodes.L = 240.0;
    run->py.reportPass = true;
    range(1, 1, 1);
    run->nodes.x[1] = 60.0;
    pySoftClay(*run, 1);
    ASSERT_FALSE(run->failed());
    run->report.close();
    run->plot.close();
    const std::string expected =
        "\n\np-y Curve Computed Using the Soft Clay Criteria for Static Loading Conditions\n\n" +
        row("Soil Layer Number", "           1") + row("Depth below pile head", "       5.000 ft") +
        row("Depth below ground surface", "       5.000 ft") + row("Equivalent Depth", "       5.000 ft") +
        row("Ground Slope Angle", "       0.000 degrees") + row("Pile Batter", "       0.000 degrees") +
        row("Effective Slope", "       0.000 degrees") + row("Pile Diameter", "      12.000 in ") +
        row("Cohesion, c", "       5.000 psi ") + row("Cohesion, c", "     720.000 psf ") +
        row("Avg. Eff. Unit Weight", "     0.04000 pci  ") + row("Avg. Eff. Unit Weight", "    69.12000 pcf  ") +
        row("Epsilon50 parameter", "     0.01000") + row("J (default value)", "       0.500") +
        row("Transition Depth Xr", "     120.805 in ") + row("pu_s", "     358.800 lbs/in ") +
        row("pu_d", "     540.000 lbs/in ") + row("y_50", "     0.30000 in ") + row("p-multiplier", "     1.00000") +
        row("y-multiplier", "     1.00000") + row("Sloping Ground Factor", "       1.000") +
        row("pu_static", "     358.800 lbs/in ") +
        "\n"
        "     y, in              p, lb/in\n"  // "y, " from column 6, "p, " from column 25
        "----------------    -----------------\n"
        "      0.0000               0.0000\n"
        "     0.01500             66.09152\n"
        "     0.03750             89.70000\n"
        "     0.07500            113.01492\n"
        "     0.11250            129.36979\n"
        "     0.15000            142.38987\n"
        "     0.30000            179.40000\n"
        "     0.45000            205.36174\n"
        "     0.60000            226.02984\n"
        "     0.75000            243.48326\n"
        "     0.90000            258.73958\n"
        "     1.20000            284.77975\n"
        "     1.50000            306.76969\n"
        "     1.80000            325.99144\n"
        "     2.10000            343.17986\n"
        "     2.40000            358.80001\n"
        "     2.55000            358.80000\n";
    EXPECT_EQ(report(), expected);
    const std::string& p = plot();
    EXPECT_EQ(p.rfind("  6.0000000E+01   17" + std::string(60, ' ') +
                          "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no. 1\n",
                      0),
              0u);
    EXPECT_NE(p.find("  3.0000000E-01  1.7940000E+02" + std::string(50, ' ') + "Line 8(7): y, p, for soft clay\n"),
              std::string::npos);
    EXPECT_NE(p.find("Line 8(17): y, p, for soft clay\n"), std::string::npos);
    EXPECT_DOUBLE_EQ(Es(1), 0.0);  // the report pass sets no modulus
}

// Generic units, the hand profile at output depth 25 (pu = 550, Xr = 60, y50 = 0.25).
TEST_F(SoftClayTest, PrintedCurveWithTwoCyclesShowsTheCyclicLinesOfEachCode) {
    const struct {
        int code;
        bool cyclicCurve;
        const char* title;
        const char* cyclesLine;
        const char* xrLabel;
        const char* lastPoint;  // point 17
        const char* record7;
        const char* record8;
    } cases[] = {
        // Static curve under the cyclic title: point 17 at 8.5 y50 is pu.
        {kPySoftClay, false, "p-y Curve Computed Using the Soft Clay Criteria for Cyclic Loading Conditions",
         "          2. cycles", "X_r", "     2.12500            550.00000\n",
         "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no. 2\n", "Line 8(17): y, p, for soft clay\n"},
        // Cyclic curve: point 17 at 16 y50 is pur = 0.7211 * 550 * 25 / 60 = 165.25776.
        {kPySoftClayJ, true, "p-y Curve Computed Using the Soft Clay Criteria with J for Cyclic Loading Conditions",
         "          2.", "Xr", "        4.00000        165.25776\n",
         "Line 7:  p-y curve depth in soft clay with J, no. points on p-y curve no. 2\n",
         "Line 8(17): y, p, for API soft clay\n"},
    };
    for (const auto& c : cases) {
        SetUp();  // a fresh run
        oneLayer(c.code, 10.0, 0.5, 0.01, 0.5);
        run->model.options.numberOfCycles = 2.0;
        run->model.options.cyclic = c.cyclicCurve;
        run->py.reportPass = true;
        range(1, 2, 2);
        pySoftClay(*run, 1);
        ASSERT_FALSE(run->failed());
        run->report.close();
        run->plot.close();
        const std::string& r = report();
        EXPECT_EQ(r.rfind(std::string("\n\n") + c.title + "\n\n", 0), 0u);
        EXPECT_NE(r.find(row("Number of cycles of loading", c.cyclesLine) + row(c.xrLabel, "      60.000 L  ")),
                  std::string::npos);
        EXPECT_NE(r.find(row("Sloping Ground Factor", "       1.000") + row("pu_static", "     550.000 F  /L  ") +
                         row("pu_cyclic", "     396.619 F  /L  ") + "\n"),
                  std::string::npos);
        EXPECT_NE(r.find(c.lastPoint), std::string::npos);
        EXPECT_NE(plot().find(c.record7), std::string::npos);
        EXPECT_NE(plot().find(c.record8), std::string::npos);
    }
}

TEST_F(SoftClayTest, PrintedCurveOfCodeFifteenShowsOneStrengthLineInUsUnits) {
    units(kUSCS);
    oneLayer(kPySoftClayJ, 5.0, 0.04, 0.01, 0.75);
    run->py.reportPass = true;
    range(1, 2, 2);
    pySoftClay(*run, 1);
    ASSERT_FALSE(run->failed());
    run->report.close();
    const std::string& r = report();
    EXPECT_NE(r.find(row("Pile Diameter", "      10.000 in ") + row("Cohesion, c", "     720.000 psf ") +
                     row("Avg. Eff. Unit Weight", "    69.12000 pcf  ") + row("Epsilon50 parameter", "     0.01000") +
                     row("J parameter", "       0.750")),
              std::string::npos);
}

}  // namespace
}  // namespace mervik
