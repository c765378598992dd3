// Which Mervik produced a result: the version, and the git commit when the build was configured
// in a checkout (none in a build from a source tarball). Printed with every result an engineer
// may file with a calculation: the console lines, the figures, the CSV tables.
#pragma once
#include <filesystem>
#include <string>

namespace mervik::results {

std::string mervikVersion();  // "0.14.0"
std::string mervikCommit();   // abbreviated commit hash, or empty
// "Mervik 0.14.0 (commit 0580432abcde)" or "Mervik 0.14.0".
std::string producedBy();

// The line that identifies a result: producer, input file name and the date of the run
// ("Mervik 0.14.0 (commit ...), input pile.lp6, run 2026-12-13"). The date is that of the file
// `written` (the plot records of the run); left out when it cannot be read.
std::string resultStamp(const std::string& inputName, const std::filesystem::path& written);

}  // namespace mervik::results
