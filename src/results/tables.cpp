/*
 * Turns plot records into CSV tables and writes them to a directory. buildTables makes one node
 * table per load case and one table each for the summary, p-y curves, moment-curvature relations,
 * stiffness rows and length series, scaling every value by the shown unit that displayUnits picks
 * for the Presentation. Empty tables are dropped and each remaining table gets the stamp. csvText
 * renders a table, and writeTables first removes the table files of an earlier run, recognised by
 * isTableFile, before writing the new ones.
 */
#include "results/tables.hpp"

#include <fstream>
#include <stdexcept>
#include <system_error>

#include "results/numbers.hpp"
#include "results/display_units.hpp"

namespace fs = std::filesystem;

namespace mervik::results {

// A cell is quoted only when it holds a comma, quote or line break, and each quote inside is
// doubled, so a"b becomes "a""b".
std::string csvCell(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + "\"";
}

namespace {

// Header names carry the shown unit's name in parentheses after the quantity.
std::string with(const char* name, const ShownUnit& unit) { return std::string(name) + " (" + unit.name + ")"; }

// Values are held in computation units and multiplied by the shown unit's factor before
// formatting; with factor 1/12, a depth of 120 becomes 10.
std::string n(const ShownUnit& unit, double computationValue) { return roundTripNumber(computationValue * unit.factor); }
std::string n(int value) { return std::to_string(value); }
std::string n(std::size_t value) { return std::to_string(value); }

}  // namespace

std::vector<CsvTable> buildTables(const PlotRecords& r, const Presentation& presentation) {
    const DisplayUnits u = displayUnits(r.units(), presentation.computationUnits);
    std::vector<CsvTable> tables;

    for (const LoadCaseRecords& lc : r.loadCases) {
        // There is one file per load case, named by the case's own number, as in nodes_case_3.csv.
        CsvTable t{"nodes_case_" + std::to_string(lc.number) + ".csv",
                   {"node", with("depth x", u.depth), with("deflection y", u.deflection), with("moment M", u.moment),
                    with("shear V", u.shear), with("soil reaction p", u.soilReaction), with("EI", u.EI)},
                   {}, {}};
        for (std::size_t k = 0; k < lc.nodes.size(); ++k) {
            const NodeRow& row = lc.nodes[k];
            // Node numbers are 1-based positions within the case, not values read from the
            // records.
            t.rows.push_back({n(k + 1), n(u.depth, row.x), n(u.deflection, row.y), n(u.moment, row.M), n(u.shear, row.V),
                              n(u.soilReaction, row.p), n(u.EI, row.EI)});
        }
        tables.push_back(std::move(t));
    }

    CsvTable summary{"summary.csv",
                     {"load case", with("pile-head shear", u.shear), with("pile-head deflection", u.deflection),
                      with("maximum moment", u.moment), with("maximum shear", u.shear),
                      with("pile-head rotation", u.rotation)},
                     {}, {}};
    for (std::size_t j = 0; j < r.summary.size(); ++j) {
        const SummaryRow& s = r.summary[j];
        // The load case column is the 1-based row position, not a number held by the summary row.
        summary.rows.push_back({n(j + 1), n(u.shear, s.topShear), n(u.deflection, s.yTop), n(u.moment, s.maxMoment),
                                n(u.shear, s.maxShear), n(u.rotation, s.rotation)});
    }
    tables.push_back(std::move(summary));

    CsvTable py{"py_curves.csv",
                {"curve", with("depth", u.depth), "model", "point", with("y", u.deflection), with("p", u.soilReaction)},
                {}, {}};
    for (std::size_t c = 0; c < r.pyCurves.size(); ++c) {
        const PyCurveRecords& curve = r.pyCurves[c];
        for (std::size_t k = 0; k < curve.points.size(); ++k) {
            py.rows.push_back({n(c + 1), n(u.depth, curve.depth),
                               csvCell(curve.aboveGround ? "above the ground" : curve.model), n(k + 1),
                               n(u.deflection, curve.points[k].y), n(u.soilReaction, curve.points[k].p)});
        }
    }
    tables.push_back(std::move(py));

    CsvTable mc{"moment_curvature.csv",
                {"section", "thrust number", with("axial thrust", u.axialThrust),
                 with("nominal moment capacity", u.sectionMoment), "point", with("moment", u.sectionMoment),
                 with("EI", u.sectionEI), with("curvature", u.curvature)},
                {}, {}};
    for (const SectionRelations& s : r.sections) {
        for (const MomentCurvatureRelation& rel : s.relations) {
            for (std::size_t k = 0; k < rel.points.size(); ++k) {
                const MomentCurvaturePoint& p = rel.points[k];
                // There is one row per point, repeating the section, thrust number, thrust and
                // nominal capacity of its relation.
                mc.rows.push_back({n(rel.section), n(rel.thrustNumber), n(u.axialThrust, rel.thrust),
                                   n(u.sectionMoment, rel.nominalMoment), n(k + 1), n(u.sectionMoment, p.moment),
                                   n(u.sectionEI, p.EI), n(u.curvature, p.curvature)});
            }
        }
    }
    tables.push_back(std::move(mc));

    CsvTable k{"stiffness_matrix.csv",
               {"row", with("V", u.shear), with("M", u.moment), with("K22", u.K22), with("K23", u.K23),
                with("K32", u.K32), with("K33", u.K33), with("pile-head deflection", u.deflection),
                with("pile-head rotation", u.rotation)},
               {}, {}};
    for (std::size_t i = 0; i < r.stiffness.size(); ++i) {
        const StiffnessRow& s = r.stiffness[i];
        k.rows.push_back({n(i + 1), n(u.shear, s.V), n(u.moment, s.M), n(u.K22, s.K22), n(u.K23, s.K23),
                          n(u.K32, s.K32), n(u.K33, s.K33), n(u.deflection, s.yTop), n(u.rotation, s.theta)});
    }
    tables.push_back(std::move(k));

    CsvTable length{"length_series.csv",
                    {"load case", "point", with("pile length", u.depth), with("pile-head deflection", u.deflection),
                     with("maximum moment", u.moment), with("maximum shear", u.shear)},
                    {}, {}};
    for (const LoadCaseRecords& lc : r.loadCases) {
        for (std::size_t i = 0; i < lc.lengthSeries.size(); ++i) {
            const LengthPoint& p = lc.lengthSeries[i];
            // Unlike summary.csv, this table uses the load case's own number.
            length.rows.push_back({n(lc.number), n(i + 1), n(u.depth, p.pileLength), n(u.deflection, p.yTop),
                                   n(u.moment, p.maxMoment), n(u.shear, p.maxShear)});
        }
    }
    tables.push_back(std::move(length));

    // Tables without rows are not written, so records without load cases give no node, summary or
    // length-series file.
    std::erase_if(tables, [](const CsvTable& t) { return t.rows.empty(); });
    for (CsvTable& t : tables) t.stamp = presentation.stamp;
    return tables;
}

std::string csvText(const CsvTable& table) {
    // Header cells are quoted here, while body cells were formatted or quoted when they were
    // built; the stamp line itself goes out unquoted after "# ".
    std::string text = table.stamp.empty() ? std::string() : "# " + table.stamp + "\n";
    for (std::size_t c = 0; c < table.header.size(); ++c) text += (c > 0 ? "," : "") + csvCell(table.header[c]);
    text += '\n';
    for (const std::vector<std::string>& row : table.rows) {
        for (std::size_t c = 0; c < row.size(); ++c) text += (c > 0 ? "," : "") + row[c];
        text += '\n';
    }
    return text;
}

bool isTableFile(const std::string& name) {
    // Any name that starts with nodes_case_ and ends with .csv counts, so the per-case files of an
    // earlier run with more load cases are found too.
    if (name.rfind("nodes_case_", 0) == 0 && name.size() > 4 && name.ends_with(".csv")) return true;
    for (const char* fixed : {"summary.csv", "py_curves.csv", "moment_curvature.csv", "stiffness_matrix.csv",
                              "length_series.csv"})
        if (name == fixed) return true;
    return false;
}

void removeTables(const fs::path& dir) {
    std::error_code ec;
    std::vector<fs::path> own;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, ec))
        if (entry.is_regular_file(ec) && isTableFile(entry.path().filename().string())) own.push_back(entry.path());
    for (const fs::path& path : own) fs::remove(path, ec);
    // The directory is removed only when nothing else is left in it; a failing emptiness check
    // sets ec and keeps the directory.
    if (fs::is_empty(dir, ec) && !ec) fs::remove(dir, ec);
}

std::vector<fs::path> writeTables(const PlotRecords& records, const fs::path& dir, const Presentation& presentation) {
    std::error_code ec;
    if (fs::is_directory(dir, ec)) removeTables(dir);  // no table of an earlier run stays behind
    // Errors from removing and creating are gathered in ec and not reported; a directory that
    // cannot be made shows up as a file that cannot be written.
    fs::create_directories(dir, ec);
    std::vector<fs::path> written;
    for (const CsvTable& t : buildTables(records, presentation)) {
        const fs::path path = dir / t.file;
        std::ofstream out(path, std::ios::binary);
        out << csvText(t);
        out.close();  // the last part is written on closing, and may fail there
        // The first file that fails ends the writing with an exception, and the files already
        // written stay in place.
        if (!out) throw std::runtime_error(path.string() + ": cannot be written");
        written.push_back(path);
    }
    return written;
}

}  // namespace mervik::results
