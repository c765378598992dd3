// Per-section driver of the section analysis and the section-property report.
//
// For every pile section the driver sets up the working data (shape, steel model, dimensions,
// material values in kips/ksi or kN/kPa), writes the "Dimensions and Properties" block with the
// derived quantities, the axial and tensile capacities, the bar or strand tables, and then hands
// the section to the moment-curvature computation or to the elastic, elastic-plastic and input
// M-EI tables.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "input/model.hpp"
#include "input/sections.hpp"
#include "report/layout.hpp"
#include "section/materials.hpp"
#include "section/section_analysis.hpp"
#include "section/slicing.hpp"

namespace mervik {

namespace {

// Sets up the working data of one pile section, writes its "Dimensions and Properties" block to
// the report, and passes the section on to the moment-curvature computation or to the M-EI tables.
// analyseSection is the entry point. It resets the per-section state in run.section and rejects
// unusable concrete data with runtime error 54. It then fills in the shape, geometry and material
// constants and dispatches by section type to one block writer. The block writers store the total
// bar area in SectionWork::AsTotal before calling writeAxialCapacities and writeTensileCapacities,
// which combine it with the geometry and materials to set Pn, Nt and Pcr. The later writers find
// the section through run.section.section, so analyseSection must set that first.
constexpr double kPi = 3.141592653589793;
// Column at which every property value starts, after its label, so that the "=" signs of all
// property lines line up.
constexpr int kLabelColumn = 56;
// Width of the adaptive real writer for property values: values between 1e-4 and 1e4 get six
// decimals (a modulus of rupture of -0.530330 ksi).
constexpr int kValueWidth = 13;
constexpr double kConcreteBlockFactor = 0.8500000238418579;  // 0.85 f'c, single precision
// Modulus of rupture and concrete modulus in SI from f'c in kPa.
constexpr double kRuptureSiReport = 51.71067877581686;
// Used by writeTensileCapacities for the derived tensile strength, while the report's rupture line
// in rectangularPileBlock uses kRuptureSiReport with a kKpaPerKsi conversion instead of
// kPsiPerKpa.
constexpr double kRuptureSi = 51.71067953109741;
// Used as Ec = kEcSi * sqrt(kPsiPerKpa * fc) for SI sections in writeTensileCapacities.
constexpr double kEcSi = 393001.16443634033;
constexpr double kPsiPerKpa = 0.14503774046897888;
// Bar ordinates this close to zero are printed as zero.
constexpr double kZeroOrdinate = 9.9999e-06;
// Smallest clear spacing that counts as a spacing between two bars (single precision 1e-4).
constexpr double kMinimumClearSpacing = 9.999999747378752e-05;

double square(double v) { return v * v; }
// Area of a solid disc, pi d^2 / 4.
double discArea(double d) { return kPi * d * d / 4.0; }
// Area of an annulus with outer diameter D and wall t, so the inner diameter is D - 2t; D = 10, t
// = 1 gives pi/4 * (100 - 64) = 28.27.
double ringArea(double D, double t) { return kPi / 4.0 * (square(D) - square(D - 2.0 * t)); }
// Second moment of the same annulus about a diameter, pi/64 * (D^4 - (D - 2t)^4).
double ringInertia(double D, double t) { return kPi / 64.0 * (std::pow(D, 4) - std::pow(D - 2.0 * t, 4)); }

bool usCustomary(const Run& run) { return run.model.options.IUNITS == kUSCS; }

// Strips only leading and trailing blanks, so " in     " gives "in" and an all-blank or empty text
// gives an empty view. The result points into s, so the text must outlive it.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(' ');
    return s.substr(first, last - first + 1);
}

const PileSection& sectionOf(const Run& run) {
    // The section number is clamped to 1..kMaxSections, so an out-of-range number reads the
    // nearest end section instead of indexing past the 1-based table.
    const int s = std::clamp(run.section.section, 1, kMaxSections);
    return run.model.sections.section[static_cast<std::size_t>(s)];
}

// "label", tab 56, "= ", the value by the adaptive writer, the unit text.
void labelLine(Channel& out, std::string_view label, double value, std::string_view unit) {
    Line(out).text(label).tab(kLabelColumn).text("= ").real(value, kValueWidth).text(unit).end();
}

// "label", tab 56, "= ", the value as Fw.d, the unit text.
void fixedLine(Channel& out, std::string_view label, double value, int w, int d, std::string_view unit) {
    Line(out).text(label).tab(kLabelColumn).text("= ").f(value, w, d).text(unit).end();
}

// "Number of Reinforcing Bars" with " bar" or " bars".
void barCountLine(Channel& out, int count) {
    // Only a count of exactly 1 gets the singular; zero prints "0 bars".
    Line(out)
        .text("Number of Reinforcing Bars")
        .tab(kLabelColumn)
        .text("= ")
        .integer(count, kValueWidth)
        .text(count == 1 ? " bar" : " bars")
        .end();
}

void titleLines(Channel& out, std::string_view title) {
    writeTextLine(out, title);
    // Underlines the title with as many dashes as it has characters.
    writeTextLine(out, std::string(title.size(), '-'));
}

void lengthOfSectionLine(Run& run, const PileSection& p) {
    const bool us = usCustomary(run);
    // In US units the length is divided by 12 and printed in feet; in SI it is printed unchanged
    // in meters.
    labelLine(run.report, "Length of Section", us ? p.sectionLength / 12.0 : p.sectionLength, us ? " ft" : " m");
}

// Total area of the reinforcing bars: count times the single-bar area for bars on a circle, the
// sum of the bar table otherwise.
double totalBarArea(const PileSection& p) {
    // Bars on a circle all share one area, so 8 bars of 0.79 give 6.32. Otherwise the table is
    // summed, with the count clamped to 0..kMaxBars, so a negative count gives 0.
    if (p.barsInCircle) return p.barCount * p.barArea;
    double As = 0.0;
    const int n = std::clamp(p.barCount, 0, kMaxBars);
    for (int j = 1; j <= n; ++j) As += p.bar[static_cast<std::size_t>(j)].area;
    return As;
}

// Clear spacing between two neighbouring bars of the cage: bars 1 and 2 for single bars, 2 and 3
// for bundles of two (the closest bars of neighbouring positions), 2 and 4 for bundles of three.
double edgeToEdgeBarSpacing(const PileSection& p) {
    // Defaults to bars 1 and 2; the bundle cases move to later table indices so that the two bars
    // measured belong to neighbouring positions.
    int i = 1, j = 2;
    if (p.barsInCircle && p.barsPerBundle == 2) i = 2, j = 3;
    if (p.barsInCircle && p.barsPerBundle == 3) i = 2, j = 4;
    // Returns 0 when the table holds fewer bars than the higher index needed, with the count
    // capped at kMaxBars.
    if (j > std::min(p.barCount, kMaxBars)) return 0.0;
    const ReinforcingBar& a = p.bar[static_cast<std::size_t>(i)];
    const ReinforcingBar& b = p.bar[static_cast<std::size_t>(j)];
    // Centre distance less half of each diameter. Bars at (0,10) and (10,0) of diameter 1 give
    // 14.142 - 1 = 13.142.
    return std::hypot(b.x - a.x, b.y - a.y) - (a.diameter + b.diameter) / 2.0;
}

// A zero or negative aggregate size gives a ratio of 0 instead of a division.
double ratioToAggregate(double spacing, double aggregate) { return aggregate > 0.0 ? spacing / aggregate : 0.0; }

double singleBarArea(const PileSection& p) {
    if (p.barsInCircle) return p.barArea;
    // Without a circle, the first table entry stands for the single bar; no bars gives 0.
    return p.barCount >= 1 ? p.bar[1].area : 0.0;
}

// Net concrete area of the section: gross less all steel, and less the void of a hollow core.
double netConcreteArea(const SectionGeometry& g, double As) {
    switch (g.shape) {
        case SectionShape::Rectangle: return g.D * g.B - As;
        case SectionShape::Circle: return discArea(g.D) - As;
        // The steel casing ring is taken out of the gross disc, so the concrete is only what lies
        // inside the casing.
        case SectionShape::CircleWithCasing: return discArea(g.D) - ringArea(g.D, g.t) - As;
        case SectionShape::CircleWithCasingAndCore: {
            // A filled core removes only the core's steel ring, while a hollow core removes its
            // whole disc, both steel and void.
            const double hollow = g.b_FillCoreWithConcrete ? ringArea(g.Dv, g.tv) : discArea(g.Dv);
            return discArea(g.D) - ringArea(g.D, g.t) - hollow - As;
        }
        // Steel pipes and prestressed shapes get 0 here.
        default: return 0.0;
    }
}

// ------------------------------------------------------------------ dimension blocks

void rectangularPileBlock(Run& run, const PileSection& p) {
    SectionWork& w = run.section;
    const SectionUnitTexts& u = w.units;
    const MaterialConstants& m = w.materials;
    Channel& out = run.report;
    const double fc = m.concrete.fc;
    // The rupture value is negative (tension negative). US, fc in ksi: fc = 5 gives -0.0075 *
    // sqrt(5000) = -0.530330 ksi. SI first divides the kPa value by kKpaPerKsi.
    const double rupture = usCustomary(run) ? -0.0075 * std::sqrt(1000.0 * fc)
                                            : -kRuptureSiReport * std::sqrt(1000.0 * fc / kKpaPerKsi);
    const double gross = p.depth * p.width;
    const double As = totalBarArea(p);

    titleLines(out, "Dimensions and Properties of Rectangular Concrete Pile:");
    lengthOfSectionLine(run, p);
    labelLine(out, "Depth of Section", p.depth, u.length);
    labelLine(out, "Width of Section", p.width, u.length);
    barCountLine(out, p.barCount);
    labelLine(out, "Yield Stress of Reinforcing Bars", m.fy, u.stress);
    labelLine(out, "Modulus of Elasticity of Reinforcing Bars", m.Es, u.stress);
    labelLine(out, "Compressive Strength of Concrete", fc, u.stress);
    labelLine(out, "Modulus of Rupture of Concrete", rupture, u.stress);
    labelLine(out, "Gross Area of Pile", gross, u.area);
    labelLine(out, "Total Area of Reinforcing Steel", As, u.area);
    // The ratio is in percent: As = 4 over a gross area of 400 gives 4 / 4 = 1 percent.
    labelLine(out, "Area Ratio of Steel Reinforcement", As / (0.01 * gross), " percent");

    // Must come before the two capacity writers, which read the bar area from w.AsTotal rather
    // than recomputing it.
    w.AsTotal = As;
    writeAxialCapacities(run);
    writeTensileCapacities(run);

    writeTextLine(out, "Reinforcing Bar Details:");
    writeBlankLines(out, 1);
    writeTextLine(out, "   Bar              Bar           Bar Diam.        Bar Area          Bar X            Bar Y");
    // Unit header line. The tab stops place each trimmed unit text under its column heading of the
    // line above.
    Line(out)
        .text("  Number           Index")
        .tab(38)
        .text(trimmed(u.length))
        .tab(53)
        .text(trimmed(u.area))
        .tab(73)
        .text(trimmed(u.length))
        .tab(89)
        .text(trimmed(u.length))
        .end();
    writeTextLine(out, "----------     ------------     ------------     ------------     ------------     ------------");
    const int n = std::clamp(p.barCount, 0, kMaxBars);
    for (int j = 1; j <= n; ++j) {
        const ReinforcingBar& b = p.bar[static_cast<std::size_t>(j)];
        // Row layout: bar number in 5 columns, size index in 17, then ten blanks and four F12.6
        // fields, each after five blanks.
        Line(out)
            .i(j, 5)
            .i(b.sizeIndex, 17)
            .x(5)
            .x(5)
            .f(b.diameter, 12, 6)
            .x(5)
            .f(b.area, 12, 6)
            .x(5)
            .f(b.x, 12, 6)
            .x(5)
            .f(b.y, 12, 6)
            .end();
    }
}

// Drilled shafts: plain, with permanent casing, with casing and core.
void drilledShaftBlock(Run& run, const PileSection& p) {
    SectionWork& w = run.section;
    const SectionUnitTexts& u = w.units;
    const MaterialConstants& m = w.materials;
    const SectionGeometry& g = w.geometry;
    Channel& out = run.report;
    // Gross area comes from the geometry diameter g.D, which is also the casing outer diameter for
    // cased shafts.
    const double gross = discArea(g.D);
    const double As = totalBarArea(p);
    const double spacing = edgeToEdgeBarSpacing(p);
    const double spacingRatio = ratioToAggregate(spacing, p.aggregateSize);
    const double concrete = netConcreteArea(g, As);

    // Three variants. The final else takes every other type passed in, which from analyseSection
    // is the rest of the drilled-shaft type range, and its casing-and-core wording depends on the
    // core fill flag.
    if (p.sectionType == kDrilledShaft) {
        titleLines(out, "Dimensions and Properties of Drilled Shaft (Bored Pile):");
        lengthOfSectionLine(run, p);
        labelLine(out, "Shaft Diameter ", g.D, u.length);
        labelLine(out, "Concrete Cover Thickness", p.barCover, u.length);
        barCountLine(out, p.barCount);
        labelLine(out, "Yield Stress of Reinforcing Bars", m.fy, u.stress);
        labelLine(out, "Modulus of Elasticity of Reinforcing Bars", m.Es, u.stress);
        labelLine(out, "Gross Area of Shaft", gross, u.area);
        labelLine(out, "Total Area of Reinforcing Steel", As, u.area);
        fixedLine(out, "Area Ratio of Steel Reinforcement ", As / (0.01 * gross), 15, 2, " percent");
        labelLine(out, "Edge-to-Edge Bar Spacing", spacing, u.length);
        labelLine(out, "Maximum Concrete Aggregate Size", p.aggregateSize, u.length);
        fixedLine(out, "Ratio of Bar Spacing to Aggregate Size", spacingRatio, 15, 2, "");
        labelLine(out, "Offset of Rebar Cage Center from Center of Pile", p.cageOffset, u.length);
    } else if (p.sectionType == kDrilledShaftWithCasing) {
        const double Acas = ringArea(g.D, g.t);
        titleLines(out, "Dimensions and Properties of Drilled Shaft (Bored Pile) with Permanent Casing:");
        lengthOfSectionLine(run, p);
        labelLine(out, "Outer Diameter of Casing", g.D, u.length);
        labelLine(out, "Concrete Cover Thickness Inside Casing", p.barCover, u.length);
        labelLine(out, "Casing Wall Thickness", g.t, u.length);
        labelLine(out, "Moment of Inertia of Steel Casing", ringInertia(g.D, g.t), u.inertia);
        labelLine(out, "Yield Stress of Casing", m.casingYield, u.stress);
        labelLine(out, "Elastic Modulus of Casing", m.casingModulus, u.stress);
        barCountLine(out, p.barCount);
        labelLine(out, "Area of Single Reinforcing Bar", singleBarArea(p), u.area);
        labelLine(out, "Edge-to-Edge Bar Spacing", spacing, u.length);
        labelLine(out, "Maximum Concrete Aggregate Size", p.aggregateSize, u.length);
        labelLine(out, "Ratio of Bar Spacing to Aggregate Size", spacingRatio, "");
        labelLine(out, "Offset of Rebar Cage Center from Center of Pile", p.cageOffset, u.length);
        labelLine(out, "Yield Stress of Reinforcing Bars", m.fy, u.stress);
        labelLine(out, "Elastic Modulus of Reinforcing Bars", m.Es, u.stress);
        labelLine(out, "Area of Concrete", concrete, u.area);
        labelLine(out, "Cross-sectional Area of Steel Casing", Acas, u.area);
        labelLine(out, "Area of All Steel (Casing and Bars)", Acas + As, u.area);
        fixedLine(out, "Area Ratio of All Steel", (Acas + As) / (0.01 * gross), 15, 2, " percent");
    } else {
        const double Acas = ringArea(g.D, g.t);
        // The core's steel ring area counts as steel whether the core is filled or hollow; the
        // fill flag only changes the concrete area and the title and note.
        const double Acore = ringArea(g.Dv, g.tv);
        titleLines(out, g.b_FillCoreWithConcrete
                            ? "Dimensions and Properties of Drilled Shaft (Bored Pile) with Casing and Filled Core:"
                            : "Dimensions and Properties of Drilled Shaft (Bored Pile) with Casing and Hollow Core:");
        lengthOfSectionLine(run, p);
        labelLine(out, "Outside Diameter of Casing", g.D, u.length);
        labelLine(out, "Concrete Cover Thickness Inside Casing", p.barCover, u.length);
        labelLine(out, "Casing Wall Thickness", g.t, u.length);
        labelLine(out, "Moment of Inertia of Steel Casing", ringInertia(g.D, g.t), u.inertia);
        labelLine(out, "Outside Diameter of Core", g.Dv, u.length);
        labelLine(out, "Core Wall Thickness", g.tv, u.length);
        labelLine(out, "Moment of Inertia of Steel Core", ringInertia(g.Dv, g.tv), u.inertia);
        labelLine(out, "Yield Stress of Casing and Core", m.casingYield, u.stress);
        labelLine(out, "Elastic Modulus of Casing and Core", m.casingModulus, u.stress);
        barCountLine(out, p.barCount);
        labelLine(out, "Area of Single Reinforcing Bar", singleBarArea(p), u.area);
        labelLine(out, "Area of All Reinforcing Bars", As, u.area);
        labelLine(out, "Edge-to-Edge Bar Spacing", spacing, u.length);
        labelLine(out, "Maximum Concrete Aggregate Size", p.aggregateSize, u.length);
        labelLine(out, "Ratio of Bar Spacing to Aggregate Size", spacingRatio, "");
        labelLine(out, "Offset of Rebar Cage Center from Center of Pile", p.cageOffset, u.length);
        labelLine(out, "Yield Stress of Reinforcing Bars", m.fy, u.stress);
        labelLine(out, "Elastic Modulus of Reinforcing Bars", m.Es, u.stress);
        labelLine(out, "Area of Concrete", concrete, u.area);
        labelLine(out, "Cross-sectional Area of Steel Casing", Acas, u.area);
        labelLine(out, "Cross-sectional Area of Steel Core", Acore, u.area);
        labelLine(out, "Area of All Steel (Casing, Core, and Bars)", Acas + Acore + As, u.area);
        // All steel, casing plus core plus bars, as a percent of the gross disc of the outer
        // diameter.
        labelLine(out, "Area Ratio of All Steel", (Acas + Acore + As) / (0.01 * gross), " percent");
        writeTextLine(out, g.b_FillCoreWithConcrete ? "Note that the core is assumed to be filled with concrete"
                                                    : "Note that the core is assumed to be void of concrete");
    }

    // Stored after the block is written but before the capacity and bar-position writers, which
    // depend on it.
    w.AsTotal = As;
    writeAxialCapacities(run);
    writeTensileCapacities(run);
    writeBarPositions(run);
}

void steelPipeBlock(Run& run, const PileSection& p) {
    SectionWork& w = run.section;
    const SectionUnitTexts& u = w.units;
    const MaterialConstants& m = w.materials;
    Channel& out = run.report;
    const double D = p.diameter;
    // Inner diameter of the pipe wall.
    const double Di = D - 2.0 * p.casingThickness;
    const double A = kPi / 4.0 * (square(D) - square(Di));
    const double I = kPi / 64.0 * (std::pow(D, 4) - std::pow(Di, 4));
    // Plastic modulus of a tube, (D^3 - Di^3) / 6. D = 12 and a 0.5 wall give (1728 - 1331) / 6 =
    // 66.17.
    const double Z = std::pow(D, 3) / 6.0 - std::pow(Di, 3) / 6.0;

    titleLines(out, "Dimensions and Properties of Steel Pipe Pile:");
    lengthOfSectionLine(run, p);
    labelLine(out, "Outer Diameter of Pipe", D, u.length);
    labelLine(out, "Pipe Wall Thickness", p.casingThickness, u.length);
    labelLine(out, "Yield Stress of Pipe", m.casingYield, u.stress);
    labelLine(out, "Elastic Modulus", m.casingModulus, u.stress);
    labelLine(out, "Cross-sectional Area", A, u.area);
    labelLine(out, "Moment of Inertia", I, u.inertia);
    // The stiffness unit text has no leading blank, unlike the other unit texts, so one is added
    // here.
    labelLine(out, "Elastic Bending Stiffness", m.casingModulus * I, " " + u.stiffness);
    // The unit is built from the trimmed length text, giving for example " in^3".
    labelLine(out, "Plastic Modulus, Z", Z, " " + std::string(trimmed(u.length)) + "^3");
    labelLine(out, "Plastic Moment Capacity = Fy Z", m.casingYield * Z, u.moment);

    // A pipe has no bars and no cracking load. Pcr is zeroed here because writeTensileCapacities
    // returns for pipes before setting it, and the value of a previous section would otherwise
    // remain.
    w.AsTotal = 0.0;
    w.Pcr = 0.0;
    writeAxialCapacities(run);
    writeTensileCapacities(run);
}

void prestressedPileBlock(Run& run, const PileSection& p) {
    const SectionUnitTexts& u = run.section.units;
    Channel& out = run.report;
    const std::string_view length = u.length;
    // The length unit text cut to at most its first four characters, used only by the square solid
    // block.
    const std::string_view shortLength = length.substr(0, std::min<std::size_t>(4, length.size()));  // A4
    switch (p.sectionType) {
        case kCircularSolidPrestressed:
            titleLines(out, "Dimensions and Properties of Circular Prestressed Pile:");
            lengthOfSectionLine(run, p);
            fixedLine(out, "Diameter", p.diameter, 10, 3, length);
            // Only the circular solid variant writes a blank line after its dimensions.
            writeBlankLines(out, 1);
            break;
        case kCircularHollowPrestressed:
            titleLines(out, "Dimensions and Properties of Hollow Core Circular Prestressed Pile:");
            lengthOfSectionLine(run, p);
            fixedLine(out, "Outside Diameter", p.diameter, 10, 3, length);
            fixedLine(out, "Inside Diameter", p.voidDiameter, 10, 3, length);
            break;
        case kSquareSolidPrestressed:
            titleLines(out, "Dimensions of Square Prestressed Pile Section:");
            lengthOfSectionLine(run, p);
            fixedLine(out, "Pile Width", p.diameter, 10, 3, shortLength);
            fixedLine(out, "Corner Chamfer", p.chamfer, 10, 3, shortLength);
            break;
        case kSquareHollowPrestressed:
            titleLines(out, "Dimensions and Properties of Square Prestressed Pile Section with Hollow Core:");
            lengthOfSectionLine(run, p);
            fixedLine(out, "Pile Width", p.diameter, 10, 3, length);
            fixedLine(out, "Corner Chamfer", p.chamfer, 10, 3, length);
            fixedLine(out, "Inside Void Diameter", p.voidDiameter, 10, 3, length);
            break;
        case kOctagonalSolidPrestressed:
            titleLines(out, "Dimensions and Properties of Octagonal Prestressed Pile:");
            lengthOfSectionLine(run, p);
            fixedLine(out, "Pile Width", p.diameter, 10, 3, length);
            break;
        // Every prestressed type not matched above is titled as an octagonal pile with hollow
        // core.
        default:
            titleLines(out, "Dimensions and Properties of Octagonal Prestressed Pile Section with Hollow Core:");
            lengthOfSectionLine(run, p);
            fixedLine(out, "Pile Width", p.diameter, 10, 3, length);
            fixedLine(out, "Inside Void Diameter", p.voidDiameter, 10, 3, length);
            break;
    }
    // No axial or tensile capacity block follows: writeAxialCapacities and writeTensileCapacities
    // write nothing for prestressed shapes.
    writePrestressingStrandDetails(run);
}

}  // namespace

