// The description of the input items of the soil models and the pile sections.
#include "input/items.hpp"

#include <array>
#include <charconv>

#include "input/model.hpp"

namespace mervik {

// The SI bounds apply only for kSI. Any other system, kGeneral included, gets the US bounds, so
// callers test knownIn first.
double PlausibleRange::low(int unitSystem) const { return unitSystem == kSI ? siLow : usLow; }
double PlausibleRange::high(int unitSystem) const { return unitSystem == kSI ? siHigh : usHigh; }
// Returns false for an unchecked range and for any system other than USCS and SI. Values in
// general units are therefore never compared with bounds.
bool PlausibleRange::knownIn(int unitSystem) const { return checked && (unitSystem == kUSCS || unitSystem == kSI); }

// Each kind names its unit for the US, SI and general systems. A system other than kSI or kGeneral
// gets the US name. None leaves all three names empty, which unitsOf shows as a dash.
std::string_view unitName(UnitKind kind, int unitSystem) {
    struct Names {
        std::string_view us, si, general;
    };
    Names n{"", "", ""};
    switch (kind) {
        case UnitKind::None: break;
        case UnitKind::Depth: n = {"ft", "m", "L"}; break;
        // Dimensions take mm in SI, while deflections and block lengths take m.
        case UnitKind::Dimension: n = {"in", "mm", "L"}; break;
        case UnitKind::Area: n = {"in2", "mm2", "L2"}; break;
        case UnitKind::Stress: n = {"psi", "kPa", "F/L2"}; break;
        case UnitKind::Force: n = {"lbs", "kN", "F"}; break;
        case UnitKind::Moment: n = {"in-lb", "kN-m", "F-L"}; break;
        case UnitKind::UnitWeight: n = {"pcf", "kN/m3", "F/L3"}; break;
        case UnitKind::SoilStrength: n = {"psf", "kPa", "F/L2"}; break;
        // The two subgrade kinds share their unit names and differ only in unitKindName.
        case UnitKind::SubgradeModulus:
        case UnitKind::ElasticSubgradeModulus: n = {"pci", "kN/m3", "F/L3"}; break;
        case UnitKind::Angle: n = {"degrees", "degrees", "degrees"}; break;
        case UnitKind::Percent: n = {"%", "%", "%"}; break;
        case UnitKind::BlowCount: n = {"blows/ft", "blows/0.3 m", "blows"}; break;
        case UnitKind::Deflection: n = {"in", "m", "L"}; break;
        case UnitKind::LineLoad: n = {"lb/in", "kN/m", "F/L"}; break;
        // Soil movement is named mm in SI, the unit that readSoilMovements reads before dividing
        // by 1000.
        case UnitKind::Movement: n = {"in", "mm", "L"}; break;
        case UnitKind::Slope: n = {"in/in", "m/m", "L/L"}; break;
        case UnitKind::RotationalStiffness: n = {"in-lb/rad", "kN-m/rad", "F-L/rad"}; break;
        case UnitKind::BlockLength: n = {"in", "m", "L"}; break;
        case UnitKind::BlockArea: n = {"in2", "m2", "L2"}; break;
        case UnitKind::BlockInertia: n = {"in4", "m4", "L4"}; break;
        case UnitKind::BlockStress: n = {"psi", "kPa", "F/L2"}; break;
        case UnitKind::BlockMoment: n = {"in-lb", "kN-m", "F-L"}; break;
        case UnitKind::Curvature: n = {"1/in", "1/m", "1/L"}; break;
        case UnitKind::Stiffness: n = {"lb-in2", "kN-m2", "F-L2"}; break;
    }
    return unitSystem == kSI ? n.si : unitSystem == kGeneral ? n.general : n.us;
}

// Gives the words that describe a kind of value. The empty string after the switch is reached only
// by a value outside the enumerators.
std::string_view unitKindName(UnitKind kind) {
    switch (kind) {
        case UnitKind::None: return "dimensionless";
        case UnitKind::Depth: return "depth";
        case UnitKind::Dimension: return "cross-section dimension";
        case UnitKind::Area: return "bar area";
        case UnitKind::Stress: return "stress";
        case UnitKind::Force: return "force";
        case UnitKind::Moment: return "moment";
        case UnitKind::UnitWeight: return "unit weight";
        case UnitKind::SoilStrength: return "soil strength";
        case UnitKind::SubgradeModulus: return "subgrade modulus";
        case UnitKind::ElasticSubgradeModulus: return "elastic subgrade modulus";
        case UnitKind::Angle: return "angle";
        case UnitKind::Percent: return "percentage";
        case UnitKind::BlowCount: return "blow count";
        case UnitKind::Deflection: return "deflection";
        case UnitKind::LineLoad: return "load per length";
        case UnitKind::Movement: return "soil movement";
        case UnitKind::Slope: return "slope";
        case UnitKind::RotationalStiffness: return "rotational stiffness";
        case UnitKind::BlockLength: return "length of an elastic block";
        case UnitKind::BlockArea: return "area of an elastic block";
        case UnitKind::BlockInertia: return "moment of inertia";
        case UnitKind::BlockStress: return "modulus of an elastic block";
        case UnitKind::BlockMoment: return "moment of an elastic block";
        case UnitKind::Curvature: return "curvature";
        case UnitKind::Stiffness: return "bending stiffness";
    }
    return "";
}

namespace {

// ---------------------------------------------------------------------------------------------
// Soil items. Published ranges: effective unit weights of soils and rocks below and above the
// water table, 30 to 150 pcf; ε50 of clays in triaxial tests, 0.001 (very stiff) to 0.05 (very
// soft); friction angles of sands and cemented silts, 20 to 50 degrees.

constexpr double kKiloNewtonPerCubicMeterPerPcf = 0.15708746;
// The SI bounds are the pcf bounds times the kN/m3 in one pcf: 30 pcf is 4.713 kN/m3 and 150 pcf
// is 23.56 kN/m3.
constexpr PlausibleRange kUnitWeightRange{true, 30.0, 150.0, 30.0 * kKiloNewtonPerCubicMeterPerPcf,
                                          150.0 * kKiloNewtonPerCubicMeterPerPcf};
// ε50 has no unit, so both systems share the bounds 0.001 to 0.05.
constexpr PlausibleRange kEps50Range{true, 0.001, 0.05, 0.001, 0.05};
constexpr PlausibleRange kPhiRange{true, 20.0, 50.0, 20.0, 50.0};
// This range is default-built and so not checked: knownIn is false and rangeOf gives an empty
// cell.
constexpr PlausibleRange kNoRange{};

using L = SoilLayer;
// Each row holds the key, the names, the unit kind, the SoilLayer field that takes the value and
// the plausible range. One field can hold different items in different models.
constexpr SoilItem kUnitWeight{"unit_weight", "effective unit weight", "effective unit weight", "", UnitKind::UnitWeight, &L::gamma, nullptr, false, kUnitWeightRange};
constexpr SoilItem kCohesion{"undrained_shear_strength", "cohesion", "cohesion", "Undrained cohesion", UnitKind::SoilStrength, &L::cohesion, nullptr, false, kNoRange};
constexpr SoilItem kEps50{"eps50", "strain factor e50", "e50", "Epsilon-50", UnitKind::None, &L::eps50, nullptr, true, kEps50Range};
constexpr SoilItem kJ{"j", "J factor", "J", "p-y J factor", UnitKind::None, &L::jFactor, nullptr, false, kNoRange};
constexpr SoilItem kSubgrade{"subgrade_modulus", "subgrade modulus k", "k", "Subgrade k", UnitKind::SubgradeModulus, &L::kpy, nullptr, true, kNoRange};
constexpr SoilItem kPhi{"friction_angle", "friction angle", "friction angle", "Friction angle", UnitKind::Angle, &L::phi, nullptr, false, kPhiRange};
// Rock qu shares the cohesion field, and the initial rock modulus shares kpy. What those fields
// hold therefore depends on the layer's model.
constexpr SoilItem kRockQu{"uniaxial_strength", "uniaxial compressive strength", "qu", "Uniaxial compressive strength", UnitKind::Stress, &L::cohesion, nullptr, false, kNoRange};
constexpr SoilItem kRockModulus{"rock_modulus", "initial modulus of rock", "Eir", "Initial modulus of rock", UnitKind::Stress, &L::kpy, nullptr, false, kNoRange};
constexpr SoilItem kRqd{"rqd", "RQD", "RQD", "RQD of rock", UnitKind::Percent, &L::rqd, nullptr, false, kNoRange};
// krm is stored in the eps50 field.
constexpr SoilItem kKrm{"krm", "krm", "krm", "k rm of rock", UnitKind::None, &L::eps50, nullptr, false, kNoRange};
// Test type and rock type have no real-valued field. Their second member pointer names where they
// go.
constexpr SoilItem kTestType{"test_type", "test type", "test type", "", UnitKind::None, nullptr, &L::testType, false, kNoRange};
constexpr SoilItem kN60{"spt_n60", "SPT N60", "N60", "", UnitKind::BlowCount, &L::sptN60, nullptr, false, kNoRange};
constexpr SoilItem kConeTip{"cone_tip_resistance", "cone tip resistance", "qc", "Cone tip resistance", UnitKind::Stress, &L::coneTip, nullptr, false, kNoRange};
constexpr SoilItem kDmt{"dilatometer_modulus", "dilatometer modulus", "Ed", "", UnitKind::Stress, &L::dmtModulus, nullptr, false, kNoRange};
constexpr SoilItem kPmt{"pressuremeter_modulus", "pressuremeter modulus", "Ep", "", UnitKind::Stress, &L::pmtModulus, nullptr, false, kNoRange};
constexpr SoilItem kElasticSubgrade{"elastic_subgrade_modulus", "elastic subgrade modulus", "elastic subgrade modulus", "Elastic subgrade", UnitKind::ElasticSubgradeModulus, &L::elasticSubgrade, nullptr, false, kNoRange};
// Massive rock keeps qu in rockQu rather than in cohesion, yet it uses the same key as kRockQu.
// Key lookups are made within one model, and within each model's list every key is distinct.
constexpr SoilItem kMassRockQu{"uniaxial_strength", "uniaxial compressive strength", "qu", "", UnitKind::Stress, &L::rockQu, nullptr, false, kNoRange};
constexpr SoilItem kRockType{"rock_type", "rock type", "rock type", "", UnitKind::None, nullptr, &L::rockType, false, kNoRange};
constexpr SoilItem kGsi{"gsi", "geological strength index", "GSI", "", UnitKind::None, &L::gsi, nullptr, false, kNoRange};
constexpr SoilItem kFourth{"fourth_value", "fourth rock value", "fourth value", "", UnitKind::None, &L::massRockValue4, nullptr, false, kNoRange};

// Each list gives the items of a property line in the order they are written. soilItemOf searches
// these lists, and propertyLineItems and soilItemTable print them.
constexpr const SoilItem* kClayItems[] = {&kUnitWeight, &kCohesion, &kEps50};
constexpr const SoilItem* kClayKItems[] = {&kUnitWeight, &kCohesion, &kEps50, &kSubgrade};
// Soft clay with J puts the J factor in fourth place, where the k variants put the subgrade
// modulus.
constexpr const SoilItem* kClayJItems[] = {&kUnitWeight, &kCohesion, &kEps50, &kJ};
constexpr const SoilItem* kSandItems[] = {&kUnitWeight, &kPhi, &kSubgrade};
constexpr const SoilItem* kUnitWeightOnly[] = {&kUnitWeight};
constexpr const SoilItem* kWeakRockItems[] = {&kUnitWeight, &kRockQu, &kRockModulus, &kRqd, &kKrm};
constexpr const SoilItem* kVuggyItems[] = {&kUnitWeight, &kRockQu};
constexpr const SoilItem* kPiedmontItems[] = {&kUnitWeight, &kTestType, &kN60, &kConeTip, &kDmt, &kPmt};
constexpr const SoilItem* kSiltItems[] = {&kUnitWeight, &kCohesion, &kPhi, &kEps50, &kSubgrade};
constexpr const SoilItem* kLoessItems[] = {&kUnitWeight, &kConeTip};
constexpr const SoilItem* kElasticItems[] = {&kUnitWeight, &kElasticSubgrade};
constexpr const SoilItem* kMassRockItems[] = {&kUnitWeight, &kMassRockQu, &kRockType, &kGsi, &kFourth};

// The rows are keyed by model code, and lookups take the first row with a matching code or key.
// Frozen soil has an empty list, which the table shows as having no property lines. Adding a row
// needs the size raised, because more than 17 initializers do not compile.
const std::array<SoilModelItems, 17> kSoilModels{{
    {kPySoftClay, "soft_clay", kClayItems},
    {kPyStiffClayFreeWater, "stiff_clay_free_water", kClayKItems},
    {kPyStiffClayNoFreeWater, "stiff_clay_no_free_water", kClayItems},
    {kPyStiffClayNoFreeWaterK, "stiff_clay_no_free_water_k", kClayKItems},
    {kPySand, "sand", kSandItems},
    {kPyApiSand, "api_sand", kSandItems},
    {kPyLiquefiedSand, "liquefied_sand", kUnitWeightOnly},
    {kPyWeakRock, "weak_rock", kWeakRockItems},
    {kPyVuggyLimestone, "vuggy_limestone", kVuggyItems},
    {kPyPiedmont, "piedmont", kPiedmontItems},
    {kPyCementedSilt, "cemented_silt", kSiltItems},
    {kPyLoess, "loess", kLoessItems},
    {kPyElasticSubgrade, "elastic_subgrade", kElasticItems},
    {kPyUserCurves, "user_py_curves", kUnitWeightOnly},
    {kPySoftClayJ, "soft_clay_j", kClayJItems},
    {kPyMassiveRock, "massive_rock", kMassRockItems},
    {kPyFrozenSoil, "frozen_soil", {}},
}};

// Every distinct item appears here once, in the row order of soilItemTable. Both uniaxial_strength
// items are included, so that key has two rows in the table.
constexpr const SoilItem* kAllSoilItems[] = {&kUnitWeight, &kCohesion, &kEps50, &kJ, &kSubgrade, &kPhi,
                                             &kRockQu, &kRockModulus, &kRqd, &kKrm, &kTestType, &kN60,
                                             &kConeTip, &kDmt, &kPmt, &kElasticSubgrade, &kMassRockQu,
                                             &kRockType, &kGsi, &kFourth};

// ---------------------------------------------------------------------------------------------
// Section items. Ranges of values met in practice (dimensions as held: inches, and meters in
// SI): piles and shafts of 4 in (100 mm) to 40 ft (12 m) across; walls of 0.1 in (2.5 mm) to
// 6 in (150 mm); f'c of 2000 to 20000 psi (13.8 to 138 MPa); yield stresses of structural steels
// and bars of 25 to 150 ksi (170 to 1040 MPa); steel moduli of 25000 to 32000 ksi (170 to
// 220 GPa); moduli of pile materials, timber to steel, of 100 to 50000 ksi (0.7 to 345 GPa).

constexpr PlausibleRange kPileWidthRange{true, 4.0, 480.0, 0.1, 12.0};
// SI dimension bounds are held in meters: a wall of 0.0025 to 0.15 m is 2.5 to 150 mm, and pile
// widths of 0.1 to 12 m are 100 to 12000 mm.
constexpr PlausibleRange kWallRange{true, 0.1, 6.0, 0.0025, 0.15};
// SI stresses are held in kPa, so 13800 kPa is 13.8 MPa.
constexpr PlausibleRange kConcreteStrengthRange{true, 2000.0, 20000.0, 13800.0, 138000.0};
constexpr PlausibleRange kSteelYieldRange{true, 25000.0, 150000.0, 170000.0, 1040000.0};
// US moduli are held in psi, so 25e6 psi is 25000 ksi. In SI, 170e6 kPa is 170 GPa.
constexpr PlausibleRange kSteelModulusRange{true, 25.0e6, 32.0e6, 170.0e6, 220.0e6};
// The range is 100 to 50000 ksi written in psi, and 0.7 to 345 GPa written in kPa.
constexpr PlausibleRange kElasticModulusRange{true, 1.0e5, 5.0e7, 0.7e6, 345.0e6};

using P = PileSection;
// A section item gives the key, the name, the unit kind, the PileSection field and the range.
// Length is given as a depth (ft or m) and is not range-checked.
constexpr SectionItem kLength{"length", "length", UnitKind::Depth, &P::sectionLength, kNoRange};
constexpr SectionItem kRectDepth{"depth", "depth", UnitKind::Dimension, &P::depth, kPileWidthRange};
constexpr SectionItem kRectWidth{"width", "width", UnitKind::Dimension, &P::width, kPileWidthRange};
// Diameter, width and outside diameter all go into the diameter field. A square or octagonal width
// is therefore stored where a circle's diameter is.
constexpr SectionItem kDiameter{"diameter", "diameter", UnitKind::Dimension, &P::diameter, kPileWidthRange};
constexpr SectionItem kWidth{"width", "width", UnitKind::Dimension, &P::diameter, kPileWidthRange};
constexpr SectionItem kOutside{"outside_diameter", "outside diameter", UnitKind::Dimension, &P::diameter, kPileWidthRange};
constexpr SectionItem kWall{"wall_thickness", "wall thickness", UnitKind::Dimension, &P::casingThickness, kWallRange};
constexpr SectionItem kYield{"yield_stress", "steel yield stress", UnitKind::Stress, &P::casingYield, kSteelYieldRange};
constexpr SectionItem kModulus{"elastic_modulus", "steel modulus of elasticity", UnitKind::Stress, &P::casingModulus, kSteelModulusRange};
// The core's outside diameter is unchecked, while its wall, yield stress and modulus use the
// casing ranges.
constexpr SectionItem kCoreOutside{"core_outside_diameter", "core outside diameter", UnitKind::Dimension, &P::coreDiameter, kNoRange};
constexpr SectionItem kCoreWall{"core_wall_thickness", "core wall thickness", UnitKind::Dimension, &P::coreThickness, kWallRange};
constexpr SectionItem kCoreYield{"core_yield_stress", "core yield stress", UnitKind::Stress, &P::coreYield, kSteelYieldRange};
constexpr SectionItem kCoreModulus{"core_elastic_modulus", "core modulus of elasticity", UnitKind::Stress, &P::coreModulus, kSteelModulusRange};
constexpr SectionItem kVoid{"void_diameter", "void diameter", UnitKind::Dimension, &P::voidDiameter, kNoRange};
constexpr SectionItem kChamfer{"chamfer", "corner chamfer", UnitKind::Dimension, &P::chamfer, kNoRange};

// The lists give the values that follow the type code, in order, and length comes first in each.
constexpr const SectionItem* kRectItems[] = {&kLength, &kRectDepth, &kRectWidth};
constexpr const SectionItem* kShaftItems[] = {&kLength, &kDiameter};
constexpr const SectionItem* kCasingItems[] = {&kLength, &kOutside, &kWall, &kYield, &kModulus};
constexpr const SectionItem* kCoreItems[] = {&kLength, &kOutside, &kWall, &kYield, &kModulus,
                                             &kCoreOutside, &kCoreWall, &kCoreYield, &kCoreModulus};
constexpr const SectionItem* kWidthItems[] = {&kLength, &kWidth};
constexpr const SectionItem* kHollowCircleItems[] = {&kLength, &kDiameter, &kVoid};
constexpr const SectionItem* kHollowWidthItems[] = {&kLength, &kWidth, &kVoid};
constexpr const SectionItem* kSquareItems[] = {&kLength, &kWidth, &kChamfer};
constexpr const SectionItem* kSquareHollowItems[] = {&kLength, &kWidth, &kVoid, &kChamfer};
constexpr const SectionItem* kLengthOnly[] = {&kLength};

// Each row holds the file code, the key, the item list and six flags that sectionItemTable reports
// as blocks. The codes -3 and -13 are rows of their own that share the item lists of 3 and 13, so
// a lookup must keep the sign. Steel pipe and micropile have every flag false.
const std::array<SectionTypeItems, 17> kSectionTypes{{
    {0, "rectangular_concrete", kRectItems, true, true, false, false, false, false},
    {1, "drilled_shaft", kShaftItems, true, true, false, false, false, false},
    {2, "drilled_shaft_with_casing", kCasingItems, true, true, false, false, false, false},
    {3, "drilled_shaft_with_casing_and_filled_core", kCoreItems, true, true, false, false, false, false},
    {-3, "drilled_shaft_with_casing_and_void_core", kCoreItems, true, true, false, false, false, false},
    {4, "steel_pipe", kCasingItems, false, false, false, false, false, false},
    {5, "prestressed_circular_solid", kShaftItems, true, false, true, false, false, false},
    {6, "prestressed_circular_hollow", kHollowCircleItems, true, false, true, false, false, false},
    {7, "prestressed_square_solid", kSquareItems, true, false, true, false, false, false},
    {8, "prestressed_square_hollow", kSquareHollowItems, true, false, true, false, false, false},
    {9, "prestressed_octagonal_solid", kWidthItems, true, false, true, false, false, false},
    {10, "prestressed_octagonal_hollow", kHollowWidthItems, true, false, true, false, false, false},
    {11, "elastic", kLengthOnly, false, false, false, true, false, false},
    {12, "elastic_plastic", kLengthOnly, false, false, false, true, true, false},
    {13, "user_moment_ei", kShaftItems, false, false, false, false, false, true},
    {-13, "user_moment_curvature", kShaftItems, false, false, false, false, false, true},
    {14, "micropile", kLengthOnly, false, false, false, false, false, false},
}};

// Concrete strength and the bars' yield stress and modulus belong to no type's list. The accessors
// below return them, and sectionItemTable adds their ranges by name.
constexpr SectionItem kConcreteStrength{"compressive_strength", "concrete compressive strength", UnitKind::Stress, &P::concreteStrength, kConcreteStrengthRange};
constexpr SectionItem kBarYield{"yield_stress", "yield stress of the bars", UnitKind::Stress, &P::barYield, kSteelYieldRange};
constexpr SectionItem kBarModulus{"elastic_modulus", "modulus of elasticity of the bars", UnitKind::Stress, &P::barModulus, kSteelModulusRange};

// The elastic modulus is a block stress with the wide range from timber to steel. Its key repeats
// that of the steel modulus.
constexpr SectionItem kElasticModulus{"elastic_modulus", "modulus of elasticity", UnitKind::BlockStress, &P::elasticModulus, kElasticModulusRange};
// Elastic-block lengths are named in m for SI, unlike section dimensions in mm, and they carry no
// range.
constexpr SectionItem kTopWidth{"top_width", "width at the top", UnitKind::BlockLength, &P::topWidth, kNoRange};
constexpr SectionItem kBottomWidth{"bottom_width", "width at the bottom", UnitKind::BlockLength, &P::bottomWidth, kNoRange};
constexpr SectionItem kTopDepth{"top_depth", "section depth at the top", UnitKind::BlockLength, &P::topDepth, kNoRange};
constexpr SectionItem kBottomDepth{"bottom_depth", "section depth at the bottom", UnitKind::BlockLength, &P::bottomDepth, kNoRange};
// The wall thicknesses of a pipe block go into the top and bottom depth fields.
constexpr SectionItem kTopWall{"top_wall_thickness", "wall thickness at the top", UnitKind::BlockLength, &P::topDepth, kNoRange};
constexpr SectionItem kBottomWall{"bottom_wall_thickness", "wall thickness at the bottom", UnitKind::BlockLength, &P::bottomDepth, kNoRange};
constexpr SectionItem kTopArea{"top_area", "area at the top", UnitKind::BlockArea, &P::topArea, kNoRange};
constexpr SectionItem kBottomArea{"bottom_area", "area at the bottom", UnitKind::BlockArea, &P::bottomArea, kNoRange};
constexpr SectionItem kTopInertia{"top_inertia", "moment of inertia at the top", UnitKind::BlockInertia, &P::topInertia, kNoRange};
constexpr SectionItem kBottomInertia{"bottom_inertia", "moment of inertia at the bottom", UnitKind::BlockInertia, &P::bottomInertia, kNoRange};
// The H-pile values reuse the top fields: flange width goes in topWidth, section depth in
// topDepth, area in topArea and inertia in topInertia. These items set no bottom field.
constexpr SectionItem kFlangeWidth{"flange_width", "flange width", UnitKind::BlockLength, &P::topWidth, kNoRange};
constexpr SectionItem kSectionDepth{"section_depth", "section depth", UnitKind::BlockLength, &P::topDepth, kNoRange};
constexpr SectionItem kFlange{"flange_thickness", "flange thickness", UnitKind::BlockLength, &P::flangeThickness, kNoRange};
constexpr SectionItem kWeb{"web_thickness", "web thickness", UnitKind::BlockLength, &P::webThickness, kNoRange};
constexpr SectionItem kArea{"area", "area", UnitKind::BlockArea, &P::topArea, kNoRange};
constexpr SectionItem kInertia{"inertia", "moment of inertia", UnitKind::BlockInertia, &P::topInertia, kNoRange};
constexpr SectionItem kHole{"hole_diameter", "drilled hole diameter", UnitKind::BlockLength, &P::holeDiameter, kNoRange};

// Each list gives an elastic shape's items in order.
constexpr const SectionItem* kRectShape[] = {&kTopWidth, &kBottomWidth, &kTopDepth, &kBottomDepth,
                                             &kTopArea, &kBottomArea, &kTopInertia, &kBottomInertia};
constexpr const SectionItem* kCircleShape[] = {&kTopWidth, &kBottomWidth, &kTopArea, &kBottomArea, &kTopInertia, &kBottomInertia};
constexpr const SectionItem* kPipeShape[] = {&kTopWidth, &kBottomWidth, &kTopWall, &kBottomWall,
                                             &kTopArea, &kBottomArea, &kTopInertia, &kBottomInertia};
constexpr const SectionItem* kHShape[] = {&kFlangeWidth, &kSectionDepth, &kFlange, &kWeb, &kArea, &kInertia};
constexpr const SectionItem* kPoleShape[] = {&kTopWidth, &kBottomWidth, &kTopArea, &kBottomArea,
                                             &kTopInertia, &kBottomInertia, &kHole};

// The rows are keyed by shape code. Only the two H-pile rows carry true in the flag before the
// list.
const std::array<ElasticShapeItems, 6> kElasticShapes{{
    {kShapeRectangular, "rectangular", false, kRectShape},
    {kShapeCircular, "circular", false, kCircleShape},
    {kShapeCircularPipe, "circular_pipe", false, kPipeShape},
    {kShapeStrongHPile, "strong_axis_h_pile", true, kHShape},
    {kShapeWeakHPile, "weak_axis_h_pile", true, kHShape},
    {kShapeEmbeddedPole, "embedded_pole", false, kPoleShape},
}};

// The row of a table whose field `member` equals `value` (nullptr when none has it).
template <typename Rows, typename Row, typename Field, typename Value>
const Row* rowWith(const Rows& rows, Field Row::*member, const Value& value) {
    // Scans the rows in table order, and the first row whose field compares equal wins. For string
    // keys this is an exact, case-sensitive match.
    for (const Row& row : rows)
        if (row.*member == value) return &row;
    return nullptr;
}

}  // namespace

// The spans view the static tables, so they stay valid for the whole program.
std::span<const SoilModelItems> soilModels() { return kSoilModels; }

// Returns nullptr for a code that no row has.
const SoilModelItems* soilModelOf(int code) { return rowWith(kSoilModels, &SoilModelItems::code, code); }

const SoilModelItems* soilModelNamed(std::string_view key) { return rowWith(kSoilModels, &SoilModelItems::key, key); }

std::span<const SoilItem* const> soilItems() { return kAllSoilItems; }

// Searches only the given model's items. The key uniaxial_strength gives kRockQu for weak rock and
// kMassRockQu for massive rock, and nullptr when the model lacks the key.
const SoilItem* soilItemOf(const SoilModelItems& model, std::string_view key) {
    for (const SoilItem* item : model.items)
        if (item->key == key) return item;
    return nullptr;
}

// Joins the model's item symbols with commas. An unknown code gives the empty string, and so does
// frozen soil, which has no items.
std::string propertyLineItems(int code) {
    const SoilModelItems* model = soilModelOf(code);
    if (model == nullptr) return "";
    std::string text;
    for (const SoilItem* item : model->items) text += (text.empty() ? "" : ", ") + std::string(item->symbol);
    if (code == kPyUserCurves) text += ", number of p-y points";  // the count of the curve's points follows
    return text;
}

std::span<const SectionTypeItems> sectionTypes() { return kSectionTypes; }

// Matches the signed file code exactly, so 3 and -3 are different rows.
const SectionTypeItems* sectionTypeOf(int fileCode) { return rowWith(kSectionTypes, &SectionTypeItems::code, fileCode); }

const SectionTypeItems* sectionTypeNamed(std::string_view key) {
    return rowWith(kSectionTypes, &SectionTypeItems::key, key);
}

const SectionItem& concreteStrengthItem() { return kConcreteStrength; }
const SectionItem& barYieldItem() { return kBarYield; }
const SectionItem& barModulusItem() { return kBarModulus; }

std::span<const ElasticShapeItems> elasticShapes() { return kElasticShapes; }

// Uses the same first-match scan as rowWith, written out.
const ElasticShapeItems* elasticShapeOf(int code) {
    for (const ElasticShapeItems& s : kElasticShapes)
        if (s.code == code) return &s;
    return nullptr;
}

const SectionItem& elasticModulusItem() { return kElasticModulus; }

namespace {

// A bound as the tables show it: whole numbers in full, others to four significant digits.
std::string shortest(double v) {
    // 32 characters hold any long long, or a double written in general form to four digits.
    char buffer[32];
    // Whole numbers below 1e15 are written as integers, so 25e6 gives 25000000 rather than
    // 2.5e+07. Other values get four significant digits: 4.7126 gives 4.713, and 0.0025 stays
    // 0.0025.
    const bool whole = v == static_cast<double>(static_cast<long long>(v)) && v < 1.0e15;
    const auto result = whole ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(v))
                              : std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 4);
    return std::string(buffer, result.ptr);
}

