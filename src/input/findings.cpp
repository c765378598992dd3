// Findings on the input model as read: the impossible values the run refuses and the unlikely
// ones the input check reports.
#include "input/findings.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <utility>

#include "engine/run.hpp"
#include "input/item_lines.hpp"
#include "input/items.hpp"
#include "input/plausibility.hpp"

namespace mervik {

namespace {

// These section names go both into the section field of each finding and into the place text built
// by itemPlace, so both show the same block name.
constexpr std::string_view kSections = "SECTIONS";
constexpr std::string_view kSoilLayers = "SOIL LAYERS";
constexpr std::string_view kLoading = "LOADING";
constexpr std::string_view kOptions = "OPTIONS";

// Appends one finding. The error number 0 is used throughout for findings that carry no
// input-error number, which are the unlikely-value notes and the OPTIONS label notes.
void add(InputFindings& findings, int error, std::string_view section, int line, std::string problem,
         std::string detail) {
    findings.push_back({error, std::string(section), line, std::move(problem), std::move(detail)});
}

// ---------------------------------------------------------------------------------------------
// Impossible values (input errors 80 to 84).

// True when the value is finite and below the largest magnitude the analysis can carry.
bool representable(double value) { return std::fabs(value) <= kMaxInputMagnitude; }

// A value that is no finite number or too large: input error 84.
bool checkMagnitude(InputFindings& f, double value, std::string_view what, std::string_view section, int line,
                    const std::string& where) {
    // A NaN fails the magnitude test because every comparison with NaN is false, and an infinity
    // exceeds kMaxInputMagnitude. Both are therefore reported as error 84.
    if (representable(value)) return true;
    add(f, kErrValueTooLarge, section, line, "The " + std::string(what) + " of " + where + " is " + valueText(value) + ".",
        "No value may be larger than 1.0000E+20 in magnitude or other than a finite number.");
    // The false result tells callers that error 84 has been recorded, so they skip any further
    // test on a value that is not a usable number.
    return false;
}

// A section value that must be above zero: input error 84 or 80.
void checkPositive(const Run& run, InputFindings& f, const double& value, std::string_view what, int section) {
    // itemLine receives the address of the field, which is why value is taken by reference to the
    // field inside run.model rather than as a copy.
    const int line = itemLine(run, &value);
    const std::string where = itemPlace("pile section " + std::to_string(section), kSections, line);
    // A value that is not representable stops here with error 84 alone. A positive value passes.
    // Only a finite value of zero or below goes on to error 80, so a section length of 0 gives
    // kErrNonPositiveSectionValue.
    if (!checkMagnitude(f, value, what, kSections, line, where) || value > 0.0) return;
    add(f, kErrNonPositiveSectionValue, kSections, line,
        "The " + std::string(what) + " of " + where + " is " + valueText(value) + ".", "This value must be greater than zero.");
}

// Section types 0 to 3 and 5 to 10 take a concrete strength, and type 4 is left out. The same test
// picks which sections get the concrete strength range in sectionRanges.
bool usesConcrete(int type) { return (type >= 0 && type <= 3) || (type >= 5 && type <= 10); }

void impossibleSection(const Run& run, InputFindings& f, const PileSection& s, int k) {
    const int type = s.sectionType;
    // A micropile section gets none of the impossible-value checks. sectionRanges still looks at
    // it through unlikelySection.
    if (type == kMicropile) return;  // a micropile takes no part in the analysis
    checkPositive(run, f, s.sectionLength, "length", k);
    if (usesConcrete(type)) checkPositive(run, f, s.concreteStrength, "concrete compressive strength", k);
    // Types 2, 3 and 4 carry a steel casing modulus, so only for them must it be above zero.
    if (type == 2 || type == 3 || type == 4) checkPositive(run, f, s.casingModulus, "steel modulus of elasticity", k);
    // The bar modulus matters only when the section has bars. A concrete section of type 0 to 3
    // with barCount 0 may leave it at zero.
    if (type >= 0 && type <= 3 && s.barCount > 0) checkPositive(run, f, s.barModulus, "modulus of elasticity of the bars", k);
    if (type == kElasticPile || type == kElasticPlasticPile) checkPositive(run, f, s.elasticModulus, "modulus of elasticity", k);
    // The plastic moment is the section's moment capacity (also the capacity of its LRFD
    // checks); the H-pile shapes give one value, copied to the bottom.
    if (type == kElasticPlasticPile) {
        checkPositive(run, f, s.topPlasticMoment, "plastic moment at the top", k);
        // The bottom plastic moment is checked only when an input line holds it. When no line
        // holds it, the value is the copy of the top, and checking it would repeat the top
        // finding.
        if (itemLine(run, &s.bottomPlasticMoment) > 0)
            checkPositive(run, f, s.bottomPlasticMoment, "plastic moment at the bottom", k);
    }
}

// The real soil properties a layer can hold, with the names the texts give them.
struct Property {
    // A pointer to a member of SoilLayer, so that one loop can reach each property of a layer with
    // layer.*field.
    TopBottom<double> SoilLayer::*field;
    std::string_view name;
};
// All 15 properties are checked for magnitude in every layer, whatever its model, so a wild value
// in a field the model does not use still gives error 84.
constexpr Property kProperties[] = {
    {&SoilLayer::gamma, "effective unit weight"},
    {&SoilLayer::cohesion, "cohesion or compressive strength"},
    {&SoilLayer::eps50, "strain factor (or k rm)"},
    {&SoilLayer::jFactor, "J factor"},
    {&SoilLayer::phi, "friction angle"},
    {&SoilLayer::kpy, "subgrade modulus (or initial rock modulus)"},
    {&SoilLayer::rqd, "RQD"},
    {&SoilLayer::sptN60, "SPT N60"},
    {&SoilLayer::coneTip, "cone tip resistance"},
    {&SoilLayer::dmtModulus, "dilatometer modulus"},
    {&SoilLayer::pmtModulus, "pressuremeter modulus"},
    {&SoilLayer::elasticSubgrade, "elastic subgrade modulus"},
    {&SoilLayer::rockQu, "uniaxial compressive strength"},
    {&SoilLayer::gsi, "geological strength index"},
    {&SoilLayer::massRockValue4, "fourth rock value"},
};

// Gives the name used in soil texts, for example layerName(3) is "soil layer 3".
std::string layerName(int k) { return "soil layer " + std::to_string(k); }

// The top and the bottom value of a layer property with the words that name them.
std::array<std::pair<const double*, const char*>, 2> topAndBottom(const TopBottom<double>& value) {
    // The pointers point into value, so the array must not outlive the TopBottom it was made from.
    // In impossibleSoilValues that TopBottom is a field of the layer.
    return {{{&value.top, " at the top"}, {&value.bottom, " at the bottom"}}};
}

// Models whose property lines give a subgrade modulus k (the item description tells).
bool hasSubgradeModulus(int code) {
    // The test is on the item key "subgrade_modulus" in the model's item description. A model code
    // with no description gives false, so its kpy is never sign-checked.
    const SoilModelItems* model = soilModelOf(code);
    return model != nullptr && soilItemOf(*model, "subgrade_modulus") != nullptr;
}

// Soil values no ground has: a negative effective unit weight (the overburden would pull the
// soil up, and the liquefied-sand depth term takes its power), a negative subgrade modulus (the
// soil would push the pile further along its deflection; 0 takes the default where there is
// one), and a friction angle of zero or less in cemented silt, wherever it is given.
void impossibleSoilValues(const Run& run, InputFindings& f, const SoilLayer& layer, int k) {
    const int code = layer.modelCode;
    // zeroRefused marks the rules for which 0 is itself an error. For the other rules 0 passes,
    // because there 0 takes a default or is a plain value.
    struct Rule {
        bool applies;
        const TopBottom<double>* value;
        std::string_view what;
        int error;
        bool zeroRefused;
        std::string_view detail;
    };
    // Frozen soil is exempt from the unit-weight rule. The subgrade-modulus rules apply only to
    // models that read such a modulus, and the friction-angle rule applies only to cemented silt.
    const Rule rules[] = {
        {code != kPyFrozenSoil, &layer.gamma, "effective unit weight", kErrNegativeUnitWeight, false,
         "An effective unit weight cannot be negative (below the water table it is the buoyant unit weight)."},
        {hasSubgradeModulus(code), &layer.kpy, "subgrade modulus k", kErrNegativeSubgradeModulus, false,
         "A subgrade modulus cannot be negative (0 takes the default of the model)."},
        {code == kPyElasticSubgrade, &layer.elasticSubgrade, "elastic subgrade modulus", kErrNegativeSubgradeModulus,
         false, "A subgrade modulus cannot be negative."},
        {code == kPyCementedSilt, &layer.phi, "friction angle", kErrSiltFrictionAngle, true,
         "A negative or zero value was input for the friction angle for a silt: it must be greater than zero."},
    };
    for (const Rule& rule : rules) {
        if (!rule.applies) continue;
        for (const auto& [v, end] : topAndBottom(*rule.value)) {
            // Values that are not representable are skipped because impossibleSoilLayer has
            // already given them error 84. A cemented silt with a top friction angle of 0 is
            // reported, while a subgrade modulus of 0 passes.
            if (!representable(*v) || *v > 0.0 || (*v == 0.0 && !rule.zeroRefused)) continue;
            // Each of top and bottom gets its own finding and line, so a layer with both ends
            // negative gives two findings.
            const int line = itemLine(run, v);
            add(f, rule.error, kSoilLayers, line,
                "The " + std::string(rule.what) + end + " of " + itemPlace(layerName(k), kSoilLayers, line) + " is " +
                    valueText(*v) + ".",
                std::string(rule.detail));
        }
    }
}

// Checks one layer in three steps: the magnitude of every property, then the sign rules, then the
// points of both user p-y curves. The sign rules rely on the magnitude step having reported any
// value that is not a number.
void impossibleSoilLayer(const Run& run, InputFindings& f, const SoilLayer& layer, int k) {
    for (const Property& p : kProperties) {
        const TopBottom<double>& value = layer.*p.field;
        for (const auto& [v, end] : {std::pair{&value.top, " at the top"}, std::pair{&value.bottom, " at the bottom"}}) {
            const int line = itemLine(run, v);
            checkMagnitude(f, *v, std::string(p.name) + end, kSoilLayers, line, itemPlace(layerName(k), kSoilLayers, line));
        }
    }
    impossibleSoilValues(run, f, layer, k);
    for (const UserPyCurve* curve : {&layer.userCurveTop, &layer.userCurveBottom}) {
        // Only points 1 to count are checked, and never beyond kMaxUserPyPoints, so entries past
        // the given count do not count.
        for (int i = 1; i <= curve->count && i <= kMaxUserPyPoints; ++i) {
            const auto n = static_cast<std::size_t>(i);
            const std::string point = "p-y point " + std::to_string(i);
            // Each point gives two checks, y first and then p, and each is placed by its own
            // address, so a bad p and a bad y of the same point can name different lines.
            for (const auto& [v, what] : {std::pair{&curve->y[n], "y of "}, std::pair{&curve->p[n], "p of "}}) {
                const int line = itemLine(run, v);
                checkMagnitude(f, *v, what + point, kSoilLayers, line, itemPlace(layerName(k), kSoilLayers, line));
            }
        }
    }
}

// The layer depths as read (the echo makes the layer tops contiguous later): every layer runs
// downwards and begins at or below the bottom of the layer above it.
void impossibleLayerDepths(const Run& run, InputFindings& f) {
    // Takes the layer bounds from propertyDepth, where layer k has its top at 2k-1 and its bottom
    // at 2k. For layer 2 the top is entry 3, the bottom entry 4, and the bottom of layer 1 is
    // entry 2.
    const SoilProfile& soil = run.model.soil;
    for (int k = 1; k <= soil.layerCount; ++k) {
        const SoilLayer& layer = soil.layer[static_cast<std::size_t>(k)];
        const double top = soil.propertyDepth[static_cast<std::size_t>(2 * k - 1)];
        const double bottom = soil.propertyDepth[static_cast<std::size_t>(2 * k)];
        // The finding is placed at the line of the layer's depthTop, while the depths tested come
        // from propertyDepth.
        const int line = itemLine(run, &layer.depthTop);
        const std::string where = itemPlace(layerName(k), kSoilLayers, line);
        // A bound that is not representable gives error 84 and ends the checks for this layer, so
        // no order test is made on it.
        if (!checkMagnitude(f, top, "depth of the top", kSoilLayers, line, where) ||
            !checkMagnitude(f, bottom, "depth of the bottom", kSoilLayers, line, where))
            continue;
        // The test is strict, so a layer whose top equals its bottom passes. An inverted layer
        // skips the overlap test, and one layer never gives both errors.
        if (bottom < top) {
            add(f, kErrInvertedLayer, kSoilLayers, line,
                "The bottom of " + where + " at " + valueText(bottom) + " lies above its top at " + valueText(top) + ".",
                "Every layer must have its bottom at or below its top.");
            continue;
        }
        if (k > 1) {
            const double bottomAbove = soil.propertyDepth[static_cast<std::size_t>(2 * k - 2)];
            // Only overlap is an error here. A gap, where the top lies below the bottom above, is
            // left to unlikelySoil as a note.
            if (top < bottomAbove) {
                add(f, kErrOverlappingLayers, kSoilLayers, line,
                    "The top of " + where + " at " + valueText(top) + " lies above the bottom of soil layer " +
                        std::to_string(k - 1) + " at " + valueText(bottomAbove) + ".",
                    "Soil layers must not overlap: each layer begins at or below the bottom of the one above.");
            }
        }
    }
}

// Checks the pile-head load cases. findImpossibleInput calls this only when LRFD is off, because
// the LRFD groups replace these cases.
void impossibleLoadCases(const Run& run, InputFindings& f) {
    const Loading& loading = run.model.loading;
    for (int j = 1; j <= loading.loadCaseCount && j <= kMaxLoadCases; ++j) {
        const PileHeadLoad& load = loading.loadCase[static_cast<std::size_t>(j)];
        const int line = itemLine(run, &load.loadType);
        const std::string where = itemPlace("load case " + std::to_string(j), kLoading, line);
        // A load type outside 1 to 5 leaves the meaning of the two conditions unknown, so the case
        // gets only this finding.
        if (load.loadType < 1 || load.loadType > 5) {
            add(f, kErrLoadType, kLoading, line,
                "The type of pile-head loading of " + where + " is " + std::to_string(load.loadType) + ".",
                "The type of pile-head loading must be 1, 2, 3, 4 or 5.");
            continue;
        }
        // The checks are chained with &&, so only the first value of the three that is not
        // representable is reported. The case then skips the slope and restraint tests.
        if (!(checkMagnitude(f, load.condition1, "first boundary condition", kLoading, line, where) &&
              checkMagnitude(f, load.condition2, "second boundary condition", kLoading, line, where) &&
              checkMagnitude(f, load.axialThrust, "axial thrust", kLoading, line, where)))
            continue;
        // For load types 2 and 5 the second condition is the pile-head slope, which is compared
        // with kMaxHeadSlope by magnitude, so a negative slope is bounded in the same way.
        const bool slopeGiven = load.loadType == 2 || load.loadType == 5;
        if (slopeGiven && std::fabs(load.condition2) > kMaxHeadSlope) {
            add(f, kErrHeadSlope, kLoading, line,
                "The pile-head slope S of " + where + " is " + valueText(load.condition2) + ".",
                "The analysis holds for small slopes only: |S| must not exceed 0.1 (5.7 degrees), where the curvature "
                "the beam theory leaves out reaches 1.5 %. A slope is given as a ratio (radians), not in degrees.");
        }
        // For load type 3 the second condition is a rotational restraint, and only its sign is
        // tested.
        if (load.loadType == 3 && load.condition2 < 0.0) {
            add(f, kErrRotationalRestraint, kLoading, line,
                "The rotational restraint R of " + where + " is " + valueText(load.condition2) + ".",
                "A rotational restraint cannot be negative: 0 is a free head, a very large value a fixed head.");
        }
    }
}

// Options whose values no analysis can take.
void impossibleOptions(const Run& run, InputFindings& f) {
    // Only the maximum allowable deflection is checked. Its finding is placed at the line of that
    // option.
    const ProgramOptions& o = run.model.options;
    const int line = itemLine(run, &o.maxDeflection);
    if (o.maxDeflection <= 0.0) {
        add(f, kErrMaxDeflection, kOptions, line,
            "The maximum allowable deflection " + itemPlace("", kOptions, line).substr(1) + " is " +
                valueText(o.maxDeflection) + ".",
            "The limit of the pile deflection must be greater than zero (a few pile diameters, e.g. 100 in or 2.5 m).");
    }
}

// Ground slope and pile batter: a pile or a ground surface at 90 degrees or more from its
// reference lies along the other one or upside down.
void impossibleSlopeAngles(const Run& run, InputFindings& f) {
    // The angles are held in radians: the limit is pi/2, and the text turns the angle into degrees
    // with kDegreesPerRadian.
    constexpr double kHalfPi = 1.5707963267948966;
    constexpr double kDegreesPerRadian = 57.29577951308232;
    constexpr std::string_view kBatterAndSlope = "PILE BATTER AND SLOPE";
    const SlopeAngles& a = run.model.slope;
    for (const auto& [angle, what] : {std::pair{&a.groundSlope, "ground slope angle"}, std::pair{&a.pileBatter, "pile batter angle"}}) {
        // The limit is shrunk by a relative 1e-12, so an angle entered as exactly 90 degrees,
        // which is pi/2 only up to rounding, is still refused.
        if (std::fabs(*angle) < kHalfPi * (1.0 - 1e-12)) continue;
        const int line = itemLine(run, angle);
        add(f, kErrSlopeAngle, kBatterAndSlope, line,
            "The " + std::string(what) + " " + itemPlace("", kBatterAndSlope, line).substr(1) + " is " +
                valueText(*angle * kDegreesPerRadian) + " degrees.",
            "The angle must lie between -90 and 90 degrees (exclusive), measured from the horizontal for the ground and "
            "from the vertical for the pile.");
    }
}

// Depth tables read point by point: the points go down from the pile head. The engine does not
// sort them: a table written upwards is as often one of elevations given for depths, which a
// sort would hide.
template <class Depths>
void checkDepthOrder(const Run& run, InputFindings& f, const Depths& depth, int count, int capacity,
                     std::string_view what, std::string_view section) {
    // Equal depths pass, so only a point above the one before it is reported. Depths 0, 10, 5 give
    // one finding at point 3. Points past count or capacity are not looked at.
    for (int k = 2; k <= count && k <= capacity; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (depth[i] >= depth[i - 1]) continue;
        const int line = itemLine(run, &depth[i]);
        add(f, kErrProfileOrder, section, line,
            "The depth of " + itemPlace("point " + std::to_string(k) + " of the " + std::string(what), section, line) +
                " is " + valueText(depth[i]) + ", above point " + std::to_string(k - 1) + " at " + valueText(depth[i - 1]) + ".",
            "Give the points from the shallowest to the deepest, with depths measured down from the pile head.");
        // Only the first point out of order in a table is reported, because a table written
        // upwards would otherwise give a finding for every point.
        return;
    }
}

// Checks the depth order and the multipliers of the p-y modifier table, then the depth order and
// the size of the soil movements.
void impossibleProfiles(const Run& run, InputFindings& f) {
    constexpr std::string_view kGroupEffect = "GROUPEFF";
    constexpr std::string_view kSoilMovements = "SOIL MOVEMENTS";
    const PyModifierTable& m = run.model.pyModifiers;
    checkDepthOrder(run, f, m.depth, m.count, kMaxPyModifierPoints, "p-y multipliers", kGroupEffect);
    for (int k = 1; k <= m.count && k <= kMaxPyModifierPoints; ++k) {
        const auto i = static_cast<std::size_t>(k);
        for (const auto& [v, what] : {std::pair{&m.pMultiplier[i], "p-multiplier"}, std::pair{&m.yMultiplier[i], "y-multiplier"}}) {
            const int line = itemLine(run, v);
            // A multiplier with no input line is skipped, and so are those of zero or above. A
            // value that is not representable is also left out, since no magnitude finding is made
            // for it here.
            if (line == 0 || *v >= 0.0 || !representable(*v)) continue;
            add(f, kErrNegativeMultiplier, kGroupEffect, line,
                "The " + std::string(what) + " of " + itemPlace("point " + std::to_string(k), kGroupEffect, line) + " is " +
                    valueText(*v) + ".",
                "A multiplier scales the soil resistance (p) or the deflection (y) of the p-y curves: it cannot be negative.");
        }
    }
    const SoilMovementProfile& s = run.model.soilMovement;
    checkDepthOrder(run, f, s.depth, s.count, kMaxSoilMovementPoints, "soil movements", kSoilMovements);
    const int units = run.model.options.IUNITS;
    // The movement limit depends on the unit system, so a run in any other system skips this test.
    if (units != kUSCS && units != kSI) return;
    // At 0.0254 meters per inch, a limit of 10 m becomes about 393.7 in. In SI the limit stays in
    // meters because movements are held in meters.
    const double limit = units == kUSCS ? kMaxSoilMovementMeters / 0.0254 : kMaxSoilMovementMeters;
    for (int k = 1; k <= s.count && k <= kMaxSoilMovementPoints; ++k) {
        const double& v = s.movement[static_cast<std::size_t>(k)];
        // A movement equal to the limit passes, and a value that is not representable is skipped.
        if (std::fabs(v) <= limit || !representable(v)) continue;
        const int line = itemLine(run, &v);
        add(f, kErrSoilMovement, kSoilMovements, line,
            "The soil movement of " + itemPlace("point " + std::to_string(k), kSoilMovements, line) + " is " +
                (units == kSI ? valueText(v * 1000.0) + " mm" : valueText(v) + " in") + ".",
            units == kSI ? "Lateral spreads reach a few meters: the movement must not exceed 10000 mm in magnitude."
                         : "Lateral spreads reach a few meters: the movement must not exceed 393.7 in (10 m) in magnitude.");
    }
}

// LRFD data: the load type of every group selects its factor in the combinations, and the
// resistance factors reduce a capacity (0 takes the default 0.75).
void impossibleLrfd(const Run& run, InputFindings& f) {
    // Checks the LRFD data in three parts: the moment capacity implied by each moment-curvature
    // table, the load type of each group, and the two resistance factors of each combination.
    constexpr std::string_view kLrfdLoads = "LRFD LOADS";
    constexpr std::string_view kLrfdFactors = "LRFD FACTORS AND CASES";
    const Lrfd& lrfd = run.model.lrfd;
    // The flexure check divides the largest moment by the factored capacity of its section: a
    // section given by moment-curvature tables takes the largest moment of the table as its
    // capacity, which must be above zero.
    const PileSections& piles = run.model.sections;
    for (int k = 1; k <= piles.count && k <= kMaxSections; ++k) {
        const PileSection& s = piles.section[static_cast<std::size_t>(k)];
        if (s.sectionType != kUserEiPile) continue;
        // The loop is bounded both by the thrust count and by the size of userEi, so a count
        // larger than the table never reads past it.
        for (int c = 1; c <= s.userEiThrustCount && c < static_cast<int>(s.userEi.size()); ++c) {
            const UserEiCurve& curve = s.userEi[static_cast<std::size_t>(c)];
            // A table without points gives no capacity and is not reported here.
            if (curve.pointCount < 1) continue;
            // The capacity is the largest moment of the table. A table whose moments are 0, -50
            // and -120 has a largest moment of 0 and is reported.
            double largest = curve.moment[1];
            for (int p = 2; p <= curve.pointCount && p <= kMaxUserEiPoints; ++p)
                largest = std::max(largest, curve.moment[static_cast<std::size_t>(p)]);
            if (largest > 0.0) continue;
            const int line = itemLine(run, &curve.moment[1]);
            add(f, kErrNonPositiveSectionValue, kSections, line,
                "The largest moment of the moment-curvature table " + std::to_string(c) + " of " +
                    itemPlace("pile section " + std::to_string(k), kSections, line) + " is " + valueText(largest) + ".",
                "The largest moment of a table is the moment capacity of the section in the LRFD checks: it must be "
                "greater than zero.");
        }
    }
    for (int g = 1; g <= lrfd.groupCount && g <= kMaxLrfd; ++g) {
        const LrfdLoadGroup& group = lrfd.group[static_cast<std::size_t>(g)];
        // Load types 1 to kLrfdLoadTypeCount pass, and any other value gives one finding for the
        // group.
        if (group.lrfdLoadType >= 1 && group.lrfdLoadType <= kLrfdLoadTypeCount) continue;
        const int line = itemLine(run, &group.lrfdLoadType);
        add(f, kErrLrfdLoadType, kLrfdLoads, line,
            "The load type of " + itemPlace("loading group " + std::to_string(g), kLrfdLoads, line) + " is " +
                std::to_string(group.lrfdLoadType) + ".",
            "The load type must be 1 to 13 (1 dead, 2 live, 3 earthquake, ... 13 special): a group of another type would "
            "be left out of every combination.");
    }
    for (int c = 1; c <= lrfd.combinationCount && c <= kMaxLrfd; ++c) {
        const LrfdCombination& combination = lrfd.combination[static_cast<std::size_t>(c)];
        for (const auto& [v, what] : {std::pair{&combination.flexureResistanceFactor, "resistance factor for flexure"},
                                      std::pair{&combination.shearResistanceFactor, "resistance factor for shear"}}) {
            // The accepted range is above 0 and up to 1. A NaN fails both comparisons and is
            // reported.
            if (*v > 0.0 && *v <= 1.0) continue;
            const int line = itemLine(run, v);
            add(f, kErrResistanceFactor, kLrfdFactors, line,
                "The " + std::string(what) + " of " + itemPlace("load combination " + std::to_string(c), kLrfdFactors, line) +
                    " is " + valueText(*v) + ".",
                "A resistance factor reduces a capacity: it must be greater than 0 and at most 1 (0 takes the default 0.75).");
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Unlikely values.

// Cross-section dimensions are held in meters in SI; the user wrote millimeters.
std::string dimensionText(const Run& run, double value) {
    // Gives a dimension with its unit for texts. SI dimensions are held in meters and shown in
    // millimeters, so 0.61 appears as "610 mm". Other unit systems show the bare value.
    switch (run.model.options.IUNITS) {
        case kUSCS: return valueText(value) + " in";
        case kSI: return valueText(value * 1000.0) + " mm";
        default: return valueText(value);
    }
}

// Labels of the OPTIONS lines that carry one, as the engine's examples write them. A label
// fits a line when, without letter case, it is the start of one of that line's names (at least
// three letters: "MaxDefl", "Tol", "Iterations").
struct OptionLabel {
    // This is the place of the line within the OPTIONS block, which is also the index into the
    // labels read for that block.
    int line;                               // place in the block
    // Each name is given in lower case with no blanks, to compare against a label that has passed
    // through lowerWord.
    std::array<std::string_view, 2> names;  // lower case
    std::string_view label;                 // as the reference writes it
    std::string_view meaning;
};
constexpr OptionLabel kOptionLabels[] = {
    {9, {"maxiterations", "iterations"}, "MaxIterations", "the maximum number of iterations"},
    {10, {"maxdeflection", "deflection"}, "MaxDeflection", "the maximum allowable deflection"},
    {11, {"tolerance", "convergencetolerance"}, "Tolerance", "the convergence tolerance"},
    {12, {"increments", "pileincrements"}, "Increments", "the number of pile increments"},
    {14, {"printincrement", "increment"}, "PrintIncrement", "the printing increment"},
};

// Drops every blank, not only the outer ones, and lowers the letters, so "Max Deflection " becomes
// "maxdeflection". Tabs are kept.
std::string lowerWord(std::string_view text) {
    std::string word;
    for (char c : text)
        if (c != ' ') word.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return word;
}

bool labelFits(const std::string& label, const OptionLabel& option) {
    if (label.size() < 3) return false;
    for (std::string_view name : option.names)
        if (name.substr(0, label.size()) == label) return true;
    return false;
}

// Treats a word as a number when it starts with a digit, a sign or a point. This catches a value
// written where its label should stand.
bool isNumber(const std::string& word) {
    return !word.empty() && (std::isdigit(static_cast<unsigned char>(word[0])) || word[0] == '-' || word[0] == '+' ||
                             word[0] == '.');
}

// For each labelled OPTIONS line, checks that the label written there names the value read from
// that place. When it does not, the note explains what the reader will do.
void unlikelyOptionLabels(const Run& run, InputFindings& f) {
    const Table<std::string, kOptionLineCount>& labels = run.itemLines.optionLabel;
    for (const OptionLabel& option : kOptionLabels) {
        const std::string& written = labels[static_cast<std::size_t>(option.line)];
        const int line = itemLine(run, &written);
        // A line number of 0 means no label was read for this place, so there is nothing to
        // compare.
        if (line == 0) continue;
        const std::string label = lowerWord(written);
        if (labelFits(label, option)) continue;
        // Trailing blanks are cut from the label before it is quoted. An all-blank label has no
        // last character, npos + 1 wraps to 0, and it is shown as "".
        const std::string shown = "\"" + written.substr(0, written.find_last_not_of(' ') + 1) + "\"";
        const std::string place = itemPlace("", kOptions, line).substr(1);
        const OptionLabel* other = nullptr;
        for (const OptionLabel& o : kOptionLabels)
            if (&o != &option && labelFits(label, o)) other = &o;
        std::string problem, detail;
        // The cases are tested in order: a number in the label's place, then a label that belongs
        // to another line, then a label that fits nothing.
        if (isNumber(label)) {
            problem = "The label of " + std::string(option.meaning) + " " + place + " is missing: " + shown +
                      " is taken as the label and the value is read from the next line.";
            detail = "Write the label before the value: " + std::string(option.label) + " and the value.";
        } else if (other != nullptr) {
            problem = "The label " + shown + " " + place + " names " + std::string(other->meaning) +
                      ", but the value of this line is read as " + std::string(option.meaning) + ".";
            detail = "OPTIONS lines are read by their place, not by their label: put them in the order of the reference "
                     "(line " + std::to_string(option.line) + " of the block is " + std::string(option.label) + ").";
        } else {
            problem = "The label " + shown + " " + place + " is not a label of " + std::string(option.meaning) +
                      ", which the reader takes from this line.";
            detail = "OPTIONS lines are read by their place, whatever their label says: line " +
                     std::to_string(option.line) + " of the block is " + std::string(option.label) + ".";
        }
        // Every label problem is a note without an error number, because the value is still read
        // from its place.
        add(f, 0, kOptions, line, std::move(problem), std::move(detail));
    }
}

// Reports a section dimension of zero or below. The error number chosen by the caller is either 0
// or kErrNoWidth, and a value that is not representable is skipped.
void nonPositiveDimension(const Run& run, InputFindings& f, const double& value, std::string_view what, int k,
                          int error) {
    if (value > 0.0 || !representable(value)) return;
    const int line = itemLine(run, &value);
    add(f, error, kSections, line,
        "The " + std::string(what) + " of " + itemPlace("pile section " + std::to_string(k), kSections, line) + " is " +
            dimensionText(run, value) + ".",
        "This value must be greater than zero.");
}

// A wall as thick as the radius or thicker is reported. With a diameter of 24, a wall of 12 is
// reported and 11.9 passes. Walls or diameters of zero or below are left to nonPositiveDimension.
void wallAtRadius(const Run& run, InputFindings& f, const double& wall, double diameter, std::string_view what, int k) {
    if (wall <= 0.0 || diameter <= 0.0 || wall < 0.5 * diameter) return;
    const int line = itemLine(run, &wall);
    add(f, 0, kSections, line,
        "The " + std::string(what) + " of " + itemPlace("pile section " + std::to_string(k), kSections, line) + " is " +
            dimensionText(run, wall) + ", at or above the radius " + dimensionText(run, 0.5 * diameter) + ".",
        "A wall must be thinner than half the outside diameter.");
}

// Echo check of the width for the p-y curves.
constexpr int kErrNoWidth = 27;

enum class SectionQuantity { Dimension, Stress };

// Any quantity that is not a dimension is shown as a stress: kPa in SI and psi in every other unit
// system.
std::string sectionValueText(const Run& run, double value, SectionQuantity quantity) {
    if (quantity == SectionQuantity::Dimension) return dimensionText(run, value);
    return valueText(value) + (run.model.options.IUNITS == kSI ? " kPa" : " psi");
}

// A positive section value outside its range (zero and negative values have findings and
// errors of their own).
void outOfSectionRange(const Run& run, InputFindings& f, const double& value, std::string_view what, int k,
                       const PlausibleRange& range, SectionQuantity quantity) {
    // A value is tested only when the range is known for the run's units and the value is positive
    // and representable, so zero and negative values get no range note here.
    const int units = run.model.options.IUNITS;
    if (!range.knownIn(units) || value <= 0.0 || !representable(value)) return;
    const double low = range.low(units);
    const double high = range.high(units);
    if (value >= low && value <= high) return;
    const int line = itemLine(run, &value);
    // In SI the hint names millimeters for dimensions, because a diameter typed in meters or
    // centimeters is the usual cause of a value outside the range.
    const bool siDimension = units == kSI && quantity == SectionQuantity::Dimension;
    add(f, 0, kSections, line,
        "The " + std::string(what) + " of " + itemPlace("pile section " + std::to_string(k), kSections, line) + " is " +
            sectionValueText(run, value, quantity) + ".",
        "Values met in practice lie between " + sectionValueText(run, low, quantity) + " and " +
            sectionValueText(run, high, quantity) +
            (siDimension ? ": SI dimensions are read in millimeters." : ": check the unit."));
}

// Ranges of section values met in practice (see the item description): a value outside them is
// most often a slip of units, an SI pipe written in meters (0.61) or centimeters (61) where
// millimeters are read, a wall in inches in an SI file, a strength in ksi or MPa.
void outOfSectionRange(const Run& run, InputFindings& f, const PileSection& s, const SectionItem& item, int k) {
    // Any item unit other than Dimension is treated as a stress for the texts.
    const SectionQuantity quantity = item.unit == UnitKind::Dimension ? SectionQuantity::Dimension : SectionQuantity::Stress;
    // The pointer to member selects the field in the section itself, so itemLine gets the model's
    // own address for the finding's line.
    outOfSectionRange(run, f, s.*item.field, item.name, k, item.range, quantity);
}

void sectionRanges(const Run& run, InputFindings& f, const PileSection& s, int k) {
    const int type = s.sectionType;
    // A drilled shaft with casing and core that does not have a filled core looks up its items
    // under the negated type code.
    const int fileCode = (type == kDrilledShaftWithCasingAndCore && !s.filledCore) ? -type : type;
    if (const SectionTypeItems* items = sectionTypeOf(fileCode)) {
        for (const SectionItem* item : items->items) outOfSectionRange(run, f, s, *item, k);
        // The elastic modulus item is added only for section types whose items are flagged
        // elastic.
        if (items->elastic) outOfSectionRange(run, f, s, elasticModulusItem(), k);
    }
    // The concrete and bar items follow the same type tests as impossibleSection, so a value is
    // range-checked only where it is also sign-checked.
    if (usesConcrete(type)) outOfSectionRange(run, f, s, concreteStrengthItem(), k);
    if (type >= 0 && type <= 3 && s.barCount > 0) {
        outOfSectionRange(run, f, s, barYieldItem(), k);
        outOfSectionRange(run, f, s, barModulusItem(), k);
    }
}

// Reports the missing or zero dimensions of each section shape, then the values outside their
// usual ranges. The width that the p-y curves need carries kErrNoWidth, and the other dimensions
// carry 0.
void unlikelySection(const Run& run, InputFindings& f, const PileSection& s, int k) {
    switch (s.sectionType) {
        case kRectangularConcretePile:
            nonPositiveDimension(run, f, s.depth, "depth", k, 0);
            nonPositiveDimension(run, f, s.width, "width", k, kErrNoWidth);
            break;
        case kDrilledShaftWithCasing:
        case kDrilledShaftWithCasingAndCore:
        case kSteelPipePile:
            nonPositiveDimension(run, f, s.diameter, "outside diameter", k, kErrNoWidth);
            nonPositiveDimension(run, f, s.casingThickness, "wall thickness", k, 0);
            // The wall test comes after the positive checks. wallAtRadius returns at once for
            // values of zero or below, so a zero wall gives only the nonpositive finding.
            wallAtRadius(run, f, s.casingThickness, s.diameter, "wall thickness", k);
            if (s.sectionType == kDrilledShaftWithCasingAndCore) {
                nonPositiveDimension(run, f, s.coreDiameter, "core outside diameter", k, 0);
                nonPositiveDimension(run, f, s.coreThickness, "core wall thickness", k, 0);
                wallAtRadius(run, f, s.coreThickness, s.coreDiameter, "core wall thickness", k);
            }
            break;
        case kDrilledShaft:
        case kCircularSolidPrestressed:
        case kCircularHollowPrestressed:
        case kUserEiPile:
            nonPositiveDimension(run, f, s.diameter, "diameter", k, kErrNoWidth);
            break;
        case kSquareSolidPrestressed:
        case kSquareHollowPrestressed:
        case kOctagonalSolidPrestressed:
        case kOctagonalHollowPrestressed:
            nonPositiveDimension(run, f, s.diameter, "width", k, kErrNoWidth);
            break;
        default:
            break;
    }
    // The ranges are checked for every section type, including those that the switch above passes
    // over.
    sectionRanges(run, f, s, k);
}

// Builds range texts such as "20 and 48 degrees". An empty unit leaves out both blanks.
std::string rangeText(double low, double high, std::string_view unit) {
    const std::string u = unit.empty() ? std::string() : " " + std::string(unit);
    return valueText(low) + u + " and " + valueText(high) + u;
}

void outOfRange(const Run& run, InputFindings& f, const TopBottom<double>& value, std::string_view what, int k,
                double low, double high, std::string_view unit, bool zeroIsDefault) {
    for (const auto& [v, end] : {std::pair{&value.top, " at the top"}, std::pair{&value.bottom, " at the bottom"}}) {
        // Both bounds are inclusive. A zero counts as a default only for items flagged that way,
        // and values that are not representable are skipped because they have findings of their
        // own.
        if ((zeroIsDefault && *v == 0.0) || (*v >= low && *v <= high) || !representable(*v)) continue;
        const int line = itemLine(run, v);
        const std::string u = unit.empty() ? std::string() : " " + std::string(unit);
        add(f, 0, kSoilLayers, line,
            "The " + std::string(what) + end + " of " + itemPlace(layerName(k), kSoilLayers, line) + " is " +
                valueText(*v) + u + ".",
            "Published values lie between " + rangeText(low, high, unit) + (zeroIsDefault ? " (0 takes the default)." : "."));
    }
}

// Writes the notes on the soil profile: gaps between layers, frozen layers, and item values
// outside their published ranges.
void unlikelySoil(const Run& run, InputFindings& f) {
    const SoilProfile& soil = run.model.soil;
    const int units = run.model.options.IUNITS;
    for (int k = 1; k <= soil.layerCount; ++k) {
        const SoilLayer& layer = soil.layer[static_cast<std::size_t>(k)];
        if (k > 1) {
            const double top = soil.propertyDepth[static_cast<std::size_t>(2 * k - 1)];
            const double bottomAbove = soil.propertyDepth[static_cast<std::size_t>(2 * k - 2)];
            // A gap only gives a note, because the layers are made contiguous later. A bottom of
            // 10 for layer 1 with a top of 12 for layer 2 is reported, while a top of 8 was
            // already an error in impossibleLayerDepths.
            if (top > bottomAbove && representable(top)) {
                const int line = itemLine(run, &layer.depthTop);
                add(f, 0, kSoilLayers, line,
                    "The top of " + itemPlace(layerName(k), kSoilLayers, line) + " at " + valueText(top) +
                        " lies below the bottom of soil layer " + std::to_string(k - 1) + " at " + valueText(bottomAbove) + ".",
                    "The layers are taken as contiguous: the layer begins at the bottom of the one above, with the properties "
                    "written for its top.");
            }
        }
        const int code = layer.modelCode;
        // Every frozen layer gets this note, whether or not pile nodes fall in it.
        if (code == kPyFrozenSoil) {
            const int line = itemLine(run, &layer.depthTop);
            add(f, 0, kSoilLayers, line,
                "Soil layer " + std::to_string(k) + " " + itemPlace("", kSoilLayers, line).substr(1) +
                    " is frozen soil (code 17), which has no p-y model.",
                "The layer gives the pile no soil resistance: its nodes carry no soil modulus. Give the layer a p-y model "
                "(e.g. stiff clay without free water, or user-input p-y curves) if the frozen ground is to resist.");
        }
        // The published ranges of the model's items (unit weight, e50, friction angle).
        if (const SoilModelItems* model = soilModelOf(code)) {
            // Walks every known soil item, keeping only those the layer's model maps under the
            // same key to this very item and that hold a real value with a range for the units.
            for (const SoilItem* item : soilItems()) {
                if (soilItemOf(*model, item->key) != item || item->real == nullptr || !item->range.knownIn(units)) continue;
                outOfRange(run, f, layer.*item->real, item->name, k, item->range.low(units), item->range.high(units),
                           unitName(item->unit, units), item->zeroTakesDefault);
            }
        }
    }
}

// Treats a line of only blanks, tabs and carriage returns, or an empty line, as blank.
bool isBlankLine(std::string_view line) { return line.find_first_not_of(" \t\r") == std::string_view::npos; }

// The first word of a line, as the reader takes the tag: up to a blank, comma or slash.
std::string_view firstWord(std::string_view line) {
    const std::size_t first = line.find_first_not_of(" \t");
    if (first == std::string_view::npos) return {};
    // The carriage return is a stop, so a CRLF line "MERVIK6\r" gives "MERVIK6". A line "
    // MERVIK6, x" also gives "MERVIK6".
    const std::size_t stop = line.find_first_of(" \t,/\r", first);
    return line.substr(first, stop == std::string_view::npos ? std::string_view::npos : stop - first);
}

// Only the first seven characters are compared, so "MERVIK6X" counts as the tag. With anyCase the
// word is upper-cased first, so "mervik6" passes only when anyCase is true.
bool isTag(std::string_view word, bool anyCase) {
    constexpr std::string_view kTag = "MERVIK6";
    if (word.size() < kTag.size()) return false;
    for (std::size_t k = 0; k < kTag.size(); ++k) {
        const char c = anyCase ? static_cast<char>(std::toupper(static_cast<unsigned char>(word[k]))) : word[k];
        if (c != kTag[k]) return false;
    }
    return true;
}

}  // namespace

std::string itemPlace(std::string_view item, std::string_view section, int line) {
    std::string text = std::string(item) + " (" + std::string(section) + " section";
    if (line > 0) text += ", line " + std::to_string(line);
    return text + ")";
}

std::string valueText(double value) {
    std::array<char, 32> text{};
    // %.6G gives up to six significant digits and switches to exponent form for large or small
    // values, so 1e20 prints as "1E+20" and 0.5 prints as "0.5".
    std::snprintf(text.data(), text.size(), "%.6G", value);
    return text.data();
}

// Section checks always run. The option, soil, slope, profile and load checks run only when
// i_Analysis_Type is 3. LRFD data and plain load cases are mutually exclusive here.
void findImpossibleInput(const Run& run, InputFindings& findings) {
    const AnalysisModel& model = run.model;
    for (int k = 1; k <= model.sections.count; ++k)
        impossibleSection(run, findings, model.sections.section[static_cast<std::size_t>(k)], k);
    if (model.options.i_Analysis_Type != 3) return;
    impossibleOptions(run, findings);
    impossibleLayerDepths(run, findings);
    for (int k = 1; k <= model.soil.layerCount; ++k)
        impossibleSoilLayer(run, findings, model.soil.layer[static_cast<std::size_t>(k)], k);
    impossibleSlopeAngles(run, findings);
    impossibleProfiles(run, findings);
    if (model.options.useLrfd) impossibleLrfd(run, findings);
    else impossibleLoadCases(run, findings);
}

void findOptionLabelProblems(const Run& run, InputFindings& findings) { unlikelyOptionLabels(run, findings); }

// Writes one note for each input line that held more values than were read. A line holding 5
// values with 3 read says "\"...\" are ignored". A surplus with no section name is attributed to
// "input".
void findSurplusValues(const Run& run, InputFindings& findings) {
    for (const SurplusValues& s : run.itemLines.surplus) {
        const std::string section = s.section.empty() ? std::string("input") : s.section;
        add(findings, 0, section, s.line,
            "Line " + std::to_string(s.line) + " of the " + section + " section holds " + std::to_string(s.held) +
                " values where " + std::to_string(s.read) + (s.read == 1 ? " is" : " are") + " read: \"" + s.ignored +
                "\" " + (s.held - s.read == 1 ? "is" : "are") + " ignored.",
            "Values after the last one a line takes are dropped without a word; if one value too many stands before "
            "them, every value after it is read one place too early. Remove the surplus value.");
    }
}

// Data of an optional loading that its OPTIONS switch leaves out of the analysis.
void ignoredOptionalData(const Run& run, InputFindings& f) {
    const AnalysisModel& m = run.model;
    // The first point's address gives the line. A section with no ignored points writes nothing,
    // and with one point the text says "1 point".
    const auto note = [&](int points, const double* first, std::string_view section, std::string_view option) {
        if (points <= 0) return;
        const int line = itemLine(run, first);
        add(f, 0, section, line,
            "The " + std::string(section) + " section holds " + std::to_string(points) + " point" +
                (points == 1 ? "" : "s") + (line > 0 ? " (from line " + std::to_string(line) + ")" : "") + ", but " +
                std::string(option) + " is NO in OPTIONS.",
            "The points are read and do not act on the pile; set " + std::string(option) +
                " YES in OPTIONS if they are meant to.");
    };
    note(m.tipShear.ignoredCount, &m.tipShear.displacement[1], "TIP SHEAR", "UseTipShear");
    note(m.pyModifiers.ignoredCount, &m.pyModifiers.depth[1], "GROUPEFF", "UsePYModifiers");
}

// Runs the unlikely-value checks in a fixed order: OPTIONS labels, ignored optional data, surplus
// values, sections, and then soil only when i_Analysis_Type is 3. It already includes the label
// check, so findOptionLabelProblems alongside it gives the label notes twice.
void findUnlikelyInput(const Run& run, InputFindings& findings) {
    unlikelyOptionLabels(run, findings);
    ignoredOptionalData(run, findings);
    findSurplusValues(run, findings);
    const AnalysisModel& model = run.model;
    for (int k = 1; k <= model.sections.count; ++k)
        unlikelySection(run, findings, model.sections.section[static_cast<std::size_t>(k)], k);
    if (model.options.i_Analysis_Type == 3) unlikelySoil(run, findings);
}

// Finds the first nonblank line whose first word is the tag in any case, and returns that line in
// tagLine and the offset just past it in tagEnd. Both are 0 when no tag exists. It then adds
// error-17 findings for a missing tag, a byte-order mark, a tag after other text, or a tag not in
// capitals.
void findFileTagProblems(std::string_view content, InputFindings& findings, int& tagLine, std::size_t& tagEnd) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    const std::string_view kFile = "file tag";
    const std::string detail = "The reader reads nothing of a file that does not begin with the tag MERVIK6; the echo then "
                               "finds no pile property points.";
    tagLine = 0;
    tagEnd = 0;
    const bool mark = content.substr(0, kByteOrderMark.size()) == kByteOrderMark;
    int line = 0;
    int firstTextLine = 0;
    std::string_view firstText;
    for (std::size_t start = 0; start < content.size();) {
        std::size_t stop = content.find('\n', start);
        if (stop == std::string_view::npos) stop = content.size();
        std::string_view text = content.substr(start, stop - start);
        ++line;
        if (line == 1 && mark) text.remove_prefix(kByteOrderMark.size());
        start = stop + 1;
        if (isBlankLine(text)) continue;
        const std::string_view word = firstWord(text);
        if (firstTextLine == 0) {
            firstTextLine = line;
            firstText = word;
        }
        // The search goes on past the first text line, so a tag written later is still found and
        // reported with both lines.
        if (!isTag(word, true)) continue;
        tagLine = line;
        // start already lies past the newline. For "\nMERVIK6\nX" tagEnd is 9. When the tag line
        // ends the content with no newline, start is size + 1 and the min brings it back to size.
        tagEnd = std::min(start, content.size());
        break;
    }
    // A quoted word is cut to 40 characters so that a long first word cannot swamp the text.
    const auto quoted = [](std::string_view w) { return "\"" + std::string(w.substr(0, 40)) + "\""; };
    if (tagLine == 0) {
        add(findings, 17, kFile, firstTextLine,
            firstTextLine == 0 ? std::string("The file holds no text and no file tag MERVIK6.")
                               : "The file does not begin with the tag MERVIK6: its first word, on line " +
                                     std::to_string(firstTextLine) + ", is " + quoted(firstText) + ".",
            detail);
        return;
    }
    if (mark) {
        add(findings, 17, kFile, 1,
            "The file begins with a UTF-8 byte-order mark (the bytes EF BB BF) before the tag MERVIK6 on line " +
                std::to_string(tagLine) + ".",
            detail + " Save the file as plain text without a byte-order mark.");
    }
    // The capital-letter test is made only when the tag is on the first text line. A late tag
    // written in lower case gets only the position finding.
    if (tagLine != firstTextLine) {
        add(findings, 17, kFile, tagLine,
            "The tag MERVIK6 stands on line " + std::to_string(tagLine) + ", after " + quoted(firstText) + " on line " +
                std::to_string(firstTextLine) + ".",
            detail + " Make MERVIK6 the first line.");
    } else if (!isTag(firstText, false)) {
        add(findings, 17, kFile, tagLine, "The file tag on line " + std::to_string(tagLine) + " is written " + quoted(firstText) + ".",
            detail + " The tag is MERVIK6 in capitals.");
    }
}

}  // namespace mervik