// ------------------------------------------------------------------ public procedures

SectionUnitTexts makeSectionUnitTexts(int IUNITS) {
    const bool us = IUNITS == kUSCS;
    // Pads each unit text with blanks to at least eight characters, so the texts line up when they
    // follow a value; " sq. in." is already eight and stays as is.
    auto padded = [](std::string_view text) {
        std::string s(text);
        s.resize(std::max<std::size_t>(s.size(), 8), ' ');
        return s;
    };
    SectionUnitTexts u;
    u.length = padded(us ? " in" : " m");
    u.stress = padded(us ? " ksi" : " kPa");
    u.force = padded(us ? " kips" : " kN");
    u.curvature = padded(us ? " rad/in" : " rad/m");
    u.moment = padded(us ? " in-kip" : " kN-m");
    u.area = padded(us ? " sq. in." : " sq. m");
    u.inertia = padded(us ? " in^4" : " m^4");
    u.stiffness = padded(us ? "kip-in^2" : "kN-m^2");
    return u;
}

// Runtime error 54: the concrete tensile strength or stress-strain curve given for a concrete
// section cannot be used (a tensile strength not below f'c would give no cracking strain; a
// curve must rise in strain from above 0). True when the section's concrete data can be used.
bool concreteOptionsUsable(Run& run, const PileSection& p, int s) {
    std::string problem, value;
    // The data fail when a tensile strength is given and its magnitude is not below f'c; a NaN
    // also fails this test. A given -6 with f'c = 5 fails because 6 is not below 5.
    if (!p.defaultTensileStrength && !(std::fabs(p.tensileStrength) < p.concreteStrength)) {
        problem = "The tensile strength given for the concrete is not below its compressive strength.";
        std::ostringstream text;
        text << "Tensile strength = " << std::fabs(p.tensileStrength) << ", compressive strength = " << p.concreteStrength;
        value = text.str();
    } else if (!usableConcreteCurve(p)) {
        problem = "The stress-strain curve given for the concrete cannot be used: its strains must increase";
        value = "from point to point from above 0 (compression positive), and no stress may be negative.";
    } else {
        return true;
    }
    // The same error text goes to the message channel and to the report.
    for (Channel* channel : {&run.messages, &run.report}) {
        writeBlankLines(*channel, 2);
        writeRuntimeErrorHeading(*channel, 54);
        writeBlankLines(*channel, 1);
        Line(*channel).text("Problem:  Section ").i(s, 0).text(": ").text(problem).end();
        writeTextLine(*channel, "          " + value);
        writeBlankLines(*channel, 1);
        writeTextLine(*channel, "Solution:  Correct the concrete data of the section, or use the default tensile strength");
        writeTextLine(*channel, "           and the internal stress-strain curve for concrete.");
        writeBlankLines(*channel, 1);
    }
    // The error is raised on the run and false is returned, so analyseSection stops this section
    // before any block or table is written.
    raiseRuntimeError(run, 54);
    return false;
}

