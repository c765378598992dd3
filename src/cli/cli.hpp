// The commands of the command-line host and what they share: the end-of-run line, the exit
// status and the input check.
#pragma once
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "cli/results_commands.hpp"
#include "mervik/mervik.h"
#include "input/findings.hpp"

namespace mervik::cli {

// Exit status of a command line that cannot be used, or of an input or output file that cannot
// be used as such (nothing is written then).
inline constexpr int kExitUnusable = 2;

// Prints "MGO returned N" as the last line of standard output; 0 when N <= 0, 2 when an output
// file cannot be created (N = 201) and outputPathStatus (not for host), else 1.
int finish(std::int32_t result, bool outputPathStatus = true);

// Exclusive use of output folders by this process while its runs write into them, so that
// command lines writing the same names one after the other each find and leave whole files of
// one run. A folder where no file can be created is refused. Released on destruction.
class OutputFolderLock {
public:
    OutputFolderLock() = default;
    OutputFolderLock(const OutputFolderLock&) = delete;
    OutputFolderLock& operator=(const OutputFolderLock&) = delete;
    ~OutputFolderLock();
    // Waits while another process holds the folder (saying so on standard error); false with
    // the reason when the folder cannot be used. Folders are to be taken in sorted order.
    bool take(const std::filesystem::path& dir, std::string& why);

private:
    std::vector<int> descriptors_;
};

// Writes into a folder as a whole: `fill` writes into a new folder beside `dir`, which then
// replaces `dir` (an earlier folder of that name is whole until then). Exceptions of `fill`
// pass through, and the partial folder is removed.
void replaceFolder(const std::filesystem::path& dir, const std::function<void(const std::filesystem::path&)>& fill);

// Writes a text file under a temporary name beside `path` and renames it onto `path`; false
// when it cannot be written whole.
bool writeFileWhole(const std::filesystem::path& path, const std::string& text);

// "mervik: " and the text, on standard error; the exit status of an unusable command line.
int refuse(const std::string& text);

// The lines of a text, without their line ends.
std::vector<std::string> textLines(const std::string& text);
// The block of an engine error: from its heading ("**** Input Data Error No. n ****", "*****
// INPUT ERROR *****", ...) to the end, without trailing blank lines; empty without a heading.
std::vector<std::string> errorBlock(const std::vector<std::string>& lines);

int hostCommand(const char* dir);
int runCommand(const std::filesystem::path& input, const char* outDir, const ResultsRequest& results);
int checkCommand(const std::filesystem::path& input);

// The text of an input file that can be opened as a regular file; false (with the reason in
// `why`) otherwise.
bool readInputFile(const std::filesystem::path& input, std::string& text, std::string& why);

// The findings on an input text, made with the engine's reader without analysing: the file
// tag, the reader's own input errors, the impossible and the unlikely values, and the errors
// of the input echo.
InputFindings inspectInput(const std::string& text);

// Model documents (.json): converted to input text before a run or a check.
bool isModelDocument(const std::filesystem::path& input);
// The input text of a run: the file as it is, or the input text made from a model document;
// false with the reason (for a document, the path of the value that is wrong) otherwise.
bool readRunInput(const std::filesystem::path& input, std::string& text, std::string& why);
// One run writing the three files, on the input file or on the text made from a document.
mervik_result* runOnFiles(const std::filesystem::path& input, const std::string& text,
                          const std::filesystem::path& report, const std::filesystem::path& plot,
                          const std::filesystem::path& messages);
// The findings on the input text of a run; those of a document name no line.
InputFindings inspectRunInput(const std::filesystem::path& input, const std::string& text);
int convertCommand(int argc, char** argv);

// One finding a paragraph: "FILE:LINE: " (or "FILE: "), an optional prefix and the problem,
// then the detail and, for input the engine refuses, the error it ends with.
void printFindings(std::FILE* stream, const std::filesystem::path& input, const InputFindings& findings,
                   const char* prefix);

}  // namespace mervik::cli
