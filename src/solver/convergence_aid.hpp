// Aid to the secant iteration of a load case. The plain iteration (moduli and rigidities taken
// from the last deflections) is left alone as long as it is on its way to the tolerance within
// the iteration limit. When the history of the largest deflection change shows that it is not
// (the change shrinks by a factor so close to 1 that the limit would be passed, or it does not
// shrink at all because the iteration cycles between states or drifts), the deflections from which the
// next moduli are taken are relaxed: x(n) = x(n-1) + w(n)·(y(n) - x(n-1)), y(n) the solution
// of iteration n, with the factor w(n) of Aitken's dynamic relaxation. A slow monotone
// iteration gets w > 1 (an extrapolation to its limit), a drifting one a w that doubles each
// iteration, a cycling one w < 1 (a damping). The
// convergence test is unchanged: the largest change between the deflections the moduli came
// from and the solution with those moduli is within the tolerance.
#pragma once
#include <array>

#include "engine/capacities.hpp"
#include "solver/limit_state.hpp"

namespace mervik {

struct Run;

inline constexpr int kMaxIterationHistory = 1000;  // the largest iteration limit of the input

struct ConvergenceAid {
    Table<double, kMaxIterationHistory> change{};  // dYmax of every iteration of the case
    Table<double, kMaxIterationHistory> head{};    // pile-head deflection of every iteration
    bool active = false;
    int startIteration = 0;                        // the first relaxed iteration
    bool cycling = false;                          // what the detection saw
    double factor = 1.0;                           // w of the last relaxed iteration
    bool haveResidual = false;
    double largestResidual = 0.0;                  // largest |residual| of a node, last relaxed iteration
    std::array<double, kMaxNodes + 4> input{};     // deflections the moduli were last taken from
    std::array<double, kMaxNodes + 4> residual{};  // solution minus input, last relaxed iteration
    LimitStateFinding limit;                       // the limit passed by a case without a solution
};

// What the history of the largest deflection change says about the plain iteration.
enum class IterationOutlook { OnItsWay, TooSlow, Cycling };

// The outlook after iteration `it` from change[1..it]: TooSlow when the rate of the last
// iterations, kept up, would not reach the tolerance by the limit, or when the change stays or
// grows steadily (a drift); Cycling when it has stopped shrinking and goes up and down. Early iterations, while the moduli move away from their starting values,
// are always OnItsWay.
IterationOutlook iterationOutlook(const Table<double, kMaxIterationHistory>& change, int it, int maxIterations,
                                  double tolerance);

// Start of a load case: no history, no relaxation.
void resetConvergenceAid(Run& run);
// Records the largest change and the pile-head deflection of iteration `it`, just solved.
void recordIteration(Run& run, int it);
// After iteration `it` has been solved, recorded and found not converged, before the relaxation
// is on: what the outlook says of the plain iteration (OnItsWay before it is judged, and at
// the last iteration allowed).
IterationOutlook plainIterationOutlook(const Run& run, int it);
// Switches the relaxation on from iteration `it`, for what the outlook saw there.
void startRelaxation(Run& run, int it, IterationOutlook outlook);
// After iteration `it` has been solved and found not converged: keeps the deflections the next
// moduli are taken from (the solution of a plain iteration), or, with the relaxation on,
// relaxes them (and the deflections the next change is measured against).
void aidConvergence(Run& run, int it);
// The report line of a case that converged with the relaxation (nothing otherwise).
void writeConvergenceAidNote(Run& run, int j);

}  // namespace mervik
