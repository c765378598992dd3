// The limit a pile has passed when its load case has no solution: the bending moment at the
// nominal moment capacity of a section (a plastic hinge, the pile fails structurally), or the
// soil's ultimate resistance used up over the embedded length (the pile is pushed through the
// soil, its head deflection growing without bound while no section reaches its capacity).
#pragma once

namespace mervik {

struct Run;

inline constexpr int kErrPlasticHinge = 55;     // runtime error: the moment reached Mn
inline constexpr int kErrSoilExhausted = 56;    // runtime error: the soil resistance is used up

enum class LimitState { None, PlasticHinge, SoilExhausted };

struct LimitStateFinding {
    LimitState state = LimitState::None;
    int section = 0;           // the section of the hinge
    int node = 0;              // its node
    double depth = 0.0;        // depth of the hinge below the pile head (computation units)
    double moment = 0.0;       // |bending moment| there
    double capacity = 0.0;     // nominal moment capacity (plastic moment of an elastic-plastic section)
    double headDeflection = 0.0;
    bool yielded = false;      // a hinge below 99 % of Mn: the section on the flat part of its relation
};

// Share of the nominal moment capacity at which a node counts as a plastic hinge.
inline constexpr double kHingeShare = 0.99;
// Share of Mn from which a node whose section has yielded (its moment-curvature relation flat at
// the node's curvature: after the yield of the reinforcement the moment creeps up to Mn while
// the curvature grows tenfold) counts as a plastic hinge when the case has no solution.
inline constexpr double kYieldedHingeShare = 0.9;

// The limit passed by the state the iteration has reached after iteration `it`, which has not
// converged: a node at (or, for its curvature, beyond) the capacity of its section; else a node
// whose section has yielded near its capacity; else a head deflection that runs away (growing from iteration to iteration, away from zero, by
// changes that do not shrink).
LimitStateFinding findLimitState(Run& run, int it);

// Nominal moment capacity at node k for the case's thrust, in the units of the pile (the
// plastic moment of an elastic-plastic section); 0 when the section has none (elastic).
double nominalCapacityAtNode(const Run& run, int k);

// Ends the run with runtime error 55 or 56 for the finding, in the report and the message file;
// `largestFraction` (> 0 when known) is the largest share of the case's loads that converged.
void writeLimitStateError(Run& run, const LimitStateFinding& finding, double largestFraction);

}  // namespace mervik
