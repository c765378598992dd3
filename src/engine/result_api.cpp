// The entry points that hand the results of a run back in memory, and the result object behind
// them. A run asked for results captures the values of its plot records as it writes them
// (engine/plot.cpp); the object keeps them as typed records and lays each table out as rows of
// doubles the first time a host asks for it.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "engine/run_sequence.hpp"
#include "mervik/mervik.h"
#include "report/numfmt.hpp"
#include "results/plot_file.hpp"

namespace fs = std::filesystem;

namespace {

using mervik::results::PlotRecords;

// Each entry must equal the number of values buildTable pushes per row for the table of that
// index. For example, the nodes table pushes 2 counters and 7 values (9), the LRFD table 10 and
// the layers table 4.
constexpr int kTableCount = 11;
constexpr std::array<int, kTableCount> kColumns = {9, 5, 6, 5, 5, 8, 6, 8, 6, 10, 4};

// A table is laid out once. Until then its columns stay 0 and its values stay empty.
struct ResultTable {
    std::once_flag built;
    std::vector<double> values;
    int columns = 0;
};

}  // namespace

// Created by the entry points below and owned by the caller until mervik_result_free. Every
// pointer the accessors return points into this object.
struct mervik_result {
    std::int32_t code = 0;
    std::string endOfRun, errorText, warningText;
    bool hasTexts = false;
    std::array<std::string, 3> texts;  // report, plot, messages
    PlotRecords records;
    // The values came from a plot file and are already those of the records.
    bool readFromFile = false;
    // Filled lazily by mervik_result_table, one once_flag per table.
    std::array<ResultTable, kTableCount> tables;
};

