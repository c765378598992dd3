// Typed records from the tables of a result object.
#include "results/run_result.hpp"

#include <cmath>

namespace mervik::results {

namespace {

// One table of the result object: rows of `columns` doubles.
struct TableView {
    // Null when the table is absent; rows is then 0, so every loop over the table does nothing.
    const double* values = nullptr;
    int rows = 0, columns = 0;

    // The row and column counts come back through the out-parameters of the table call.
    TableView(const mervik_result* result, int table) {
        std::int32_t r = 0, c = 0;
        values = mervik_result_table(result, table, &r, &c);
        rows = values != nullptr ? r : 0;
        columns = c;
    }
    // Rows are stored back to back, so row k starts k * columns values in; with 9 columns, row 2
    // starts at value 18. Callers keep k below rows.
    const double* row(int k) const { return values + static_cast<std::ptrdiff_t>(k) * columns; }
};

// Integer fields arrive as doubles and are rounded to the nearest value, so 2.9999999 gives 3
// where a plain cast would give 2.
int whole(double v) { return static_cast<int>(std::lround(v)); }

}  // namespace

// The object held so far is freed before the other one is taken over; the self check keeps an
// object from freeing the result it is about to keep.
RunResult& RunResult::operator=(RunResult&& other) noexcept {
    if (this != &other) {
        mervik_result_free(result_);
        result_ = other.result_;
        other.result_ = nullptr;
    }
    return *this;
}

// A null object reports 999 without calling into the library.
std::int32_t RunResult::code() const { return result_ != nullptr ? mervik_result_code(result_) : 999; }

PlotRecords RunResult::records() const { return recordsOf(result_); }

PlotRecords recordsOf(const mervik_result* result) {
    PlotRecords out;
    // A null result gives default records: every count 0 and every vector empty.
    if (result == nullptr) return out;
    out.analysisType = mervik_result_info(result, MERVIK_INFO_ANALYSIS_TYPE);
    out.IUNITS = mervik_result_info(result, MERVIK_INFO_UNITS);
    out.KYL = mervik_result_info(result, MERVIK_INFO_KYL);
    out.stiffnessOption = mervik_result_info(result, MERVIK_INFO_STIFFNESS_OPTION);
    out.sectionCount = mervik_result_info(result, MERVIK_INFO_SECTIONS);
    out.thrustCount = mervik_result_info(result, MERVIK_INFO_THRUSTS);
    out.lateral = mervik_result_info(result, MERVIK_INFO_LATERAL) != 0;
    out.loadCaseCount = mervik_result_info(result, MERVIK_INFO_LOAD_CASES);
    out.nodeCount = mervik_result_info(result, MERVIK_INFO_NODES);
    out.maxIterations = mervik_result_info(result, MERVIK_INFO_MAX_ITERATIONS);

    // Relations and their points, in section and thrust order.
    const TableView relations(result, MERVIK_TABLE_RELATIONS);
    const TableView points(result, MERVIK_TABLE_MOMENT_CURVATURE);
    // The points table holds the points of all relations one after another, and point is a running
    // cursor that each relation advances by its own count in r[4]; counts 3 and 4 take points 0 to
    // 2 and 3 to 6.
    int point = 0;
    for (int k = 0; k < relations.rows; ++k) {
        const double* r = relations.row(k);
        MomentCurvatureRelation rel;
        rel.section = whole(r[0]);
        rel.thrustNumber = whole(r[1]);
        rel.thrust = r[2];
        rel.nominalMoment = r[3];
        // Column 5 is cast straight to RelationKind, so its value must match the order of the
        // enumerators.
        rel.kind = static_cast<RelationKind>(whole(r[5]));
        // The cursor bound stops at the end of the table when the counts add up to more rows than
        // it holds, leaving the last relations short.
        for (int n = whole(r[4]); n > 0 && point < points.rows; --n, ++point) {
            const double* p = points.row(point);
            rel.points.push_back({p[5], p[6], p[7]});
        }
        // A new section group starts whenever the section number differs from the previous row's,
        // so a section's rows must be adjacent; a section that comes back later gets a second
        // group.
        if (out.sections.empty() || out.sections.back().section != rel.section)
            out.sections.push_back(SectionRelations{rel.section, {}});
        out.sections.back().relations.push_back(std::move(rel));
    }

    const TableView heads(result, MERVIK_TABLE_PY_CURVE_HEADS);
    const TableView pyPoints(result, MERVIK_TABLE_PY_CURVES);
    // The p-y points use their own cursor, reset here and advanced by each curve's count in h[2].
    point = 0;
    for (int k = 0; k < heads.rows; ++k) {
        const double* h = heads.row(k);
        PyCurveRecords curve;
        curve.depth = h[1];
        curve.number = whole(h[3]);
        curve.aboveGround = whole(h[4]) != 0;
        // Model texts are fetched by 1-based curve number.
        curve.model = mervik_result_py_model(result, k + 1);
        for (int n = whole(h[2]); n > 0 && point < pyPoints.rows; --n, ++point) {
            const double* p = pyPoints.row(point);
            curve.points.push_back({p[3], p[4]});
        }
        out.pyCurves.push_back(std::move(curve));
    }

    const TableView cases(result, MERVIK_TABLE_LOAD_CASES);
    const TableView nodes(result, MERVIK_TABLE_NODES);
    const TableView series(result, MERVIK_TABLE_LENGTH_SERIES);
    // Nodes and length-series points have separate cursors, each advanced by the case's own counts
    // in c[3] and c[4].
    int node = 0, length = 0;
    for (int k = 0; k < cases.rows; ++k) {
        const double* c = cases.row(k);
        LoadCaseRecords lc;
        lc.number = whole(c[0]);
        lc.lrfd = whole(c[1]) != 0;
        lc.iterations = whole(c[2]);
        for (int n = whole(c[3]); n > 0 && node < nodes.rows; --n, ++node) {
            const double* r = nodes.row(node);
            lc.nodes.push_back({r[2], r[3], r[4], r[5], r[6], r[7], r[8]});
        }
        for (int n = whole(c[4]); n > 0 && length < series.rows; --n, ++length) {
            const double* r = series.row(length);
            lc.lengthSeries.push_back({r[2], r[3], r[4], r[5]});
        }
        out.loadCases.push_back(std::move(lc));
    }

    const TableView summary(result, MERVIK_TABLE_SUMMARY);
    for (int k = 0; k < summary.rows; ++k) {
        const double* r = summary.row(k);
        // Column 0 is not copied; a summary row's load case is only its position.
        out.summary.push_back({r[1], r[2], r[3], r[4], r[5]});
    }
    const TableView stiffness(result, MERVIK_TABLE_STIFFNESS);
    for (int k = 0; k < stiffness.rows; ++k) {
        const double* r = stiffness.row(k);
        out.stiffness.push_back({r[0], r[1], r[2], r[3], r[4], r[5], r[6], r[7]});
    }
    const TableView lrfd(result, MERVIK_TABLE_LRFD);
    for (int k = 0; k < lrfd.rows; ++k) {
        const double* r = lrfd.row(k);
        LrfdPerformanceRow row;
        row.loadCase = whole(r[0]);
        row.section = whole(r[1]);
        row.resistanceFactor = r[2];
        // Column 6 carries both flags: negative means an unknown capacity and nonzero means
        // passed, so -1 gives unknown and passed, 0 known and failed, 1 known and passed.
        row.capacityKnown = whole(r[6]) >= 0;
        // Capacity and mobilized fraction are left at 0 when the capacity is unknown.
        row.factoredCapacity = row.capacityKnown ? r[3] : 0.0;
        row.maxMoment = r[4];
        row.mobilizedFraction = row.capacityKnown ? r[5] : 0.0;
        row.passed = whole(r[6]) != 0;
        row.maxShear = r[7];
        row.yTop = r[8];
        row.headRotation = r[9];
        row.combination = mervik_result_lrfd_name(result, k + 1);
        out.lrfd.push_back(std::move(row));
    }
    const TableView layers(result, MERVIK_TABLE_LAYERS);
    for (int k = 0; k < layers.rows; ++k) {
        const double* r = layers.row(k);
        // Order follows SoilLayerRow: number, model code from column 3, model name, then top and
        // bottom from columns 1 and 2.
        out.layers.push_back({whole(r[0]), whole(r[3]), mervik_result_layer_model(result, k + 1), r[1], r[2]});
    }
    return out;
}

}  // namespace mervik::results