std::string unitsOf(UnitKind kind) {
    // Only UnitKind::None has no US name, and it shows as a dash.
    if (unitName(kind, kUSCS).empty()) return "–";
    return std::string(unitName(kind, kUSCS)) + " / " + std::string(unitName(kind, kSI));
}

std::string rangeOf(const PlausibleRange& range, UnitKind kind) {
    if (!range.checked) return "";
    // Only the SI bounds of Dimension items are scaled, from meters to millimeters. The pile width
    // range prints as 4–480 / 100–12000 and the wall range as 0.1–6 / 2.5–150. If the product
    // misses a whole number by rounding, four digits still print 100 or 2.5.
    const double si = kind == UnitKind::Dimension ? 1000.0 : 1.0;  // dimensions held in meters, given in mm
    return shortest(range.usLow) + "–" + shortest(range.usHigh) + " / " + shortest(range.siLow * si) + "–" +
           shortest(range.siHigh * si);
}

}  // namespace

// The first table has one row per item of kAllSoilItems. Its codes are the models whose own item
// under that key is this very item, compared by address, so the two uniaxial_strength rows list
// different models.
std::string soilItemTable() {
    std::string t = "| Key | Item | Unit (USCS / SI) | 0 stands for | Usual range (USCS / SI) | Models (codes) |\n"
                    "|---|---|---|---|---|---|\n";
    for (const SoilItem* item : soilItems()) {
        std::string codes;
        for (const SoilModelItems& model : soilModels())
            if (soilItemOf(model, item->key) == item) codes += (codes.empty() ? "" : ", ") + std::to_string(model.code);
        // The zero cell is filled only for items flagged zeroTakesDefault, and unchecked ranges
        // leave the range cell empty.
        t += "| `" + std::string(item->key) + "` | " + std::string(item->name) + " | " + unitsOf(item->unit) + " | " +
             (item->zeroTakesDefault ? "the default (`\"default\"`)" : "") + " | " + rangeOf(item->range, item->unit) + " | " +
             codes + " |\n";
    }
    // The second table has one row per model, in table order, with items written as keys. User p-y
    // curves append their point count and points, and an empty list reads as no property lines.
    t += "\n| Code | Model (`model`) | Items of a property line, in order |\n|---|---|---|\n";
    for (const SoilModelItems& model : soilModels()) {
        std::string items;
        for (const SoilItem* item : model.items) items += (items.empty() ? "" : ", ") + ("`" + std::string(item->key) + "`");
        if (model.code == kPyUserCurves) items += ", number of points, then the points `y p`";
        if (items.empty()) items = "none (no property lines)";
        t += "| " + std::to_string(model.code) + " | `" + std::string(model.key) + "` | " + items + " |\n";
    }
    return t;
}

