// The model document: the engine's model written with engineering names, and a document written
// as an input data file.
#include "model/model_document.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <set>
#include <vector>
#include <stdexcept>

#include "input/items.hpp"
#include "input/model.hpp"
#include "input/read_model.hpp"

namespace mervik::model {

using json = Document;

namespace {

constexpr double kPi = 3.141592653589793;  // as the reader turns degrees into radians

// ---------------------------------------------------------------------------------------------
// Names shared by both directions.

constexpr std::array<std::string_view, 4> kUnitSystems{"", "USCS", "SI", "GENERAL"};
// Index 0 is an empty placeholder, so that a code read from the file (1 onward) indexes its name
// directly; the document side calls choice with first 1 so the placeholder never matches.
constexpr std::array<std::string_view, 4> kDesignCodes{"", "AASHTO", "ACI318", "Eurocode2"};
// A test type of 1 to 4 indexes its name here; any other whole number is written to the document
// as the number itself.
constexpr std::array<std::string_view, 5> kTestTypes{"", "spt", "cpt", "dmt", "pmt"};

// Pile-head conditions of a load case (types 1 to 5) and the names of their two values.
struct HeadCondition {
    // key is the document's "head" value; first and second are the field names that carry the
    // case's condition1 and condition2.
    std::string_view key, first, second;
    // Units of the two values, used only to describe the expected number when the document is
    // turned back into a file.
    UnitKind firstUnit, secondUnit;
};
// Indexed by the load type minus 1, both when a case is written and when its index is turned back
// into the file's type with +1, so the order of the entries is the type codes' order.
constexpr std::array<HeadCondition, 5> kHeadConditions{{
    {"shear_and_moment", "shear", "moment", UnitKind::Force, UnitKind::Moment},
    {"shear_and_slope", "shear", "slope", UnitKind::Force, UnitKind::Slope},
    {"shear_and_rotational_stiffness", "shear", "rotational_stiffness", UnitKind::Force, UnitKind::RotationalStiffness},
    {"deflection_and_moment", "deflection", "moment", UnitKind::Deflection, UnitKind::Moment},
    {"deflection_and_slope", "deflection", "slope", UnitKind::Deflection, UnitKind::Slope},
}};

// LRFD load types 1 to 13, in the order of a combination's load factors.
constexpr std::array<std::string_view, kLrfdLoadTypeCount> kLrfdTypes{
    "dead_load", "live_load", "earthquake", "impact_load", "wind_load", "water_load", "ice_load",
    "horizontal_soil", "live_roof", "rain", "snow", "temperature", "special"};

// ---------------------------------------------------------------------------------------------
// Numbers of the input data file. A real is written with the fewest digits that read back as
// the same double; the reader's own conversions (millimeters to meters, degrees to radians) are
// undone by the shortest file value that the reader turns into the value held.

std::string numberText(double v) {
    // 64 characters hold the shortest form of any double.
    char buffer[64];
    // to_chars without a format gives the shortest text that reads back as the same double,
    // switching to an exponent form such as "1.5e+20" when shorter.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
    return std::string(buffer, result.ptr);
}

// Finds a file value x with read(x) exactly equal to held, preferring few digits. A guess that
// reads back is cut to 1, 2, ... 17 significant digits and the first that still reads back wins;
// with held 0.0254 m and read dividing by 1000, 25.4 is taken at three digits when 25.4 / 1000
// gives the held double.
double fileValue(double held, const std::function<double(double)>& read, double guess) {
    if (read(guess) == held) {
        // The guess reads back; a shorter text may too.
        for (int digits = 1; digits <= 17; ++digits) {
            char text[64];
            // %.*g rounds to the given number of significant digits, so each candidate is the
            // guess rounded to that precision.
            std::snprintf(text, sizeof text, "%.*g", digits, guess);
            const double candidate = std::strtod(text, nullptr);
            if (read(candidate) == held) return candidate;
        }
        return guess;
    }
    double up = guess, down = guess;
    // The product held * perMeter may miss every value that reads back by a few units in the last
    // place, so up to 8 neighbours are tried on each side.
    for (int step = 0; step < 8; ++step) {
        up = std::nextafter(up, HUGE_VAL);
        down = std::nextafter(down, -HUGE_VAL);
        // The recursive call's guess reads back by construction, so it takes the first branch and
        // only shortens it.
        if (read(up) == held) return fileValue(held, read, up);
        if (read(down) == held) return fileValue(held, read, down);
    }
    // No neighbour within 8 steps reads back: the unconverted guess is written as it is.
    return guess;
}

// Inverse of a reader that divides the file value by perMeter: 1000 for millimeters to meters,
// 1.0e6 for square millimeters to square meters.
double fromMeters(double held, double perMeter) {
    return fileValue(held, [perMeter](double v) { return v / perMeter; }, held * perMeter);
}

// The reader multiplies degrees by kPi / 180, so the starting guess is the held radians times 180
// / kPi.
double fromRadians(double held) {
    return fileValue(held, [](double v) { return v * kPi / 180.0; }, held * 180.0 / kPi);
}

// ---------------------------------------------------------------------------------------------
// Input data file -> document.

struct ModelWriter {
    // Both members are references: the model and the header list must outlive the writer, as they
    // do in documentFromInput, where it lives for one expression.
    const AnalysisModel& m;
    const std::vector<std::string>& headers;  // the sections the file holds, in file order
    // Members initialize in declaration order, so m is bound before units reads from it, and units
    // is set before si.
    int units = m.options.IUNITS;
    bool si = units == kSI;

    // In SI the model holds dimensions in meters and areas in square meters while the file gives
    // millimeters and square millimeters; in the other systems the held value is the file value.
    double dimension(double held) const { return si ? fromMeters(held, 1000.0) : held; }
    double area(double held) const { return si ? fromMeters(held, 1.0e6) : held; }

    // The message reaches documentFromInput, which catches it as a std::exception and prefixes it.
    [[noreturn]] void refuse(const std::string& what) const { throw std::runtime_error(what); }

    // Whether the file holds the section: a document gives the sections the file gives, so that
    // the run reads the same sections (and says so in its messages).
    bool has(std::string_view header) const {
        // A plain linear search over the headers read; a header that appears twice still counts
        // once.
        for (const std::string& h : headers)
            if (h == header) return true;
        return false;
    }

    Document options() const {
        const ProgramOptions& o = m.options;
        Document d;
        d["lrfd"] = o.useLrfd;
        d["stiffness_matrix"] = o.ib_ComputeKmatrix_1T0F;
        d["tip_shear"] = o.useTipShear;
        d["soil_movement"] = o.useSoilMovement;
        d["py_modifiers"] = o.usePyModifiers;
        // Only analysis type 2 is capacity_only; every other value is written as lateral.
        d["analysis"] = o.i_Analysis_Type == 2 ? "capacity_only" : "lateral";
        d["loading"] = o.cyclic ? "cyclic" : "static";
        d["cycles"] = o.numberOfCycles;
        d["max_iterations"] = o.maxIterations;
        d["max_deflection"] = o.maxDeflection;
        d["tolerance"] = o.convergenceTolerance;
        d["increments"] = o.pileIncrements;
        d["summary_only"] = o.printSummaryOnly;
        d["print_increment"] = o.printIncrement;
        d["print_py_curves"] = m.pyOutputDepths.enabled;
        d["interaction"] = o.computeInteraction;
        // The design code is given only with interaction, matching the schema where design_code is
        // optional; at() throws for a code past the table, which documentFromInput reports like a
        // refusal.
        if (o.computeInteraction) d["design_code"] = kDesignCodes.at(static_cast<std::size_t>(o.designCode));
        return d;
    }

    // The aggregate size is the only length here and is converted back to millimeters in SI;
    // strengths and curve points are written as held.
    Document concrete(const PileSection& s) const {
        Document c;
        c["compressive_strength"] = s.concreteStrength;
        c["aggregate_size"] = dimension(s.aggregateSize);
        if (s.defaultTensileStrength) c["tensile_strength"] = "default";
        else c["tensile_strength"] = s.tensileStrength;
        if (!s.userConcreteCurve) {
            c["stress_strain_curve"] = "internal";
        } else {
            Document points = Document::array();
            // The model's tables are 1-based: entries 1 to the count are read.
            for (int k = 1; k <= s.concreteCurvePointCount; ++k)
                points.push_back({{"strain", s.concreteStrain[static_cast<std::size_t>(k)]},
                                  {"stress", s.concreteStress[static_cast<std::size_t>(k)]}});
            c["stress_strain_curve"] = points;
        }
        return c;
    }

    // A section with bars gives placement, yield stress and modulus, then either the circle's six
    // values or a list of bars with their coordinates.
    Document bars(const PileSection& s) const {
        // "No rebar" leaves every flag as it was: the bar count alone tells.
        if (s.barCount == 0 && !s.barsInCircle && s.barYield == 0.0 && s.barModulus == 0.0) return "none";
        Document b;
        b["same_as_above"] = s.sameBarsAsAbove;
        b["placement"] = s.barsInCircle ? "circle" : "coordinates";
        b["yield_stress"] = s.barYield;
        b["elastic_modulus"] = s.barModulus;
        // A circle is described by positions, bars per position, size and cover; the coordinate
        // list is given only for the other placement.
        if (s.barsInCircle) {
            b["positions"] = s.barPositionCount;
            b["bars_per_position"] = s.barsPerBundle;
            b["bar_diameter"] = dimension(s.barDiameter);
            b["bar_area"] = area(s.barArea);
            b["cover"] = dimension(s.barCover);
            b["cage_offset"] = dimension(s.cageOffset);
        } else {
            Document list = Document::array();
            for (int k = 1; k <= s.barCount; ++k) {
                const ReinforcingBar& bar = s.bar[static_cast<std::size_t>(k)];
                list.push_back({{"size", bar.sizeIndex},
                                {"diameter", dimension(bar.diameter)},
                                {"area", area(bar.area)},
                                {"x", dimension(bar.x)},
                                {"y", dimension(bar.y)}});
            }
            b["bars"] = list;
        }
        return b;
    }