namespace {

// ---- Values as the plot records hold them ----------------------------------------------------

// The value of an ES15.7 field of the engine's own writer, read back: what a plot file holds
// for v. A three-digit exponent is written as a sign and three digits without the E.
class RecordPrecision {
public:
    // Formats v as ES15.7 and rewrites the field into a form from_chars accepts. Leading blanks
    // are skipped, every '+' is dropped, and an 'e' is put before a sign that follows a mantissa
    // character. For example, "1.2345678E+03" becomes "1.2345678E03", and "-1.2345678-100" becomes
    // "-1.2345678e-100"; the leading '-' follows a blank, so it gets no 'e'. This makes in-memory
    // values match those a plot file read back would give.
    double operator()(double v) {
        if (!std::isfinite(v)) return v;
        field_.clear();
        mervik::appendFieldES(field_, v, 15, 7);
        char text[32];
        std::size_t n = 0;
        std::size_t at = field_.find_first_not_of(' ');
        // The n + 2 bound keeps room for a character and an inserted 'e' within the buffer.
        for (bool mantissa = true; at < field_.size() && n + 2 < sizeof text; ++at) {
            const char c = field_[at];
            if (mantissa && at > 0 && (c == '+' || c == '-') && field_[at - 1] != ' ') text[n++] = 'e';
            if (c == 'E') mantissa = false;
            if (c != '+') text[n++] = c;
        }
        // If parsing fails, the value comes back unchanged. Infinities and NaN never reach the
        // formatter.
        double parsed = v;
        std::from_chars(text, text + n, parsed);
        return parsed;
    }

private:
    std::string field_;
};

// ---- Texts of the run ------------------------------------------------------------------------

std::vector<std::string_view> linesOf(std::string_view text) {
    // Splits on LF and strips one CR from each line. A final newline yields no empty last line,
    // and "a\n\nb" gives "a", "", "b". The views point into text, so text must outlive them.
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t stop = text.find('\n', start);
        if (stop == std::string_view::npos) stop = text.size();
        std::string_view line = text.substr(start, stop - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        start = stop + 1;
    }
    return lines;
}

std::string_view withoutTrailingBlanks(std::string_view line) {
    const std::size_t last = line.find_last_not_of(' ');
    // A line of blanks only, or an empty one, gives an empty view.
    return last == std::string_view::npos ? std::string_view() : line.substr(0, last + 1);
}

// The lines of the messages that tell how the run ended, each once.
std::vector<std::string_view> endOfRunLines(std::string_view messages) {
    std::vector<std::string_view> lines;
    for (std::string_view line : linesOf(messages)) {
        // rfind with position 0 only tests whether the line starts with the phrase. Duplicates are
        // compared after trailing blanks are removed, and first occurrences keep their order.
        if (line.rfind("The analysis ended", 0) != 0) continue;
        line = withoutTrailingBlanks(line);
        if (std::find(lines.begin(), lines.end(), line) == lines.end()) lines.push_back(line);
    }
    return lines;
}

bool isErrorHeading(std::string_view line) {
    return line.find("Error No.") != std::string_view::npos || line.find("INPUT ERROR") != std::string_view::npos;
}

// From the first error heading to the end, without the blank lines at the end; empty without one.
std::vector<std::string_view> errorBlock(const std::vector<std::string_view>& lines) {
    // With no heading, first stays at the number of lines and the block is empty. The backward
    // scan below stops at first, so last never passes it.
    std::size_t first = 0;
    while (first < lines.size() && !isErrorHeading(lines[first])) ++first;
    std::size_t last = lines.size();
    while (last > first && withoutTrailingBlanks(lines[last - 1]).empty()) --last;
    return {lines.begin() + static_cast<std::ptrdiff_t>(first), lines.begin() + static_cast<std::ptrdiff_t>(last)};
}

// Every line gets a newline, the last one included; an empty list gives an empty string.
std::string joined(const std::vector<std::string_view>& lines) {
    std::string text;
    for (std::string_view line : lines) {
        text.append(line);
        text.push_back('\n');
    }
    return text;
}

// End-of-run, error and warning texts of a finished run. The report is asked for only when the
// messages hold no error block.
template <class ReportText>
void describeEnd(mervik_result& r, const mervik::Run& run, std::string_view messages, ReportText reportText) {
    // The end-of-run text is set for every run; the error text is set only for a positive code.
    const std::vector<std::string_view> ending = endOfRunLines(messages);
    r.endOfRun = joined(ending);
    if (r.code > 0) {
        const std::vector<std::string_view> block = errorBlock(linesOf(messages));
        if (!block.empty()) {
            r.errorText = joined(block);
        } else {
            // Going through the callable means the report is copied only on this path.
            const std::string report = reportText();
            std::vector<std::string_view> fromReport = errorBlock(linesOf(report));
            // An ending line is appended unless it already closes the block. Each appended line
            // becomes the new last line that the next one is compared with.
            for (std::string_view line : ending)
                if (fromReport.empty() || withoutTrailingBlanks(fromReport.back()) != line) fromReport.push_back(line);
            r.errorText = joined(fromReport);
        }
    }
    if (mervik::distinctWarnings(run.warnings) > 0) {
        mervik::Channel summary;
        summary.openMemory();
        mervik::writeWarningSummary(run.warnings, summary);
        summary.close();
        // The summary begins with two blank lines that separate it in the report.
        const std::string& text = summary.memory();
        // If the text is all newlines, find_first_not_of gives npos; min turns that into size, so
        // the result is an empty string.
        r.warningText = text.substr(std::min(text.find_first_not_of('\n'), text.size()));
    }
}

// A relative name is resolved against the working directory. lexically_normal removes "." and ".."
// by text alone, without looking at the disk.
fs::path fullPath(const fs::path& workDir, const std::string& name) {
    fs::path p(name);
    if (p.is_relative()) p = workDir / p;
    return p.lexically_normal();
}

// A result object for a run that could not be made (out of memory, a file-system failure).
mervik_result* unexpectedFailure() {
    // The nothrow new keeps this failure path from throwing in turn. If even this allocation
    // fails, the host gets null, which the accessors below treat as code 0 and empty texts.
    mervik_result* r = new (std::nothrow) mervik_result;
    if (r != nullptr) r->code = mervik::runtimeError(mervik::kErrUnexpected);
    return r;
}

// ---- Tables ----------------------------------------------------------------------------------

void buildTable(const mervik_result& r, int which, ResultTable& t) {
    // value() rounds each measured value to what a plot file holds, unless the records were
    // already read from one. whole() pushes counters and numbers exactly. The LRFD and layer
    // values are pushed without that rounding.
    const PlotRecords& rec = r.records;
    t.columns = kColumns[static_cast<std::size_t>(which)];
    std::vector<double>& out = t.values;
    RecordPrecision precision;
    auto value = [&](double v) { out.push_back(r.readFromFile ? v : precision(v)); };
    auto whole = [&](long long n) { out.push_back(static_cast<double>(n)); };
    switch (which) {
        case MERVIK_TABLE_NODES:
            for (const auto& lc : rec.loadCases) {
                // Each node row takes 9 values: the case number, the node number, and 7 values.
                out.reserve(out.size() + lc.nodes.size() * 9);
                long long node = 0;
                for (const auto& n : lc.nodes) {
                    whole(lc.number);
                    // Node numbers are counted from 1 within each load case, not stored, so they
                    // follow the row order.
                    whole(++node);
                    for (double v : {n.x, n.y, n.M, n.V, n.p, n.EI, n.Es}) value(v);
                }
            }
            break;
        case MERVIK_TABLE_LOAD_CASES:
            for (const auto& lc : rec.loadCases) {
                whole(lc.number);
                whole(lc.lrfd ? 1 : 0);
                whole(lc.iterations);
                whole(static_cast<long long>(lc.nodes.size()));
                whole(static_cast<long long>(lc.lengthSeries.size()));
            }
            break;
        case MERVIK_TABLE_SUMMARY: {
            long long number = 0;
            for (const auto& s : rec.summary) {
                whole(++number);
                for (double v : {s.topShear, s.yTop, s.maxMoment, s.maxShear, s.rotation}) value(v);
            }
            break;
        }
        case MERVIK_TABLE_PY_CURVES:
        case MERVIK_TABLE_PY_CURVE_HEADS: {
            long long index = 0;
            for (const auto& c : rec.pyCurves) {
                ++index;
                // Both tables count curves in the same way, so a curve's index is the same in the
                // heads table, in the points table and in mervik_result_py_model.
                if (which == MERVIK_TABLE_PY_CURVE_HEADS) {
                    whole(index);
                    value(c.depth);
                    whole(static_cast<long long>(c.points.size()));
                    whole(c.number);
                    whole(c.aboveGround ? 1 : 0);
                    continue;
                }
                long long point = 0;
                for (const auto& p : c.points) {
                    whole(index);
                    value(c.depth);
                    whole(++point);
                    value(p.y);
                    value(p.p);
                }
            }
            break;
        }
        case MERVIK_TABLE_MOMENT_CURVATURE:
        case MERVIK_TABLE_RELATIONS:
            for (const auto& s : rec.sections) {
                for (const auto& rel : s.relations) {
                    // One row per relation here, against one row per point in the moment-curvature
                    // table; a relation without points only appears here.
                    if (which == MERVIK_TABLE_RELATIONS) {
                        whole(rel.section);
                        whole(rel.thrustNumber);
                        value(rel.thrust);
                        value(rel.nominalMoment);
                        whole(static_cast<long long>(rel.points.size()));
                        whole(static_cast<long long>(rel.kind));
                        continue;
                    }
                    long long point = 0;
                    for (const auto& p : rel.points) {
                        whole(rel.section);
                        whole(rel.thrustNumber);
                        value(rel.thrust);
                        value(rel.nominalMoment);
                        whole(++point);
                        value(p.moment);
                        value(p.EI);
                        value(p.curvature);
                    }
                }
            }
            break;
        case MERVIK_TABLE_STIFFNESS:
            // No index column: a row's position in the table is its only number.
            for (const auto& s : rec.stiffness)
                for (double v : {s.V, s.M, s.K22, s.K23, s.K32, s.K33, s.yTop, s.theta}) value(v);
            break;
        case MERVIK_TABLE_LENGTH_SERIES:
            for (const auto& lc : rec.loadCases) {
                long long point = 0;
                for (const auto& p : lc.lengthSeries) {
                    whole(lc.number);
                    whole(++point);
                    for (double v : {p.pileLength, p.yTop, p.maxMoment, p.maxShear}) value(v);
                }
            }
            break;
        case MERVIK_TABLE_LRFD:
            for (const auto& row : rec.lrfd) {
                whole(row.loadCase);
                whole(row.section);
                out.push_back(row.resistanceFactor);
                // An unknown capacity is handed over as infinity and its mobilized fraction as
                // NaN, so neither reads as a real number.
                out.push_back(row.capacityKnown ? row.factoredCapacity : std::numeric_limits<double>::infinity());
                out.push_back(row.maxMoment);
                out.push_back(row.capacityKnown ? row.mobilizedFraction : std::numeric_limits<double>::quiet_NaN());
                // The pass flag is -1 when the capacity is unknown, 1 when the row passed and 0
                // when it failed.
                whole(!row.capacityKnown ? -1 : row.passed ? 1 : 0);
                out.push_back(row.maxShear);
                out.push_back(row.yTop);
                out.push_back(row.headRotation);
            }
            break;
        case MERVIK_TABLE_LAYERS:
            for (const auto& layer : rec.layers) {
                whole(layer.number);
                out.push_back(layer.top);
                out.push_back(layer.bottom);
                whole(layer.modelCode);
            }
            break;
        // An unknown table number leaves the table empty; mervik_result_table already rejects
        // numbers out of range.
        default: break;
    }
}

// Capture must be on before the analysis starts, since the plot writers only fill the records
// while it is set.
std::unique_ptr<mervik::Run> capturingRun() {
    auto run = std::make_unique<mervik::Run>();
    run->results.capture = true;
    return run;
}

// Moves the records, which leaves the run's copy emptied.
void keepRecords(mervik_result& r, mervik::Run& run) { r.records = std::move(run.results.records); }

// The result of an ended run whose channels hold their content in memory (memory channels, or
// file channels that keep a copy): the end of the run as its message file tells it, the
// records, and the three texts when asked for.
mervik_result* finishedResult(std::unique_ptr<mervik_result> result, mervik::Run& run, uint32_t flags) {
    // The texts are read straight from the memory copies of the channels. release hands ownership
    // of the object to the caller.
    describeEnd(*result, run, run.messages.memory(), [&] { return run.report.memory(); });
    keepRecords(*result, run);
    if ((flags & MERVIK_KEEP_TEXTS) != 0) {
        result->hasTexts = true;
        result->texts = {run.report.memory(), run.plot.memory(), run.messages.memory()};
    }
    return result.release();
}

}  // namespace