void analyseSection(Run& run, int s) {
    // Out-of-range section numbers are ignored without an error.
    if (s < 1 || s > kMaxSections) return;
    const PileSection& p = run.model.sections.section[static_cast<std::size_t>(s)];
    const int IUNITS = run.model.options.IUNITS;

    // Working data of the section; the capacities stay until a section sets them again.
    SectionWork& w = run.section;
    w.section = s;
    w.units = makeSectionUnitTexts(IUNITS);
    // Prestress strains and their report flag are reset for each section; the capacities Pn, Nt
    // and Pcr are not reset.
    w.prestress = PrestressStrains{};
    w.prestressReported = false;
    const auto shape = sectionShapeOf(p);
    // Only sections with a concrete shape are checked; steel pipes and sections without a shape
    // skip the concrete test.
    if (shape && *shape != SectionShape::SteelPipe && !concreteOptionsUsable(run, p, s)) return;
    // Records whether the working data were set up; writeConcreteProperties writes nothing when
    // this is false.
    w.sliced = shape.has_value();
    if (shape) {
        w.shape = *shape;
        w.geometry = sectionGeometryOf(p, *shape);
        // Geometry and materials are replaced only when a shape exists, so for other types they
        // keep the previous section's values.
        w.materials = setMaterialConstants(p, IUNITS);
    }

    const int type = p.sectionType;
    if (shape) {
        if (type == kRectangularConcretePile) {
            rectangularPileBlock(run, p);
        } else if (type >= kDrilledShaft && type <= kDrilledShaftWithCasingAndCore) {
            drilledShaftBlock(run, p);
        } else if (type == kSteelPipePile) {
            steelPipeBlock(run, p);
        } else {
            prestressedPileBlock(run, p);
        }
        // A failure raised while writing the block stops the section before any table or
        // moment-curvature run.
        if (run.failed()) return;
    }

    // The table types are dispatched whatever their shape. Every other type runs the
    // moment-curvature computation only if it has a shape or is a micropile.
    switch (type) {
        case kElasticPile: elasticSectionTables(run, s); break;
        case kElasticPlasticPile: elasticPlasticSectionTables(run, s); break;
        case kUserEiPile: inputMEISectionTables(run, s); break;
        default:
            // Types 0 to 10, and the micropile, for which no working data are set up.
            if (shape || type == kMicropile) computeMomentCurvature(run, s);
            break;
    }
}

