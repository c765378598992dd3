// One description of the input items of the soil models and the pile sections: for each item its
// engineering name, its unit kind (named in the units of the unit system), its default, the range
// of values met in practice, and the soil models or section types that have it. The input check,
// the model document of the hosts and the input reference are made from it.
#pragma once
#include <span>
#include <string>
#include <string_view>

#include "input/sections.hpp"
#include "input/soil.hpp"

namespace mervik {

// Kinds of unit of an input item, as the input data file gives the value.
enum class UnitKind {
    None,             // ratios and factors
    Depth,            // ft, m: depths below the pile head, section lengths
    Dimension,        // in, mm: cross-section dimensions
    Area,             // in2, mm2: bar areas
    Stress,           // psi, kPa: material strengths and moduli, rock strengths, test moduli
    Force,            // lbs, kN
    Moment,           // in-lb, kN-m
    UnitWeight,       // pcf, kN/m3
    SoilStrength,     // psf, kPa: undrained shear strength of clays and silts
    SubgradeModulus,  // pci, kN/m3
    ElasticSubgradeModulus,  // pci, kN/m3: elastic subgrade of a linear p-y model, never converted
    Angle,            // degrees
    Percent,          // %
    BlowCount,        // blows/ft, blows/0.3 m
    Deflection,       // in, m
    LineLoad,         // lb/in, kN/m
    Movement,         // in, mm: free-field soil movement
    Slope,            // in/in, m/m (radians)
    RotationalStiffness,  // in-lb/rad, kN-m/rad
    BlockLength,      // in, m: elastic blocks, given in the internal units
    BlockArea,        // in2, m2
    BlockInertia,     // in4, m4
    BlockStress,      // psi, kPa
    BlockMoment,      // in-lb, kN-m
    Curvature,        // 1/in, 1/m
    Stiffness,        // lb-in2, kN-m2
};

// The unit of a kind in a unit system (kUSCS, kSI, kGeneral); "" for a dimensionless item.
std::string_view unitName(UnitKind kind, int unitSystem);
// The engineering name of a unit kind ("stress", "unit weight", ...).
std::string_view unitKindName(UnitKind kind);

// Values met in practice: [low, high] in US customary units and in SI; a bound of the generic
// system is not known. `checked` is false for an item without a published range.
struct PlausibleRange {
    bool checked = false;
    double usLow = 0.0, usHigh = 0.0;
    double siLow = 0.0, siHigh = 0.0;
    double low(int unitSystem) const;
    double high(int unitSystem) const;
    bool knownIn(int unitSystem) const;  // a range in this unit system
};

// One property of a soil layer, read at the top and at the bottom of the layer.
struct SoilItem {
    std::string_view key;      // engineering name, snake case: "undrained_shear_strength"
    std::string_view name;     // the words of texts: "cohesion"
    std::string_view symbol;   // the short name of the reader's texts: "qu", "e50", "k"
    std::string_view echoName; // the name of its lines in the report's echo of the input; empty
                               // for an item the echo prints in its own way
    UnitKind unit;
    TopBottom<double> SoilLayer::*real = nullptr;  // the field that holds it (a real value)
    TopBottom<int> SoilLayer::*whole = nullptr;    // or an integer value
    bool zeroTakesDefault = false;  // 0 stands for the model's default ("default" in documents)
    PlausibleRange range;
};

// A p-y model: its code, its engineering name, its name in the report, and its property items
// in the order a property line gives them (empty for frozen soil; user-input curves add their
// points after the unit weight).
struct SoilModelItems {
    int code;
    std::string_view key;  // "soft_clay", ...
    std::span<const SoilItem* const> items;
};

std::span<const SoilModelItems> soilModels();
const SoilModelItems* soilModelOf(int code);
const SoilModelItems* soilModelNamed(std::string_view key);
// Every soil item once, in a fixed order (an item of several models is listed once).
std::span<const SoilItem* const> soilItems();
// The item of a model by engineering name; nullptr when the model has none.
const SoilItem* soilItemOf(const SoilModelItems& model, std::string_view key);
// The items of a model's property line as the reader's texts name them, in order
// ("effective unit weight, cohesion, e50"); "" for a model without property lines.
std::string propertyLineItems(int code);

// One value of a pile section given on a line of its own.
struct SectionItem {
    std::string_view key;   // "outside_diameter", ...
    std::string_view name;  // the words of texts: "outside diameter"
    UnitKind unit;
    double PileSection::*field;
    PlausibleRange range;
};

// Section type codes as the file gives them (-3 and -13 included), their engineering names and
// the values that follow the type code before the concrete, bar, strand, elastic or user EI
// block, in file order.
struct SectionTypeItems {
    int code;
    std::string_view key;  // "drilled_shaft", ...
    std::span<const SectionItem* const> items;
    bool concrete = false, bars = false, strands = false, elastic = false, plastic = false, userEi = false;
};

std::span<const SectionTypeItems> sectionTypes();
const SectionTypeItems* sectionTypeOf(int fileCode);
const SectionTypeItems* sectionTypeNamed(std::string_view key);

// The items of the concrete, bar and steel blocks that have a plausible range.
const SectionItem& concreteStrengthItem();
const SectionItem& barYieldItem();
const SectionItem& barModulusItem();

// Shapes of the elastic and elastic-plastic blocks (1 to 6): their names and the values after
// the modulus (and the plastic moments of type 12), in file order.
struct ElasticShapeItems {
    int code;
    std::string_view key;  // "rectangular", ...
    bool onePlasticMoment;  // H-piles: one plastic moment for the section
    std::span<const SectionItem* const> items;
};
std::span<const ElasticShapeItems> elasticShapes();
const ElasticShapeItems* elasticShapeOf(int code);
const SectionItem& elasticModulusItem();

// The tables of the input reference (docs/input.md), in Markdown: the soil items with their
// units, defaults, ranges and models, and the values of every section type.
std::string soilItemTable();
std::string sectionItemTable();

}  // namespace mervik
