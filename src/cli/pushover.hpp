// mervik pushover: the pile-head load-deflection curve of one load case to failure.
#pragma once

namespace mervik::cli {

// argv[1] is "pushover"; exit status 0 when the curve was made, 1 when the input cannot be
// analysed, 2 for a command line, an input or an output folder that cannot be used.
int pushoverCommand(int argc, char** argv);

}  // namespace mervik::cli