void writeAxialCapacities(Run& run) {
    SectionWork& w = run.section;
    const SectionGeometry& g = w.geometry;
    const MaterialConstants& m = w.materials;
    const PileSection& p = sectionOf(run);
    const double fc = m.concrete.fc;
    const double As = w.AsTotal;
    // In US units the core yield from the input is divided by 1000 to match the other stresses;
    // the casing yield comes already scaled from the material constants.
    const double coreYield = usCustomary(run) ? p.coreYield / 1000.0 : p.coreYield;

    double Pn = 0.0;
    switch (w.shape) {
        // Rectangle example: fc = 5, 12 x 12, As = 4 and fy = 60 give 0.85 * 5 * 140 + 60 * 4 =
        // 595 + 240 = 835, slightly more with the single-precision factor.
        case SectionShape::Rectangle: Pn = kConcreteBlockFactor * fc * (g.D * g.B - As) + m.fy * As; break;
        case SectionShape::Circle: Pn = kConcreteBlockFactor * fc * (discArea(g.D) - As) + m.fy * As; break;
        case SectionShape::CircleWithCasing: {
            const double Ai = discArea(g.D - 2.0 * g.t);
            // The casing ring yields at the casing stress, and only the concrete inside the casing
            // takes the 0.85 fc block, less the bars.
            Pn = m.casingYield * (discArea(g.D) - Ai) + kConcreteBlockFactor * fc * (Ai - As) + m.fy * As;
            break;
        }
        case SectionShape::CircleWithCasingAndCore: {
            const double Ai = discArea(g.D - 2.0 * g.t);
            const double Acas = ringArea(g.D, g.t);
            const double Acore = ringArea(g.Dv, g.tv);
            // A filled core deducts the casing area from the concrete (the established rule).
            const double Ad = g.b_FillCoreWithConcrete ? Acas : discArea(g.Dv);
            Pn = m.casingYield * Acas + coreYield * Acore + m.fy * As + kConcreteBlockFactor * fc * (Ai - Ad - As);
            break;
        }
        case SectionShape::SteelPipe: Pn = m.casingYield * ringArea(g.D, g.t); break;
        // Returning here leaves w.Pn at the previous section's value and writes no capacity lines.
        default: return;  // prestressed piles: capacities from the prestress computation
    }
    w.Pn = Pn;

    Channel& out = run.report;
    writeBlankLines(out, 1);
    writeTextLine(out, "Axial Structural Capacities:");
    writeTextLine(out, std::string(28, '-'));
    writeBlankLines(out, 1);
    fixedLine(out,
              w.shape == SectionShape::SteelPipe ? "Nom. Axial Structural Capacity = Fy As"
                                                 : "Nom. Axial Structural Capacity = 0.85 Fc Ac + Fy As",
              Pn, 15, 3, w.units.force);
}