// Writes one row per section type, giving each value's key and units and the blocks whose flags
// are set. A paragraph of usual ranges follows.
std::string sectionItemTable() {
    std::string t = "| Code | Type (`type`) | Values after the type code, in order (unit USCS / SI) | Blocks |\n|---|---|---|---|\n";
    for (const SectionTypeItems& type : sectionTypes()) {
        std::string items;
        for (const SectionItem* item : type.items)
            items += (items.empty() ? "" : ", ") + ("`" + std::string(item->key) + "` (" + unitsOf(item->unit) + ")");
        std::string blocks;
        for (const auto& [has, name] : {std::pair{type.concrete, "concrete"}, std::pair{type.bars, "bars"},
                                        std::pair{type.strands, "strands"}, std::pair{type.elastic, "elastic"},
                                        std::pair{type.plastic, "plastic moments"}, std::pair{type.userEi, "user EI"}})
            if (has) blocks += (blocks.empty() ? "" : ", ") + std::string(name);
        t += "| " + std::to_string(type.code) + " | `" + std::string(type.key) + "` | " + items + " | " + blocks + " |\n";
    }
    t += "\nUsual ranges (USCS / SI), asked about by `mervik check`: ";
    std::string ranges;
    // Each key's range is listed once, taken from the first type item that has it, so yield_stress
    // and elastic_modulus show the casing steel ranges. The backticks around the searched key keep
    // wall_thickness from matching inside core_wall_thickness.
    for (const SectionTypeItems& type : sectionTypes())
        for (const SectionItem* item : type.items)
            if (item->range.checked && ranges.find("`" + std::string(item->key) + "`") == std::string::npos)
                ranges += (ranges.empty() ? "" : "; ") + ("`" + std::string(item->key) + "` " + rangeOf(item->range, item->unit));
    // The four items outside any type list are added by name, each after "; ". This relies on the
    // loop above having added at least one range, which kRectDepth's checked range ensures.
    for (const SectionItem* item : {&concreteStrengthItem(), &barYieldItem(), &barModulusItem(), &elasticModulusItem()})
        ranges += "; " + std::string(item->name) + " " + rangeOf(item->range, item->unit);
    return t + ranges + ".\n";
}

}  // namespace mervik
