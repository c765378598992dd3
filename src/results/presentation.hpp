// How results are presented in figures and tables: in the units an engineer reads or in the
// computation units of the run, and the line that says which Mervik made them, from which
// input and when (empty: none).
#pragma once
#include <string>

namespace mervik::results {

struct Presentation {
    bool computationUnits = false;
    std::string stamp;
};

}  // namespace mervik::results
