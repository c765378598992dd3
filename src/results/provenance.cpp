/*
 * Builds the line that identifies a result: version and optional commit come from build-time
 * macros, and resultStamp adds the input name and the UTC date of a written file's last change.
 */
#include "results/provenance.hpp"

#include <sys/stat.h>

#include <ctime>

#ifndef MERVIK_VERSION
#define MERVIK_VERSION "unknown"
#endif
#ifndef MERVIK_COMMIT
#define MERVIK_COMMIT ""
#endif

namespace mervik::results {

std::string mervikVersion() { return MERVIK_VERSION; }
std::string mervikCommit() { return MERVIK_COMMIT; }

std::string producedBy() {
    const std::string commit = mervikCommit();
    return "Mervik " + mervikVersion() + (commit.empty() ? "" : " (commit " + commit + ")");
}

std::string resultStamp(const std::string& inputName, const std::filesystem::path& written) {
    std::string stamp = producedBy();
    if (!inputName.empty()) stamp += ", input " + inputName;
    struct stat status {};
    // If stat or gmtime_r fails, only the date is dropped and the stamp is still returned.
    if (stat(written.c_str(), &status) == 0) {
        const std::time_t t = status.st_mtime;
        std::tm utc{};
        if (gmtime_r(&t, &utc) != nullptr) {
            char date[32];
            std::strftime(date, sizeof date, "%Y-%m-%d", &utc);
            stamp += std::string(", run ") + date;
        }
    }
    return stamp;
}

}  // namespace mervik::results
