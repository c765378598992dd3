// The input line of every value read from the input data file. A free-format read records, for
// each value it stores in the run, the number of the line on which the value stood; checks of
// the model name that line in their texts. The table belongs to the run and starts empty with it.
#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/capacities.hpp"

namespace mervik {

struct Run;

// Lines of OPTIONS that hold a label (line 8: columns 1 to 8; the free-format lines 9 to 12,
// 14 and 17: the first word), by the line's place in the block.
inline constexpr int kOptionLineCount = 17;

// A line that holds more values than the read that ended on it takes: the values after the
// last one read are ignored (the next read starts on a new line).
struct SurplusValues {
    int line = 0;              // line of the input data file
    std::string section;       // section being read
    int read = 0;              // values the read took from this line
    int held = 0;              // values the line holds
    std::string ignored;       // the values ignored, as written
};

struct InputItemLines {
    // Keyed by the address of the stored value, which lies inside the run.
    std::unordered_map<const void*, int> line;
    // Lines with surplus values, in file order.
    std::vector<SurplusValues> surplus;
    // The labels as written, by place in OPTIONS (empty for lines without one).
    Table<std::string, kOptionLineCount> optionLabel{};
    // The section headers read, in file order, as written in the table of headers.
    std::vector<std::string> headers;
};

// Records that the value at `item` was read from the current line of the input.
void recordItemLine(Run& run, const void* item);
// The same for a value copied from the input line `line`.
void recordItemLine(Run& run, const void* item, int line);
// The input line the value at `item` was read from; 0 when it was not read from the file.
int itemLine(const Run& run, const void* item);

}  // namespace mervik
