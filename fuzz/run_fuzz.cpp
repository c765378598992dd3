// Fuzz target: any bytes as the input data file of a whole run, in memory: reader, echo,
// section analysis, lateral analysis and the report, plot and message files, as the host
// entries run them. Nothing may crash, hang, leak or write past a table; and a run that ends
// without an error must not have written a non-finite number (Not-a-Number or an infinity)
// into its report or plot file, and the pile of its last load case must be in lateral
// equilibrium: the head shear, the soil reactions and distributed loads along the pile and the
// tip shear must balance, as they do in every sound solution of the finite-difference equations
// (to round-off). Such a run is a finding: the target aborts with a message.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/run.hpp"
#include "engine/run_sequence.hpp"
#include "input/model.hpp"

namespace {

// Bounds of the work of one input, so that the fuzzer spends its time on many inputs rather
// than on a few of the largest analyses the engine accepts. They hold only here: an input over
// a bound is left out of the campaign, the engine accepts it as before.
constexpr std::size_t kMaxInputBytes = 16384;
constexpr int kMaxPileIncrements = 200;
constexpr int kMaxIterations = 500;
constexpr int kMaxLoadCases = 8;
constexpr int kMaxLrfdCombinations = 8;
constexpr int kMaxThrusts = 8;
constexpr int kMaxSections = 4;

bool withinBounds(const mervik::AnalysisModel& model) {
    const mervik::ProgramOptions& o = model.options;
    return o.pileIncrements <= kMaxPileIncrements && o.maxIterations <= kMaxIterations &&
           model.loading.loadCaseCount <= kMaxLoadCases && model.lrfd.combinationCount <= kMaxLrfdCombinations &&
           model.axialThrusts.count <= kMaxThrusts && model.sections.count <= kMaxSections;
}

bool isWordChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '-' || c == '_'; }

// The words the number formatting writes for a non-finite value ("NaN", "Infinity", "Inf",
// "Not-a-Number"), and the spellings of the C library ("nan", "inf"), as whole words; a sign
// in front belongs to the word.
constexpr std::string_view kNonFiniteWords[] = {"NaN", "nan", "Infinity", "infinity", "Inf", "inf", "Not-a-Number"};

// Whether `word` stands in `text` as a whole word (a leading sign allowed).
bool containsWord(std::string_view text, std::string_view word, std::size_t& at) {
    for (std::size_t k = text.find(word); k != std::string_view::npos; k = text.find(word, k + 1)) {
        std::size_t before = k;
        if (before > 0 && (text[before - 1] == '-' || text[before - 1] == '+')) --before;
        const bool startsWord = before == 0 || !isWordChar(text[before - 1]);
        const std::size_t end = k + word.size();
        const bool endsWord = end == text.size() || !isWordChar(text[end]);
        if (startsWord && endsWord) {
            at = k;
            return true;
        }
    }
    return false;
}

// The line of `text` around position `at`, for the message of a finding.
std::string_view lineAround(std::string_view text, std::size_t at) {
    const std::size_t first = text.rfind('\n', at);
    const std::size_t start = first == std::string_view::npos ? 0 : first + 1;
    const std::size_t last = text.find('\n', at);
    return text.substr(start, (last == std::string_view::npos ? text.size() : last) - start);
}

// Aborts when a file holds a non-finite word that the input does not hold itself (the reader
// takes no non-finite number, so such a word in the input is text, e.g. a title the report
// echoes).
void checkFinite(std::string_view file, std::string_view name, std::string_view input, std::int32_t result) {
    for (std::string_view word : kNonFiniteWords) {
        std::size_t at = 0;
        std::size_t ignored = 0;
        if (!containsWord(file, word, at) || containsWord(input, word, ignored)) continue;
        const std::string_view line = lineAround(file, at);
        std::fprintf(stderr, "\nFINDING: the run ended with result %d and the %.*s file holds \"%.*s\":\n%.*s\n",
                     static_cast<int>(result), static_cast<int>(name.size()), name.data(),
                     static_cast<int>(word.size()), word.data(), static_cast<int>(line.size()), line.data());
        std::abort();
    }
}

// Lateral equilibrium of the last solved load case, computed here from the nodal values and
// not taken from the engine's own checks: V(head) + integral of [-Es (y - ys) + q] dx - V(tip)
// must vanish within 0.1 % of the larger of the head shear and the integral of the absolute
// line loads (sound solutions balance to about 1E-7; the engine's own check allows 0.1 %).
// Runs whose nodes do not hold the reported case are passed over: a series of pile lengths
// leaves its last trial length there, the pile-head stiffness matrix its trial loads.
constexpr double kBalanceLimit = 1E-3;

void checkBalance(const mervik::Run& run, std::int32_t result) {
    const mervik::AnalysisModel& m = run.model;
    if (m.options.ib_ComputeKmatrix_1T0F) return;
    for (int j = 1; j <= m.loading.loadCaseCount && j <= mervik::kMaxLoadCases; ++j) {
        if (m.loading.loadCase[static_cast<std::size_t>(j)].computeTopYvsLength) return;
    }
    const mervik::PileNodes& n = run.nodes;
    if (n.M < 2) return;
    const auto at = [](int k) { return static_cast<std::size_t>(k); };
    double lineLoad = 0.0, absoluteLineLoad = 0.0;
    for (int k = 1; k <= n.M; ++k) {
        const double tributary = (k == 1 || k == n.M) ? 0.5 * n.h : n.h;
        const double f = -n.Es[at(k)] * (n.y(k) - n.ys[at(k)]) + n.q[at(k)];
        lineLoad += f * tributary;
        absoluteLineLoad += std::fabs(f) * tributary;
    }
    const double headShear = n.shear[at(1)], tipShear = n.shear[at(n.M)];
    const double residual = headShear + lineLoad - tipShear;
    const double scale = std::max(std::fabs(headShear), absoluteLineLoad);
    if (!(std::fabs(residual) <= kBalanceLimit * scale + 1E-300)) {
        std::fprintf(stderr,
                     "\nFINDING: the run ended with result %d but its pile is not in equilibrium: head shear %.6g, "
                     "soil reactions and line loads %.6g, tip shear %.6g, residual %.6g\n",
                     static_cast<int>(result), headShear, lineLoad, tipShear, residual);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > kMaxInputBytes) return -1;
    // One run object serves every input of the fuzzing process (the fuzzer is single-threaded);
    // the reset is the one every run makes, and reusing the object spares the fuzzer the page
    // faults of a fresh multi-megabyte allocation per input.
    static const std::unique_ptr<mervik::Run> run = std::make_unique<mervik::Run>();
    const std::string_view input(reinterpret_cast<const char*>(data), size);

    // A first read of the model only, to keep the work of the input within the bounds above.
    mervik::resetRun(*run);
    run->messages.openMemory();
    run->report.openMemory();
    run->plot.openMemory();
    run->input.content.assign(input);
    std::string tag;
    if (mervik::readFreeWord(run->input, 7, tag) && tag == "MERVIK6") {
        mervik::readInputData(*run);
        if (!run->failed() && !withinBounds(run->model)) return -1;
    }

    // The whole run, as the host entries make it once their files are open.
    mervik::resetRun(*run);
    run->messages.openMemory();
    run->report.openMemory();
    run->plot.openMemory();
    run->input.content.assign(input);
    const std::int32_t result = mervik::analyseOpenRun(*run);
    if (run->errorNumber == 0) {
        checkFinite(run->report.memory(), "report", input, result);
        checkFinite(run->plot.memory(), "plot", input, result);
        checkBalance(*run, result);
    }
    return 0;
}
