// Physical plausibility of the input model, checked once after the echo and before any
// analysis: values that no pile, soil or load can have (a modulus, length or concrete strength
// of zero or less where the section needs it, a boundary-condition type outside 1 to 5, soil
// layers that overlap or run upwards, magnitudes that overflow the arithmetic) end the run with
// a numbered input error instead of a non-finite or meaningless result.
#pragma once

namespace mervik {

struct Run;

inline constexpr int kErrNonPositiveSectionValue = 80;  // a section value that must be above zero
inline constexpr int kErrLoadType = 81;                 // a load case whose type is outside 1 to 5
inline constexpr int kErrInvertedLayer = 82;            // a soil layer whose bottom lies above its top
inline constexpr int kErrOverlappingLayers = 83;        // a soil layer that begins above the bottom of the one above
inline constexpr int kErrValueTooLarge = 84;            // a value that is not finite or larger than kMaxInputMagnitude
inline constexpr int kErrProfileOrder = 33;             // soil movements or p-multipliers not in order of depth
inline constexpr int kErrLrfdLoadType = 34;             // an LRFD loading group whose load type is outside 1 to 13
inline constexpr int kErrNegativeMultiplier = 35;       // a p-multiplier below zero, a y-multiplier of zero or less
inline constexpr int kErrNegativeSubgradeModulus = 36;  // a subgrade modulus k below zero
inline constexpr int kErrResistanceFactor = 37;         // an LRFD resistance factor outside (0, 1]
inline constexpr int kErrNegativeUnitWeight = 38;       // an effective unit weight below zero
inline constexpr int kErrSlopeAngle = 39;               // a ground slope or pile batter of 90 degrees or more
inline constexpr int kErrMaxDeflection = 41;            // a maximum allowable deflection of zero or less
inline constexpr int kErrHeadSlope = 42;                // a pile-head slope beyond kMaxHeadSlope
inline constexpr int kErrRotationalRestraint = 43;      // a rotational restraint below zero
inline constexpr int kErrSoilMovement = 44;             // a soil movement larger than kMaxSoilMovementMeters
inline constexpr int kErrSiltFrictionAngle = 10;        // cemented silt: a friction angle of zero or less

// The analysis is a small-deflection beam theory: the slope stands for its tangent and the
// curvature for y''. At a slope of 0.1 the curvature it leaves out, 1 - (1 + 0.1^2)^-1.5, is
// 1.5 %; a pile-head slope given beyond it is outside the theory (and realistic head rotations
// are a few hundredths at most).
inline constexpr double kMaxHeadSlope = 0.1;
// Lateral spreads measured after earthquakes reach a few meters; a free-field soil movement of
// more than 10 m (393.7 in) is a slip of units or of sign, not a ground movement.
inline constexpr double kMaxSoilMovementMeters = 10.0;

// No property of a pile, a soil or a load reaches this magnitude in any unit system; larger
// values overflow the products and powers of the analysis.
inline constexpr double kMaxInputMagnitude = 1.0e20;

// Raises the first of the errors above that the model shows (its text names the item, its input
// line and the value); nothing when it is sound.
void checkInputPlausibility(Run& run);

}  // namespace mervik
