// CSV tables of the plot records: a comment line that says which Mervik made them from which
// input ("# Mervik 0.14.0 ..."), a header line naming every column with its unit, then one row
// per record, every value written so that it reads back as the same number. Values are in the
// units an engineer reads (depths in ft or m, deflections in in or mm, moments in kip-ft or
// kN-m, ...), or in the computation units of the run when the presentation asks for them.
//
//   nodes_case_J.csv      node table of load case J (record 10)
//   summary.csv           summary of pile responses (record 13)
//   py_curves.csv         p-y curves at the printed depths (records 7 and 8)
//   moment_curvature.csv  moment-curvature relations (records 4 and 5)
//   stiffness_matrix.csv  pile-head stiffness matrix (record 14)
//   length_series.csv     pile-head deflection against pile length (records 11 and 12)
//
// Only the tables that have rows are written.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "results/plot_file.hpp"
#include "results/presentation.hpp"

namespace mervik::results {

struct CsvTable {
    std::string file;
    std::vector<std::string> header;
    std::vector<std::vector<std::string>> rows;
    std::string stamp;  // the comment line above the header, without "# "; none when empty
};

// A text cell, quoted when it holds a comma, a quote or a line end.
std::string csvCell(const std::string& text);

std::vector<CsvTable> buildTables(const PlotRecords& records, const Presentation& presentation = {});
std::string csvText(const CsvTable& table);

// Writes the tables into dir (created when missing); the paths written. Throws
// std::runtime_error when a file cannot be written.
std::vector<std::filesystem::path> writeTables(const PlotRecords& records, const std::filesystem::path& dir,
                                               const Presentation& presentation = {});

// Removes the tables written by writeTables from dir (other files stay), and dir when it is
// then empty.
void removeTables(const std::filesystem::path& dir);

// True for the name of a file that writeTables writes.
bool isTableFile(const std::string& name);

}  // namespace mervik::results
