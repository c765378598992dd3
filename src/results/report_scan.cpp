// Scan of the report lines that carry the iteration counts and the soil layering.
#include "results/report_scan.hpp"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace mervik::results {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) { return s.substr(0, prefix.size()) == prefix; }

std::string_view withoutLeadingBlanks(std::string_view s) {
    const std::size_t first = s.find_first_not_of(' ');
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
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

// A row of the LRFD performance table: "  3  1  0.750  1.21E+07  1.32E+07  1.0928  > FAIL <
// 104448.  2.527  -0.01773  Extreme wind check: ..."; the name starts after the tenth field.
bool lrfdRow(std::string_view line, LrfdCheck& check) {
    std::istringstream in{std::string(line)};
    double phi = 0;
    std::string capacityText, developedText, verdict;
    if (!(in >> check.loadCase >> check.section >> phi >> capacityText >> developedText >> check.ratio >> verdict))
        return false;
    if (verdict == ">") {
        in >> verdict;
        std::string close;
        in >> close;
    }
    if (verdict != "Pass" && verdict != "FAIL") return false;
    check.passes = verdict == "Pass";
    check.ratio = std::fabs(check.ratio);
    double shear = 0, deflection = 0, rotation = 0;
    in >> shear >> deflection >> rotation;
    std::string name;
    std::getline(in, name);
    const std::size_t first = name.find_first_not_of(' ');
    const std::size_t last = name.find_last_not_of(' ');
    check.name = first == std::string::npos ? std::string() : name.substr(first, last - first + 1);
    return true;
}

}  // namespace

const LrfdCheck* ReportFacts::governingCheck(int loadCase) const {
    const LrfdCheck* governing = nullptr;
    for (const LrfdCheck& c : lrfd) {
        if (c.loadCase != loadCase) continue;
        if (governing == nullptr || (governing->passes && !c.passes) ||
            (governing->passes == c.passes && c.ratio > governing->ratio))
            governing = &c;
    }
    return governing;
}

int ReportFacts::failedCombinations() const {
    int failed = 0;
    for (std::size_t k = 0; k < lrfd.size(); ++k) {
        bool seen = false;
        for (std::size_t i = 0; i < k; ++i) seen = seen || lrfd[i].loadCase == lrfd[k].loadCase;
        if (!seen && !governingCheck(lrfd[k].loadCase)->passes) ++failed;
    }
    return failed;
}

ReportFacts scanReport(std::string_view text) {
    ReportFacts facts;
    int summaryCase = 0;  // the load case whose output summary is being read
    bool inPerformanceTable = false;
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

        if (startsWith(body, "LRFD Performance by Load Case Combination")) {
            inPerformanceTable = true;
        } else if (inPerformanceTable && (startsWith(body, "Summary of Warning") || body.find("LRFD load combinations") != std::string_view::npos)) {
            inPerformanceTable = false;
        } else if (inPerformanceTable) {
            LrfdCheck check;
            if (lrfdRow(body, check)) facts.lrfd.push_back(check);
        } else if (startsWith(body, "- Maximum number of iterations allowed")) {
            if (valueAfterEquals(body, value, unit)) facts.maxIterations = static_cast<int>(value);
        } else if (startsWith(body, "Output Summary for Load Case No. ")) {
            summaryCase = std::atoi(std::string(body.substr(33)).c_str());
        } else if (summaryCase > 0 && startsWith(body, "Number of iterations")) {
            if (valueAfterEquals(body, value, unit)) {
                if (static_cast<int>(facts.iterations.size()) < summaryCase) facts.iterations.resize(summaryCase, 0);
                facts.iterations[summaryCase - 1] = static_cast<int>(value);
            }
            summaryCase = 0;
        } else if (startsWith(body, "Layer ") && body.find(" is ") != std::string_view::npos) {
            // "Layer 2 is sand, p-y criteria by Reese et al., 1974"
            ReportLayer layer;
            layer.number = std::atoi(std::string(body.substr(6)).c_str());
            const std::size_t is = body.find(" is ") + 4;
            const std::size_t comma = body.find(',', is);
            layer.name = std::string(body.substr(is, comma == std::string_view::npos ? std::string_view::npos : comma - is));
            if (layer.number == static_cast<int>(facts.layers.size()) + 1) facts.layers.push_back(layer);
        } else if (!facts.layers.empty() && startsWith(body, "Distance from top of pile to top of layer")) {
            if (valueAfterEquals(body, value, unit)) facts.layers.back().top = toComputationDepth(value, unit);
        } else if (!facts.layers.empty() && startsWith(body, "Distance from top of pile to bottom of layer")) {
            if (valueAfterEquals(body, value, unit)) facts.layers.back().bottom = toComputationDepth(value, unit);
        }
    }
    return facts;
}

ReportFacts scanReportFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return {};
    std::ostringstream text;
    text << file.rdbuf();
    return scanReport(text.str());
}

}  // namespace mervik::results
