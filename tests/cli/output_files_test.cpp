// The command line's outputs under stress: a disk that fills up, two runs on the same names at
// once, a run that is killed, a folder where nothing can be written. No case may leave a file
// that looks like a good result and is not, and the exit status says what happened.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/cli_run.hpp"

extern char** environ;

namespace mervik {
namespace {

namespace fs = std::filesystem;
using testing::CliOutcome;
using testing::TempDir;
using testing::contains;
using testing::lastLine;
using testing::runCli;

std::string example(const std::string& name) { return testing::readFile(fs::path(MERVIK_EXAMPLES) / name); }

// A shell command line, with its standard output, standard error and exit status.
CliOutcome runShell(const std::string& command) {
    const TempDir errors;
    CliOutcome outcome;
    FILE* pipe = popen((command + " 2>" + (errors / "stderr.txt").string()).c_str(), "r");
    if (pipe == nullptr) return outcome;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) outcome.out += buffer;
    const int status = pclose(pipe);
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    outcome.err = testing::readFile(errors / "stderr.txt");
    return outcome;
}

// A small file system mounted on a folder for the life of the object (root only; mounting may
// still be refused, in a container for example).
class SmallDisk {
public:
    SmallDisk(const fs::path& dir, const std::string& options) : dir_(dir) {
        fs::create_directories(dir);
        mounted_ = geteuid() == 0 &&
                   std::system(("mount -t tmpfs -o " + options + " tmpfs " + dir.string() + " 2>/dev/null").c_str()) == 0;
    }
    ~SmallDisk() {
        if (mounted_) [[maybe_unused]] const int ignored = std::system(("umount " + dir_.string()).c_str());
    }
    bool mounted() const { return mounted_; }

private:
    fs::path dir_;
    bool mounted_ = false;
};

// The files of a folder, hidden ones included, by name.
std::vector<std::string> namesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// The report without its date line.
std::string undated(const std::string& report) {
    std::string text;
    for (const std::string& line : testing::lines(report))
        if (line.find("Date:  ") == std::string::npos) text += line + "\n";
    return text;
}

struct Outputs {
    std::string report, plot, messages;
    bool operator==(const Outputs&) const = default;
};

Outputs outputsIn(const fs::path& dir, const std::string& stem) {
    return {undated(testing::readFile(dir / (stem + ".out"))), testing::readFile(dir / (stem + ".plt")),
            testing::readFile(dir / (stem + ".msg"))};
}

// A disk that fills up while the outputs are written, two ways: a 64 KB file system (when it
// can be mounted) and a file size limit of 8 blocks. The run ends with the runtime error of the
// file that could not be written, and exit status 1; a file left under an output name is whole
// and tells of the error, never of a normal end; no temporary file is left behind.
TEST(OutputFilesOnTheCommandLine, AFullDiskLeavesNoResultThatLooksGood) {
    const std::string input = example("pipe_pile_soft_clay.lp6");
    TempDir work;
    fs::create_directories(work / "whole");
    work.write("whole/job.lp6", input);
    ASSERT_EQ(runCli("run " + (work / "whole/job.lp6").string()).status, 0);
    const Outputs whole = outputsIn(work / "whole", "job");

    struct Case {
        const char* label;
        std::string folder;
        std::string command;  // a shell line; %s stands for the command line of the run
    };
    const std::string run = std::string(MERVIK_CLI) + " run ";
    const Case cases[] = {
        {"64 KB file system", "tmpfs", run + (work / "tmpfs/job.lp6").string()},
        // The shell ignores the signal of the limit, so that writes beyond it fail instead.
        {"file size limit", "limited", "sh -c \"trap '' XFSZ; ulimit -f 8; exec " + run + (work / "limited/job.lp6").string() + "\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path dir = work / c.folder;
        SmallDisk disk(dir, "size=64k");
        if (c.folder == "tmpfs" && !disk.mounted()) {
            std::printf("(no 64 KB file system could be mounted here: that case is left out)\n");
            continue;
        }
        work.write(c.folder + "/job.lp6", input);
        const CliOutcome full = runShell(c.command);
        EXPECT_EQ(full.status, 1) << full.out << full.err;
        const std::string result = lastLine(full.out);
        EXPECT_TRUE(result == "MGO returned 250" || result == "MGO returned 251" || result == "MGO returned 252") << result;
        EXPECT_TRUE(contains(full.err, "could not be written completely")) << full.err;
        EXPECT_TRUE(contains(full.err, (dir / "job.").string())) << full.err;

        for (const std::string& name : namesIn(dir)) {
            SCOPED_TRACE(name);
            EXPECT_TRUE(name == "job.lp6" || name == "job.out" || name == "job.plt" || name == "job.msg");
        }
        const std::string code = result.substr(result.size() - 2);
        for (const char* ext : {".out", ".msg"}) {
            if (!fs::exists(dir / ("job" + std::string(ext)))) continue;
            const std::string text = testing::readFile(dir / ("job" + std::string(ext)));
            EXPECT_TRUE(contains(text, "The analysis ended due to runtime error No. " + code + ".")) << ext;
            EXPECT_FALSE(contains(text, "ended normally")) << ext;
        }
        // A plot file left in place is the whole plot file of the run.
        if (fs::exists(dir / "job.plt")) {
            EXPECT_EQ(testing::readFile(dir / "job.plt"), whole.plot);
        }
    }
}

// The command line started in the background with its output thrown away; its process id.
pid_t spawnCli(const std::vector<std::string>& arguments) {
    std::vector<char*> argv{const_cast<char*>(MERVIK_CLI)};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    if (posix_spawn(&pid, MERVIK_CLI, &actions, nullptr, argv.data(), environ) != 0) pid = 0;
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Waits until a run has begun to write its outputs into the folder (a hidden temporary file is
// there, or the report has changed its size from `reportSize`), at most 10 s.
void waitForWriting(const fs::path& dir, std::uintmax_t reportSize = 0) {
    for (int k = 0; k < 10000; ++k) {
        std::error_code ec;
        for (const auto& entry : fs::directory_iterator(dir, ec))
            if (entry.path().filename().string().rfind(".job.", 0) == 0) return;
        const std::uintmax_t size = fs::file_size(dir / "job.out", ec);
        if (!ec && reportSize != 0 && size != reportSize) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

// Two runs of different inputs that write the same names at the same time: both end normally,
// and the names hold the three whole files of one of them. Two short runs started together,
// a few times; and a short run started while a long one (twenty sections of a hundred thrusts
// each, a report of 28 MB) writes: it waits, and its files are the ones left.
TEST(OutputFilesOnTheCommandLine, TwoRunsOnTheSameNamesLeaveTheWholeFilesOfOne) {
    TempDir work;
    const std::string inputs[] = {example("pipe_pile_soft_clay.lp6"), example("pipe_pile_clay_over_sand.lp6"),
                                  testing::fixture("capacity_limit_sections.lp6")};
    const auto input = [&](int k) { return (work / std::to_string(k) / "job.lp6").string(); };
    std::vector<Outputs> alone;
    for (int k = 0; k < 2; ++k) {
        fs::create_directories(work / std::to_string(k));
        work.write(std::to_string(k) + "/job.lp6", inputs[k]);
        const fs::path out = work / ("alone" + std::to_string(k));
        ASSERT_EQ(runCli("run " + input(k) + " --out " + out.string()).status, 0);
        alone.push_back(outputsIn(out, "job"));
    }
    ASSERT_NE(alone[0].plot, alone[1].plot);
    const std::string shared = (work / "shared").string();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::vector<std::thread> runs;
        CliOutcome outcome[2];
        for (int k = 0; k < 2; ++k)
            runs.emplace_back([&, k] { outcome[k] = runCli("run " + input(k) + " --out " + shared); });
        for (std::thread& t : runs) t.join();
        for (const CliOutcome& o : outcome) {
            EXPECT_EQ(o.status, 0) << o.err;
            EXPECT_EQ(lastLine(o.out), "MGO returned 0");
        }
        const Outputs left = outputsIn(shared, "job");
        EXPECT_TRUE(left == alone[0] || left == alone[1]);
        EXPECT_EQ(namesIn(shared), (std::vector<std::string>{"job.msg", "job.out", "job.plt"}));
    }

    fs::create_directories(work / "2");
    work.write("2/job.lp6", inputs[2]);
    const std::uintmax_t reportSize = fs::file_size(work / "shared/job.out");
    const pid_t longRun = spawnCli({"run", input(2), "--out", shared});
    ASSERT_NE(longRun, 0);
    waitForWriting(shared, reportSize);
    const CliOutcome shortRun = runCli("run " + input(0) + " --out " + shared);
    int status = 0;
    waitpid(longRun, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(shortRun.status, 0);
    EXPECT_TRUE(contains(shortRun.err, "waiting for another run writing into " + shared)) << shortRun.err;
    EXPECT_TRUE(outputsIn(shared, "job") == alone[0]);
    EXPECT_EQ(namesIn(shared), (std::vector<std::string>{"job.msg", "job.out", "job.plt"}));
}

// A run that is killed while it writes leaves the earlier whole files under the names.
TEST(OutputFilesOnTheCommandLine, AKilledRunLeavesTheEarlierFiles) {
    TempDir work;
    work.write("job.lp6", example("pipe_pile_soft_clay.lp6"));
    ASSERT_EQ(runCli("run " + (work / "job.lp6").string() + " --out " + (work / "out").string()).status, 0);
    const Outputs earlier = outputsIn(work / "out", "job");
    // A long run: twenty sections of a hundred thrusts each, killed while it writes.
    fs::create_directories(work / "long");
    work.write("long/job.lp6", testing::fixture("capacity_limit_sections.lp6"));
    const std::uintmax_t reportSize = fs::file_size(work / "out/job.out");
    const pid_t pid = spawnCli({"run", (work / "long/job.lp6").string(), "--out", (work / "out").string()});
    ASSERT_NE(pid, 0);
    waitForWriting(work / "out", reportSize);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFSIGNALED(status)) GTEST_SKIP() << "the run ended before it could be killed";
    EXPECT_TRUE(outputsIn(work / "out", "job") == earlier);
}

// The exit status of an output folder that cannot be used is 2, as the help says, and nothing
// is analysed: a read-only folder (a read-only file system as root, a folder without write
// permission otherwise), and for host, an output name NAMES.DAT places in a missing folder.
TEST(OutputFilesOnTheCommandLine, AnOutputFolderThatCannotBeUsedExitsWithTwo) {
    TempDir work;
    const fs::path readOnly = work / "readonly";
    SmallDisk disk(readOnly, "ro,size=64k");
    if (!disk.mounted()) {
        fs::create_directories(readOnly);
        fs::permissions(readOnly, fs::perms::owner_read | fs::perms::owner_exec);
    }
    const bool cannotWrite = disk.mounted() || geteuid() != 0;
    if (cannotWrite) {
        work.write("job.lp6", example("pipe_pile_soft_clay.lp6"));
        const CliOutcome refused = runCli("run " + (work / "job.lp6").string() + " --out " + readOnly.string());
        EXPECT_EQ(refused.status, 2);
        EXPECT_FALSE(contains(refused.out, "MGO returned"));
        EXPECT_TRUE(contains(refused.err, "cannot write into the output directory " + readOnly.string())) << refused.err;
        EXPECT_TRUE(namesIn(readOnly).empty());
        const CliOutcome batch = runCli("batch " + (work / "job.lp6").string() + " --out " + readOnly.string());
        EXPECT_EQ(batch.status, 2);
    } else {
        std::printf("(no read-only folder can be made here: the run case is left out)\n");
    }
    std::error_code ec;
    if (!disk.mounted()) fs::permissions(readOnly, fs::perms::owner_all, ec);

    fs::create_directories(work / "host");
    work.write("host/p.lp6", testing::fixture("minimal_ei_only.lp6"));
    work.write("host/M_vs_EI_report_names.txt", "");
    work.write("host/NAMES.DAT", "p.lp6\nmissing/p.out\np.plt\np.msg\n");
    const CliOutcome host = runCli("host " + (work / "host").string());
    EXPECT_EQ(lastLine(host.out), "MGO returned 201");
    EXPECT_EQ(host.status, 1);  // host: 1 for every error, whatever run does
}

}  // namespace
}  // namespace mervik
