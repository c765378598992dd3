// CSV tables: a header naming each column with its unit, and values equal to the plot records;
// the plot and table commands on a plot file of an earlier run.
#include "results/tables.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "results/command.hpp"
#include "results/plot_file.hpp"
#include "support/temp_run.hpp"

namespace mervik::results {
namespace {

// The first line's cells become the header and every later line one row, so a stamp line must be
// cut off with withoutStamp before reading, or it would stand as the header.
struct ReadCsv {
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
};

// Cells split at commas (the tables compared here hold no quoted cells).
ReadCsv readCsv(const std::string& text) {
    ReadCsv csv;
    bool first = true;
    for (const std::string& line : testing::lines(text)) {
        std::vector<std::string> cells;
        std::stringstream in(line);
        // std::getline stops without a cell when a line ends in a comma, so a trailing empty cell
        // is dropped and such a row comes out one cell short.
        for (std::string cell; std::getline(in, cell, ',');) cells.push_back(cell);
        if (first) {
            csv.header = cells;
            first = false;
        } else {
            csv.rows.push_back(cells);
        }
    }
    return csv;
}

// The whole cell must be a number: with trailing text, as in "1.5x", the expectation fails but the
// parsed prefix, 1.5, is still returned so the caller's own check goes on.
double number(const std::string& cell) {
    char* end = nullptr;
    const double v = std::strtod(cell.c_str(), &end);
    EXPECT_EQ(*end, '\0') << cell;
    return v;
}

// The text after the stamp line.
std::string withoutStamp(const std::string& text) { return text.rfind("# ", 0) == 0 ? text.substr(text.find('\n') + 1) : text; }

// Gives a pointer into the caller's vector, which stays valid only while that vector lives and is
// unchanged; a file name that no table carries gives nullptr.
const CsvTable* find(const std::vector<CsvTable>& tables, const std::string& file) {
    for (const CsvTable& t : tables)
        if (t.file == file) return &t;
    return nullptr;
}

// Row i of the table as numbers from column `from` on equal the given values exactly.
void expectRow(const ReadCsv& csv, std::size_t i, std::size_t from, const std::vector<double>& values) {
    // An ASSERT here leaves only this helper, not the calling test. The row must have exactly from
    // + values.size() cells, so an extra column fails too, and each value must survive writing and
    // reading back bit for bit.
    ASSERT_LT(i, csv.rows.size());
    ASSERT_EQ(csv.rows[i].size(), from + values.size());
    for (std::size_t c = 0; c < values.size(); ++c) EXPECT_EQ(number(csv.rows[i][from + c]), values[c]) << i << "," << c;
}

// In computation units the tables hold the plot records' values exactly.
TEST(Tables, ValuesEqualThePlotRecords) {
    testing::TempDir dir;
    const testing::HostRun run = testing::runHost(dir, testing::fixture("results_small.lp6"));
    ASSERT_EQ(run.result, 0) << run.messages;
    const PlotRecords r = parsePlotRecords(run.plot);
    // With computation units and an empty stamp, no stamp line is written, so the header is the
    // text's first line and values stay in inches and pounds.
    const std::vector<CsvTable> tables = buildTables(r, {.computationUnits = true, .stamp = ""});

    for (const LoadCaseRecords& lc : r.loadCases) {
        // One nodes file per load case, named by the case's own number: case 2 gives
        // nodes_case_2.csv.
        const CsvTable* t = find(tables, "nodes_case_" + std::to_string(lc.number) + ".csv");
        ASSERT_NE(t, nullptr);
        const ReadCsv csv = readCsv(csvText(*t));
        EXPECT_EQ(csv.header, (std::vector<std::string>{"node", "depth x (in)", "deflection y (in)", "moment M (in-lb)",
                                                        "shear V (lbs)", "soil reaction p (lb/in)", "EI (lb-in^2)"}));
        ASSERT_EQ(csv.rows.size(), lc.nodes.size());
        for (std::size_t k = 0; k < lc.nodes.size(); ++k) {
            const NodeRow& n = lc.nodes[k];
            // The node column counts from 1, so the first record (k = 0) must read "1".
            EXPECT_EQ(csv.rows[k][0], std::to_string(k + 1));
            expectRow(csv, k, 1, {n.x, n.y, n.M, n.V, n.p, n.EI});
        }
    }

    // Column 0 of the summary holds the load case, so the record's values are compared from column
    // 1 on; the fixture has exactly two cases.
    const ReadCsv summary = readCsv(csvText(*find(tables, "summary.csv")));
    EXPECT_EQ(summary.header[2], "pile-head deflection (in)");
    ASSERT_EQ(summary.rows.size(), 2u);
    for (std::size_t j = 0; j < 2; ++j) {
        const SummaryRow& s = r.summary[j];
        expectRow(summary, j, 1, {s.topShear, s.yTop, s.maxMoment, s.maxShear, s.rotation});
    }

    const ReadCsv py = readCsv(csvText(*find(tables, "py_curves.csv")));
    EXPECT_EQ(py.header, (std::vector<std::string>{"curve", "depth (in)", "model", "point", "y (in)", "p (lb/in)"}));
    // Only the first p-y curve is compared, and the row count equals its point count, so the
    // fixture holds a single curve; the depth and model are repeated on every point's row.
    ASSERT_EQ(py.rows.size(), r.pyCurves[0].points.size());
    for (std::size_t k = 0; k < py.rows.size(); ++k) {
        EXPECT_EQ(py.rows[k][2], "elastic subgrade soil");
        EXPECT_EQ(number(py.rows[k][1]), r.pyCurves[0].depth);
        expectRow(py, k, 4, {r.pyCurves[0].points[k].y, r.pyCurves[0].points[k].p});
    }

    const ReadCsv mc = readCsv(csvText(*find(tables, "moment_curvature.csv")));
    // The EI column is in kip-in^2 even with computation units asked for, unlike the nodes table's
    // lb-in^2.
    EXPECT_EQ(mc.header[6], "EI (kip-in^2)");
    const MomentCurvatureRelation& rel = r.sections[0].relations[0];
    ASSERT_EQ(mc.rows.size(), rel.points.size());
    for (std::size_t k = 0; k < rel.points.size(); ++k) {
        const MomentCurvaturePoint& p = rel.points[k];
        // Columns in order: section 1, relation 1, thrust, nominal moment, the point's number
        // counted from 1, then moment, EI and curvature.
        expectRow(mc, k, 0, {1, 1, rel.thrust, rel.nominalMoment, static_cast<double>(k + 1), p.moment, p.EI, p.curvature});
    }

    const ReadCsv k = readCsv(csvText(*find(tables, "stiffness_matrix.csv")));
    EXPECT_EQ(k.header[3], "K22 (lb/in)");
    ASSERT_EQ(k.rows.size(), 10u);
    for (std::size_t i = 0; i < 10; ++i) {
        const StiffnessRow& s = r.stiffness[i];
        expectRow(k, i, 1, {s.V, s.M, s.K22, s.K23, s.K32, s.K33, s.yTop, s.theta});
    }

    const ReadCsv length = readCsv(csvText(*find(tables, "length_series.csv")));
    const std::vector<LengthPoint>& series = r.loadCases[0].lengthSeries;
    ASSERT_EQ(length.rows.size(), series.size());
    // The length series comes from the first load case only; its first two columns are not
    // compared, values start at column 2.
    for (std::size_t i = 0; i < series.size(); ++i)
        expectRow(length, i, 2, {series[i].pileLength, series[i].yTop, series[i].maxMoment, series[i].maxShear});
}

// In the units an engineer reads, US customary: depths in ft, moments in kip-ft, shears in
// kips, soil reactions in kip/ft, pile-head stiffness in kip and kip-ft; every value is the
// record's times the exact factor (12 in/ft, 1000 lb/kip). The stamp line stands first.
TEST(Tables, UsCustomaryValuesInEngineeringUnits) {
    testing::TempDir dir;
    const testing::HostRun run = testing::runHost(dir, testing::fixture("results_small.lp6"));
    ASSERT_EQ(run.result, 0) << run.messages;
    const PlotRecords r = parsePlotRecords(run.plot);
    // A non-empty stamp is written first as "# " followed by the stamp, ahead of the header.
    const std::vector<CsvTable> tables = buildTables(r, {.computationUnits = false, .stamp = "Mervik 9.9.9, input a.lp6"});
    const std::string nodesText = csvText(*find(tables, "nodes_case_1.csv"));
    ASSERT_EQ(nodesText.rfind("# Mervik 9.9.9, input a.lp6\n", 0), 0u) << nodesText;
    const ReadCsv nodes = readCsv(withoutStamp(nodesText));
    EXPECT_EQ(nodes.header, (std::vector<std::string>{"node", "depth x (ft)", "deflection y (in)", "moment M (kip-ft)",
                                                      "shear V (kips)", "soil reaction p (kip/ft)", "EI (kip-in^2)"}));
    const LoadCaseRecords& lc = r.loadCases[0];
    ASSERT_EQ(nodes.rows.size(), lc.nodes.size());
    for (std::size_t k = 0; k < lc.nodes.size(); ++k) {
        const NodeRow& n = lc.nodes[k];
        // Each factor worked from the record's units: x in inches over 12 gives ft; M in in-lb
        // over 12000 (12 in/ft times 1000 lb/kip) gives kip-ft; p of 50 lb/in times 12 over 1000
        // gives 0.6 kip/ft. EXPECT_DOUBLE_EQ leaves room for the few last bits that a different
        // order of the operations changes.
        const std::vector<double> expected = {n.x / 12, n.y, n.M / 12000, n.V / 1000, n.p * 12 / 1000, n.EI / 1000};
        for (std::size_t c = 0; c < expected.size(); ++c)
            EXPECT_DOUBLE_EQ(number(nodes.rows[k][c + 1]), expected[c]) << k << "," << c;
    }
    const ReadCsv k = readCsv(withoutStamp(csvText(*find(tables, "stiffness_matrix.csv"))));
    EXPECT_EQ(k.header, (std::vector<std::string>{"row", "V (kips)", "M (kip-ft)", "K22 (kip/in)", "K23 (kips/rad)",
                                                  "K32 (kip-ft/in)", "K33 (kip-ft/rad)", "pile-head deflection (in)",
                                                  "pile-head rotation (rad)"}));
    const StiffnessRow& s = r.stiffness[0];
    // K23 in lb/rad over 1000 gives kips/rad; K32 and K33 carry a moment, so they are divided by
    // 12000 like M; deflection and rotation pass unchanged.
    const std::vector<double> expected = {s.V / 1000,    s.M / 12000,   s.K22 / 1000, s.K23 / 1000,
                                          s.K32 / 12000, s.K33 / 12000, s.yTop,       s.theta};
    for (std::size_t c = 0; c < expected.size(); ++c) EXPECT_DOUBLE_EQ(number(k.rows[0][c + 1]), expected[c]) << c;
    const ReadCsv mc = readCsv(withoutStamp(csvText(*find(tables, "moment_curvature.csv"))));
    EXPECT_EQ(mc.header[3], "nominal moment capacity (kip-ft)");
    // Divided by 12 alone to reach kip-ft, so the record holds the nominal moment in kip-in, not
    // in-lb.
    EXPECT_DOUBLE_EQ(number(mc.rows[0][3]), r.sections[0].relations[0].nominalMoment / 12);
}

TEST(Tables, SiUnitsAndTextCells) {
    PlotRecords r;
    // The default options of buildTables are used, and the expected texts below show they write no
    // stamp line and convert to shown units: y of 0.01 m reads 10 mm, while depth, forces and EI
    // pass unchanged.
    r.IUNITS = 2;
    r.lateral = true;
    r.pyCurves.push_back({1.5, false, "clay, \"soft\"", 1, {{0.01, 2.5}}});
    r.loadCases.push_back({1, false, {{0, 0.01, 3, 4, -5, 6e4}}, {}});
    const std::vector<CsvTable> tables = buildTables(r);
    EXPECT_EQ(csvText(*find(tables, "py_curves.csv")),
              "curve,depth (m),model,point,y (mm),p (kN/m)\n1,1.5,\"clay, \"\"soft\"\"\",1,10,2.5\n");
    EXPECT_EQ(csvText(*find(tables, "nodes_case_1.csv")),
              "node,depth x (m),deflection y (mm),moment M (kN-m),shear V (kN),soil reaction p (kN/m),EI (kN-m^2)\n"
              "1,0,10,3,4,-5,60000\n");
    // With no summary rows the table is left out, and find gives nullptr.
    EXPECT_EQ(find(tables, "summary.csv"), nullptr);  // no rows, no file
}

TEST(Tables, CommandsOnThePlotFileOfAnEarlierRun) {
    testing::TempDir dir;
    // The run writes its report and results_small.plt into the --out directory, beside each other.
    ASSERT_EQ(testing::runMervik("run " MERVIK_FIXTURES "/results_small.lp6 --out " + dir.path().string()).status, 0);
    const std::string plot = (dir / "results_small.plt").string();

    // The table command writes its files into results_small_tables beside the plot file; the
    // fixture's two load cases give two nodes files.
    const testing::CommandOutcome table = testing::runMervik("table " + plot);
    EXPECT_EQ(table.status, 0) << table.out;
    for (const char* f : {"summary.csv", "nodes_case_1.csv", "nodes_case_2.csv", "py_curves.csv", "moment_curvature.csv",
                          "stiffness_matrix.csv", "length_series.csv"})
        EXPECT_TRUE(dir.exists(std::string("results_small_tables/") + f)) << f;

    const testing::CommandOutcome figures = testing::runMervik("plot " + plot + " --out " + (dir / "f").string());
    EXPECT_EQ(figures.status, 0) << figures.out;
    EXPECT_NE(figures.out.find((dir / "f" / "index.html").string()), std::string::npos) << figures.out;
    // The page links the report beside the plot file.
    EXPECT_NE(dir.read("f/index.html").find("href=\"../results_small.out\""), std::string::npos);

    // Keeping only the first 5000 bytes ends the plot file in mid-record; the plot command must
    // fail with status 1 and name the file and the line where reading stopped.
    dir.write("cut.plt", dir.read("results_small.plt").substr(0, 5000));
    const testing::CommandOutcome cut = testing::runMervik("plot " + (dir / "cut.plt").string(), true);
    EXPECT_EQ(cut.status, 1);
    EXPECT_NE(cut.out.find("cut.plt, line "), std::string::npos) << cut.out;
    // A missing plot file or an extra argument gives status 2, apart from the status 1 of an
    // unreadable file.
    EXPECT_EQ(testing::runMervik("table").status, 2);
    EXPECT_EQ(testing::runMervik("plot a b").status, 2);
}

// The value after the "=" of the first report line from `from` on that starts with label, and
// half a unit of its last printed decimal.
std::pair<double, double> reportValue(const std::string& report, std::size_t from, const std::string& label) {
    // A missing label gives NaN with a zero tolerance, so the caller's EXPECT_NEAR fails. Only the
    // first whitespace-separated word after the "=" is read: "0.1234" gives 0.1234 with a
    // tolerance of 0.00005, and "28" gives 28 with 0.5.
    const std::size_t at = report.find(label, from);
    if (at == std::string::npos) return {std::nan(""), 0};
    std::istringstream in(report.substr(report.find('=', at) + 1));
    std::string text;
    in >> text;
    const std::size_t point = text.find('.');
    const int decimals = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    return {std::strtod(text.c_str(), nullptr), 0.5 * std::pow(10.0, -decimals)};
}

// A US and an SI run through the command line: the summary table's header names the shown
// units, and its values and the figure's maximum-moment subtitle agree with the report's
// output summaries times the exact factors from the report's units (inches, inch-lbs; meters,
// kN-m): 12 in/ft, 1000 lb/kip, 1000 mm/m.
TEST(Tables, CsvAndFiguresOfAUsAndAnSiRunAgreeWithTheReport) {
    // Factors from the report's units to the table's: US moment in in-lb times 1/12000 gives
    // kip-ft and depth in inches over 12 gives ft; SI deflection in m times 1000 gives mm, while
    // kN-m and m pass unchanged.
    const struct {
        std::string input, header, momentUnit, depthUnit;
        double deflection, moment, depth;
    } runs[] = {{MERVIK_FIXTURES "/results_small.lp6",
                 "load case,pile-head shear (kips),pile-head deflection (in),maximum moment (kip-ft),maximum shear "
                 "(kips),pile-head rotation (rad)",
                 "kip-ft", "ft", 1, 1 / 12000.0, 1 / 12.0},
                {MERVIK_EXAMPLES "/drilled_shaft_sand_si.lp6",
                 "load case,pile-head shear (kN),pile-head deflection (mm),maximum moment (kN-m),maximum shear (kN),"
                 "pile-head rotation (rad)",
                 "kN-m", "m", 1000, 1, 1}};
    for (const auto& run : runs) {
        testing::TempDir dir;
        ASSERT_EQ(testing::runMervik("run " + run.input + " --plots --csv --out " + dir.path().string()).status, 0);
        const std::string stem = std::filesystem::path(run.input).stem().string();
        const std::string report = dir.read(stem + ".out");
        const std::string text = dir.read(stem + "_tables/summary.csv");
        EXPECT_EQ(text.rfind("# Mervik ", 0), 0u) << text;
        EXPECT_NE(text.find(", input " + stem + ".lp6, run "), std::string::npos) << text;
        const ReadCsv summary = readCsv(withoutStamp(text));
        // The expected header is split by the same reader, so both sides are compared cell for
        // cell.
        EXPECT_EQ(summary.header, readCsv(run.header).header);
        ASSERT_FALSE(summary.rows.empty());
        for (const std::vector<std::string>& row : summary.rows) {
            // Each row's load case picks its report block, and the labels are searched from there
            // on, so the first match after that block's heading is taken.
            const std::size_t block = report.find("Output Summary for Load Case No. " + row[0] + ":");
            ASSERT_NE(block, std::string::npos) << row[0];
            const auto [deflection, dTolerance] = reportValue(report, block, "Pile-head deflection");
            const auto [moment, mTolerance] = reportValue(report, block, "Maximum bending moment");
            // The tolerance is the report's rounding scaled by the same factor: an SI deflection
            // printed "0.0123" m allows 0.00005 m, that is 0.05 mm.
            EXPECT_NEAR(number(row[2]), deflection * run.deflection, dTolerance * run.deflection) << stem;
            EXPECT_NEAR(number(row[3]), moment * run.moment, mTolerance * run.moment) << stem;

            // "Maximum moment 28.16 kip-ft at depth 6.750 ft" in the figure of the case.
            const std::string svg = dir.read(stem + "_figures/case_" + row[0] + ".svg");
            std::smatch m;
            ASSERT_TRUE(std::regex_search(svg, m, std::regex("Maximum moment (-?[0-9.]+) " + run.momentUnit +
                                                              " at depth ([0-9.]+) " + run.depthUnit)))
                << stem;
            const auto [depth, zTolerance] = reportValue(report, block, "Depth of maximum bending moment");
            // Half a unit of the figure's own last printed decimal, "28.16" giving 0.005; it is
            // added to the report's rounding because the figure and the report round the same
            // value separately.
            const auto shownHalf = [](const std::string& t) {
                const std::size_t point = t.find('.');
                return 0.5 * std::pow(10.0, -(point == std::string::npos ? 0 : static_cast<int>(t.size() - point - 1)));
            };
            EXPECT_NEAR(number(m[1].str()), moment * run.moment, mTolerance * run.moment + shownHalf(m[1].str()));
            EXPECT_NEAR(number(m[2].str()), depth * run.depth, zTolerance * run.depth + shownHalf(m[2].str()));
        }
    }
}

// A re-run that ends with an error leaves no figure or table of the earlier run beside its
// report: the tables go, the figures page says what happened; files of the user's own stay.
TEST(Tables, FailedRunRemovesTheResultsOfTheEarlierRun) {
    testing::TempDir dir;
    dir.write("pile.lp6", testing::fixture("results_small.lp6"));
    const std::string run = "run " + (dir / "pile.lp6").string() + " --plots --csv";
    ASSERT_EQ(testing::runMervik(run).status, 0);
    ASSERT_TRUE(dir.exists("pile_figures/case_1.svg"));
    ASSERT_TRUE(dir.exists("pile_tables/summary.csv"));
    // A file of the user's own inside the figures directory, which the failed run below must leave
    // in place.
    dir.write("pile_figures/notes.txt", "mine");

    // The same input path now holds an input whose run ends with an error, so the same command
    // re-runs over the earlier results.
    dir.write("pile.lp6", testing::fixture("excess_deflection.lp6"));
    const testing::CommandOutcome failed = testing::runMervik(run);
    EXPECT_EQ(failed.status, 1) << failed.out;
    EXPECT_NE(failed.out.find("removed: the run ended with an error"), std::string::npos) << failed.out;
    // The whole tables directory goes, while the figures directory stays because it still holds
    // the user's file, with its page rewritten to show the result code and no images.
    for (const char* gone : {"pile_figures/case_1.svg", "pile_figures/all_cases.svg", "pile_tables/summary.csv",
                             "pile_tables/nodes_case_1.csv", "pile_tables"})
        EXPECT_FALSE(dir.exists(gone)) << gone;
    EXPECT_TRUE(dir.exists("pile_figures/notes.txt"));
    const std::string page = dir.read("pile_figures/index.html");
    EXPECT_NE(page.find("ended with an error (result 209)"), std::string::npos) << page;
    EXPECT_EQ(page.find("<img"), std::string::npos) << page;
}

}  // namespace
}  // namespace mervik::results
