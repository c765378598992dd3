// The results of a run, and the findings of the input check, as JSON documents for the web
// page and other HTTP clients: every value in the units an engineer reads (the display units
// of the command line's lines, figures and tables), with the unit names, or in computation
// units when asked. One serializer, used by the server and its tests.
#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "input/findings.hpp"
#include "mervik/mervik.h"

namespace mervik::server {

struct ResultJsonOptions {
    bool report = false;            // include the report text (the run must have kept its texts)
    bool computationUnits = false;  // values as the plot records hold them
};

// The document of one run: result code and outcome, the end-of-run, error and warning texts,
// the units, and per load case the node table, then summary rows, p-y curves, moment-curvature
// relations, pile-head stiffness, LRFD rows. Values that are not finite are null.
nlohmann::json resultJson(const mervik_result* result, const ResultJsonOptions& options = {});

// The pile-head load-deflection curve of load case `loadCase` of an input text (mervik_pushover_text),
// `steps` steps per 100 % of its loads: the points (load share, head shear or imposed deflection,
// head deflection, largest moment and its depth) in the shown units and the failure (its error,
// mode, share of the loads, message, hinge). An input the engine refuses gives its result code
// and message; a case without a curve gives "refused" with the reason.
nlohmann::json pushoverJson(const std::string& inputText, int loadCase, int steps);

// The findings of the input check, one object each (error, section, line, problem, detail).
nlohmann::json findingsJson(const InputFindings& findings);

}  // namespace mervik::server
