// Figures of the plot records as SVG files, and an index.html that shows them all:
// per load case deflection, moment, shear, soil reaction and soil modulus against depth; all
// load cases overlaid; the p-y curves at the printed depths; per section the moment-curvature
// relations and the bending stiffness against moment with the nominal moment capacity; the
// pile-head deflection against pile length. Values are shown in the units an engineer reads
// (or the computation units when asked); every figure and the page carry the line that says
// which Mervik made them from which input and when.
#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "results/plot_file.hpp"
#include "results/presentation.hpp"

namespace mervik::results {

struct Figure {
    std::string file;     // file name, e.g. "case_1.svg"
    std::string heading;  // section heading of index.html
    std::string caption;
    std::string svg;
};

// The soil modulus -p/y of a node is drawn only where its deflection is at least a hundredth
// of the largest deflection of the load case (near a zero crossing p/y is round-off).
bool showsSoilModulus(const NodeRow& node, double largestDeflection);

// The printed p-y curves in groups (indices into records.pyCurves, in depth order) whose
// largest resistances lie within a factor of five of the group's first curve: one figure each.
std::vector<std::vector<std::size_t>> pyCurveGroups(const PlotRecords& records);

// The depth figures mark the ground surface and the top of every lower soil layer of
// records.layers (none when it is empty).
std::vector<Figure> buildFigures(const PlotRecords& records, const Presentation& presentation = {});

// Writes the figures and index.html into dir (created when missing), after removing the
// figures of an earlier run there; `name` titles the page, `report` (may be empty or missing)
// is linked from it. Returns the path of index.html; throws std::runtime_error when a file
// cannot be written.
std::filesystem::path writeFigures(const PlotRecords& records, const std::filesystem::path& dir,
                                   const std::string& name, const std::filesystem::path& report,
                                   const Presentation& presentation = {});

// After a run of `name` that ended with an error: removes the figures of an earlier run from
// dir and writes an index.html that says so, with the result code and the stamp of the run.
void writeFailedRunPage(const std::filesystem::path& dir, const std::string& name, const std::filesystem::path& report,
                        int result, const std::string& stamp);

// True for the name of a file that writeFigures writes.
bool isFigureFile(const std::string& name);

}  // namespace mervik::results
