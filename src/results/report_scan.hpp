// The soil layers of a run read from its report (.out), for the figures of a plot file read on
// its own (`mervik plot`): the plot records do not carry the layers, which a run hands back with
// its results. A scan of the report's own lines; a report that cannot be read, or lacks the
// lines, gives no layers.
#pragma once
#include <filesystem>
#include <string_view>
#include <vector>

#include "results/records.hpp"

namespace mervik::results {

// Each layer with the name of its p-y model as the summary of soil properties prints it and its
// top and bottom below the pile head in computation units (report depths in ft are converted to
// inches; m stay m).
std::vector<SoilLayerRow> reportLayers(std::string_view text);
std::vector<SoilLayerRow> reportLayersOfFile(const std::filesystem::path& path);

}  // namespace mervik::results