void writeTensileCapacities(Run& run) {
    SectionWork& w = run.section;
    const SectionGeometry& g = w.geometry;
    const MaterialConstants& m = w.materials;
    const PileSection& p = sectionOf(run);
    Channel& out = run.report;

    if (w.shape == SectionShape::SteelPipe) {
        // Tension is negative: the whole pipe ring at yield.
        w.Nt = -m.casingYield * ringArea(g.D, g.t);
        fixedLine(out, "Nominal Axial Tensile Capacity  ", w.Nt, 15, 3, w.units.force);
        writeBlankLines(out, 2);
        return;
    }
    // Any shape other than the four concrete shapes returns without setting Nt or Pcr.
    if (w.shape != SectionShape::Rectangle && w.shape != SectionShape::Circle &&
        w.shape != SectionShape::CircleWithCasing && w.shape != SectionShape::CircleWithCasingAndCore)
        return;  // prestressed piles

    // Concrete modulus, tensile strength and cracking strain from f'c.
    const double fc = m.concrete.fc;
    const bool us = usCustomary(run);
    // US example: fc = 5 ksi gives Ec = 57 * sqrt(5000) = 4030.5 ksi.
    const double Ec = us ? 57.0 * std::sqrt(1000.0 * fc) : kEcSi * std::sqrt(kPsiPerKpa * fc);
    // A tensile strength given in the input replaces the derived one (the material constants).
    const double ft = !p.defaultTensileStrength                ? m.concrete.ft
                      : us ? -0.0075 * std::sqrt(1000.0 * fc) : -kRuptureSi * std::sqrt(kPsiPerKpa * fc);
    // Strain at peak compressive stress; fc = 5 and Ec = 4030.5 give 0.002109.
    const double eps0 = 1.7 * fc / Ec;
    // Cracking strain from the tensile strength, negative for a negative ft. With ft = -0.5303 and
    // fc = 5, sqrt(0.89393) = 0.94548, so epsCr = -0.05452 * 0.002109 = -0.000115. The square root
    // needs ft / fc above -1.
    const double epsCr = -(1.0 - std::sqrt(ft / fc + 1.0)) * eps0;

    const double As = w.AsTotal;
    const double An = netConcreteArea(g, As);
    const double coreYield = us ? p.coreYield / 1000.0 : p.coreYield;
    double Nt = 0.0, steelArea = As;
    switch (w.shape) {
        case SectionShape::CircleWithCasing: {
            const double Acas = ringArea(g.D, g.t);
            Nt = -(m.casingYield * Acas + m.fy * As);
            steelArea = Acas + As;
            break;
        }
        case SectionShape::CircleWithCasingAndCore: {
            const double Acas = ringArea(g.D, g.t);
            const double Acore = ringArea(g.Dv, g.tv);
            Nt = -(m.casingYield * Acas + coreYield * Acore + m.fy * As);
            steelArea = Acas + Acore + As;
            break;
        }
        // Rectangle and plain circle: only the bars carry tension.
        default: Nt = -m.fy * As; break;
    }
    w.Nt = Nt;
    // Cracking load is the axial stiffness of steel and net concrete times the cracking strain.
    // The casing and core rings take the bar modulus Es here.
    w.Pcr = (steelArea * m.Es + An * Ec) * epsCr;

    fixedLine(out, "Tensile Load for Cracking of Concrete", w.Pcr, 15, 3, w.units.force);
    // Only the label padding differs for the cased shape; the value column is the same.
    fixedLine(out,
              w.shape == SectionShape::CircleWithCasing ? "Nominal Axial Tensile Capacity       "
                                                        : "Nominal Axial Tensile Capacity  ",
              Nt, 15, 3, w.units.force);
    writeBlankLines(out, 2);
}