    // Automatic placement gives a size code, count, cover and pattern; manual placement gives each
    // strand, and the count is the list's length.
    Document strands(const PileSection& s) const {
        Document d;
        d["placement"] = s.strandAutoposition ? "automatic" : "manual";
        d["grade"] = s.strandGrade;
        if (s.strandAutoposition) {
            d["size_code"] = s.strandSizeCode;
            d["count"] = s.strandCount;
        }
        d["prestress_force"] = s.prestressForce;
        d["prestress_loss"] = s.prestressLoss;
        if (s.strandAutoposition) {
            d["cover"] = dimension(s.strandCover);
            d["pattern"] = s.strandPattern;
        } else {
            Document list = Document::array();
            for (int k = 1; k <= s.strandCount; ++k) {
                // Manually placed strands are held in the section's bar table, with their size
                // code in sizeIndex.
                const ReinforcingBar& bar = s.bar[static_cast<std::size_t>(k)];
                list.push_back({{"grade", bar.strandGrade},
                                {"size_code", bar.sizeIndex},
                                {"x", dimension(bar.x)},
                                {"y", dimension(bar.y)}});
            }
            d["strands"] = list;
        }
        return d;
    }

    // An elastic section gives its shape name, modulus, one or two plastic moments when the type
    // is plastic, then the shape's own items as held.
    void elastic(const PileSection& s, int i, bool plastic, Document& d) const {
        const ElasticShapeItems* shape = elasticShapeOf(s.elasticShape);
        // An unknown shape is refused rather than guessed, since the shape decides which items
        // follow.
        if (shape == nullptr)
            refuse("pile section " + std::to_string(i) + " has the elastic shape " + std::to_string(s.elasticShape) +
                   ", which is not one of the shapes 1 to 6");
        d["shape"] = shape->key;
        d["elastic_modulus"] = s.elasticModulus;
        if (plastic) {
            if (shape->onePlasticMoment) {
                d["plastic_moment"] = s.topPlasticMoment;
            } else {
                d["top_plastic_moment"] = s.topPlasticMoment;
                d["bottom_plastic_moment"] = s.bottomPlasticMoment;
            }
        }
        // Each shape item is read from the section through its member pointer.
        for (const SectionItem* item : shape->items) d[std::string(item->key)] = s.*item->field;
    }

    Document section(const PileSection& s, int i) const {
        // The file marks two variants by a negated type code: a casing-and-core shaft whose core
        // is not filled, and a user EI pile given as moment versus curvature; the negated code
        // selects its own entry and key in the type table.
        const int fileCode = (s.sectionType == kDrilledShaftWithCasingAndCore && !s.filledCore) ||
                                     (s.sectionType == kUserEiPile && s.userEiForm == UserEiForm::MomentVersusCurvature)
                                 ? -s.sectionType
                                 : s.sectionType;
        // InputWriter writes type.code back, so the sign survives the round trip and, for user EI,
        // tells it to expect curvature.
        const SectionTypeItems* type = sectionTypeOf(fileCode);
        if (type == nullptr) refuse("pile section " + std::to_string(i) + " has the unknown type " + std::to_string(fileCode));
        Document d;
        d["type"] = type->key;
        for (const SectionItem* item : type->items) {
            const double held = s.*item->field;
            // Only Dimension items are converted back to millimeters in SI; every other item is
            // written as held.
            d[std::string(item->key)] = item->unit == UnitKind::Dimension ? dimension(held) : held;
        }
        if (type->concrete) d["concrete"] = concrete(s);
        if (type->bars) d["bars"] = bars(s);
        if (type->strands) d["strands"] = strands(s);
        if (type->elastic) elastic(s, i, type->plastic, d);
        if (type->userEi) {
            const bool curvature = s.userEiForm == UserEiForm::MomentVersusCurvature;
            Document tables = Document::array();
            // One table per axial thrust; each point carries its moment and either its curvature
            // or its EI, by the section's form.
            for (int c = 1; c <= s.userEiThrustCount; ++c) {
                const UserEiCurve& curve = s.userEi[static_cast<std::size_t>(c)];
                Document points = Document::array();
                for (int k = 1; k <= curve.pointCount; ++k) {
                    const auto n = static_cast<std::size_t>(k);
                    points.push_back({{"moment", curve.moment[n]},
                                      {curvature ? "curvature" : "ei", curvature ? curve.curvature[n] : curve.stiffness[n]}});
                }
                tables.push_back({{"axial_thrust", curve.thrust}, {"points", points}});
            }
            d["ei_tables"] = tables;
        }
        return d;
    }

    // One end of a layer: the value of each item of the model's description at the top or at the
    // bottom, in the order of the description.
    Document layerEnd(const SoilLayer& layer, const SoilModelItems& model, bool top) const {
        Document d;
        for (const SoilItem* item : model.items) {
            const std::string key(item->key);
            if (item->whole != nullptr) {
                const int v = top ? (layer.*item->whole).top : (layer.*item->whole).bottom;
                // Test types 1 to 4 become their names; any other whole value is kept as a number,
                // which InputWriter also accepts.
                if (item->key == "test_type" && v >= 1 && v <= 4) d[key] = kTestTypes[static_cast<std::size_t>(v)];
                else d[key] = v;
                continue;
            }
            const double v = top ? (layer.*item->real).top : (layer.*item->real).bottom;
            // A zero in an item whose zero means default is written as "default"; InputWriter
            // turns "default" back into 0.
            if (item->zeroTakesDefault && v == 0.0) d[key] = "default";
            else d[key] = v;
        }
        // User-input curves also give their points per end; the unit weight and the point count
        // come from the item list and the list's length.
        if (model.code == kPyUserCurves) {
            const UserPyCurve& curve = top ? layer.userCurveTop : layer.userCurveBottom;
            Document points = Document::array();
            for (int k = 1; k <= curve.count; ++k)
                points.push_back({{"y", curve.y[static_cast<std::size_t>(k)]}, {"p", curve.p[static_cast<std::size_t>(k)]}});
            d["py_curve"] = points;
        }
        return d;
    }

    // A layer whose code has no model description is refused; a model with no items (frozen soil)
    // gives neither top nor bottom, as the reader reads no property lines for it.
    Document soil() const {
        Document layers = Document::array();
        for (int k = 1; k <= m.soil.layerCount; ++k) {
            const SoilLayer& layer = m.soil.layer[static_cast<std::size_t>(k)];
            const SoilModelItems* model = soilModelOf(layer.modelCode);
            if (model == nullptr) refuse("soil layer " + std::to_string(k) + " has no p-y model");
            Document d;
            d["model"] = model->key;
            d["top_depth"] = layer.depthTop;
            d["bottom_depth"] = layer.depthBottom;
            if (!model->items.empty()) {
                d["top"] = layerEnd(layer, *model, true);
                d["bottom"] = layerEnd(layer, *model, false);
            }
            layers.push_back(d);
        }
        return Document{{"layers", layers}};
    }

    // The two arrays are 1-based, entries 1 to count; any indexable type is taken, so the load
    // cases and the LRFD groups share it.
    static Document distributed(int count, const auto& depth, const auto& load) {
        Document points = Document::array();
        for (int k = 1; k <= count; ++k)
            points.push_back({{"depth", depth[static_cast<std::size_t>(k)]}, {"load", load[static_cast<std::size_t>(k)]}});
        return points;
    }

    // The cases of LOADING, or the thrusts of AXIAL THRUST LOADS (which set nothing else).
    void loading(Document& d) const {
        const Loading& l = m.loading;
        // A document gives only the section the file held: both at once are refused, and with
        // neither nothing is written.
        const bool givesCases = has("LOADING"), thrusts = has("AXIAL THRUST LOADS");
        if (givesCases && thrusts) refuse("the file holds both LOADING and AXIAL THRUST LOADS, which set the same load cases");
        if (thrusts) {
            Document list = Document::array();
            // Each case gives only its axial thrust, one value per case.
            for (int j = 1; j <= l.loadCaseCount; ++j) list.push_back(l.loadCase[static_cast<std::size_t>(j)].axialThrust);
            d["axial_thrusts"] = list;
            return;
        }
        if (!givesCases) return;
        Document cases = Document::array();
        for (int j = 1; j <= l.loadCaseCount; ++j) {
            const PileHeadLoad& c = l.loadCase[static_cast<std::size_t>(j)];
            // The type is checked before it indexes kHeadConditions, so an out-of-range type
            // cannot read past the table.
            if (c.loadType < 1 || c.loadType > 5)
                refuse("load case " + std::to_string(j) + " has the pile-head loading type " + std::to_string(c.loadType) +
                       ", which is not one of the types 1 to 5");
            const HeadCondition& h = kHeadConditions[static_cast<std::size_t>(c.loadType - 1)];
            // InputWriter writes length_series true as 0 and false as 1 in the file.
            cases.push_back({{"head", h.key},
                             {std::string(h.first), c.condition1},
                             {std::string(h.second), c.condition2},
                             {"axial_thrust", c.axialThrust},
                             {"length_series", c.computeTopYvsLength}});
        }
        // The distributed load is given even when it has no points, and InputWriter reads it as
        // required.
        d["loading"] = {{"cases", cases},
                        {"distributed_load", distributed(l.distributed.count, l.distributed.depth, l.distributed.load)}};
    }

