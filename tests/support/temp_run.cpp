// Test support: temporary directories and host-style runs.
#include "support/temp_run.hpp"

#include <fstream>
#include <memory>
#include <random>
#include <sstream>

#include "engine/run_sequence.hpp"

namespace mervik::testing {

namespace fs = std::filesystem;

// Draws random names until `create_directory` reports that it made a new directory rather than
// finding one already there; a filesystem error throws out of the constructor instead of looping.
TempDir::TempDir() {
    std::random_device seed;
    std::mt19937_64 random(seed());
    for (;;) {
        path_ = fs::temp_directory_path() / ("mervik-test-" + std::to_string(random()));
        if (fs::create_directory(path_)) break;
    }
}

// Uses the `error_code` overload so that a failed removal is ignored and never throws from the
// destructor.
TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

// Binary mode keeps line ends exactly as given, and any existing file of that name is overwritten.
void TempDir::write(const std::string& name, const std::string& content) const {
    std::ofstream out(path_ / name, std::ios::binary);
    out << content;
}

std::string TempDir::read(const std::string& name) const { return readFile(path_ / name); }
bool TempDir::exists(const std::string& name) const { return fs::exists(path_ / name); }

// A file that cannot be opened reads as an empty string, so a missing output shows up as failed
// text checks rather than an exception.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string fixture(const std::string& name) { return readFile(fs::path(MERVIK_FIXTURES) / name); }

LocalTime fixedTime() { return {2026, 12, 10, 9, 5, 3}; }

// Fixing the clock first keeps the dates printed in the outputs the same on every run.
std::int32_t runInDir(const TempDir& dir, Run& run) {
    run.clock.fixed = fixedTime();
    return runFromNamesFile(run, dir.path());
}

HostRun runHost(const TempDir& dir, const std::string& input) {
    dir.write("NAMES.DAT", "input.lp6\nreport.out\nplot.plt\nmessages.msg\n");
    dir.write("M_vs_EI_report_names.txt", "");
    dir.write("input.lp6", input);
    auto run = std::make_unique<Run>();
    HostRun out;
    out.result = runInDir(dir, *run);
    out.report = dir.read("report.out");
    out.plot = dir.read("plot.plt");
    out.messages = dir.read("messages.msg");
    return out;
}

// `getline` drops each '\n' but keeps any '\r'; a trailing newline adds no empty last line.
std::vector<std::string> lines(const std::string& text) {
    std::vector<std::string> out;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) out.push_back(line);
    return out;
}

// Slides a window over the lines: with 5 lines and 2 expected, starts 0 to 3 are tried. An empty
// list matches any text, and a list longer than the text never matches.
bool containsLines(const std::string& text, const std::vector<std::string>& expected) {
    const std::vector<std::string> all = lines(text);
    for (std::size_t i = 0; i + expected.size() <= all.size(); ++i) {
        bool match = true;
        for (std::size_t k = 0; k < expected.size() && match; ++k) match = all[i + k] == expected[k];
        if (match) return true;
    }
    return false;
}

namespace {
// Lays out the host's files for the input text in dir and runs as the host does.
int runInput(const TempDir& dir, const std::string& input, Run& run) {
    dir.write("NAMES.DAT", "input.lp6\nreport.out\nplot.plt\nmessages.msg\n");
    dir.write("M_vs_EI_report_names.txt", "");
    dir.write("input.lp6", input);
    return runInDir(dir, run);
}
}  // namespace

int runExample(const TempDir& dir, const std::string& example, Run& run) {
    return runInput(dir, readFile(std::filesystem::path(MERVIK_EXAMPLES) / example), run);
}

int runFixture(const TempDir& dir, const std::string& name, Run& run) { return runInput(dir, fixture(name), run); }

// Nodes are numbered 1 to M and `h` is the node spacing. For example, two nodes with Es 100,
// deflection 1, no soil movement and h 2 give 0.5·2·(100+100) = 200.
double soilReaction(const PileNodes& nodes) {
    double total = 0.0;
    for (int n = 1; n < nodes.M; ++n) {
        const auto a = static_cast<std::size_t>(n), b = static_cast<std::size_t>(n + 1);
        total += 0.5 * nodes.h * (nodes.Es[a] * (nodes.y(n) - nodes.ys[a]) + nodes.Es[b] * (nodes.y(n + 1) - nodes.ys[b]));
    }
    return total;
}

}  // namespace mervik::testing
