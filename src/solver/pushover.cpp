// Load-deflection curve of the pile head to failure, on one run object whose files are held in
// memory: the input is read, echoed and converted and the sections analysed as in a run; then
// the chosen load case is solved at growing shares of its head loads.
#include "solver/pushover.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/errors.hpp"
#include "engine/plot.hpp"
#include "engine/run.hpp"
#include "engine/run_sequence.hpp"
#include "engine/warnings.hpp"
#include "engine/units.hpp"
#include "input/convert.hpp"
#include "input/input_text.hpp"
#include "input/model.hpp"
#include "input/plausibility.hpp"
#include "report/echo.hpp"
#include "solver/pile.hpp"

namespace mervik {

namespace {

std::size_t ix(int k) { return static_cast<std::size_t>(k); }

// Reading, echo, conversion and section analysis, as a run makes them before its load cases.
bool setUp(Run& run, const std::string& inputText) {
    resetRun(run);
    run.report.openMemory();
    run.plot.openMemory();
    run.messages.openMemory();
    run.input.content = inputText;
    if (run.input.content.empty()) {
        raiseInputError(run, 25);
        return false;
    }
    std::string tag = "3      ";
    if (!readFreeWord(run.input, 7, tag)) tag = "3      ";
    if (tag == "MERVIK6") readInputData(run);
    if (run.failed()) return false;
    run.units = makeUnitLabels(run.model.options.IUNITS);
    writeReportHeader(run);
    echoInput(run);
    if (run.failed()) return false;
    checkInputPlausibility(run);
    if (run.failed()) return false;
    if (tag == "MERVIK6") convertToComputationUnits(run);
    if (run.model.options.i_Analysis_Type != 3) return false;
    plotRecord2(run, run.model.sections.count);
    setupRunNodes(run);
    runSectionLoop(run);
    return !run.failed();
}

// The case's head values at a share f of its loads: both values scale, except a rotational
// stiffness, which is a property of the head and not a load.
void scaleCase(Run& run, const PushoverCurve& curve, double f) {
    PileHeadLoad& load = run.model.loading.loadCase[ix(curve.loadCase)];
    load.condition1 = curve.caseCondition1 * f;
    load.condition2 = curve.loadType == 3 ? curve.caseCondition2 : curve.caseCondition2 * f;
}

using Deflections = std::array<double, kMaxNodes + 4>;

// One iteration of the case at share f, from the deflections given or from the straight pile.
int iterateAt(Run& run, const PushoverCurve& curve, double f, const Deflections* start) {
    scaleCase(run, curve, f);
    run.errorNumber = 0;
    run.report.rewind();
    run.messages.rewind();
    setupLoadCaseNodes(run, curve.loadCase);
    if (run.failed()) return 0;
    if (start != nullptr) run.nodes.deflection = *start;
    clearWarningCounts(run.warnings);
    return iterateLoadCase(run, curve.loadCase, start != nullptr);
}

bool limitPassed(const Run& run) {
    return run.errorNumber == runtimeError(kErrPlasticHinge) || run.errorNumber == runtimeError(kErrSoilExhausted);
}

// Solves the case at share f from the deflections given; the point when it converged. An
// iteration that fails from there without passing a limit is tried once more from the straight
// pile, as a single run would make it.
bool solveAt(Run& run, PushoverCurve& curve, double f, const Deflections& start, PushoverPoint& point) {
    int iterations = iterateAt(run, curve, f, &start);
    if (run.failed() && !limitPassed(run)) iterations = iterateAt(run, curve, f, nullptr);
    if (run.failed()) return false;

    PileNodes& n = run.nodes;
    point = PushoverPoint{};
    point.loadFraction = f;
    point.headShear = run.model.loading.loadCase[ix(curve.loadCase)].condition1;
    point.headMoment = run.model.loading.loadCase[ix(curve.loadCase)].condition2;
    point.headDeflection = n.y(1);
    point.iterations = iterations;
    double capacity = 0.0;
    for (int k = 1; k <= std::min(n.M, kMaxNodes); ++k) {
        const double moment = std::abs(bendingMomentAt(run, k));
        if (moment > point.maxMoment) {
            point.maxMoment = moment;
            point.maxMomentDepth = n.x[ix(k)];
            capacity = nominalCapacityAtNode(run, k);
        }
    }
    // A solution whose largest moment has reached the nominal capacity is a plastic hinge: the
    // curve ends there even when the relation beyond Mn lets the iteration converge.
    if (capacity > 0.0 && point.maxMoment >= capacity) {
        const LimitStateFinding hinge = findLimitState(run, iterations);
        if (hinge.state == LimitState::PlasticHinge) {
            run.convergenceAid.limit = hinge;
            run.messages.rewind();
            writeLimitStateError(run, hinge, 0.0);
            return false;
        }
    }
    curve.momentCapacity = capacity;
    return true;
}

void noteFailure(Run& run, PushoverCurve& curve, double f) {
    curve.failureError = run.errorNumber;
    curve.failureFraction = f;
    curve.failureText = run.messages.memory();
    curve.limit = run.convergenceAid.limit;
}

}  // namespace

PushoverCurve runPushover(Run& run, const std::string& inputText, int loadCase, int steps) {
    PushoverCurve curve;
    const bool ready = setUp(run, inputText);
    curve.units = run.model.options.IUNITS;
    if (!ready) {
        curve.result = run.errorNumber;
        curve.setupMessages = run.messages.memory();
        if (!run.failed()) curve.refusal = "the input is not a lateral analysis (ComputeEIOnly YES)";
        return curve;
    }
    if (run.model.options.useLrfd) {
        curve.refusal = "the loads of an LRFD input are combinations of load groups, not load cases";
        return curve;
    }
    if (loadCase < 1 || loadCase > std::min(run.model.loading.loadCaseCount, kMaxLoadCases)) {
        curve.refusal = "the input has no load case " + std::to_string(loadCase);
        return curve;
    }
    const PileHeadLoad& load = run.model.loading.loadCase[ix(loadCase)];
    curve.loadCase = loadCase;
    curve.loadType = load.loadType;
    curve.caseCondition1 = load.condition1;
    curve.caseCondition2 = load.condition2;
    steps = std::max(steps, 1);

    Deflections last{};  // the unloaded, straight pile
    curve.points.push_back(PushoverPoint{});
    const double step = 1.0 / steps;
    double converged = 0.0;
    double failed = 0.0;
    int unsolvedInARow = 0;
    for (int i = 1; i <= kMaxPushoverFactor * steps; ++i) {
        PushoverPoint point;
        const double f = i * step;
        if (solveAt(run, curve, f, last, point)) {
            curve.points.push_back(point);
            last = run.nodes.deflection;
            converged = f;
            unsolvedInARow = 0;
            continue;
        }
        // A step whose iteration fails without passing a limit (a cracking section can stall
        // the iteration at one load and not at the next) is passed over, up to a few in a row.
        const bool limit = limitPassed(run) || run.errorNumber == runtimeError(9);
        if (!limit && ++unsolvedInARow < kPushoverUnsolvedSteps) {
            ++curve.unsolvedSteps;
            continue;
        }
        noteFailure(run, curve, f);
        failed = f;
        break;
    }
    // The failing step halved, from the last converged load.
    for (int h = 0; failed > 0.0 && h < kPushoverHalvings; ++h) {
        PushoverPoint point;
        const double f = 0.5 * (converged + failed);
        if (solveAt(run, curve, f, last, point)) {
            curve.points.push_back(point);
            last = run.nodes.deflection;
            converged = f;
        } else {
            noteFailure(run, curve, f);
            failed = f;
        }
    }
    scaleCase(run, curve, 1.0);
    run.errorNumber = 0;
    return curve;
}

}  // namespace mervik
