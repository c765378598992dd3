// Scan of the report lines that carry the soil layering.
#include "results/report_scan.hpp"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace mervik::results {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string_view withoutLeadingBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

std::string trimmed(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// The number after the "=" of a report line, with the unit word that follows it.
bool valueAfterEquals(std::string_view line, double& value, std::string& unit) {
    const std::size_t eq = line.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string rest(line.substr(eq + 1));
    char* end = nullptr;
    value = std::strtod(rest.c_str(), &end);
    if (end == rest.c_str()) return false;
    std::istringstream words(end);
    words >> unit;
    return true;
}

// Report depths are in feet in US customary units; computation depths in inches.
double toComputationDepth(double value, const std::string& unit) { return unit == "ft" ? value * 12.0 : value; }

// The layer number of a row of the summary of soil properties: "  2     Sand (Reese, et al.)
// ..." (number in 3 columns, 5 blanks, the model name in 34 columns); 0 for any other line.
int summaryRowLayer(std::string_view line) {
    if (line.size() < 9 || line.substr(3, 5) != "     " || line[8] == ' ') return 0;
    const std::string number = trimmed(line.substr(0, 3));
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::atoi(number.c_str());
}

}  // namespace

std::vector<SoilLayerRow> reportLayers(std::string_view text) {
    std::vector<SoilLayerRow> layers;
    bool inSummary = false;  // within the summary of soil properties
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const std::string_view body = withoutLeadingBlanks(line);
        double value = 0;
        std::string unit;

        if (startsWith(body, "Summary of Soil Properties")) {
            inSummary = true;
        } else if (inSummary) {
            // The rows of the layers follow the layers' own blocks, the last one ends the table.
            const int k = summaryRowLayer(line);
            if (k >= 1 && k <= static_cast<int>(layers.size()))
                layers[static_cast<std::size_t>(k - 1)].model = trimmed(line.substr(8, 34));
            inSummary = k < static_cast<int>(layers.size());
        } else if (startsWith(body, "Layer ") && body.find(" is ") != std::string_view::npos) {
            // "Layer 2 is sand, p-y criteria by Reese et al., 1974": the layer's depths follow.
            SoilLayerRow layer;
            layer.number = std::atoi(std::string(body.substr(6)).c_str());
            if (layer.number == static_cast<int>(layers.size()) + 1) layers.push_back(layer);
        } else if (!layers.empty() && startsWith(body, "Distance from top of pile to top of layer")) {
            if (valueAfterEquals(body, value, unit)) layers.back().top = toComputationDepth(value, unit);
        } else if (!layers.empty() && startsWith(body, "Distance from top of pile to bottom of layer")) {
            if (valueAfterEquals(body, value, unit)) layers.back().bottom = toComputationDepth(value, unit);
        }
    }
    return layers;
}

std::vector<SoilLayerRow> reportLayersOfFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return reportLayers(text.str());
}

}  // namespace mervik::results