// When the name is null or empty, "input.lp6" is used. The name only decides the paths the run
// knows itself by and the .out, .plt and .msg names beside it, since all three output channels are
// opened in memory.
extern "C" mervik_result* mervik_run_text(const char* input, size_t length, const char* input_name, uint32_t flags) {
    try {
        auto result = std::make_unique<mervik_result>();
        auto run = capturingRun();
        std::error_code ec;
        const fs::path workDir = fs::current_path(ec);
        if (ec) return unexpectedFailure();
        const std::string name = input_name != nullptr && *input_name != '\0' ? input_name : "input.lp6";
        const fs::path inputPath = fullPath(workDir, name);
        mervik::resetRun(*run);
        run->inputPath = inputPath.string();
        // For example, "/w/pile.lp6" gives "/w/pile.out", "/w/pile.plt" and "/w/pile.msg"; a name
        // without an extension gets one added.
        auto beside = [&](const char* extension) { return fs::path(inputPath).replace_extension(extension).string(); };
        run->reportPath = beside(".out");
        run->plotPath = beside(".plt");
        run->messagesPath = beside(".msg");
        run->messages.openMemory();
        run->report.openMemory();
        run->plot.openMemory();
        // With a null input, the length is ignored and the input content is left as resetRun made
        // it.
        if (input != nullptr) run->input.content.assign(input, length);
        result->code = mervik::analyseOpenRun(*run);
        return finishedResult(std::move(result), *run, flags);
    } catch (...) {
        return unexpectedFailure();
    }
}

