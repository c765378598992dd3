// The pile-head load-deflection curve to failure: the head loads of one load case scaled from 0
// upward in equal steps, every step iterated from the solution of the step before, until the
// pile or the soil fails (a step that passes a limit, or three steps in a row that do not
// converge); the failure load is then narrowed down by halving the last step.
#pragma once
#include <string>
#include <vector>

#include "solver/limit_state.hpp"

namespace mervik {

struct Run;

struct PushoverPoint {
    double loadFraction = 0.0;    // share of the case's head loads
    double headShear = 0.0;       // applied head values (shear, or deflection for types 4 and 5)
    double headMoment = 0.0;      // applied second head value (moment, slope or rotational stiffness)
    double headDeflection = 0.0;
    double maxMoment = 0.0;       // largest |bending moment| along the pile
    double maxMomentDepth = 0.0;  // depth of its node below the pile head
    int iterations = 0;
};

struct PushoverCurve {
    int result = 0;                 // 0, or the error that stopped the set-up (as a run's result)
    std::string setupMessages;      // the run messages of a set-up that failed
    std::string refusal;            // why the curve cannot be made for this input and case
    int units = 0;                  // unit system of the input (1 US customary, 2 SI, 3 general)
    int loadCase = 0, loadType = 0;
    double caseCondition1 = 0.0, caseCondition2 = 0.0;  // the case's head values at 100 %
    std::vector<PushoverPoint> points;   // from the unloaded pile up to the largest converged load
    int failureError = 0;           // error of the smallest failing load (255, 256, 209, 210, ...); 0: none failed
    double failureFraction = 0.0;   // smallest share of the loads found to fail
    std::string failureText;        // the message block of that failure
    LimitStateFinding limit;        // the limit it passed, when identified
    double momentCapacity = 0.0;    // Mn of the section at the largest moment of the last point
    int unsolvedSteps = 0;          // steps passed over: no convergence there, none passed a limit
};

inline constexpr int kDefaultPushoverSteps = 20;
// Steps of the load past the case's own loads before the curve stops without a failure.
inline constexpr int kMaxPushoverFactor = 50;
// Halvings of the failing step that narrow the failure load down.
inline constexpr int kPushoverHalvings = 8;
// Steps in a row whose iteration fails without a limit passed before the curve ends there.
inline constexpr int kPushoverUnsolvedSteps = 3;

// The curve of load case `loadCase` of the input text, `steps` steps up to the case's loads.
PushoverCurve runPushover(Run& run, const std::string& inputText, int loadCase, int steps);

}  // namespace mervik
