// Detection of an iteration that will not reach the tolerance by itself, and the relaxation of
// the deflections that brings it there (Aitken's dynamic relaxation).
#include "solver/convergence_aid.hpp"

#include <algorithm>
#include <cmath>

#include "engine/run.hpp"
#include "report/layout.hpp"

namespace mervik {

namespace {

// The plain iteration is left to itself until this many iterations before the limit; the
// relaxation then has these iterations to reach the tolerance. Slow iterations often speed up
// when a node passes into another branch of its curve, so judging them earlier would switch
// the relaxation on for cases that converge by themselves.
constexpr int kReserveIterations = 20;
// Nor is it judged before this iteration (the smallest iteration limit of the input).
constexpr int kFirstJudgedIteration = 30;
// Iterations over which the rate of the change is measured.
constexpr int kRateWindow = 5;
// Bounds of the relaxation factor: damping of a cycle, extrapolation of a slow approach.
constexpr double kSmallestFactor = 0.25;
constexpr double kLargestFactor = 100.0;
// First factor of a cycling iteration (half of each step), of a slow one (the plain step).
constexpr double kCyclingStartFactor = 0.5;
// Growth of the largest nodal residual in one relaxed step that shows the step overshot.
constexpr double kOvershootGrowth = 2.0;

int deflectionSlots(const Run& run) { return std::clamp(run.nodes.M, 0, kMaxNodes) + 4; }

}  // namespace

IterationOutlook iterationOutlook(const Table<double, kMaxIterationHistory>& change, int it, int maxIterations,
                                  double tolerance) {
    const int from = std::max(maxIterations - kReserveIterations, kFirstJudgedIteration);
    if (it < from || it <= kRateWindow || it > kMaxIterationHistory) return IterationOutlook::OnItsWay;
    const double now = std::abs(change[static_cast<std::size_t>(it)]);
    const double before = std::abs(change[static_cast<std::size_t>(it - kRateWindow)]);
    if (now <= tolerance) return IterationOutlook::OnItsWay;
    if (!(before > 0.0) || now >= before) {
        // A change that goes up and down is a cycle between states; one that stays or grows
        // steadily, a drift (a node creeping along a flat part of its curve, such as the
        // cracking plateau of a concrete section's relation, or a pile running away), which
        // the plain iteration may still turn round: its plain trial keeps it when it does.
        int reversals = 0;
        for (int i = it - 2 * kRateWindow + 2; i <= it; ++i) {
            const double d0 = change[static_cast<std::size_t>(i - 2)], d1 = change[static_cast<std::size_t>(i - 1)];
            const double d2 = change[static_cast<std::size_t>(i)];
            if ((d1 - d0) * (d2 - d1) < 0.0) ++reversals;
        }
        return reversals >= kRateWindow ? IterationOutlook::Cycling : IterationOutlook::TooSlow;
    }
    // The change shrinks by the factor rate per iteration; kept up, it reaches the tolerance
    // after `needed` more iterations.
    const double rate = std::pow(now / before, 1.0 / kRateWindow);
    if (!(rate < 1.0)) return IterationOutlook::Cycling;
    const double needed = std::log(tolerance / now) / std::log(rate);
    return it + needed > maxIterations ? IterationOutlook::TooSlow : IterationOutlook::OnItsWay;
}

void resetConvergenceAid(Run& run) {
    ConvergenceAid& a = run.convergenceAid;
    a.active = false;
    a.startIteration = 0;
    a.cycling = false;
    a.factor = 1.0;
    a.haveResidual = false;
    a.limit = LimitStateFinding{};
}

void recordIteration(Run& run, int it) {
    ConvergenceAid& a = run.convergenceAid;
    if (it < 1 || it > kMaxIterationHistory) return;
    a.change[static_cast<std::size_t>(it)] = run.solver.dYmax;
    a.head[static_cast<std::size_t>(it)] = run.nodes.y(1);
}

IterationOutlook plainIterationOutlook(const Run& run, int it) {
    const ConvergenceAid& a = run.convergenceAid;
    const ProgramOptions& o = run.model.options;
    if (a.active || it <= 1 || it >= o.maxIterations) return IterationOutlook::OnItsWay;
    return iterationOutlook(a.change, it, o.maxIterations, o.convergenceTolerance);
}

void startRelaxation(Run& run, int it, IterationOutlook outlook) {
    ConvergenceAid& a = run.convergenceAid;
    a.active = true;
    a.startIteration = it;
    a.cycling = outlook == IterationOutlook::Cycling;
    a.factor = a.cycling ? kCyclingStartFactor : 1.0;
    a.haveResidual = false;
    a.largestResidual = 0.0;
}

void aidConvergence(Run& run, int it) {
    ConvergenceAid& a = run.convergenceAid;
    PileNodes& n = run.nodes;
    const int slots = deflectionSlots(run);
    // The last iteration allowed leaves its solution as it is, for the report of the failure.
    if (it >= run.model.options.maxIterations) return;
    if (!a.active) {
        // The plain iteration takes its next moduli from this solution.
        std::copy_n(n.deflection.begin(), slots, a.input.begin());
        return;
    }

    // Residual of this iteration: the solution minus the deflections its moduli came from.
    double dot = 0.0, norm = 0.0;
    for (int i = 0; i < slots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        const double r = n.deflection[s] - a.input[s];
        if (a.haveResidual) {
            const double dr = r - a.residual[s];
            dot += a.residual[s] * dr;
            norm += dr * dr;
        }
        a.residual[s] = r;
    }
    // A relaxed step that made the largest residual of a node grow several times over has
    // carried the deflections past a change of regime of a curve (the end of a branch of a p-y
    // curve, a point of a moment-curvature relation), where the last factor means nothing: the
    // relaxation starts over there with its first step, and Aitken's factor is measured afresh.
    double largest = 0.0;
    for (int k = 1; k <= std::min(n.M, kMaxNodes); ++k)
        largest = std::max(largest, std::abs(a.residual[static_cast<std::size_t>(k + 2)]));
    if (a.haveResidual && largest > kOvershootGrowth * a.largestResidual) {
        a.factor = a.cycling ? kCyclingStartFactor : 1.0;
        a.haveResidual = false;
    }
    a.largestResidual = largest;
    // Aitken's factor: the step that would cancel the change of the residual between the last
    // two iterations, were the iteration linear. Where that step is negative, the residual grows
    // along itself (a drift): the last factor is doubled instead, to carry the deflections along
    // the flat part of the curve.
    if (a.haveResidual && norm > 0.0) {
        const double aitken = -a.factor * dot / norm;
        a.factor = (!a.cycling && aitken < 0.0) ? std::min(2.0 * a.factor, kLargestFactor)
                                                : std::clamp(aitken, kSmallestFactor, kLargestFactor);
    }
    a.haveResidual = true;

    for (int i = 0; i < slots; ++i) {
        const auto s = static_cast<std::size_t>(i);
        a.input[s] += a.factor * a.residual[s];
        n.deflection[s] = a.input[s];
    }
    // The next change is measured against the deflections the moduli are taken from.
    for (int k = 1; k <= n.M && k <= kMaxNodes; ++k) run.solver.previous[static_cast<std::size_t>(k)] = n.y(k);
}

void writeConvergenceAidNote(Run& run, int j) {
    const ConvergenceAid& a = run.convergenceAid;
    if (!a.active) return;
    Line(run.report)
        .text("Load case ")
        .i(j, 0)
        .text(a.cycling ? " converged with relaxed deflection updates from iteration "
                        : " converged with extrapolated deflection updates from iteration ")
        .i(a.startIteration, 0)
        .text(a.cycling ? " on (the plain iteration was cycling)." : " on (the plain iteration was converging too slowly).")
        .end();
}

}  // namespace mervik