namespace {

// A null inputText has the run read its input file; otherwise the text is analysed under the input
// name taken from files.
mervik_result* runFilesResults(const mervik::RunFiles& files, const std::string* inputText, uint32_t flags) {
    try {
        auto result = std::make_unique<mervik_result>();
        auto run = capturingRun();
        std::error_code ec;
        const fs::path workDir = fs::current_path(ec);
        if (ec) return unexpectedFailure();
        result->code = mervik::runWithFiles(*run, files, workDir, inputText);
        // The run's files kept their content in memory as well.
        return finishedResult(std::move(result), *run, flags);
    } catch (...) {
        return unexpectedFailure();
    }
}

// A null pointer becomes an empty string.
std::string textOf(const char* p) { return std::string(p != nullptr ? p : ""); }

}  // namespace

extern "C" mervik_result* mervik_run_files_results(const char* input_path, const char* report_path,
                                                   const char* plot_path, const char* messages_path, uint32_t flags) {
    try {
        return runFilesResults({textOf(input_path), textOf(report_path), textOf(plot_path), textOf(messages_path), true},
                               nullptr, flags);
    } catch (...) {
        return unexpectedFailure();
    }
}

extern "C" mervik_result* mervik_run_text_files_results(const char* input, size_t length, const char* input_name,
                                                        const char* report_path, const char* plot_path,
                                                        const char* messages_path, uint32_t flags) {
    try {
        // The text is copied, so the caller's buffer only needs to live through the call; with a
        // null input the length is ignored.
        const std::string text(input != nullptr ? input : "", input != nullptr ? length : 0);
        return runFilesResults({textOf(input_name), textOf(report_path), textOf(plot_path), textOf(messages_path), true},
                               &text, flags);
    } catch (...) {
        return unexpectedFailure();
    }
}