    // Groups and combinations are written in the model's order; each combination gives a factor
    // for every one of the 13 load types.
    Document lrfd() const {
        const Lrfd& l = m.lrfd;
        Document groups = Document::array();
        for (int i = 1; i <= l.groupCount; ++i) {
            const LrfdLoadGroup& g = l.group[static_cast<std::size_t>(i)];
            // The type is checked before it indexes kLrfdTypes.
            if (g.lrfdLoadType < 1 || g.lrfdLoadType > kLrfdLoadTypeCount)
                refuse("LRFD loading group " + std::to_string(i) + " has the load type " + std::to_string(g.lrfdLoadType) +
                       ", which is not one of the types 1 to 13");
            groups.push_back({{"load_type", kLrfdTypes[static_cast<std::size_t>(g.lrfdLoadType - 1)]},
                              {"horizontal_force", g.horizontalForce},
                              {"moment", g.headMoment},
                              {"axial_force", g.axialLoad},
                              {"distributed_load", distributed(g.distPointCount, g.distDepth, g.distLoad)}});
        }
        Document combinations = Document::array();
        for (int i = 1; i <= l.combinationCount; ++i) {
            const LrfdCombination& c = l.combination[static_cast<std::size_t>(i)];
            Document factors;
            // loadFactors is 1-based by load type, so factor t belongs to the name at t - 1.
            for (int t = 1; t <= kLrfdLoadTypeCount; ++t)
                factors[std::string(kLrfdTypes[static_cast<std::size_t>(t - 1)])] = c.loadFactors[static_cast<std::size_t>(t)];
            combinations.push_back({{"name", c.combinationName},
                                    {"load_factors", factors},
                                    {"flexure_resistance_factor", c.flexureResistanceFactor},
                                    {"shear_resistance_factor", c.shearResistanceFactor}});
        }
        return {{"groups", groups}, {"combinations", combinations}};
    }

