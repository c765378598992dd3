// The reader run on its own, in memory, for hosts that convert the input data file.
#include "input/read_model.hpp"

#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "input/reader.hpp"

namespace mervik {

namespace {

// The non-blank lines of the texts the reader wrote, without their indentation.
std::string errorText(const std::string& report, const std::string& messages) {
    std::string text;
    for (const std::string* channel : {&report, &messages}) {
        std::size_t start = 0;
        while (start < channel->size()) {
            std::size_t stop = channel->find('\n', start);
            if (stop == std::string::npos) stop = channel->size();
            std::string_view line(channel->data() + start, stop - start);
            start = stop + 1;
            const std::size_t first = line.find_first_not_of(" \r");
            if (first == std::string_view::npos) continue;
            const std::size_t last = line.find_last_not_of(" \r");
            text.append(line.substr(first, last - first + 1)).push_back('\n');
        }
        if (!text.empty()) break;  // the report holds the error; the messages only its progress
    }
    return text;
}

}  // namespace

InputModel readInputModel(std::string_view text) {
    InputModel result;
    auto run = std::make_unique<Run>();
    resetRun(*run);
    run->report.openMemory();
    run->plot.openMemory();
    run->messages.openMemory();
    run->input.content.assign(text);
    if (text.empty()) {
        result.error = 25;
        result.message = "The input data file is empty.\n";
        return result;
    }
    std::string tag = "3      ";
    if (!readFreeWord(run->input, 7, tag) || tag != "MERVIK6") {
        result.error = 17;
        result.message = "The file does not start with the tag MERVIK6.\n";
        return result;
    }
    // The reader's progress lines go to the message file; only an error's text is kept, from
    // the report where it stands (a few errors write to the message file alone).
    readInputData(*run);
    if (run->failed()) {
        result.error = run->errorNumber % 100;
        result.line = run->input.lineNumber;
        result.message = errorText(run->report.memory(), "");
        if (result.message.empty()) result.message = errorText("", run->messages.memory());
        return result;
    }
    result.headers = std::move(run->itemLines.headers);
    result.model = std::make_unique<AnalysisModel>(std::move(run->model));
    return result;
}

}  // namespace mervik
