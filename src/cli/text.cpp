// Lines of a text, and the block of an engine error among them.
#include "cli/cli.hpp"

namespace mervik::cli {

// Splits on '\n' and drops a trailing '\r', so CRLF text gives the same lines. A final newline
// adds no empty line, "a\n\nb" gives "a", "", "b", and empty text gives no lines.
std::vector<std::string> textLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string::npos) stop = text.size();
        std::string line = text.substr(start, stop - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = stop + 1;
    }
    return lines;
}

namespace {

bool isErrorHeading(const std::string& line) {
    return line.find("Error No.") != std::string::npos || line.find("INPUT ERROR") != std::string::npos;
}

}  // namespace

std::vector<std::string> errorBlock(const std::vector<std::string>& lines) {
    std::size_t first = 0;
    while (first < lines.size() && !isErrorHeading(lines[first])) ++first;
    std::size_t last = lines.size();
    while (last > first && lines[last - 1].find_first_not_of(' ') == std::string::npos) --last;
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.begin() + static_cast<std::ptrdiff_t>(last)};
}

}  // namespace mervik::cli