// No analysis runs here, so the result has code 0, no texts and empty end-of-run, error and
// warning texts. On failure, the reason is copied into message, cut to capacity-1 bytes and
// NUL-terminated, and null is returned.
extern "C" mervik_result* mervik_read_plot(const char* text, size_t length, char* message, size_t capacity) {
    std::string why;
    try {
        auto result = std::make_unique<mervik_result>();
        result->records = mervik::results::parsePlotRecords(std::string_view(text != nullptr ? text : "", text != nullptr ? length : 0));
        // Marks the values as already rounded, so buildTable does not round them again.
        result->readFromFile = true;
        return result.release();
    } catch (const std::exception& e) {
        why = e.what();
    } catch (...) {
        why = "the plot file cannot be read";
    }
    if (message != nullptr && capacity > 0) {
        const std::size_t n = std::min(why.size(), capacity - 1);
        std::memcpy(message, why.data(), n);
        message[n] = '\0';
    }
    return nullptr;
}

// Deleting null does nothing. Every pointer the accessors returned for this object is invalid
// afterwards.
extern "C" void mervik_result_free(mervik_result* result) { delete result; }

// A null result reads as code 0.
extern "C" int32_t mervik_result_code(const mervik_result* result) { return result != nullptr ? result->code : 0; }

// The string stays valid until the result is freed. A null result gives a static empty string.
extern "C" const char* mervik_result_end_of_run(const mervik_result* result) {
    return result != nullptr ? result->endOfRun.c_str() : "";
}

extern "C" const char* mervik_result_error_text(const mervik_result* result) {
    return result != nullptr ? result->errorText.c_str() : "";
}

extern "C" const char* mervik_result_warning_text(const mervik_result* result) {
    return result != nullptr ? result->warningText.c_str() : "";
}

