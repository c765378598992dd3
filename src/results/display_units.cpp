/*
 * Builds the table of shown units for a run. asComputed fills every quantity with its computation
 * unit name, factor 1 and, for lengths and rotation, a small noise resolution. displayUnits then
 * overrides the quantities engineers read in other units for SI and US customary runs.
 * readableNumber and shownValue format one computation value through a ShownUnit: they apply its
 * factor and round to its resolution.
 */
#include "results/display_units.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "results/units.hpp"

namespace mervik::results {

namespace {

// Exact factors: 12 in/ft, 1000 lb/kip, 1000 mm/m.
constexpr double kFootPerInch = 1.0 / 12.0;
constexpr double kKipPerPound = 1.0 / 1000.0;

DisplayUnits asComputed(UnitSystem units) {
    const UnitNames u = unitNames(units);
    const double length = units == UnitSystem::SI ? 1e-7 : 1e-9;  // well below any deflection of interest
    DisplayUnits d;
    d.depth = {u.length, 1, length};
    d.deflection = {u.length, 1, length};
    d.rotation = {u.rotation, 1, 1e-9};
    // A resolution of 0 switches off the zero snapping in readableNumber, so these quantities
    // print any nonzero value.
    d.moment = {u.moment, 1, 0};
    d.shear = {u.force, 1, 0};
    d.soilReaction = {u.lineLoad, 1, 0};
    d.soilModulus = {u.modulus, 1, 0};
    d.EI = {u.EI, 1, 0};
    d.axialThrust = {u.sectionForce, 1, 0};
    d.sectionMoment = {u.sectionMoment, 1, 0};
    d.sectionEI = {u.sectionEI, 1, 0};
    d.curvature = {u.curvature, 1, 0};
    d.K22 = {u.K22, 1, 0};
    d.K23 = {u.K23, 1, 0};
    d.K32 = {u.K32, 1, 0};
    d.K33 = {u.K33, 1, 0};
    return d;
}

}  // namespace

DisplayUnits displayUnits(UnitSystem units, bool computationUnits) {
    DisplayUnits d = asComputed(units);
    // General runs, or runs that ask for computation units, keep the table exactly as computed.
    if (computationUnits || units == UnitSystem::General) return d;
    if (units == UnitSystem::SI) {
        // Computed in m and kN: deflections in mm, the rest as computed.
        d.depth = {"m", 1, 1e-4};
        d.deflection = {"mm", 1000, 1e-4};
        d.moment = {"kN-m", 1, 1e-3};
        d.shear = {"kN", 1, 1e-3};
        d.soilReaction = {"kN/m", 1, 1e-3};
        d.soilModulus = {"kN/m^2", 1, 1e-3};
        d.EI = {"kN-m^2", 1, 1e-3};
        d.axialThrust = {"kN", 1, 1e-3};
        d.sectionMoment = {"kN-m", 1, 1e-3};
        d.sectionEI = {"kN-m^2", 1, 1e-3};
        d.curvature = {"rad/m", 1, 1e-9};
        return d;
    }
    // US customary: computed in inches and pounds (moment-curvature records in kips).
    d.depth = {"ft", kFootPerInch, 1e-4};
    d.deflection = {"in", 1, 1e-6};
    // lb-in to kip-ft is 1/12000: 8,656,800 lb-in shows as 721.4 kip-ft.
    d.moment = {"kip-ft", kKipPerPound * kFootPerInch, 1e-3};
    d.shear = {"kips", kKipPerPound, 1e-3};
    // lb/in to kip/ft is 12/1000: 50 lb/in shows as 0.6 kip/ft.
    d.soilReaction = {"kip/ft", kKipPerPound * 12.0, 1e-4};
    d.soilModulus = {"kip/in^2", kKipPerPound, 1e-6};
    d.EI = {"kip-in^2", kKipPerPound, 1e-3};
    // The moment-curvature records already hold kips, so thrust keeps factor 1. Their moment needs
    // only in to ft.
    d.axialThrust = {"kips", 1, 1e-3};
    d.sectionMoment = {"kip-ft", kFootPerInch, 1e-3};
    d.sectionEI = {"kip-in^2", 1, 1e-3};
    d.curvature = {"rad/in", 1, 1e-10};
    d.K22 = {"kip/in", kKipPerPound, 1e-3};
    d.K23 = {"kips/rad", kKipPerPound, 1e-3};
    d.K32 = {"kip-ft/in", kKipPerPound * kFootPerInch, 1e-3};
    d.K33 = {"kip-ft/rad", kKipPerPound * kFootPerInch, 1e-3};
    return d;
}

// Non-finite values print as nan, inf or -inf. Magnitudes under half the resolution print "0".
std::string readableNumber(double value, double resolution) {
    if (!std::isfinite(value)) return std::isnan(value) ? "nan" : (value > 0 ? "inf" : "-inf");
    if (resolution > 0 && std::fabs(value) < 0.5 * resolution) return "0";
    if (value == 0) return "0";
    constexpr int kSignificant = 4;
    // Decimals give four significant digits and are then capped by the resolution's decimals.
    // 721.4 gives 3 - 2 = 1 decimal. 0.012345 gives 5, capped to 3 by resolution 1e-3, printing
    // "0.012".
    int decimals = kSignificant - 1 - static_cast<int>(std::floor(std::log10(std::fabs(value))));
    if (resolution > 0) decimals = std::min(decimals, std::max(0, static_cast<int>(std::ceil(-std::log10(resolution) - 1e-9))));
    decimals = std::clamp(decimals, 0, 15);
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    std::string s = text;
    // A rounded result such as "-0.000" is shown as "0".
    if (s.find_first_not_of("-0.") == std::string::npos) return "0";
    return s;
}

std::string shownValue(const ShownUnit& unit, double computationValue) {
    return readableNumber(computationValue * unit.factor, unit.resolution) + " " + unit.name;
}

}  // namespace mervik::results