void writeBarPositions(Run& run) {
    const PileSection& p = sectionOf(run);
    const bool us = usCustomary(run);
    Channel& out = run.report;
    const int n = std::clamp(p.barCount, 0, kMaxBars);

    writeTextLine(out, "Reinforcing Bar Dimensions and Positions Used in Computations:");
    writeBlankLines(out, 1);
    writeTextLine(out, "     Bar          Bar Diam.      Bar Area          X              Y     ");
    writeTextLine(out, us ? "    Number         inches         sq. in.        inches         inches  "
                          : "    Number         meters         sq. m.         meters         meters  ");
    writeTextLine(out, "  ----------     ----------     ----------     ----------     ----------");
    for (int j = 1; j <= n; ++j) {
        const ReinforcingBar& b = p.bar[static_cast<std::size_t>(j)];
        Line line(out);
        // For bars on a circle, every row prints the shared bar area instead of the table entry.
        line.integer(j, 12).blanks(3).real(b.diameter, 12).blanks(3).real(p.barsInCircle ? p.barArea : b.area, 12);
        for (const double v : {b.x, b.y}) {
            line.blanks(3);
            // Ordinates within kZeroOrdinate of zero are written as a fixed zero text, so tiny
            // round-off values of computed positions do not show.
            if (std::fabs(v) <= kZeroOrdinate) {
                line.text("     0.00000");
            } else {
                line.real(v, 12);
            }
        }
        line.end();
    }
    writeBlankLines(out, 2);
    writeTextLine(out, p.barsInCircle ? "NOTE: The positions of the above rebars were computed by Mervik"
                                      : "NOTE: The positions of the above rebars were input by the user");
    // With fewer than two bars there is no spacing to report.
    if (n < 2) return;

    // Smallest clear distance between two bars; coincident or overlapping bars do not count.
    double best = 0.0;
    int bi = 0, bj = 0;
    // Checks every pair i < j once. Only a strictly smaller clearance replaces the best pair, so
    // on ties the earliest pair is kept.
    for (int i = 1; i < n; ++i) {
        const ReinforcingBar& a = p.bar[static_cast<std::size_t>(i)];
        for (int j = i + 1; j <= n; ++j) {
            const ReinforcingBar& b = p.bar[static_cast<std::size_t>(j)];
            const double clear = std::hypot(b.x - a.x, b.y - a.y) - 0.5 * (a.diameter + b.diameter);
            // Pairs at or below kMinimumClearSpacing (touching, coincident or overlapping) are
            // skipped, and the first qualifying pair seeds the search through bi == 0.
            if (clear > kMinimumClearSpacing && (bi == 0 || clear < best)) {
                best = clear;
                bi = i;
                bj = j;
            }
        }
    }
    // When every pair touches or overlaps, no spacing line is written.
    if (bi == 0) return;
    Line(out)
        .text("Minimum spacing between any two bars not equal to zero = ")
        .real(best, kValueWidth)
        .text(us ? " inches between Bars " : " meters between Bars ")
        .i(bi, 0)
        .text(" and ")
        .i(bj, 0)
        .end();
    // The ratio and the two blank lines after it are written only when an aggregate size is given.
    if (p.aggregateSize != 0.0) {
        Line(out).text("Spacing to aggregate size ratio = ").real(best / p.aggregateSize, kValueWidth).end();
        writeBlankLines(out, 2);
    }
}

