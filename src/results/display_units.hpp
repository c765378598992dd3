// The units an engineer reads: one table, by unit system, of the unit each quantity is shown
// in and the exact factor from the computation units of the plot records (inches and pounds in
// US customary runs, meters and kilonewtons in SI) to it. General units are shown as computed.
// Values are converted where they are formatted for output; the records keep computation units.
#pragma once
#include <string>

#include "results/plot_file.hpp"

namespace mervik::results {

// One quantity as it is shown: shown value = computation value * factor. Values whose shown
// magnitude is below `resolution` are round-off noise and shown as 0 on the console.
struct ShownUnit {
    std::string name;
    double factor = 1;
    double resolution = 0;
};

struct DisplayUnits {
    ShownUnit depth;          // depth below the pile head, pile length
    ShownUnit deflection;     // lateral deflection
    ShownUnit rotation;       // pile-head rotation
    ShownUnit moment;         // bending moment of the node and summary records
    ShownUnit shear;          // shear force, pile-head shear
    ShownUnit soilReaction;   // p, force per length of pile
    ShownUnit soilModulus;    // Es = -p/y
    ShownUnit EI;             // bending stiffness of the node records
    // Moment-curvature records (written in kips in US customary runs).
    ShownUnit axialThrust, sectionMoment, sectionEI, curvature;
    // Pile-head stiffness terms.
    ShownUnit K22, K23, K32, K33;

    double shown(const ShownUnit& u, double computationValue) const { return computationValue * u.factor; }
};

// The shown units of a unit system; with `computationUnits` the values are shown as the plot
// records hold them (factor 1, the computation unit names).
DisplayUnits displayUnits(UnitSystem units, bool computationUnits = false);

// A number for people to read: four significant digits in fixed notation (never an exponent),
// no more decimals than the resolution calls for, "0" for a value that rounds to nothing.
std::string readableNumber(double value, double resolution);

// The computation value in its shown unit, with the unit name: "721.4 kip-ft".
std::string shownValue(const ShownUnit& unit, double computationValue);

}  // namespace mervik::results
