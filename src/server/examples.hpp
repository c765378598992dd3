// The example inputs bundled with Mervik (examples/*.lp6 and docs/examples/*.lp6), compiled
// into the program so that the server hands them out without reading any file.
#pragma once
#include <span>
#include <string_view>

namespace mervik::server {

struct EmbeddedFile {
    std::string_view name;  // path in the source tree: "examples/pipe_pile_soft_clay.lp6"
    std::string_view text;
};

std::span<const EmbeddedFile> bundledExamples();

}  // namespace mervik::server