// which is 0 for the report, 1 for the plot and 2 for the messages. The length is cleared first,
// so a null return always comes with length 0. Texts exist only when MERVIK_KEEP_TEXTS was passed
// to the run.
extern "C" const char* mervik_result_text(const mervik_result* result, int which, size_t* length) {
    if (length != nullptr) *length = 0;
    if (result == nullptr || !result->hasTexts || which < 0 || which > 2) return nullptr;
    const std::string& text = result->texts[static_cast<std::size_t>(which)];
    if (length != nullptr) *length = text.size();
    return text.c_str();
}

// A null result and an unknown item both give 0.
extern "C" int32_t mervik_result_info(const mervik_result* result, int which) {
    if (result == nullptr) return 0;
    const PlotRecords& r = result->records;
    switch (which) {
        case MERVIK_INFO_ANALYSIS_TYPE: return r.analysisType;
        case MERVIK_INFO_UNITS: return r.IUNITS;
        case MERVIK_INFO_STIFFNESS_OPTION: return r.stiffnessOption;
        case MERVIK_INFO_SECTIONS: return r.sectionCount;
        case MERVIK_INFO_THRUSTS: return r.thrustCount;
        case MERVIK_INFO_LOAD_CASES: return r.loadCaseCount;
        case MERVIK_INFO_NODES: return r.nodeCount;
        case MERVIK_INFO_LATERAL: return r.lateral ? 1 : 0;
        case MERVIK_INFO_MAX_ITERATIONS: return r.maxIterations;
        case MERVIK_INFO_KYL: return r.KYL;
        default: return 0;
    }
}

// The row count is the number of values divided by the columns. For example, 27 values in the
// 9-column nodes table are 3 rows, laid out row after row.
extern "C" const double* mervik_result_table(const mervik_result* result, int table, int32_t* rows, int32_t* columns) {
    if (rows != nullptr) *rows = 0;
    if (columns != nullptr) *columns = 0;
    if (result == nullptr || table < 0 || table >= kTableCount) return nullptr;
    // Laid out once; the object's tables are its own, so a table asked for from two threads
    // is built by one of them.
    ResultTable& t = const_cast<mervik_result*>(result)->tables[static_cast<std::size_t>(table)];
    try {
        std::call_once(t.built, [&] { buildTable(*result, table, t); });
    } catch (...) {
        // A table whose layout threw, for example for want of memory, is reported as missing.
        return nullptr;
    }
    if (columns != nullptr) *columns = t.columns;
    // An empty table returns null, but its column count is still set.
    if (t.values.empty()) return nullptr;
    if (rows != nullptr) *rows = static_cast<int32_t>(t.values.size() / static_cast<std::size_t>(t.columns));
    return t.values.data();
}

// The curve number is 1-based and matches the index column of the p-y tables. Out-of-range numbers
// give an empty string.
extern "C" const char* mervik_result_py_model(const mervik_result* result, int32_t curve) {
    if (result == nullptr || curve < 1 || curve > static_cast<int32_t>(result->records.pyCurves.size())) return "";
    return result->records.pyCurves[static_cast<std::size_t>(curve - 1)].model.c_str();
}

// The row number is 1-based and follows the row order of the LRFD table.
extern "C" const char* mervik_result_lrfd_name(const mervik_result* result, int32_t row) {
    if (result == nullptr || row < 1 || row > static_cast<int32_t>(result->records.lrfd.size())) return "";
    return result->records.lrfd[static_cast<std::size_t>(row - 1)].combination.c_str();
}

// The argument is a 1-based position in the layer list, which need not equal the layer number held
// in the first column of the layers table.
extern "C" const char* mervik_result_layer_model(const mervik_result* result, int32_t layer) {
    if (result == nullptr || layer < 1 || layer > static_cast<int32_t>(result->records.layers.size())) return "";
    return result->records.layers[static_cast<std::size_t>(layer - 1)].model.c_str();
}