void writePrestressingStrandDetails(Run& run) {
    const PileSection& p = sectionOf(run);
    const SectionUnitTexts& u = run.section.units;
    const MaterialConstants& m = run.section.materials;
    const bool us = usCustomary(run);
    Channel& out = run.report;

    writeBlankLines(out, 1);
    writeTextLine(out, "Prestressing Strand Details:");
    writeTextLine(out, std::string(28, '-'));
    writeBlankLines(out, 1);
    // Grades outside 0 to 4 are reported as deformed bars.
    const char* type = "= Deformed bars (150-160 ksi)";
    switch (p.strandGrade) {
        case 0: type = "=    PCI 250"; break;
        case 1: type = "=    PCI 270"; break;
        case 2: type = "=    PCI 300"; break;
        case 3: type = "= Smooth 145 ksi bars"; break;
        case 4: type = "= Smooth 160 ksi bars"; break;
        default: break;
    }
    Line(out).text("Strand Type").tab(kLabelColumn).text(type).end();
    fixedLine(out, "Yield Stress, fpu", m.fpu, 10, 0, u.stress);
    // Only grades 0 to 2 print their stress-strain equations.
    switch (p.strandGrade) {
        case 0:
            writeTextLine(out, "Stress-strain curve for reinforcement defined using PCI 250 Lo-lax equation");
            writeTextLine(out, "If eps > 0.008, fps = 248 - 0.058/(eps-0.006) < 0.98 fpu (ksi)");
            break;
        case 1:
            writeTextLine(out, "Stress-strain curve for reinforcement defined ssing PCI 270 Lo-lax equation");
            writeTextLine(out, "If eps > 0.008 fpu = 268 - 0.075/(eps-0.0065) < 0.98 fpu (ksi)");
            break;
        case 2:
            writeTextLine(out, "Stress-strain curve for reinforcement defined using grade 300 equation");
            writeTextLine(out, "If eps > 0.0088846 fpu = 300.0-(0.0835/(eps-0.0071))) < 300 (ksi)");
            break;
        default: break;
    }
    // Strands are read from the same bar table as reinforcing bars, with strandCount clamped to
    // 0..kMaxBars.
    const int n = std::clamp(p.strandCount, 0, kMaxBars);
    Line(out).text("Number of Reinforcing Strands").tab(kLabelColumn).text("= ").i(n, 10).end();
    // The first table entry is shown as the single strand area; decimals are 3 in US units and 7
    // in SI.
    fixedLine(out, "Cross-sectional Area of Single Strand", n >= 1 ? p.bar[1].area : 0.0, 10, us ? 3 : 7, u.area);
    fixedLine(out, "Concrete Cover Thickness Over Strands", p.strandCover, 10, us ? 3 : 5, u.length);

    writeBlankLines(out, 1);
    writeTextLine(out, "Prestressing Strand Geometry:");
    writeTextLine(out, std::string(29, '-'));
    writeBlankLines(out, 1);
    writeTextLine(out, "Strand     Diameter       Area            X             Y");
    // The strand table headings use the trimmed length text, with "Sq. " prefixed for the area
    // column.
    const std::string_view length = trimmed(u.length);
    Line(out).text("  No.").tab(12).text(length).tab(29).text("Sq. ").text(length).tab(43).text(length).tab(57).text(length).end();
    writeTextLine(out, "------    ---------    ----------    ----------    ----------");
    // Rows use 3 decimals in US units and 6 in SI.
    const int d = us ? 3 : 6;
    for (int j = 1; j <= n; ++j) {
        const ReinforcingBar& b = p.bar[static_cast<std::size_t>(j)];
        Line(out).i(j, 4).f(b.diameter, 14, d).f(b.area, 14, d).f(b.x, 14, d).f(b.y, 14, d).end();
    }
}

