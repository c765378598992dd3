// The results of a run as the C entry points hand them back, for the hosts written in C++: an
// owner of the result object and its tables as typed records, the same records the plot-file
// reader gives for a plot file, so that lines, tables and figures are made one way from either.
#pragma once
#include <cstdint>
#include <string>

#include "mervik/mervik.h"
#include "results/records.hpp"

namespace mervik::results {

class RunResult {
public:
    explicit RunResult(mervik_result* result = nullptr) : result_(result) {}
    RunResult(const RunResult&) = delete;
    RunResult& operator=(const RunResult&) = delete;
    RunResult(RunResult&& other) noexcept : result_(other.result_) { other.result_ = nullptr; }
    RunResult& operator=(RunResult&& other) noexcept;
    ~RunResult() { mervik_result_free(result_); }

    explicit operator bool() const { return result_ != nullptr; }
    const mervik_result* get() const { return result_; }

    // The run's result code; a run whose object could not be made ended with an internal error.
    std::int32_t code() const;
    std::string endOfRun() const { return mervik_result_end_of_run(result_); }
    std::string errorText() const { return mervik_result_error_text(result_); }
    std::string warningText() const { return mervik_result_warning_text(result_); }
    // The records of the run, values as the plot records hold them.
    PlotRecords records() const;

private:
    mervik_result* result_;
};

// The records held by a result object.
PlotRecords recordsOf(const mervik_result* result);

}  // namespace mervik::results