    // A document is refused unless OPTIONS named a unit system, since every unit conversion and
    // the "units" field depend on it.
    Document document() const {
        if (units < kUSCS || units > kGeneral) refuse("the OPTIONS section is missing: the file names no unit system");
        Document d;
        d["format"] = "mervik-model";
        d["version"] = kDocumentVersion;
        d["units"] = kUnitSystems[static_cast<std::size_t>(units)];
        if (has("TITLE")) {
            Document title = Document::array();
            // A present TITLE always gives five lines, empty ones included.
            for (int k = 1; k <= 5; ++k) title.push_back(m.title[static_cast<std::size_t>(k)]);
            d["title"] = title;
        }
        d["options"] = options();
        Document sections = Document::array();
        for (int i = 1; i <= m.sections.count; ++i) sections.push_back(section(m.sections.section[static_cast<std::size_t>(i)], i));
        d["sections"] = sections;
        if (has("SOIL LAYERS")) d["soil"] = soil();
        if (has("PILE BATTER AND SLOPE"))
            d["batter_and_slope"] = {{"ground_slope", fromRadians(m.slope.groundSlope)},
                                     {"pile_batter", fromRadians(m.slope.pileBatter)}};
        loading(d);
        // LRFD is given when either of its sections gave entries, though a single section gives
        // the other as an empty array.
        if (m.lrfd.groupCount > 0 || m.lrfd.combinationCount > 0) d["lrfd"] = lrfd();

        // Points read while UseTipShear (UsePYModifiers) was NO are kept as read; they act
        // when the option is YES, so a document gives them with the option that holds.
        const TipShearCurve& tip = m.tipShear;
        // count holds the points that act and ignoredCount those read while the option was off;
        // with the option on and only ignored points, the document could not say what the file
        // does, so it is refused.
        if (m.options.useTipShear && tip.count == 0 && tip.ignoredCount > 0)
            refuse("the TIP SHEAR points come before OPTIONS, which asks for them (UseTipShear YES), and do not act");
        Document tipPoints = Document::array();
        // The acting points are given if any, otherwise the ignored ones, so the points reach the
        // document whatever the option says.
        for (int k = 1; k <= (tip.count > 0 ? tip.count : tip.ignoredCount); ++k)
            tipPoints.push_back({{"displacement", tip.displacement[static_cast<std::size_t>(k)]},
                                 {"force", tip.shear[static_cast<std::size_t>(k)]}});
        if (has("TIP SHEAR")) d["tip_shear"] = tipPoints;

        const PyModifierTable& mod = m.pyModifiers;
        Document modifiers = Document::array();
        // As for tip shear: acting points first, otherwise those read while the option was off.
        for (int k = 1; k <= (mod.count > 0 ? mod.count : mod.ignoredCount); ++k) {
            const auto n = static_cast<std::size_t>(k);
            modifiers.push_back({{"depth", mod.depth[n]}, {"p_multiplier", mod.pMultiplier[n]}, {"y_multiplier", mod.yMultiplier[n]}});
        }
        // Without a GROUPEFF section, UsePYModifiers YES leaves its one point: no table is given.
        if (has("GROUPEFF") || has("GROUP EFFECT FACTORS")) d["py_modifiers"] = modifiers;

        const SoilMovementProfile& move = m.soilMovement;
        Document movements = Document::array();
        for (int k = 1; k <= move.count; ++k) {
            const auto n = static_cast<std::size_t>(k);
            // Movements are converted from meters back to millimeters in SI; depths are written as
            // held.
            movements.push_back({{"depth", move.depth[n]}, {"movement", si ? fromMeters(move.movement[n], 1000.0) : move.movement[n]}});
        }
        if (has("SOIL MOVEMENTS")) d["soil_movement"] = movements;

        Document depths = Document::array();
        for (int k = 1; k <= m.pyOutputDepths.count; ++k) depths.push_back(m.pyOutputDepths.depth[static_cast<std::size_t>(k)]);
        if (has("DEPTHS OF PRINTED P-Y CURVES")) d["py_curve_depths"] = depths;
        return d;
    }
};

// ---------------------------------------------------------------------------------------------
// Document -> input data file. Every value is looked at through a Node that knows its path;
// the first value that is not what the model needs ends the conversion with its path.

struct DocumentError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Strings are quoted with single quotes, other values shown as JSON; a text longer than 60
// characters is cut to 57 plus "...", so error texts stay one short line.
std::string shown(const json& v) {
    std::string text = v.is_string() ? "'" + v.get<std::string>() + "'" : v.dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// A JSON value seen through the path that led to it, such as
// "sections[0].concrete.aggregate_size", used in every error. It holds a reference, so the
// document must outlive the node. Fields taken through field() are recorded so that finish() can
// refuse the rest; the root has an empty path, shown as "document".
class Node {
public:
    Node(const json& value, std::string path) : value_(value), path_(std::move(path)) {}

    const json& value() const { return value_; }
    const std::string& path() const { return path_; }

    // The error reads "path: expected, got value" and ends the whole conversion.
    [[noreturn]] void fail(std::string_view expected) const {
        throw DocumentError((path_.empty() ? std::string("document") : path_) + ": " + std::string(expected) + ", got " +
                            shown(value_));
    }

    // An object's field; a missing one is an error unless optional.
    bool has(std::string_view key) const { return value_.is_object() && value_.contains(std::string(key)); }
    // The key is marked as used before its presence is checked; has() marks nothing, so a key only
    // tested with has() and never taken with field() is refused by finish().
    Node field(std::string_view key) const {
        expectObject();
        used_.insert(std::string(key));
        const std::string k(key);
        if (!value_.contains(k)) throw DocumentError(childPath(key) + ": missing");
        return Node(value_.at(k), childPath(key));
    }
    // Every field of the object must have been used: an unknown field is refused by its path.
    void finish() const {
        // Must be called after every field of the object has been taken, or a field taken later is
        // refused as unknown.
        for (const auto& [key, v] : value_.items())
            if (!used_.count(key)) throw DocumentError(childPath(key) + ": unknown field");
    }
    // Called before field() and at() on containers, so a wrong kind of value fails with a clear
    // text rather than a library exception.
    void expectObject() const {
        if (!value_.is_object()) fail("an object");
    }
    // Refuses a value that is not an array and an array longer than capacity; an empty array is
    // accepted and gives 0.
    std::size_t size(std::size_t capacity, std::string_view what) const {
        if (!value_.is_array()) fail("an array of " + std::string(what));
        if (value_.size() > capacity) fail("at most " + std::to_string(capacity) + " " + std::string(what));
        return value_.size();
    }
    // Callers index only below size(), so at() does not throw here; the path gains "[k]".
    Node at(std::size_t k) const { return Node(value_.at(k), path_ + "[" + std::to_string(k) + "]"); }

    // Integers pass as numbers too; non-finite values are refused with the same text.
    double number(std::string_view expected) const {
        if (!value_.is_number()) fail(expected);
        const double v = value_.get<double>();
        if (!std::isfinite(v)) fail(expected);
        return v;
    }
    // A whole number of the reader's integer range.
    long long whole(std::string_view expected) const {
        // Accepts -2147483648 to 2147483647. An unsigned value is checked before get<long long>,
        // so 3000000000 fails here, and a value past the range of long long cannot wrap into a
        // small one.
        if (!value_.is_number_integer()) fail(expected);
        if (value_.is_number_unsigned() && value_.get<unsigned long long>() > 2147483647ULL) fail(expected);
        const long long v = value_.get<long long>();
        if (v < -2147483647LL - 1 || v > 2147483647LL) fail(expected);
        return v;
    }
    bool flag() const {
        if (!value_.is_boolean()) fail("true or false");
        return value_.get<bool>();
    }
    std::string text() const {
        if (!value_.is_string()) fail("a text");
        return value_.get<std::string>();
    }
    // Matches exactly, case included, from index first; "metric" against kUnitSystems with first 1
    // fails with "one of 'USCS', 'SI', 'GENERAL', got 'metric'", and the returned index is the
    // file's code.
    template <std::size_t N>
    std::size_t choice(const std::array<std::string_view, N>& names, std::size_t first = 0) const {
        std::string list;
        for (std::size_t k = first; k < N; ++k) list += (list.empty() ? "" : ", ") + ("'" + std::string(names[k]) + "'");
        if (value_.is_string()) {
            const std::string s = value_.get<std::string>();
            for (std::size_t k = first; k < N; ++k)
                if (names[k] == s) return k;
        }
        fail("one of " + list);
    }

private:
    // A top-level key has no leading dot, so paths read "options.cycles" rather than
    // ".options.cycles".
    std::string childPath(std::string_view key) const { return path_.empty() ? std::string(key) : path_ + "." + std::string(key); }

    // A reference into the parsed document; each child Node refers into the same tree.
    const json& value_;
    std::string path_;
    // Mutable because every Node is used as const, while field() must still record what it took.
    mutable std::set<std::string> used_;
};

// Builds the text of an expected number: its kind and unit name when the kind has one, then the
// usual range when known for the system. In SI a Dimension range is multiplied by 1000, as the
// file gives millimeters.
std::string expectation(UnitKind kind, int units, const PlausibleRange& range = {}) {
    std::string text = "a number";
    const std::string_view unit = unitName(kind, units);
    if (!unit.empty()) text += " (" + std::string(unitKindName(kind)) + ", " + std::string(unit) + ")";
    if (range.knownIn(units)) {
        const bool meters = kind == UnitKind::Dimension && units == kSI;
        const double scale = meters ? 1000.0 : 1.0;
        text += ", usually " + numberText(range.low(units) * scale) + " to " + numberText(range.high(units) * scale);
    }
    return text;
}

// Writes an input data file from a parsed document. write() takes the sections in file order;
// every value passes through a Node, so the first unfit value throws DocumentError with its path
// and no partial text is returned.
class InputWriter {
public:
    // The root Node refers to the caller's document, which must outlive the writer.
    explicit InputWriter(const json& document) : root_(document, "") {}

    std::string write() {
        root_.expectObject();
        // format and version may be left out, but when given they must be exactly these values.
        if (root_.has("format") && root_.field("format").text() != "mervik-model")
            root_.field("format").fail("'mervik-model'");
        if (root_.has("version") && root_.field("version").whole("the whole number 1") != kDocumentVersion)
            root_.field("version").fail("the whole number 1");
        // units is required and set first: expectation texts in every later method name units in
        // this system, and index 0, the empty placeholder, can never be chosen.
        units_ = static_cast<int>(root_.field("units").choice(kUnitSystems, 1));
        // The file opens with this line and closes with END.
        line("MERVIK6");
        title();
        // options() must run before soilMovement() and pyDepths(), which depend on the two flags
        // it records.
        options();
        sections();
        soil();
        batterAndSlope();
        pyModifiers();
        tipShear();
        loading();
        lrfd();
        soilMovement();
        pyDepths();
        // Runs after every section, so that any top-level key no method took is refused as an
        // unknown field.
        root_.finish();
        line("END");
        return out_;
    }

private:
    // Every line ends with a newline, the last one included.
    void line(std::string_view text) { out_.append(text).push_back('\n'); }
    // Joins the items with single spaces, as one free-format line.
    void values(std::initializer_list<std::string> items) {
        std::string text;
        for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
        line(text);
    }
    // The value is written in its shortest form; the expectation text is used only if the value is
    // not a finite number.
    std::string real(const Node& n, UnitKind kind, const PlausibleRange& range = {}) const {
        return numberText(n.number(expectation(kind, units_, range)));
    }
    std::string real(const Node& parent, std::string_view key, UnitKind kind, const PlausibleRange& range = {}) const {
        return real(parent.field(key), kind, range);
    }
    // Both bounds are inclusive: max_iterations 20 fails with "a whole number of iterations from
    // 30 to 1000".
    static std::string integer(const Node& n, std::string_view what, long long low, long long high) {
        const std::string expected = "a whole number " + std::string(what) + " from " + std::to_string(low) + " to " + std::to_string(high);
        const long long v = n.whole(expected);
        if (v < low || v > high) n.fail(expected);
        return std::to_string(v);
    }
    static std::string textLine(const Node& n) {
        const std::string s = n.text();
        // Each text takes exactly one file line, so line breaks, a trailing carriage return and
        // texts over 256 bytes are refused.
        if (s.find('\n') != std::string::npos || (!s.empty() && s.back() == '\r') || s.size() > 256)
            n.fail("a text of one line, at most 256 characters");
        return s;
    }
    // The number of cycles in the six columns of its field: the shortest text, its exponent
    // without sign and leading zeros when that makes it fit.
    static std::string cyclesText(double v) {
        // With 1.5e20 the shortest text "1.5e+20" has seven characters and becomes "1.5e20";
        // "1.5e-07" becomes "1.5e-7". The field is six columns wide.
        std::string text = numberText(v);
        const std::size_t e = text.find('e');
        // Texts that already fit or have no exponent are returned unchanged; a text still over six
        // characters is refused by options().
        if (text.size() <= 6 || e == std::string::npos) return text;
        std::string exponent = text.substr(e + 1);
        const bool negative = exponent[0] == '-';
        // An exponent of only signs and zeros leaves no digit, and "0" is written in its place.
        const std::size_t digits = exponent.find_first_not_of("+-0");
        exponent = (negative ? "-" : "") + (digits == std::string::npos ? std::string("0") : exponent.substr(digits));
        return text.substr(0, e + 1) + exponent;
    }

    void title() {
        if (!root_.has("title")) return;
        // Fewer than five lines may be given; the rest are written empty, so TITLE is always
        // followed by five lines.
        std::array<std::string, 5> lines{};
        const Node t = root_.field("title");
        const std::size_t n = t.size(5, "title lines");
        for (std::size_t k = 0; k < n; ++k) lines[k] = textLine(t.at(k));
        line("TITLE");
        for (const std::string& l : lines) line(l);
    }

    void yesNo(const Node& o, std::string_view key, std::string_view keyword) {
        line(std::string(keyword) + (o.field(key).flag() ? " YES" : " NO"));
    }

    // Writes the OPTIONS lines in a fixed order; every field is required except design_code, which
    // is read only when interaction is true.
    void options() {
        const Node o = root_.field("options");
        o.expectObject();
        line("OPTIONS");
        line(std::string("Units ") + std::string(kUnitSystems[static_cast<std::size_t>(units_)]));
        yesNo(o, "lrfd", "UseLRFD");
        yesNo(o, "stiffness_matrix", "ComputeKmatrix");
        yesNo(o, "tip_shear", "UseTipShear");
        yesNo(o, "soil_movement", "UseSoilMovement");
        // Taking the same field again is allowed; the flag decides later whether soil movements
        // may be given.
        soilMovementOn_ = o.field("soil_movement").flag();
        yesNo(o, "py_modifiers", "UsePYModifiers");
        constexpr std::array<std::string_view, 2> kAnalyses{"lateral", "capacity_only"};
        // capacity_only is written as ComputeEIOnly YES, lateral as NO.
        const bool capacityOnly = o.field("analysis").choice(kAnalyses) == 1;
        line(capacityOnly ? "ComputeEIOnly YES" : "ComputeEIOnly NO");
        constexpr std::array<std::string_view, 2> kLoadings{"static", "cyclic"};
        const bool cyclic = o.field("loading").choice(kLoadings) == 1;
        const Node cyclesNode = o.field("cycles");
        const std::string cycles = cyclesText(cyclesNode.number("a number of cycles that fits six columns"));
        if (cycles.size() > 6) cyclesNode.fail("a number of cycles that fits six columns");
        // The number is right-aligned in six columns: 100 cycles gives "Loading CYCLIC   100",
        // three spaces before the digits.
        line(std::string("Loading ") + (cyclic ? "CYCLIC" : "STATIC") + std::string(6 - cycles.size(), ' ') + cycles);
        line("MaxIterations " + integer(o.field("max_iterations"), "of iterations", 30, 1000));
        line("MaxDeflection " + real(o, "max_deflection", UnitKind::Deflection));
        line("Tolerance " + real(o, "tolerance", UnitKind::Deflection));
        line("Increments " + integer(o.field("increments"), "of pile increments", 40, 500));
        yesNo(o, "summary_only", "PrintSummaryOnly");
        line("PrintIncrement " + integer(o.field("print_increment"), "of nodes", -1000000, 1000000));
        yesNo(o, "print_py_curves", "PrintPYCurves");
        printPyCurves_ = o.field("print_py_curves").flag();
        const bool interaction = o.field("interaction").flag();
        line(interaction ? "ComputeInteraction YES" : "ComputeInteraction NO");
        // With interaction false design_code is never taken, so a design_code given anyway is
        // refused by o.finish() as an unknown field.
        if (interaction) line("DesignCode " + std::string(kDesignCodes[o.field("design_code").choice(kDesignCodes, 1)]));
        o.finish();
    }

    // ---- SECTIONS

    void concrete(const Node& c) {
        // The concrete lines in the file's order: strength, aggregate size, the tensile strength
        // choice, then the curve choice.
        c.expectObject();
        line(real(c, "compressive_strength", UnitKind::Stress, concreteStrengthItem().range));
        line(real(c, "aggregate_size", UnitKind::Dimension));
        const Node tensile = c.field("tensile_strength");
        // Only the string "default" selects the default; any other value must be a number, and the
        // error names both.
        if (tensile.value().is_string() && tensile.value() == "default") {
            line("Use default concrete tensile strength");
        } else {
            line("Override concrete tensile strength");
            line(numberText(tensile.number("'default' or a number (stress, " + std::string(unitName(UnitKind::Stress, units_)) + ")")));
        }
        const Node curve = c.field("stress_strain_curve");
        if (curve.value().is_string() && curve.value() == "internal") {
            line("Use internal stress-strain curve for concrete");
        } else {
            // Anything other than "internal" must be an array of points; the count line comes
            // before the points.
            if (!curve.value().is_array()) curve.fail("'internal' or an array of points {strain, stress}");
            line("Input stress-strain curve for concrete");
            const std::size_t n = curve.size(kMaxConcreteCurvePoints, "points");
            line(std::to_string(n));
            for (std::size_t k = 0; k < n; ++k) {
                const Node p = curve.at(k);
                p.expectObject();
                // Each point line is its 1-based number, strain, stress.
                values({std::to_string(k + 1), real(p, "strain", UnitKind::None), real(p, "stress", UnitKind::Stress)});
                p.finish();
            }
        }
        c.finish();
    }

    // Gives "No rebar" for the string "none"; otherwise the bars object in file order, refused if
    // it is neither.
    void bars(const Node& b) {
        if (b.value().is_string() && b.value() == "none") {
            line("No rebar");
            return;
        }
        if (!b.value().is_object()) b.fail("'none' or an object of bars");
        // same_as_above is read from the document and written, whatever the placement.
        line(b.field("same_as_above").flag() ? "Rebar Arrangement Same As Section Above"
                                             : "Rebar Arrangement Not Same As Section Above");
        constexpr std::array<std::string_view, 2> kPlacements{"circle", "coordinates"};
        const bool circle = b.field("placement").choice(kPlacements) == 0;
        line(circle ? "Rebar in circle" : "Rebar in noncircular pattern");
        line(real(b, "yield_stress", UnitKind::Stress, barYieldItem().range));
        line(real(b, "elastic_modulus", UnitKind::Stress, barModulusItem().range));
        if (circle) {
            const Node positions = b.field("positions");
            const Node per = b.field("bars_per_position");
            const long long n = positions.whole("a whole number of bar positions");
            const long long p = per.whole("a whole number 1, 2 or 3");
            // Positions times bars per position must fit the bar table; the product is checked
            // only when both are at least 1, and values within int range cannot overflow a long
            // long here.
            if (n >= 1 && p >= 1 && n * p > kMaxBars) positions.fail("at most 300 bars in all");
            line(std::to_string(n));
            line(std::to_string(p));
            line(real(b, "bar_diameter", UnitKind::Dimension));
            line(real(b, "bar_area", UnitKind::Area));
            line(real(b, "cover", UnitKind::Dimension));
            line(real(b, "cage_offset", UnitKind::Dimension));
        } else {
            const Node list = b.field("bars");
            const std::size_t n = list.size(kMaxBars, "bars");
            line(std::to_string(n));
            for (std::size_t k = 0; k < n; ++k) {
                const Node bar = list.at(k);
                bar.expectObject();
                // A bar line is its number, size, diameter, area, x and y.
                values({std::to_string(k + 1), integer(bar.field("size"), "bar size", -1000000, 1000000),
                        real(bar, "diameter", UnitKind::Dimension), real(bar, "area", UnitKind::Area),
                        real(bar, "x", UnitKind::Dimension), real(bar, "y", UnitKind::Dimension)});
                bar.finish();
            }
        }
        b.finish();
    }

    // Automatic and manual placement write their lines in different orders: manual gives the
    // strand count before the prestress values, then one line per strand.
    void strands(const Node& s) {
        s.expectObject();
        constexpr std::array<std::string_view, 2> kPlacements{"automatic", "manual"};
        const bool automatic = s.field("placement").choice(kPlacements) == 0;
        line(automatic ? "Autoposition strands" : "Manually-positioned strands");
        line(integer(s.field("grade"), "strand grade", -1000000, 1000000));
        if (automatic) {
            line(integer(s.field("size_code"), "size code", -1000000, 1000000));
            line(integer(s.field("count"), "of strands", 0, kMaxBars));
            line(real(s, "prestress_force", UnitKind::Force));
            line(real(s, "prestress_loss", UnitKind::None));
            line(real(s, "cover", UnitKind::Dimension));
            line(integer(s.field("pattern"), "pattern", -1000000, 1000000));
        } else {
            const Node list = s.field("strands");
            const std::size_t n = list.size(kMaxBars, "strands");
            // The count of manual strands is the length of the list given.
            line(std::to_string(n));
            line(real(s, "prestress_force", UnitKind::Force));
            line(real(s, "prestress_loss", UnitKind::None));
            for (std::size_t k = 0; k < n; ++k) {
                const Node strand = list.at(k);
                strand.expectObject();
                values({std::to_string(k + 1), integer(strand.field("grade"), "strand grade", -1000000, 1000000),
                        integer(strand.field("size_code"), "size code", -1000000, 1000000),
                        real(strand, "x", UnitKind::Dimension), real(strand, "y", UnitKind::Dimension)});
                strand.finish();
            }
        }
        s.finish();
    }

    // Writes the shape's code, its modulus, one or two plastic moments when the type is plastic,
    // then the shape's items.
    void elastic(const Node& s, bool plastic) {
        constexpr std::array<std::string_view, 6> kShapes{"rectangular", "circular", "circular_pipe",
                                                          "strong_axis_h_pile", "weak_axis_h_pile", "embedded_pole"};
        // kShapes must list the shapes in the order of elasticShapes(), since the chosen index
        // selects the entry there.
        const std::size_t k = s.field("shape").choice(kShapes);
        const ElasticShapeItems& shape = elasticShapes()[k];
        line(std::to_string(shape.code));
        line(real(s, "elastic_modulus", UnitKind::BlockStress, elasticModulusItem().range));
        if (plastic) {
            if (shape.onePlasticMoment) {
                line(real(s, "plastic_moment", UnitKind::BlockMoment));
            } else {
                line(real(s, "top_plastic_moment", UnitKind::BlockMoment));
                line(real(s, "bottom_plastic_moment", UnitKind::BlockMoment));
            }
        }
        for (const SectionItem* item : shape.items) line(real(s, item->key, item->unit));
    }

    // Writes the count of tables, then per table its thrust, its point count and two lines per
    // point: moment, then curvature or EI.
    void userEi(const Node& s, bool curvature) {
        const Node tables = s.field("ei_tables");
        // The number of tables is the length of ei_tables.
        const std::size_t m = tables.size(kMaxUserEiThrusts, "EI tables");
        line(std::to_string(m));
        for (std::size_t c = 0; c < m; ++c) {
            const Node table = tables.at(c);
            table.expectObject();
            line(real(table, "axial_thrust", UnitKind::Force));
            const Node points = table.field("points");
            const std::size_t n = points.size(kMaxUserEiPoints, "points");
            line(std::to_string(n));
            for (std::size_t k = 0; k < n; ++k) {
                const Node p = points.at(k);
                p.expectObject();
                line(real(p, "moment", UnitKind::BlockMoment));
                line(curvature ? real(p, "curvature", UnitKind::Curvature) : real(p, "ei", UnitKind::Stiffness));
                p.finish();
            }
            table.finish();
        }
    }

    // Each section is written as its 1-based number, its type code, the type's items with their
    // ranges, then the parts the type calls for.
    void sections() {
        const Node list = root_.field("sections");
        const std::size_t n = list.size(kMaxSections, "pile sections");
        // The keys of sectionTypes() in its order, so the index choice returns selects the same
        // entry.
        std::array<std::string_view, 17> names{};
        for (std::size_t k = 0; k < sectionTypes().size(); ++k) names[k] = sectionTypes()[k].key;
        line("SECTIONS");
        line(std::to_string(n));
        for (std::size_t i = 0; i < n; ++i) {
            const Node s = list.at(i);
            s.expectObject();
            const SectionTypeItems& type = sectionTypes()[s.field("type").choice(names)];
            line(std::to_string(i + 1));
            line(std::to_string(type.code));
            for (const SectionItem* item : type.items) line(real(s, item->key, item->unit, item->range));
            if (type.concrete) concrete(s.field("concrete"));
            if (type.bars) bars(s.field("bars"));
            if (type.strands) strands(s.field("strands"));
            if (type.elastic) elastic(s, type.plastic);
            // A negative code is the moment-versus-curvature variant, so its points give curvature
            // instead of EI.
            if (type.userEi) userEi(s, type.code < 0);
            s.finish();
        }
    }

    // ---- SOIL LAYERS

    void layerEnd(const Node& end, const SoilModelItems& model) {
        // Builds one property line from the items of the model's description, in order, and writes
        // it as one free-format line.
        end.expectObject();
        std::string text;
        for (const SoilItem* item : model.items) {
            const Node v = end.field(item->key);
            std::string value;
            if (item->whole != nullptr) {
                if (item->key == "test_type" && v.value().is_string()) {
                    // A test type given as a name is written as its code, 1 to 4.
                    value = std::to_string(v.choice(kTestTypes, 1));
                } else {
                    value = std::to_string(v.whole(item->key == "test_type" ? "one of 'spt', 'cpt', 'dmt', 'pmt' or a whole number"
                                                                            : "a whole number"));
                }
            } else if (item->zeroTakesDefault && v.value().is_string()) {
                if (v.value() != "default") v.fail("'default' or " + expectation(item->unit, units_, item->range));
                // "default" is written as 0, the value the model holds when the default is taken.
                value = "0";
            } else {
                std::string expected = expectation(item->unit, units_, item->range);
                if (item->zeroTakesDefault) expected = "'default' or " + expected;
                value = numberText(v.number(expected));
            }
            text += (text.empty() ? "" : " ") + value;
            // For user-input curves the line ends after the first item with the point count, one
            // line per point following, as readUserCurve reads a unit weight and a count, then the
            // points.
            if (model.code == kPyUserCurves) {
                const Node points = end.field("py_curve");
                const std::size_t n = points.size(kMaxUserPyPoints, "p-y points");
                line(text + " " + std::to_string(n));
                for (std::size_t k = 0; k < n; ++k) {
                    const Node p = points.at(k);
                    p.expectObject();
                    values({real(p, "y", UnitKind::Deflection), real(p, "p", UnitKind::LineLoad)});
                    p.finish();
                }
                end.finish();
                return;
            }
        }
        line(text);
        end.finish();
    }

    // The whole section is left out when the document has no soil.
    void soil() {
        if (!root_.has("soil")) return;
        const Node soil = root_.field("soil");
        soil.expectObject();
        const Node layers = soil.field("layers");
        const std::size_t n = layers.size(kMaxLayers, "soil layers");
        // The soil object has only layers, so it can be closed before the layers are written.
        soil.finish();
        std::array<std::string_view, 17> names{};
        for (std::size_t k = 0; k < soilModels().size(); ++k) names[k] = soilModels()[k].key;
        line("SOIL LAYERS");
        line(std::to_string(n));
        for (std::size_t i = 0; i < n; ++i) {
            const Node layer = layers.at(i);
            layer.expectObject();
            // The keys of soilModels() in its order, so the index returned selects the model.
            const SoilModelItems& model = soilModels()[layer.field("model").choice(names)];
            // The layer line: model code, depth of top, depth of bottom, the shape the reader
            // looks for at each layer.
            values({std::to_string(model.code), real(layer, "top_depth", UnitKind::Depth), real(layer, "bottom_depth", UnitKind::Depth)});
            // A model with no items writes no property lines, as the reader expects none for it.
            if (!model.items.empty()) {
                layerEnd(layer.field("top"), model);
                layerEnd(layer.field("bottom"), model);
            }
            layer.finish();
        }
    }

    // ---- The other sections

    void batterAndSlope() {
        // Angles are written as given, in degrees; the reader turns them into radians.
        if (!root_.has("batter_and_slope")) return;
        const Node b = root_.field("batter_and_slope");
        b.expectObject();
        const std::string slope = real(b, "ground_slope", UnitKind::Angle);
        const std::string batter = real(b, "pile_batter", UnitKind::Angle);
        b.finish();
        line("PILE BATTER AND SLOPE");
        line(slope);
        line(batter);
    }

    // A table of points, each line "k a b ...", written under its header.
    void pointTable(std::string_view key, std::string_view header, std::size_t capacity,
                    std::initializer_list<std::pair<std::string_view, UnitKind>> columns, bool writeEmpty) {
        // An absent key writes nothing; an empty array writes the header and a count of 0 only
        // when writeEmpty is set.
        if (!root_.has(key)) return;
        const Node list = root_.field(key);
        const std::size_t n = list.size(capacity, "points");
        // Without writeEmpty an empty table would give a header with no points, so it is left out.
        if (n == 0 && !writeEmpty) return;
        line(header);
        line(std::to_string(n));
        for (std::size_t k = 0; k < n; ++k) {
            const Node p = list.at(k);
            p.expectObject();
            std::string text = std::to_string(k + 1);
            for (const auto& [name, unit] : columns) text += " " + real(p, name, unit);
            line(text);
            p.finish();
        }
    }

    void pyModifiers() {
        // Given, the table is written even when empty (the option line UsePYModifiers YES alone
        // leaves one point in it, an empty table none).
        pointTable("py_modifiers", "GROUPEFF", kMaxPyModifierPoints,
                   {{"depth", UnitKind::Depth}, {"p_multiplier", UnitKind::None}, {"y_multiplier", UnitKind::None}}, true);
    }

    // Given, even an empty table is written, as for the p-y modifiers.
    void tipShear() {
        pointTable("tip_shear", "TIP SHEAR", kMaxTipShearPoints,
                   {{"displacement", UnitKind::Deflection}, {"force", UnitKind::Force}}, true);
    }

    // Writes only the point lines; each caller writes the count on its own line first.
    void distributed(const Node& list, std::size_t capacity, bool lrfdGroup) {
        const std::size_t n = list.size(capacity, "points");
        // A loading group takes no points or at least two, so a single point is refused here.
        if (lrfdGroup && n == 1) list.fail("no points, or 2 to 50 points");
        for (std::size_t k = 0; k < n; ++k) {
            const Node p = list.at(k);
            p.expectObject();
            values({std::to_string(k + 1), real(p, "depth", UnitKind::Depth), real(p, "load", UnitKind::LineLoad)});
            p.finish();
        }
    }

    void loading() {
        // Each of the two sets the load cases, so giving both is refused.
        if (root_.has("loading") && root_.has("axial_thrusts"))
            root_.field("axial_thrusts").fail("no axial_thrusts beside loading (one of the two)");
        if (root_.has("axial_thrusts")) {
            const Node list = root_.field("axial_thrusts");
            const std::size_t n = list.size(kMaxLoadCases, "axial thrusts");
            line("AXIAL THRUST LOADS");
            line(std::to_string(n));
            // Each thrust line is its 1-based number and the thrust.
            for (std::size_t k = 0; k < n; ++k) values({std::to_string(k + 1), real(list.at(k), UnitKind::Force)});
            return;
        }
        // With neither key no loading section is written.
        if (!root_.has("loading")) return;
        const Node l = root_.field("loading");
        l.expectObject();
        const Node cases = l.field("cases");
        const std::size_t n = cases.size(kMaxLoadCases, "load cases");
        line("LOADING");
        line(std::to_string(n));
        std::array<std::string_view, 5> heads{};
        for (std::size_t k = 0; k < 5; ++k) heads[k] = kHeadConditions[k].key;
        for (std::size_t j = 0; j < n; ++j) {
            const Node c = cases.at(j);
            c.expectObject();
            const std::size_t type = c.field("head").choice(heads);
            const HeadCondition& h = kHeadConditions[type];
            // A case line is its number, its head type (index + 1), the two conditions, the thrust
            // and the length series flag, written as 0 for true and 1 for false.
            values({std::to_string(j + 1), std::to_string(type + 1), real(c, h.first, h.firstUnit), real(c, h.second, h.secondUnit),
                    real(c, "axial_thrust", UnitKind::Force), c.field("length_series").flag() ? "0" : "1"});
            c.finish();
        }
        const Node points = l.field("distributed_load");
        // The distributed load is required even when empty; its count line follows the cases.
        line(std::to_string(points.size(kMaxDistributedPoints, "points")));
        distributed(points, kMaxDistributedPoints, false);
        l.finish();
    }

    // groups and combinations are both required once lrfd is given, though either may be empty.
    void lrfd() {
        if (!root_.has("lrfd")) return;
        const Node l = root_.field("lrfd");
        l.expectObject();
        // Each of the two sections is written when it has entries (the reader refuses an empty one).
        const Node groups = l.field("groups");
        const std::size_t g = groups.size(kMaxLrfd, "loading groups");
        // An empty list writes no header, so the file holds only sections with entries.
        if (g > 0) {
            line("LRFD LOADS");
            line(std::to_string(g));
        }
        for (std::size_t i = 0; i < g; ++i) {
            const Node group = groups.at(i);
            group.expectObject();
            const std::size_t type = group.field("load_type").choice(kLrfdTypes);
            const Node points = group.field("distributed_load");
            // The group line ends with its point count; its point lines follow it directly.
            values({std::to_string(i + 1), std::to_string(type + 1), real(group, "horizontal_force", UnitKind::Force),
                    real(group, "moment", UnitKind::Moment), real(group, "axial_force", UnitKind::Force),
                    std::to_string(points.size(kMaxDistributedPoints, "points"))});
            distributed(points, kMaxDistributedPoints, true);
            group.finish();
        }
        const Node combinations = l.field("combinations");
        const std::size_t c = combinations.size(kMaxLrfd, "load combinations");
        if (c > 0) {
            line("LRFD FACTORS AND CASES");
            line(std::to_string(c));
        }
        for (std::size_t i = 0; i < c; ++i) {
            const Node combination = combinations.at(i);
            combination.expectObject();
            const Node factors = combination.field("load_factors");
            factors.expectObject();
            std::string text = std::to_string(i + 1);
            // One factor per load type in kLrfdTypes order, each required; factors.finish()
            // refuses any other name.
            for (std::string_view type : kLrfdTypes) text += " " + real(factors, type, UnitKind::None);
            factors.finish();
            text += " " + real(combination, "flexure_resistance_factor", UnitKind::None);
            text += " " + real(combination, "shear_resistance_factor", UnitKind::None);
            line(text);
            // The combination's name takes its own line after its numbers.
            line(textLine(combination.field("name")));
            combination.finish();
        }
        l.finish();
    }

    // Relies on the flag that options() recorded, so it must run after options().
    void soilMovement() {
        if (!soilMovementOn_) {
            // With the option off, an empty list is taken and accepted, so finish() does not
            // refuse it; any point is refused.
            if (root_.has("soil_movement") && root_.field("soil_movement").size(kMaxSoilMovementPoints, "points") > 0)
                root_.field("soil_movement").fail("no points while options.soil_movement is false");
            return;
        }
        if (root_.has("soil_movement")) {
            const Node list = root_.field("soil_movement");
            const std::size_t n = list.size(kMaxSoilMovementPoints, "points");
            // A movement profile takes no points or at least two; one point is refused.
            if (n == 1) list.fail("no points, or 2 to 100 points");
        }
        // An empty profile writes no section.
        pointTable("soil_movement", "SOIL MOVEMENTS", kMaxSoilMovementPoints,
                   {{"depth", UnitKind::Depth}, {"movement", UnitKind::Movement}}, false);
    }

    // Relies on printPyCurves_ from options(), so it must run after it.
    void pyDepths() {
        if (!root_.has("py_curve_depths")) return;
        // The field is taken before the flag is tested, so an empty list with the option off is
        // accepted rather than refused as unknown.
        const Node list = root_.field("py_curve_depths");
        const std::size_t n = list.size(kMaxPyOutputDepths, "depths");
        if (!printPyCurves_) {
            if (n > 0) list.fail("no depths while options.print_py_curves is false");
            return;
        }
        line("DEPTHS OF PRINTED P-Y CURVES");
        line(std::to_string(n));
        for (std::size_t k = 0; k < n; ++k) values({std::to_string(k + 1), real(list.at(k), UnitKind::Depth)});
    }

    Node root_;
    std::string out_;
    // Stays 0 until write() reads units; every expectation text depends on it.
    int units_ = 0;
    // Both are set in options() and read by the later sections.
    bool soilMovementOn_ = false, printPyCurves_ = false;
};


// ---------------------------------------------------------------------------------------------
// The JSON Schema of the documents, from the same names and item descriptions.

std::string unitsText(UnitKind kind) {
    // Gives an empty text for a kind with no unit name in USCS, so unitless numbers carry no
    // description.
    if (unitName(kind, kUSCS).empty()) return "";
    return std::string(unitKindName(kind)) + ": " + std::string(unitName(kind, kUSCS)) + " (USCS), " +
           std::string(unitName(kind, kSI)) + " (SI), " + std::string(unitName(kind, kGeneral)) + " (GENERAL)";
}

// Describes a number by its units in all three systems and, when the range is checked, its usual
// range in USCS and SI.
Document numberSchema(UnitKind kind, const PlausibleRange& range = {}) {
    Document d{{"type", "number"}};
    std::string text = unitsText(kind);
    if (range.checked) {
        // As in expectation, an SI Dimension range is multiplied by 1000 because the document
        // gives millimeters.
        const double si = kind == UnitKind::Dimension ? 1000.0 : 1.0;
        text += (text.empty() ? "" : "; ") + std::string("usually ") + numberText(range.usLow) + " to " +
                numberText(range.usHigh) + " (USCS), " + numberText(range.siLow * si) + " to " + numberText(range.siHigh * si) + " (SI)";
    }
    if (!text.empty()) d["description"] = text;
    return d;
}

// Bounds are added only when given, as inclusive minimum and maximum.
Document integerSchema(std::optional<long long> low = std::nullopt, std::optional<long long> high = std::nullopt) {
    Document d{{"type", "integer"}};
    if (low) d["minimum"] = *low;
    if (high) d["maximum"] = *high;
    return d;
}

// Lists the names from first on, skipping the empty placeholder when first is 1.
template <std::size_t N>
Document enumSchema(const std::array<std::string_view, N>& names, std::size_t first = 0) {
    Document list = Document::array();
    for (std::size_t k = first; k < N; ++k) list.push_back(names[k]);
    return {{"enum", list}};
}

Document constSchema(std::string_view value) { return {{"const", value}}; }

// maxItems always; minItems only above 0, mirroring Node::size, which limits only the length.
Document arraySchema(const Document& items, std::size_t maxItems, std::size_t minItems = 0) {
    Document d{{"type", "array"}, {"items", items}};
    if (minItems > 0) d["minItems"] = minItems;
    d["maxItems"] = maxItems;
    return d;
}

// An object of exactly these fields, all required unless listed as optional.
Document objectSchema(const Document& properties, std::initializer_list<std::string_view> optional = {}) {
    // Every property is required unless named in optional, the way field() throws on a missing
    // key.
    Document required = Document::array();
    for (const auto& [key, value] : properties.items()) {
        bool isOptional = false;
        for (std::string_view o : optional) isOptional = isOptional || o == key;
        if (!isOptional) required.push_back(key);
    }
    // additionalProperties false matches Node::finish, which refuses any unknown field.
    return {{"type", "object"}, {"properties", properties}, {"required", required}, {"additionalProperties", false}};
}

// An array of at most capacity objects, each with exactly the given numeric columns.
Document pointsSchema(std::initializer_list<std::pair<std::string_view, UnitKind>> columns, std::size_t capacity) {
    Document properties;
    for (const auto& [name, unit] : columns) properties[std::string(name)] = numberSchema(unit);
    return arraySchema(objectSchema(properties), capacity);
}

// Either the string "default" or the number, as layerEnd and concrete accept.
Document orDefault(const Document& number) {
    return {{"anyOf", Document::array({constSchema("default"), number})}};
}

// The curve is either "internal" or an array of strain-stress points, as concrete() writes it.
Document concreteSchema() {
    Document curve{{"anyOf", Document::array({constSchema("internal"),
                                              pointsSchema({{"strain", UnitKind::None}, {"stress", UnitKind::Stress}},
                                                           kMaxConcreteCurvePoints)})}};
    return objectSchema({{"compressive_strength", numberSchema(UnitKind::Stress, concreteStrengthItem().range)},
                         {"aggregate_size", numberSchema(UnitKind::Dimension)},
                         {"tensile_strength", orDefault(numberSchema(UnitKind::Stress))},
                         {"stress_strain_curve", curve}});
}

// Three alternatives: "none", a circle, or coordinates, each with the three common fields.
Document barsSchema() {
    const Document common{{"same_as_above", {{"type", "boolean"}}},
                          {"yield_stress", numberSchema(UnitKind::Stress, barYieldItem().range)},
                          {"elastic_modulus", numberSchema(UnitKind::Stress, barModulusItem().range)}};
    Document circle = common;
    circle["placement"] = constSchema("circle");
    circle["positions"] = integerSchema();
    circle["bars_per_position"] = integerSchema();
    circle["bar_diameter"] = numberSchema(UnitKind::Dimension);
    circle["bar_area"] = numberSchema(UnitKind::Area);
    circle["cover"] = numberSchema(UnitKind::Dimension);
    circle["cage_offset"] = numberSchema(UnitKind::Dimension);
    Document coordinates = common;
    coordinates["placement"] = constSchema("coordinates");
    coordinates["bars"] = arraySchema(objectSchema({{"size", integerSchema()},
                                                    {"diameter", numberSchema(UnitKind::Dimension)},
                                                    {"area", numberSchema(UnitKind::Area)},
                                                    {"x", numberSchema(UnitKind::Dimension)},
                                                    {"y", numberSchema(UnitKind::Dimension)}}),
                                      kMaxBars);
    // The placement constant keeps the two object alternatives apart, so oneOf matches at most one
    // of them.
    return {{"oneOf", Document::array({constSchema("none"), objectSchema(circle), objectSchema(coordinates)})}};
}

// The two alternatives are told apart by their placement constant.
Document strandsSchema() {
    const Document automatic{{"placement", constSchema("automatic")},
                             {"grade", integerSchema()},
                             {"size_code", integerSchema()},
                             {"count", integerSchema(0, kMaxBars)},
                             {"prestress_force", numberSchema(UnitKind::Force)},
                             {"prestress_loss", numberSchema(UnitKind::None)},
                             {"cover", numberSchema(UnitKind::Dimension)},
                             {"pattern", integerSchema()}};
    const Document manual{{"placement", constSchema("manual")},
                          {"grade", integerSchema()},
                          {"prestress_force", numberSchema(UnitKind::Force)},
                          {"prestress_loss", numberSchema(UnitKind::None)},
                          {"strands", arraySchema(objectSchema({{"grade", integerSchema()},
                                                                {"size_code", integerSchema()},
                                                                {"x", numberSchema(UnitKind::Dimension)},
                                                                {"y", numberSchema(UnitKind::Dimension)}}),
                                                  kMaxBars)}};
    return {{"oneOf", Document::array({objectSchema(automatic), objectSchema(manual)})}};
}

// One alternative per section type, and for an elastic type one per shape, since the shape decides
// the fields.
Document sectionSchemas() {
    Document list = Document::array();
    for (const SectionTypeItems& type : sectionTypes()) {
        Document base{{"type", constSchema(type.key)}};
        for (const SectionItem* item : type.items) base[std::string(item->key)] = numberSchema(item->unit, item->range);
        if (type.concrete) base["concrete"] = {{"$ref", "#/$defs/concrete"}};
        if (type.bars) base["bars"] = {{"$ref", "#/$defs/bars"}};
        if (type.strands) base["strands"] = {{"$ref", "#/$defs/strands"}};
        if (type.userEi) {
            // A negative code is the moment-versus-curvature variant, so its points give curvature
            // instead of EI.
            const Document point = objectSchema({{"moment", numberSchema(UnitKind::BlockMoment)},
                                                 {type.code < 0 ? "curvature" : "ei",
                                                  numberSchema(type.code < 0 ? UnitKind::Curvature : UnitKind::Stiffness)}});
            base["ei_tables"] = arraySchema(objectSchema({{"axial_thrust", numberSchema(UnitKind::Force)},
                                                          {"points", arraySchema(point, kMaxUserEiPoints)}}),
                                            kMaxUserEiThrusts);
        }
        // Types without an elastic part are finished here with their base fields.
        if (!type.elastic) {
            list.push_back(objectSchema(base));
            continue;
        }
        // Each shape starts from a fresh copy of the base, so fields of one shape do not leak into
        // the next.
        for (const ElasticShapeItems& shape : elasticShapes()) {
            Document d = base;
            d["shape"] = constSchema(shape.key);
            d["elastic_modulus"] = numberSchema(UnitKind::BlockStress, elasticModulusItem().range);
            if (type.plastic) {
                if (shape.onePlasticMoment) {
                    d["plastic_moment"] = numberSchema(UnitKind::BlockMoment);
                } else {
                    d["top_plastic_moment"] = numberSchema(UnitKind::BlockMoment);
                    d["bottom_plastic_moment"] = numberSchema(UnitKind::BlockMoment);
                }
            }
            for (const SectionItem* item : shape.items) d[std::string(item->key)] = numberSchema(item->unit);
            list.push_back(objectSchema(d));
        }
    }
    return list;
}

// Mirrors InputWriter::layerEnd: a test type as a name or a whole number, "default" or a number
// where zero takes the default, the p-y points for user-input curves.
Document layerEndSchema(const SoilModelItems& model) {
    Document properties;
    for (const SoilItem* item : model.items) {
        Document v;
        // test_type is the one whole item that also accepts names.
        if (item->key == "test_type") v = {{"anyOf", Document::array({enumSchema(kTestTypes, 1), integerSchema()})}};
        else if (item->whole != nullptr) v = integerSchema();
        else if (item->zeroTakesDefault) v = orDefault(numberSchema(item->unit, item->range));
        else v = numberSchema(item->unit, item->range);
        properties[std::string(item->key)] = v;
    }
    if (model.code == kPyUserCurves)
        properties["py_curve"] = pointsSchema({{"y", UnitKind::Deflection}, {"p", UnitKind::LineLoad}}, kMaxUserPyPoints);
    return objectSchema(properties);
}

// One alternative per soil model; models without items have no top or bottom.
Document layerSchemas() {
    Document list = Document::array();
    for (const SoilModelItems& model : soilModels()) {
        Document d{{"model", constSchema(model.key)},
                   {"top_depth", numberSchema(UnitKind::Depth)},
                   {"bottom_depth", numberSchema(UnitKind::Depth)}};
        if (!model.items.empty()) {
            d["top"] = layerEndSchema(model);
            d["bottom"] = layerEndSchema(model);
        }
        list.push_back(objectSchema(d));
    }
    return list;
}

// One alternative per head condition, each with its own two field names and units.
Document loadCaseSchemas() {
    Document list = Document::array();
    for (const HeadCondition& h : kHeadConditions)
        list.push_back(objectSchema({{"head", constSchema(h.key)},
                                     {std::string(h.first), numberSchema(h.firstUnit)},
                                     {std::string(h.second), numberSchema(h.secondUnit)},
                                     {"axial_thrust", numberSchema(UnitKind::Force)},
                                     {"length_series", {{"type", "boolean"}}}}));
    return list;
}

// Only design_code is optional, as options() reads it only with interaction.
Document optionsSchema() {
    const Document flag{{"type", "boolean"}};
    return objectSchema({{"lrfd", flag},
                         {"stiffness_matrix", flag},
                         {"tip_shear", flag},
                         {"soil_movement", flag},
                         {"py_modifiers", flag},
                         {"analysis", enumSchema(std::array<std::string_view, 2>{"lateral", "capacity_only"})},
                         {"loading", enumSchema(std::array<std::string_view, 2>{"static", "cyclic"})},
                         {"cycles", {{"type", "number"}, {"description", "number of cycles, written in six columns"}}},
                         {"max_iterations", integerSchema(30, 1000)},
                         {"max_deflection", numberSchema(UnitKind::Deflection)},
                         {"tolerance", numberSchema(UnitKind::Deflection)},
                         {"increments", integerSchema(40, 500)},
                         {"summary_only", flag},
                         {"print_increment", integerSchema()},
                         {"print_py_curves", flag},
                         {"interaction", flag},
                         {"design_code", enumSchema(kDesignCodes, 1)}},
                        {"design_code"});
}

}  // namespace

Document modelSchema() {
    const Document distributed = pointsSchema({{"depth", UnitKind::Depth}, {"load", UnitKind::LineLoad}}, kMaxDistributedPoints);
    Document factors;
    // One factor per LRFD load type, each required.
    for (std::string_view type : kLrfdTypes) factors[std::string(type)] = numberSchema(UnitKind::None);
    const Document lrfd = objectSchema(
        {{"groups", arraySchema(objectSchema({{"load_type", enumSchema(kLrfdTypes)},
                                              {"horizontal_force", numberSchema(UnitKind::Force)},
                                              {"moment", numberSchema(UnitKind::Moment)},
                                              {"axial_force", numberSchema(UnitKind::Force)},
                                              {"distributed_load", distributed}}),
                                kMaxLrfd, 1)},
         {"combinations", arraySchema(objectSchema({{"name", {{"type", "string"}, {"maxLength", 256}}},
                                                    {"load_factors", objectSchema(factors)},
                                                    {"flexure_resistance_factor", numberSchema(UnitKind::None)},
                                                    {"shear_resistance_factor", numberSchema(UnitKind::None)}}),
                                      kMaxLrfd, 1)}});
    const Document properties{
        {"format", constSchema("mervik-model")},
        {"version", {{"const", kDocumentVersion}}},
        {"units", enumSchema(kUnitSystems, 1)},
        {"title", arraySchema({{"type", "string"}, {"maxLength", 256}}, 5)},
        {"options", optionsSchema()},
        {"sections", arraySchema({{"oneOf", sectionSchemas()}}, kMaxSections)},
        {"soil", objectSchema({{"layers", arraySchema({{"oneOf", layerSchemas()}}, kMaxLayers)}})},
        {"batter_and_slope", objectSchema({{"ground_slope", numberSchema(UnitKind::Angle)}, {"pile_batter", numberSchema(UnitKind::Angle)}})},
        {"loading", objectSchema({{"cases", arraySchema({{"oneOf", loadCaseSchemas()}}, kMaxLoadCases)}, {"distributed_load", distributed}})},
        {"axial_thrusts", arraySchema(numberSchema(UnitKind::Force), kMaxLoadCases)},
        {"lrfd", lrfd},
        {"tip_shear", pointsSchema({{"displacement", UnitKind::Deflection}, {"force", UnitKind::Force}}, kMaxTipShearPoints)},
        {"py_modifiers", pointsSchema({{"depth", UnitKind::Depth}, {"p_multiplier", UnitKind::None}, {"y_multiplier", UnitKind::None}},
                                      kMaxPyModifierPoints)},
        {"soil_movement", pointsSchema({{"depth", UnitKind::Depth}, {"movement", UnitKind::Movement}}, kMaxSoilMovementPoints)},
        {"py_curve_depths", arraySchema(numberSchema(UnitKind::Depth), kMaxPyOutputDepths)},
    };
    Document schema{{"$schema", "https://json-schema.org/draft/2020-12/schema"},
                    {"$id", "https://mervik.invalid/model.schema.json"},
                    {"title", "Mervik model"},
                    {"description", "A pile, its soil and its loads: the content of an input data file with engineering names, in the units of the unit system named by 'units'."}};
    // units, options and sections are left required, as write() takes them with field() without
    // first testing has().
    const Document root = objectSchema(properties, {"format", "version", "title", "soil", "batter_and_slope", "loading",
                                                    "axial_thrusts", "lrfd", "tip_shear", "py_modifiers", "soil_movement",
                                                    "py_curve_depths"});
    // The root object's entries are copied beside $schema, $id, title and description, so the
    // schema itself is the root object.
    for (const auto& [key, value] : root.items()) schema[key] = value;
    // The definitions that the section alternatives refer to with $ref.
    schema["$defs"] = {{"concrete", concreteSchema()}, {"bars", barsSchema()}, {"strands", strandsSchema()}};
    return schema;
}

// Reads the file into a model, then writes it as a document; either failure leaves a message in
// error and returns false.
bool documentFromInput(std::string_view inputText, Document& document, std::string& error) {
    const InputModel read = readInputModel(inputText);
    if (!read.model) {
        // The message gives the input error's number and, when known, its line, then the reader's
        // own text.
        error = "the input data file cannot be read (input error " + std::to_string(read.error) +
                (read.line > 0 ? ", line " + std::to_string(read.line) : std::string()) + "):\n" + read.message;
        while (!error.empty() && error.back() == '\n') error.pop_back();
        return false;
    }
    try {
        // A refusal from the writer is caught here and prefixed, and document is left unchanged.
        document = ModelWriter{*read.model, read.headers}.document();
    } catch (const std::exception& e) {
        error = "the model cannot be written as a document: " + std::string(e.what());
        return false;
    }
    return true;
}

// Writes a file from an already parsed document; on failure inputText is left unchanged.
bool inputFromDocument(const json& document, std::string& inputText, std::string& error) {
    try {
        inputText = InputWriter(document).write();
    } catch (const DocumentError& e) {
        // A DocumentError already begins with the path of the value, so it is passed on unchanged.
        error = e.what();
        return false;
    } catch (const std::exception& e) {
        // Any other exception, such as a type error from the JSON library, gets a general prefix.
        error = std::string("the document cannot be read: ") + e.what();
        return false;
    }
    return true;
}

// Parses the text first, so that text which is not JSON is told apart from a document that does
// not fit.
bool inputFromDocumentText(std::string_view documentText, std::string& inputText, std::string& error) {
    json document;
    try {
        document = json::parse(documentText.begin(), documentText.end());
    } catch (const json::parse_error& e) {
        error = "the document is not JSON: " + std::string(e.what());
        return false;
    }
    return inputFromDocument(document, inputText, error);
}

// Texts of the file that are not UTF-8 (a title in a legacy code page) show the replacement
// character.
std::string documentText(const Document& document) {
    // Indents by two spaces and leaves non-ASCII characters unescaped; invalid UTF-8 is replaced,
    // not thrown, and a final newline is added.
    return document.dump(2, ' ', false, nlohmann::detail::error_handler_t::replace) + "\n";
}

}  // namespace mervik::model
