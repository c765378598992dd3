// How the command line keeps its output folders whole: a lock on a folder while runs write into
// it, and files and folders written under temporary names and renamed into place.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include "cli/cli.hpp"

namespace fs = std::filesystem;

namespace mervik::cli {

OutputFolderLock::~OutputFolderLock() {
    for (const int fd : descriptors_) ::close(fd);  // closing releases the lock
}

bool OutputFolderLock::take(const fs::path& dir, std::string& why) {
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        why = "cannot open the output directory " + dir.string() + ": " + std::strerror(errno);
        return false;
    }
    descriptors_.push_back(fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) {
        std::fprintf(stderr, "mervik: waiting for another run writing into %s\n", dir.c_str());
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    // A folder where no file can be created (read-only, no permission) is no output folder.
    std::string probe = (dir / ".mervik-probe-XXXXXX").string();
    const int probeFd = ::mkstemp(probe.data());
    if (probeFd < 0) {
        why = "cannot write into the output directory " + dir.string() + ": " + std::strerror(errno);
        return false;
    }
    ::close(probeFd);
    ::unlink(probe.c_str());
    return true;
}

// The folder beside `dir` has a fixed name: the output folder is locked by this process, so no
// other run writes there, and what a killed run left is cleared.
void replaceFolder(const fs::path& dir, const std::function<void(const fs::path&)>& fill) {
    const fs::path staged = dir.parent_path() / ("." + dir.filename().string() + ".tmp");
    std::error_code ec;
    fs::remove_all(staged, ec);  // left by a run that was killed
    try {
        fill(staged);
    } catch (...) {
        fs::remove_all(staged, ec);
        throw;
    }
    fs::remove_all(dir, ec);
    fs::rename(staged, dir);
}

bool writeFileWhole(const fs::path& path, const std::string& text) {
    fs::path staged = path;
    staged.replace_filename("." + path.filename().string() + "." + std::to_string(::getpid()) + ".tmp");
    {
        std::ofstream out(staged, std::ios::binary);
        out << text;
        out.close();
        if (!out) {
            std::error_code ec;
            fs::remove(staged, ec);
            return false;
        }
    }
    std::error_code ec;
    fs::rename(staged, path, ec);
    if (!ec) return true;
    fs::remove(staged, ec);
    return false;
}

}  // namespace mervik::cli
