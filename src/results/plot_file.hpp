// Reader of the engine's plot output file (.plt): numbered records "Line 1" to "Line 14", each
// one line of numeric fields at fixed columns followed by a comment that names the record. The
// reader checks every record against the order in which the engine writes them and turns the
// file into typed records grouped as the file groups them:
//
//   record 1, 2          run header, number of sections
//   record 3, 4, 5       thrust count; per section and thrust one moment-curvature relation
//   record 6, 7, 8       p-y curves at the printed depths (depth, model text, points)
//   record 9             number of load cases and of nodes
//   record 10, 11, 12    per load case its node rows, then its pile-length series
//   record 13            one summary row per load case
//   record 14            rows of the pile-head stiffness matrix
//
// Fields are read by column (I5 and ES15.7); an ES15.7 field with a three-digit exponent has no
// E ("1.2345678-100"). A file that breaks the layout or the order ends the reading with a
// PlotFileError naming the line. Host side: standard library only, nothing from the engine.
#pragma once
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "results/records.hpp"

namespace mervik::results {

// A plot file that cannot be read; line() is the 1-based line number (one past the last line
// when the file ends early).
class PlotFileError : public std::runtime_error {
public:
    PlotFileError(int line, const std::string& message);
    int line() const { return line_; }

private:
    int line_;
};

// Reads the text of a plot file; throws PlotFileError.
PlotRecords parsePlotRecords(std::string_view text);
// Reads a plot file; throws PlotFileError whose message starts with the path.
PlotRecords readPlotFile(const std::filesystem::path& path);

// One ES15.7 (or any ES, E or F) field as the engine writes it, also with a three-digit exponent
// without the E; false for text that is not a finite number.
bool parseFortranReal(std::string_view field, double& value);

}  // namespace mervik::results
