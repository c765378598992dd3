// Checks that a converged load case is a solution of the problem that was posed: a state the
// iteration accepted because the deflections stopped changing is not taken for an answer when
// the pile has no soil stiffness to start from, when a deflection runs beyond the allowable
// limit, when the deflections are zero under a load, when the slopes leave the range of the
// small-deflection beam theory, when the head moves against its load, or when the pile is not
// in equilibrium with its loads and soil reactions.
#pragma once

namespace mervik {

struct Run;

// Runtime errors of the solution checks.
inline constexpr int kErrSolutionOutOfBalance = 41;    // force or moment balance of the pile not met
inline constexpr int kErrZeroDeflectionsUnderLoad = 42;
inline constexpr int kErrHeadAgainstLoad = 43;         // the head loads do negative work on the pile
inline constexpr int kErrSlopeBeyondTheory = 44;       // a slope beyond the small-deflection theory
inline constexpr int kErrNoSoilStiffness = 45;         // no node has soil stiffness at zero deflection
inline constexpr int kErrPileDeflectionBeyondLimit = 46;  // a node below the head beyond the limit

// Largest slope magnitude (radians) a solution may show: the beam theory of the analysis takes
// the slope for its tangent and neglects the shortening of the deflected pile, both within
// about 1 % up to this value.
inline constexpr double kMaxSmallDeflectionSlope = 0.25;

// After the starting p-y curves of a case, before its first solution: runtime error 45 when no
// node of the pile has soil stiffness and the head conditions leave the pile free to move as a
// rigid body. False when the error was raised.
bool checkSoilGivesStiffness(Run& run);

// Excess-deflection test of one iteration, from the first iteration on: runtime error 9 when the
// head deflection reaches the allowable deflection before the case has converged (an imposed
// head deflection from the eleventh iteration on), runtime error 46 when a node below the head
// deflects beyond the limit and beyond the head. False when an error was raised.
bool checkExcessDeflection(Run& run, int iteration, double dYmax, double tolerance);
// Whether that test fails, without raising its error.
bool excessDeflectionReached(const Run& run, int iteration, double dYmax, double tolerance);

// After load case j has converged and its report has been written: the checks of the solution
// in the order zero deflections (42), head moving against its load (43), slopes (44), force and
// moment balance (41). Records warning 360 when the pile crosses a layer without a p-y model.
void checkConvergedSolution(Run& run, int j);

// Soil modulus 0 at the nodes of layers that have no p-y model (frozen soil): such a layer
// resists nothing. Called by the node set-up after the starting moduli.
void clearModulusWithoutPyModel(Run& run);

}  // namespace mervik
