// The model an input data file describes, as the engine's reader builds it, without echo or
// analysis: for hosts that convert the file into other forms. Every rule of the reader applies
// (SI dimensions and movements in meters, angles in radians, the strand table applied, the
// placement of bars and strands made); values are in the input units, not yet converted to the
// computation units of the analysis.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "input/model.hpp"

namespace mervik {

struct InputModel {
    std::unique_ptr<AnalysisModel> model;  // null when the reader refused the file
    int error = 0;                         // input error of the reader (90 to 99, ...); 0 when read
    int line = 0;                          // line of the file where the reader stopped
    std::string message;                   // the reader's error text, one line per line
    std::vector<std::string> headers;      // the section headers read, in file order
};

// Reads the text of an input data file (tag, sections, END).
InputModel readInputModel(std::string_view text);

}  // namespace mervik
