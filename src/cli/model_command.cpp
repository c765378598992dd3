// Model documents on the command line: `mervik convert` between an input data file and a JSON
// model document, and the input text of a run made from either.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <regex>

#include "cli/cli.hpp"
#include "mervik/mervik.h"
#include "model/model_document.hpp"

namespace fs = std::filesystem;

namespace mervik::cli {

bool isModelDocument(const fs::path& input) {
    std::string extension = input.extension().string();
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == ".json";
}

bool readRunInput(const fs::path& input, std::string& text, std::string& why) {
    if (!readInputFile(input, text, why)) return false;
    if (!isModelDocument(input)) return true;
    std::string converted;
    if (!model::inputFromDocumentText(text, converted, why)) {
        why = input.string() + ": " + why;
        return false;
    }
    text = std::move(converted);
    return true;
}

mervik_result* runOnFiles(const fs::path& input, const std::string& text, const fs::path& report, const fs::path& plot,
                          const fs::path& messages) {
    // An input data file is read by the engine itself; the text made from a document is handed
    // over, and the report names the document as its input.
    if (!isModelDocument(input))
        return mervik_run_files_results(input.c_str(), report.c_str(), plot.c_str(), messages.c_str(), 0);
    return mervik_run_text_files_results(text.data(), text.size(), input.c_str(), report.c_str(), plot.c_str(),
                                         messages.c_str(), 0);
}

InputFindings inspectRunInput(const fs::path& input, const std::string& text) {
    InputFindings findings = inspectInput(text);
    // The lines are those of the input text made from the document: a finding names its item
    // and section, not the line.
    if (isModelDocument(input)) {
        static const std::regex kLine(", line [0-9]+");
        for (InputFinding& f : findings) {
            f.line = 0;
            f.problem = std::regex_replace(f.problem, kLine, "");
        }
    }
    return findings;
}

namespace {

int convertUsage() {
    std::fprintf(stderr, "usage: mervik convert INPUT --to json|lp6 [--out FILE]\n       mervik convert --schema\n");
    return kExitUnusable;
}

}  // namespace

int convertCommand(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[2], "--schema") == 0) {
        const std::string schema = model::documentText(model::modelSchema());
        std::fwrite(schema.data(), 1, schema.size(), stdout);
        return 0;
    }
    const char* input = nullptr;
    const char* to = nullptr;
    const char* out = nullptr;
    for (int k = 2; k < argc; ++k) {
        if (std::strcmp(argv[k], "--to") == 0 && k + 1 < argc && to == nullptr) {
            to = argv[++k];
        } else if (std::strcmp(argv[k], "--out") == 0 && k + 1 < argc && out == nullptr) {
            out = argv[++k];
        } else if (argv[k][0] != '-' && input == nullptr) {
            input = argv[k];
        } else {
            return convertUsage();
        }
    }
    if (input == nullptr || to == nullptr) return convertUsage();
    const bool toJson = std::strcmp(to, "json") == 0;
    if (!toJson && std::strcmp(to, "lp6") != 0) return convertUsage();

    std::string text, why, result;
    if (!readInputFile(input, text, why)) return refuse(why);
    const bool fromDocument = isModelDocument(input);
    if (toJson) {
        model::Document document;
        if (fromDocument) {
            // A document written again: checked item by item through its input text.
            std::string inputText;
            if (!model::inputFromDocumentText(text, inputText, why)) return refuse(std::string(input) + ": " + why);
            text = std::move(inputText);
        }
        if (!model::documentFromInput(text, document, why)) return refuse(std::string(input) + ": " + why);
        result = model::documentText(document);
    } else if (fromDocument) {
        if (!model::inputFromDocumentText(text, result, why)) return refuse(std::string(input) + ": " + why);
    } else {
        // An input data file written again: its model as the reader sees it, in the document's order.
        model::Document document;
        if (!model::documentFromInput(text, document, why) || !model::inputFromDocument(document, result, why))
            return refuse(std::string(input) + ": " + why);
    }
    if (out == nullptr) {
        std::fwrite(result.data(), 1, result.size(), stdout);
        return 0;
    }
    if (fs::path(out) == fs::path(input)) return refuse("the output " + std::string(out) + " would overwrite the input");
    if (!writeFileWhole(out, result)) return refuse("cannot write " + std::string(out));
    return 0;
}

}  // namespace mervik::cli