void writeConcreteProperties(Run& run) {
    const SectionWork& w = run.section;
    // Nothing is written for sections without working data or for steel pipes.
    if (!w.sliced || w.shape == SectionShape::SteelPipe) return;
    const ConcreteConstants& c = w.materials.concrete;
    const SectionUnitTexts& u = w.units;
    Channel& out = run.report;

    writeBlankLines(out, 1);
    writeTextLine(out, "Concrete Properties:");
    writeTextLine(out, std::string(20, '-'));
    writeBlankLines(out, 1);
    labelLine(out, "Compressive Strength of Concrete", c.fc, u.stress);
    labelLine(out, "Modulus of Elasticity of Concrete", c.Ec, u.stress);
    labelLine(out,
              isPrestressed(w.materials.steelModel) ? "Modulus of Rupture of Prestressed Concrete"
                                                    : "Modulus of Rupture of Concrete",
              c.ft, u.stress);
    labelLine(out, "Compression Strain at Peak Stress", c.eps0, "");
    labelLine(out, "Tensile Strain at Fracture of Concrete", c.epsCr, "");
    labelLine(out, "Maximum Coarse Aggregate Size", sectionOf(run).aggregateSize, u.length);
    // A concrete curve from the input is noted only by its point count; the internal curve writes
    // no line.
    if (!c.curveStrain.empty()) {
        Line(out).text("Stress-strain curve of concrete in compression from the input data, ")
            .i(static_cast<int>(c.curveStrain.size()), 0).text(" points").end();
    }
}

}  // namespace mervik
