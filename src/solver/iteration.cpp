// Iteration of a load case on secant stiffnesses. Every iteration solves the linear
// beam-column problem with the current soil moduli Es(k) and flexural rigidities EI(k), then
// takes new secant moduli from the p-y curves at the new deflections and new secant rigidities
// from the moment-curvature relations at the new curvatures, until the largest change of a
// nodal deflection is within the tolerance.
#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "py/py_framework.hpp"
#include "report/layout.hpp"
#include "solver/convergence_aid.hpp"
#include "solver/limit_state.hpp"
#include "solver/lrfd_cases.hpp"
#include "solver/pile.hpp"
#include "solver/solution_checks.hpp"

namespace mervik {

namespace {

// Single-precision thresholds of the convergence analysis: 1.0E-4 inches and 2.54E-6 meters.
constexpr double kToleranceLimitUSCS = 9.999999747378752E-05;
constexpr double kToleranceLimitSI = 2.539999968576012E-06;

bool usCustomary(const Run& run) { return run.model.options.IUNITS == kUSCS; }

// The moment-curvature relations are in kip-in and kip-in^2 while the pile works in pounds.
double relationScale(const Run& run) { return usCustomary(run) ? 1000.0 : 1.0; }

// Thrust of the case in the unit of the axial-thrust list (kips in US units).
double thrustInListUnit(const Run& run, double P) { return usCustomary(run) ? P / 1000.0 : P; }

int thrustCount(const Run& run) { return std::clamp(run.model.axialThrusts.count, 0, kMaxAxialThrusts); }

}  // namespace

void selectBoundaryValues(Run& run, int j) {
    LoadCaseConditions& c = run.loadCase;
    c = LoadCaseConditions{};
    c.caseNumber = j;
    if (selectLrfdCase(run, j)) return;
    if (j < 1 || j > kMaxLoadCases) return;
    const PileHeadLoad& load = run.model.loading.loadCase[static_cast<std::size_t>(j)];
    c.type = load.loadType;
    c.P = load.axialThrust;
    switch (load.loadType) {
        case 1: c.V0 = load.condition1; c.M0 = load.condition2; break;
        case 2: c.V0 = load.condition1; c.S0 = load.condition2; break;
        case 3: c.V0 = load.condition1; c.Ktheta = load.condition2; break;
        case 4: c.Y0 = load.condition1; c.M0 = load.condition2; break;
        case 5: c.Y0 = load.condition1; c.S0 = load.condition2; break;
        default: break;
    }
}

double curvatureAt(const PileNodes& n, int k) {
    return std::abs((n.y(k + 1) - 2.0 * n.y(k) + n.y(k - 1)) / (n.h * n.h));
}

namespace {

// Secant rigidity of relation (section s, thrust t) at |moment| and curvature phi, in the units
// of the relation. Marks the node and the pile when phi lies at or beyond the last point.
// False when the relation has no points.
bool secantRigidity(Run& run, int s, int t, int k, double moment, double phi, double& EI) {
    const SectionEITables& r = run.eiTables;
    const auto si = static_cast<std::size_t>(s);
    const auto ti = static_cast<std::size_t>(t);
    const int n = std::clamp(r.pointCount[si][ti], 0, kMaxCurvePoints);
    if (n < 1) return false;
    const auto& Mr = r.M[si][ti];
    const auto& EIr = r.EI[si][ti];
    const auto& phir = r.phi[si][ti];
    if (std::abs(moment) <= Mr[1] || phi <= phir[1]) {
        EI = EIr[1];
        return true;
    }
    const auto last = static_cast<std::size_t>(n);
    if (phi >= phir[last]) {
        EI = Mr[last] / phi;
        run.nodes.beyondRelation[static_cast<std::size_t>(k)] = true;
        run.nodes.pileBeyondRelation = true;
        return true;
    }
    std::size_t i = 2;
    while (i < last && phi > phir[i]) ++i;
    const double Mi = Mr[i - 1] + (phi - phir[i - 1]) * (Mr[i] - Mr[i - 1]) / (phir[i] - phir[i - 1]);
    EI = Mi / phi;
    return true;
}

// The values of one iteration line, after its leading label.
void writeIterationValues(Line& line, const Run& run) {
    const SolverState& s = run.solver;
    line.text("Y(top) =").es(run.nodes.y(1), 12, 4).text(", dYmax =").es(s.dYmax, 12, 4);
    line.text(", Node ").i(s.dYmaxNode, 0).text(", Delta dYmax =").es(s.deltaDYmax, 12, 4).end();
}

void writeProgressLine(Run& run, int j, int it) {
    Line line(run.messages);
    line.text("Analysis Case ").i(j, 0).text(",").tab(20).text("Iteration ").i(it, 0).text(",").tab(36);
    writeIterationValues(line, run);
}

void writeReportIterationLine(Run& run, int j, int it) {
    Line line(run.report);
    line.text("For Analysis Case ").i(j, 0).text(", Iteration ").i(it, 0).text(",").tab(37).text(" ");
    writeIterationValues(line, run);
}

// "<label> <value> <unit>" lines of the convergence figures.
void writeValueWithUnit(Run& run, std::string_view label, double value) {
    Line(run.report).text(label).es(value, 12, 4).text(" ").text(run.units.DeflectionUnit).end();
}

// The tolerance advice: the tolerance is below the recommended upper limit, and dYmax shows
// how far it would have to be raised.
void writeToleranceAdvice(Run& run, double dYmax, std::string_view limitText, std::string_view closing) {
    Channel& out = run.report;
    writeTextLine(out, "The current value for convergence tolerance is less than the recommended upper limit of ");
    writeTextLine(out, std::string(limitText) + ", so a solution is possible if the convergence tolerance is raised to a value ");
    Line(out).text("greater than ").es(dYmax, 12, 4).text(" ").text(run.units.DeflectionUnit).text(".").end();
    writeBlankLines(out, 1);
    writeTextLine(out, closing);
    writeBlankLines(out, 1);
}

}  // namespace

int thrustIndexFor(const Run& run, double P) {
    const int count = thrustCount(run);
    if (count == 0) return 0;
    const double Pk = thrustInListUnit(run, P);
    int t = 1;
    for (int i = 1; i <= count; ++i) {
        if (run.model.axialThrusts.thrust[static_cast<std::size_t>(i)] <= Pk) t = i;
    }
    return t;
}

void updateBendingStiffness(Run& run, int t) {
    PileNodes& n = run.nodes;
    const int M = std::clamp(n.M, 0, kMaxNodes);
    const double scale = relationScale(run);
    const int T = thrustCount(run);
    const auto& thrust = run.model.axialThrusts.thrust;
    const double Pk = thrustInListUnit(run, run.loadCase.P);
    const bool interpolateInThrust = t >= 1 && t < T && Pk > thrust[1];

    for (int k = 1; k <= M; ++k) n.beyondRelation[static_cast<std::size_t>(k)] = false;
    n.pileBeyondRelation = false;

    for (int k = 1; k <= M; ++k) {
        const auto ki = static_cast<std::size_t>(k);
        const int s = n.section[ki];
        if (s < 1 || s > std::min(run.model.sections.count, kMaxSections)) continue;
        const int type = run.model.sections.section[static_cast<std::size_t>(s)].sectionType;
        if (type == kElasticPile) continue;

        const double moment = bendingMomentAt(run, k) / scale;

        if (type == kElasticPlasticPile) {
            const double Mp = n.plasticMoment[ki] / scale;
            if (Mp > std::abs(moment)) {
                // Below the plastic moment the section is elastic: its own rigidity at the node.
                n.EI[ki] = flexuralRigidityAt(run, n.x[ki]);
            } else if (k < M) {
                const double phi = curvatureAt(n, k);
                if (phi != 0.0) n.EI[ki] = std::abs(Mp / phi) * scale;
            }
            continue;
        }

        // Without axial thrusts there is no relation: the node keeps its rigidity.
        if (t < 1 || t > T) continue;
        const double phi = k == M ? 0.0 : curvatureAt(n, k);
        double EIt = 0.0;
        if (!secantRigidity(run, s, t, k, moment, phi, EIt)) continue;
        if (interpolateInThrust) {
            double EInext = 0.0;
            if (secantRigidity(run, s, t + 1, k, moment, phi, EInext)) {
                const double Tt = thrust[static_cast<std::size_t>(t)];
                const double Tnext = thrust[static_cast<std::size_t>(t + 1)];
                EIt = EInext - (EInext - EIt) * (Tnext - Pk) / (Tnext - Tt);
            }
        }
        n.EI[ki] = EIt * scale;
    }
}

void writeNotANumberError(Run& run, int iteration, bool topDeflection) {
    writeRuntimeErrorHeading(run.report, 28);
    writeBlankLines(run.report, 1);
    Line(run.report)
        .text(topDeflection ? "Top deflection is Not-A-Number after iteration "
                            : "Maximum change in deflection is Not-A-Number after iteration ")
        .i(iteration, 0)
        .end();
    storeErrorNumber(run, runtimeError(28));
}

void writeExcessDeflectionError(Run& run, double yTop, double yLimit) {
    const std::string& unit = run.units.DeflectionUnit;
    for (Channel* out : {&run.report, &run.messages}) {
        const bool report = out == &run.report;
        writeBlankLines(*out, 2);
        writeRuntimeErrorHeading(*out, 9);
        writeBlankLines(*out, 1);
        writeTextLine(*out, "An error in the analysis was detected by the program.  ");
        writeBlankLines(*out, 1);
        writeTextLine(*out, "Problem:  The computed deflection is larger than the specified excess deflection limit.");
        writeBlankLines(*out, 1);
        Line(*out).text("The computed deflection of the pile head is ").es(yTop, 12, 4).text(" ").text(unit).end();
        if (report) writeBlankLines(*out, 1);
        Line(*out).text("The specified excess deflection limit is    ").es(yLimit, 12, 4).text(" ").text(unit).end();
        writeBlankLines(*out, 1);
        writeTextLine(*out, "This error may be due to overloading the pile or bad input data.");
        writeBlankLines(*out, report ? 2 : 1);
        writeTextLine(*out, "Solution:  Please check input values for pile loading and soil properties for accuracy ");
        writeBlankLines(*out, 1);
        writeTextLine(*out, "and/or increase the diameter and/or length of the pile if necessary.");
        writeBlankLines(*out, 1);
    }
    raiseRuntimeError(run, 9);
}

void writeNoConvergenceError(Run& run, int maxIterations, double dYmax, double deltaDYmax, double tol) {
    Channel& out = run.report;
    const int units = run.model.options.IUNITS;
    const std::string dashes36(36, '-');
    const std::string dashes77(77, '-');

    writeBlankLines(out, 2);
    writeTextLines(out, {dashes36, "  ****  Runtime Error No. 10  ****  ", dashes36});
    writeBlankLines(out, 1);
    Line(out).text("The analysis failed to converge within the limit of ").i(maxIterations, 0).text(" iterations.").end();
    writeBlankLines(out, 1);
    writeValueWithUnit(run, "Maximum change in nodal deflections                      = ", dYmax);
    writeBlankLines(out, 1);
    writeValueWithUnit(run, "Maximum change in nodal deflections from prior iteration = ", deltaDYmax);
    writeBlankLines(out, 1);
    writeValueWithUnit(run, "Specified convergence tolerance on nodal deflections     = ", tol);
    writeBlankLines(out, 2);
    writeTextLines(out, {dashes77, "         Analysis of Convergence Performance and Recommendations for         ",
                         "         Modification of Iterations Limit and Convergence Tolerance          ", dashes77});
    writeBlankLines(out, 1);
    writeTextLines(out, {"The following recommendations are made on the basis of an analysis of ",
                         "convergence performancefor the last analysis. "});
    writeBlankLines(out, 1);

    // Iterations the present rate of change would need to reach the tolerance. A zero change of
    // dYmax gives no finite estimate, whether 0/0 or not.
    const double e = std::abs(maxIterations + (dYmax - tol) / deltaDYmax);
    if (!std::isfinite(e)) {
        writeTextLines(out, {"The estimated number of iterations needed to obtain a solution cannot be computed.",
                             "for the current convergence limit values."});
        writeBlankLines(out, 1);
        if (units == kUSCS && tol < kToleranceLimitUSCS && maxIterations <= 1000 && dYmax < kToleranceLimitUSCS) {
            writeToleranceAdvice(run, dYmax, "0.0001 inches",
                                 "It is recommended that the convergence tolerance not be raised above 0.0001 inches.");
        } else if (units == kSI && tol < kToleranceLimitSI && dYmax < kToleranceLimitSI) {
            writeToleranceAdvice(run, dYmax, "0.00000254 meters",
                                 "It is recommended that the convergence tolerance not be raised above 2.54E-6 meters.");
        }
    } else {
        const auto Ne = static_cast<long long>(std::min(e, static_cast<double>(std::numeric_limits<int>::max())));
        writeTextLine(out, "The estimated number of iterations needed to obtain a solution for the current convergence ");
        Line(out).text("tolerance value is ").i(Ne, 0).text(" iterations.").end();
        writeBlankLines(out, 1);

        const bool uscs = units == kUSCS;
        if (uscs || units == kSI) {
            const double limit = uscs ? kToleranceLimitUSCS : kToleranceLimitSI;
            if (tol < limit && (!uscs || maxIterations <= 1000)) {
                if (Ne < 1000) {
                    writeTextLine(out, "A solution may be possible by increasing the maximum number of iterations to above this value.");
                }
                if (Ne > 1000) {
                    writeTextLines(out, {uscs ? "The estimated number of iterations required to obtain a solution is greater than 1000, so a "
                                              : "The estimated number of iterations required to obtain a solution is greater than 1,000, so a ",
                                         "solution can only be obtained if the convergence tolerance is increased in value."});
                    writeBlankLines(out, 1);
                }
                if (dYmax < limit) {
                    if (uscs) {
                        writeToleranceAdvice(run, dYmax, "0.0001 inches",
                                             "It is recommended that the convergence tolerance not be raised above 0.0001 inches.");
                    } else {
                        writeToleranceAdvice(run, dYmax, "0.00000254 meters",
                                             "It is recommended that the convergence tolerance not be raised above 0.00000254 meters.");
                    }
                }
            }
            if (dYmax >= limit) {
                if (Ne < 1000 && maxIterations < 1000) {
                    writeTextLines(out, {"The analysis of convergence performance found that it is not likely that a ",
                                         "solution can be obtained by changing the solution criteria for this problem. ",
                                         "However, the maximum number of iterations is less than 1000, so a solution ",
                                         "may be obtained by raising the maximum number of iterations to 1000."});
                    writeBlankLines(out, 1);
                }
                if (maxIterations >= 1000 || Ne > 1000) {
                    writeTextLines(out, {"The analysis of convergence performance found that it is not possible to obtain a ",
                                         "solution by changing the solution criteria for this problem. This indicates that  ",
                                         "the pile is loaded above its structural and/or geotechnical capacity."});
                }
            }
        }
    }
    raiseRuntimeError(run, 10);
}

void straightenPile(Run& run) {
    // The solver measures its first changes against zero.
    run.nodes.deflection.fill(0.0);
    run.solver.previous.fill(0.0);
}

bool startingCurves(Run& run, int curvesIteration) {
    // Vuggy limestone has its layers evaluated before the first curves.
    vuggyLimestonePrePass(run);
    if (run.failed()) return false;
    dispatchPyCurves(run, curvesIteration);
    if (run.failed()) return false;
    if (run.model.options.i_Analysis_Type >= 3) {
        updateBendingStiffness(run, thrustIndexFor(run, run.loadCase.P));
        if (run.failed()) return false;
    }
    return true;
}

namespace {

// A case without a solution ends with the limit its pile has passed, when one is found.
bool endAtLimitState(Run& run, int it) {
    const LimitStateFinding finding = findLimitState(run, it);
    if (finding.state == LimitState::None) return false;
    run.convergenceAid.limit = finding;
    writeLimitStateError(run, finding, 0.0);
    return true;
}

// The plain iteration of a case at the iteration where its outlook first called for the
// relaxation: everything the next iteration reads (deflections, soil moduli, rigidities, the
// solver's previous deflections and changes, the history of the changes, the working values of
// the p-y curves and layers, the warnings issued). The plain iteration goes on from there with
// the case's output held. When it converges within the limit, its results and output are the
// case's, as if nothing had been judged; when it reaches the limit or fails, the case returns
// to this state, its held output is dropped, and it goes on with the relaxation from there.
struct PlainTrial {
    int iteration = 0;
    IterationOutlook outlook = IterationOutlook::OnItsWay;
    PileNodes nodes;
    SolverState solver;
    ConvergenceAid aid;
    PyWork py;
    LayerWork layers;
    WarningRegistry warnings;
};

std::unique_ptr<PlainTrial> startPlainTrial(Run& run, int it, IterationOutlook outlook) {
    auto trial = std::make_unique<PlainTrial>();
    trial->iteration = it;
    trial->outlook = outlook;
    trial->nodes = run.nodes;
    trial->solver = run.solver;
    trial->aid = run.convergenceAid;
    trial->py = run.py;
    trial->layers = run.layers;
    trial->warnings = run.warnings;
    for (Channel* out : {&run.report, &run.plot, &run.messages}) out->hold();
    return trial;
}

void keepPlainTrial(Run& run) {
    for (Channel* out : {&run.report, &run.plot, &run.messages}) out->releaseHeld();
}

// Back to the state of the trial; returns its iteration.
int returnToPlainTrial(Run& run, PlainTrial& trial) {
    for (Channel* out : {&run.report, &run.plot, &run.messages}) out->discardHeld();
    run.nodes = trial.nodes;
    run.solver = trial.solver;
    run.convergenceAid = trial.aid;
    run.py = trial.py;
    run.layers = trial.layers;
    run.warnings = trial.warnings;
    run.errorNumber = 0;
    return trial.iteration;
}

// The moduli and rigidities of the next iteration, from the solution of iteration `it` (relaxed
// when the relaxation is on). False when the run failed.
bool prepareNextIteration(Run& run, int it) {
    aidConvergence(run, it);
    runLayerLoop(run, it);
    if (run.failed()) return false;
    if (run.model.options.i_Analysis_Type >= 3) {
        updateBendingStiffness(run, thrustIndexFor(run, run.loadCase.P));
        if (run.failed()) return false;
    }
    return true;
}

enum class IterationEnd { GoOn, Converged, Failed };

// Iteration `it` of load case j: the solution, its tests, and the next moduli. A plain trial is
// started when the outlook first calls for the relaxation.
IterationEnd iterate(Run& run, int j, int it, std::unique_ptr<PlainTrial>& trial) {
    PileNodes& n = run.nodes;
    const ProgramOptions& o = run.model.options;
    solvePile(run, it);
    if (run.failed()) return IterationEnd::Failed;

    const double yTop = n.y(1);
    const double dYmax = run.solver.dYmax;
    if (std::isnan(yTop) || std::isnan(dYmax)) {
        writeNotANumberError(run, it, std::isnan(yTop));
        return IterationEnd::Failed;
    }
    recordIteration(run, it);
    writeProgressLine(run, j, it);
    if (it > o.maxIterations - 5) writeReportIterationLine(run, j, it);

    // The tolerance is accepted only after the first five iterations, so that the soil moduli
    // and rigidities have moved away from their starting values. A deflection beyond the
    // allowable one ends the case at any iteration before it has converged.
    if (std::abs(dYmax) <= o.convergenceTolerance) {
        if (it > 5) return IterationEnd::Converged;
    } else if (excessDeflectionReached(run, it, dYmax, o.convergenceTolerance)) {
        // A pile whose deflection runs past the limit has often passed a limit state (a plastic
        // hinge, the soil's resistance used up): the error names it where one is found.
        if (!endAtLimitState(run, it)) checkExcessDeflection(run, it, dYmax, o.convergenceTolerance);
        return IterationEnd::Failed;
    }

    if (!trial) {
        const IterationOutlook outlook = plainIterationOutlook(run, it);
        if (outlook != IterationOutlook::OnItsWay) trial = startPlainTrial(run, it, outlook);
    }
    return prepareNextIteration(run, it) ? IterationEnd::GoOn : IterationEnd::Failed;
}

}  // namespace

int iterateLoadCase(Run& run, int j, bool fromPresentDeflections) {
    PileNodes& n = run.nodes;
    const ProgramOptions& o = run.model.options;

    // A case starts from the straight pile, or (a load step of a load-deflection curve) from the
    // deflections of the last solution, against which the first change is then measured.
    if (fromPresentDeflections) {
        for (int k = 1; k <= std::min(n.M, kMaxNodes); ++k) run.solver.previous[static_cast<std::size_t>(k)] = n.y(k);
    } else {
        straightenPile(run);
    }
    resetConvergenceAid(run);
    selectBoundaryValues(run, j);
    if (!startingCurves(run, 0)) return 0;
    if (!checkSoilGivesStiffness(run)) return 0;

    // The iterations of a case are counted along the path that gave its result: a case that
    // returned to its plain trial counts the plain iterations up to the trial's and the relaxed
    // ones after it, not the plain ones it gave up.
    const int Nmax = o.maxIterations;
    std::unique_ptr<PlainTrial> trial;
    for (int it = 1; it <= Nmax; ++it) {
        const IterationEnd end = iterate(run, j, it, trial);
        if (end == IterationEnd::Converged) {
            if (trial) keepPlainTrial(run);
            writeConvergenceAidNote(run, j);
            return it;
        }
        if (trial && (end == IterationEnd::Failed || it == Nmax)) {
            // The plain iteration has not converged within the limit: the relaxation from the
            // iteration that called for it.
            it = returnToPlainTrial(run, *trial);
            startRelaxation(run, it, trial->outlook);
            trial.reset();
            if (!prepareNextIteration(run, it)) return it;
            continue;
        }
        if (end == IterationEnd::Failed) return it;
    }

    // A case of imposed head deflection keeps its report after no convergence.
    if (run.loadCase.type == 4 || !endAtLimitState(run, Nmax))
        writeNoConvergenceError(run, Nmax, run.solver.dYmax, run.solver.deltaDYmax, o.convergenceTolerance);
    return std::max(Nmax, 0);
}

}  // namespace mervik
