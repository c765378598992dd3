/*
 * Turns a run's result, a pushover curve and the input check's findings into JSON documents.
 * resultJson reads the plot records out of the result with recordsOf and picks the display units
 * once, or the computation units when asked. Every physical value then goes through shown, which
 * scales it by its unit's factor, writes null for values that are not finite and writes 0 for
 * round-off. The texts (end of run, error, warnings, report) come straight from the mervik_result
 * accessors, and a null result still yields a document, with code 999. pushoverJson runs the
 * engine itself into fixed-size buffers and takes its unit system from the summary the engine
 * fills.
 */
#include "server/result_json.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "results/case_lines.hpp"
#include "results/display_units.hpp"
#include "results/run_result.hpp"

namespace mervik::server {

using nlohmann::json;
using results::DisplayUnits;
using results::ShownUnit;

namespace {

// A shown value; JSON has no infinity or NaN, so those are null.
// A value in its shown unit; round-off below the unit's resolution (a fixed head's rotation of
// 1E-17 rad) is 0, as on the console.
json shown(const ShownUnit& unit, double computationValue) {
    // Worked example: with factor 1000 and resolution 0.001, a computation value of 2E-9 becomes
    // 2E-6, which is below half the resolution, so 0 is written; a value of 4E-4 becomes 0.4 and
    // is kept.
    const double v = computationValue * unit.factor;
    if (!std::isfinite(v)) return json(nullptr);
    // A resolution of 0 or less turns the rounding to zero off, so the scaled value is written as
    // it is.
    return json(unit.resolution > 0 && std::fabs(v) < 0.5 * unit.resolution ? 0.0 : v);
}

// For quantities without a unit, such as load fractions and resistance factors: no scaling and no
// rounding, only the null for infinity or NaN.
json number(double v) { return std::isfinite(v) ? json(v) : json(nullptr); }

// Any value other than SI and General is named USCS, including an unlisted one cast from the
// integer in a pushover summary.
const char* systemName(results::UnitSystem units) {
    switch (units) {
        case results::UnitSystem::SI: return "SI";
        case results::UnitSystem::General: return "general";
        default: return "USCS";
    }
}

// The unit names come from the same DisplayUnits used to scale the values, so each name matches
// the numbers beside it; the flag is echoed so a client can tell display units from computation
// units.
json unitsJson(results::UnitSystem system, const DisplayUnits& u, bool computationUnits) {
    return {{"system", systemName(system)},
            {"computationUnits", computationUnits},
            {"depth", u.depth.name},
            {"deflection", u.deflection.name},
            {"rotation", u.rotation.name},
            {"moment", u.moment.name},
            {"shear", u.shear.name},
            {"soilReaction", u.soilReaction.name},
            {"soilModulus", u.soilModulus.name},
            {"EI", u.EI.name},
            {"axialThrust", u.axialThrust.name},
            {"sectionMoment", u.sectionMoment.name},
            {"sectionEI", u.sectionEI.name},
            {"curvature", u.curvature.name},
            {"K22", u.K22.name},
            {"K23", u.K23.name},
            {"K32", u.K32.name},
            {"K33", u.K33.name}};
}

// How the run ended, from its result code (that of MGO).
json outcomeJson(std::int32_t code, const std::string& errorText) {
    // Zero (normal end) and negative codes (warnings) have no error object, so "error" is null.
    if (code <= 0) return nullptr;
    std::string kind;
    int number = 0;
    // The ranges are exclusive. 209 gives runtime error 9, and 150 gives input error 50. The codes
    // 100, 200, 300 and above, including the 999 used for a missing result, all count as internal
    // errors with number 0.
    if (code > 200 && code < 300) {
        kind = "runtime error";
        number = code - 200;
    } else if (code > 100 && code < 200) {
        kind = "input error";
        number = code - 100;
    } else if (code == 99) {
        kind = "massive rock";
    } else {
        kind = "internal error";
    }
    return {{"code", code}, {"kind", kind}, {"number", number}, {"text", errorText}};
}

// Section analysis is the default, so any kind not listed is also named that way.
const char* relationKind(results::RelationKind kind) {
    switch (kind) {
        case results::RelationKind::InputMEI: return "input M-EI";
        case results::RelationKind::Elastic: return "elastic";
        case results::RelationKind::ElasticPlastic: return "elastic-plastic";
        default: return "section analysis";
    }
}

// The node table of a load case as columns, ready to plot against depth.
json nodesJson(const results::LoadCaseRecords& lc, const DisplayUnits& u) {
    // Seven parallel columns, one entry per node in node order; a non-finite value is written as
    // null rather than skipped, so index k refers to the same node in every column.
    json depth = json::array(), deflection = json::array(), moment = json::array(), shear = json::array(),
         reaction = json::array(), EI = json::array(), modulus = json::array();
    for (const results::NodeRow& n : lc.nodes) {
        depth.push_back(shown(u.depth, n.x));
        deflection.push_back(shown(u.deflection, n.y));
        moment.push_back(shown(u.moment, n.M));
        shear.push_back(shown(u.shear, n.V));
        reaction.push_back(shown(u.soilReaction, n.p));
        EI.push_back(shown(u.EI, n.EI));
        modulus.push_back(shown(u.soilModulus, n.Es));
    }
    return {{"depth", depth},   {"deflection", deflection}, {"moment", moment},         {"shear", shear},
            {"soilReaction", reaction}, {"EI", EI},         {"soilModulus", modulus}};
}

}  // namespace

json resultJson(const mervik_result* result, const ResultJsonOptions& options) {
    const results::PlotRecords r = results::recordsOf(result);
    // A missing result gets code 999. outcomeJson classes it as an internal error, and the outcome
    // below becomes "error".
    const std::int32_t code = result != nullptr ? mervik_result_code(result) : 999;
    // The same flag that chooses these units is written into "units" further down.
    const DisplayUnits u = results::displayUnits(r.units(), options.computationUnits);

    json doc;
    doc["code"] = code;
    // The outcome follows only the sign of the code: 0 is normal, negative is warnings, positive
    // is an error.
    doc["outcome"] = code == 0 ? "normal" : code < 0 ? "warnings" : "error";
    // Without a result, the text fields are empty strings instead of being left out, so clients
    // can always read them.
    doc["endOfRun"] = result != nullptr ? mervik_result_end_of_run(result) : "";
    const std::string errorText = result != nullptr ? mervik_result_error_text(result) : "";
    doc["error"] = outcomeJson(code, errorText);
    doc["warnings"] = result != nullptr ? mervik_result_warning_text(result) : "";
    doc["units"] = unitsJson(r.units(), u, options.computationUnits);
    doc["analysisType"] = r.analysisType;
    doc["maxIterations"] = r.maxIterations;

    json cases = json::array();
    for (const results::LoadCaseRecords& lc : r.loadCases) {
        json c = {{"number", lc.number}, {"lrfd", lc.lrfd}, {"iterations", lc.iterations}};
        c["nodes"] = nodesJson(lc, u);
        json series = json::array();
        // One point per pile length in the case's series, with no unit conversion beyond shown.
        for (const results::LengthPoint& p : lc.lengthSeries)
            series.push_back({{"pileLength", shown(u.depth, p.pileLength)},
                              {"headDeflection", shown(u.deflection, p.yTop)},
                              {"maxMoment", shown(u.moment, p.maxMoment)},
                              {"maxShear", shown(u.shear, p.maxShear)}});
        c["lengthSeries"] = series;
        cases.push_back(std::move(c));
    }
    doc["loadCases"] = cases;

    // Summary rows, one per load case in order; the depth of the largest moment from the nodes.
    json summary = json::array();
    for (std::size_t k = 0; k < r.summary.size(); ++k) {
        const results::SummaryRow& s = r.summary[k];
        // When there are more summary rows than load-case records, the row is numbered by its
        // position instead. For example, a third row with no record becomes load case 3.
        json row = {{"loadCase", k < r.loadCases.size() ? r.loadCases[k].number : static_cast<int>(k + 1)},
                    {"headShear", shown(u.shear, s.topShear)},
                    {"headDeflection", shown(u.deflection, s.yTop)},
                    {"headRotation", shown(u.rotation, s.rotation)},
                    {"maxMoment", shown(u.moment, s.maxMoment)},
                    {"maxShear", shown(u.shear, s.maxShear)},
                    {"maxMomentDepth", nullptr}};
        // maxMomentDepth stays null unless the matching case has nodes; the depth is the x of the
        // node that maxMomentNode picks.
        if (k < r.loadCases.size() && !r.loadCases[k].nodes.empty())
            row["maxMomentDepth"] = shown(u.depth, r.loadCases[k].nodes[results::maxMomentNode(r.loadCases[k])].x);
        summary.push_back(std::move(row));
    }
    doc["summary"] = summary;

    json curves = json::array();
    // The y and p arrays run in parallel, one pair per curve point, in the curve's own order.
    for (const results::PyCurveRecords& c : r.pyCurves) {
        json y = json::array(), p = json::array();
        for (const results::PyPoint& pt : c.points) {
            y.push_back(shown(u.deflection, pt.y));
            p.push_back(shown(u.soilReaction, pt.p));
        }
        curves.push_back({{"depth", shown(u.depth, c.depth)},
                          {"model", c.model},
                          {"number", c.number},
                          {"aboveGround", c.aboveGround},
                          {"y", y},
                          {"p", p}});
    }
    doc["pyCurves"] = curves;

    json relations = json::array();
    // The relations of all sections are flattened into one list, and each entry carries its
    // section and thrust number so the grouping can be rebuilt.
    for (const results::SectionRelations& s : r.sections) {
        for (const results::MomentCurvatureRelation& rel : s.relations) {
            json m = json::array(), ei = json::array(), phi = json::array();
            for (const results::MomentCurvaturePoint& pt : rel.points) {
                m.push_back(shown(u.sectionMoment, pt.moment));
                ei.push_back(shown(u.sectionEI, pt.EI));
                phi.push_back(shown(u.curvature, pt.curvature));
            }
            relations.push_back({{"section", rel.section},
                                 {"thrustNumber", rel.thrustNumber},
                                 {"axialThrust", shown(u.axialThrust, rel.thrust)},
                                 {"nominalMoment", shown(u.sectionMoment, rel.nominalMoment)},
                                 {"kind", relationKind(rel.kind)},
                                 {"curvature", phi},
                                 {"moment", m},
                                 {"EI", ei}});
        }
    }
    doc["momentCurvature"] = relations;

    json stiffness = json::array();
    // One row per stiffness record, in record order. Each of the four stiffness terms has its own
    // display unit.
    for (const results::StiffnessRow& s : r.stiffness)
        stiffness.push_back({{"headShear", shown(u.shear, s.V)},
                             {"headMoment", shown(u.moment, s.M)},
                             {"K22", shown(u.K22, s.K22)},
                             {"K23", shown(u.K23, s.K23)},
                             {"K32", shown(u.K32, s.K32)},
                             {"K33", shown(u.K33, s.K33)},
                             {"headDeflection", shown(u.deflection, s.yTop)},
                             {"headRotation", shown(u.rotation, s.theta)}});
    doc["stiffness"] = stiffness;

    // LRFD rows: a section without a factored capacity has no check (capacity, fraction and
    // passed are null).
    json lrfd = json::array();
    for (const results::LrfdPerformanceRow& row : r.lrfd)
        lrfd.push_back({{"loadCase", row.loadCase},
                        {"combination", row.combination},
                        {"section", row.section},
                        {"resistanceFactor", number(row.resistanceFactor)},
                        {"factoredCapacity", row.capacityKnown ? shown(u.moment, row.factoredCapacity) : json(nullptr)},
                        {"maxMoment", shown(u.moment, row.maxMoment)},
                        {"mobilizedFraction", row.capacityKnown ? number(row.mobilizedFraction) : json(nullptr)},
                        {"passed", row.capacityKnown ? json(row.passed) : json(nullptr)},
                        {"maxShear", shown(u.shear, row.maxShear)},
                        {"headDeflection", shown(u.deflection, row.yTop)},
                        {"headRotation", shown(u.rotation, row.headRotation)}});
    doc["lrfd"] = lrfd;

    // The report is added only when asked for and a result exists. The copy takes exactly `length`
    // bytes, and a null text gives an empty string.
    if (options.report && result != nullptr) {
        std::size_t length = 0;
        const char* text = mervik_result_text(result, MERVIK_TEXT_REPORT, &length);
        doc["report"] = text != nullptr ? std::string(text, length) : std::string();
    }
    return doc;
}

json pushoverJson(const std::string& inputText, int loadCase, int steps) {
    // 50 times the case's loads at up to 200 steps each, and the halvings of the failing step.
    const int capacity = 50 * steps + 16;
    // The buffer size is also passed to the engine as its limit. With 20 steps, for example, it
    // holds 1016 points.
    std::vector<mervik_pushover_point> points(static_cast<std::size_t>(capacity));
    mervik_pushover_summary summary{};
    // A zero-filled message buffer; after the call it is cut at the first NUL, keeping only the
    // text the engine wrote.
    std::string message(20000, '\0');
    const std::int32_t code = mervik_pushover_text(inputText.data(), inputText.size(), loadCase, steps, points.data(),
                                                   capacity, &summary, message.data(), static_cast<std::int32_t>(message.size()));
    message.resize(message.find('\0'));
    json doc = {{"code", code}, {"loadCase", loadCase}};
    // A positive code means the engine refused the input. It is reported like a run's error, and
    // no points are read.
    if (code > 0) {
        doc["error"] = outcomeJson(code, message);
        return doc;
    }
    // A negative code means the case has no curve. The message explains why, and no points are
    // read.
    if (code < 0) {
        doc["refused"] = message;
        return doc;
    }
    // The pushover always uses display units. Unlike resultJson, there is no option for
    // computation units.
    const auto system = static_cast<results::UnitSystem>(summary.units);
    const DisplayUnits u = results::displayUnits(system);
    // Load types 4 and 5 prescribe the head deflection, the others the head shear.
    const bool imposedDeflection = summary.load_type == 4 || summary.load_type == 5;
    // The unit of the head-value column and of the failure's head value.
    const ShownUnit& first = imposedDeflection ? u.deflection : u.shear;
    json share = json::array(), head = json::array(), deflection = json::array(), moment = json::array(),
         depth = json::array();
    // The point count is capped at the buffer size, so the loop never reads past what the buffer
    // holds, even if the summary reports more points.
    const int count = std::min(summary.point_count, capacity);
    for (int i = 0; i < count; ++i) {
        const mervik_pushover_point& p = points[static_cast<std::size_t>(i)];
        share.push_back(number(p.load_fraction));
        head.push_back(shown(first, p.head_value_1));
        deflection.push_back(shown(u.deflection, p.head_deflection));
        moment.push_back(shown(u.moment, p.max_moment));
        depth.push_back(shown(u.depth, p.max_moment_depth));
    }
    // A nonzero failure error that is not among these codes gets the mode "failure".
    static const std::map<int, const char*> kModes = {
        {255, "plastic hinge"}, {256, "soil resistance used up"}, {209, "excess deflection"}, {210, "no convergence"}};
    const auto mode = kModes.find(summary.failure_error);
    // The head values grow in proportion to the share of the loads: the case's value at 100 %.
    double fullValue = 0.0;
    // Worked example: if the last point has a load fraction of 0.8 and a head value of 40, the
    // full value is 50, so a failure at fraction 0.9 reports a head value of 45. With no points,
    // or a last fraction of 0, the full value stays 0.
    if (count > 0 && points[static_cast<std::size_t>(count - 1)].load_fraction != 0.0) {
        const mervik_pushover_point& last = points[static_cast<std::size_t>(count - 1)];
        fullValue = last.head_value_1 / last.load_fraction;
    }
    doc["loadType"] = summary.load_type;
    doc["units"] = {{"system", systemName(system)}, {"headValue", first.name}, {"deflection", u.deflection.name},
                    {"moment", u.moment.name}, {"depth", u.depth.name}};
    doc["headValue"] = imposedDeflection ? "imposedDeflection" : "headShear";
    doc["points"] = {{"loadFraction", share}, {"headValue", head}, {"headDeflection", deflection},
                     {"maxMoment", moment}, {"maxMomentDepth", depth}};
    // A failure error of 0 means the curve reached no failure, and "failure" is null.
    doc["failure"] = summary.failure_error == 0
                         ? json(nullptr)
                         : json{{"error", summary.failure_error},
                                {"mode", mode != kModes.end() ? mode->second : "failure"},
                                {"loadFraction", number(summary.failure_fraction)},
                                {"headValue", shown(first, summary.failure_fraction * fullValue)},
                                {"hingeSection", summary.hinge_section},
                                {"hingeDepth", shown(u.depth, summary.hinge_depth)},
                                {"message", message}};
    doc["momentCapacity"] = shown(u.moment, summary.moment_capacity);
    return doc;
}

// One object per finding, in the order of the findings; the fields are copied without any
// conversion.
json findingsJson(const InputFindings& findings) {
    json out = json::array();
    for (const InputFinding& f : findings)
        out.push_back({{"error", f.error},
                       {"section", f.section},
                       {"line", f.line},
                       {"problem", f.problem},
                       {"detail", f.detail}});
    return out;
}

}  // namespace mervik::server
