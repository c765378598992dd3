// Results of a run held in memory: the captures that do not belong to one plot record.
#include "engine/run_results.hpp"

#include <algorithm>

#include "engine/run.hpp"
#include "py/py_models.hpp"

namespace mervik {

void captureSoilModulus(Run& run, double Es) {
    if (!run.results.capture || run.results.openCase.empty()) return;
    run.results.openCase.back().Es = Es;
}

void captureIterations(Run& run, int iterations) {
    if (!run.results.capture) return;
    // The load case whose node rows were just recorded; its record 11 follows.
    run.results.pendingIterations = iterations;
}

void captureSoilLayers(Run& run) {
    if (!run.results.capture) return;
    const SoilProfile& soil = run.model.soil;
    std::vector<results::SoilLayerRow>& layers = run.results.records.layers;
    layers.clear();
    for (int k = 1; k <= std::clamp(soil.layerCount, 0, kMaxLayers); ++k) {
        const SoilLayer& layer = soil.layer[static_cast<std::size_t>(k)];
        const PyModelRow* row = pyModelRowOfCode(layer.modelCode);
        layers.push_back({k, layer.modelCode, row != nullptr ? std::string(row->longName) : std::string(),
                          layer.depthTop, layer.depthBottom});
    }
}

void captureLrfdRow(Run& run, const results::LrfdPerformanceRow& row) {
    if (run.results.capture) run.results.records.lrfd.push_back(row);
}

void closeCapturedResults(Run& run) {
    RunResults& r = run.results;
    if (!r.capture || r.openCase.empty()) return;
    results::LoadCaseRecords lc;
    lc.number = static_cast<int>(r.records.loadCases.size()) + 1;
    lc.iterations = r.pendingIterations;
    lc.nodes = std::move(r.openCase);
    r.openCase.clear();
    r.records.loadCases.push_back(std::move(lc));
}

}  // namespace mervik
