// The three output files of a run: a file that cannot be written completely ends the run with
// its runtime error (never with a normal end), its text where it can still be read; outputs
// written under temporary names replace the earlier files only as whole files.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/run.hpp"
#include "engine/run_sequence.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

namespace fs = std::filesystem;
using mervik::testing::TempDir;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string exampleText(const std::string& name) { return testing::readFile(fs::path(MERVIK_EXAMPLES) / name); }

// /dev/full answers every write with "No space left on device": a disk that is full from the
// first byte on, for one of the three files while the other two are written normally.
TEST(OutputFiles, AFileTheDiskRefusesEndsTheRunWithItsError) {
    if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    enum class Full { Report, Plot, Messages };
    struct Case {
        const char* label;
        std::string input;
        Full full;
        int result;
    };
    const Case cases[] = {
        // A capacity run: everything is still buffered when the run ends.
        {"report, capacity run", testing::fixture("minimal_ei_only.lp6"), Full::Report, 250},
        {"plot, capacity run", testing::fixture("minimal_ei_only.lp6"), Full::Plot, 251},
        {"messages, capacity run", testing::fixture("minimal_ei_only.lp6"), Full::Messages, 252},
        // A lateral run whose report outgrows the buffer during the load case.
        {"report, lateral run", exampleText("pipe_pile_soft_clay.lp6"), Full::Report, 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        dir.write("job.lp6", c.input);
        const auto name = [&](Full f, const char* file) {
            return f == c.full ? std::string("/dev/full") : (dir / file).string();
        };
        const RunFiles files{(dir / "job.lp6").string(), name(Full::Report, "job.out"), name(Full::Plot, "job.plt"),
                             name(Full::Messages, "job.msg")};
        auto run = std::make_unique<mervik::Run>();
        ::testing::internal::CaptureStderr();
        const int result = runWithFiles(*run, files, dir.path());
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(result, c.result);

        const int n = c.result - 200;
        const std::string heading = "**** Runtime Error No. " + std::to_string(n) + " ****";
        const std::string closing = "The analysis ended due to runtime error No. " + std::to_string(n) + ".";
        // The message file tells what failed, and why; where it is the file that failed, the
        // standard error stream does. The report tells it too where it can.
        const std::string told = c.full == Full::Messages ? err : dir.read("job.msg");
        EXPECT_TRUE(has(told, heading)) << told;
        EXPECT_TRUE(has(told, "could not be written completely (No space left on device)."));
        EXPECT_TRUE(has(told, "File: /dev/full\n"));
        EXPECT_TRUE(has(told, closing));
        EXPECT_FALSE(has(told, "ended normally"));
        if (c.full != Full::Report) {
            const std::string report = dir.read("job.out");
            EXPECT_TRUE(has(report, heading));
            EXPECT_TRUE(has(report, closing));
            EXPECT_FALSE(has(report, "ended normally"));
        }
        if (c.full != Full::Messages) {
            EXPECT_EQ(err, "");
        }
    }
}

// Outputs written under temporary names: the names hold the earlier files until the run ends,
// then the new ones, and nothing else is left in the folder.
TEST(OutputFiles, StagedOutputsReplaceTheEarlierFilesWhole) {
    TempDir dir;
    dir.write("job.lp6", testing::fixture("minimal_ei_only.lp6"));
    for (const char* name : {"job.out", "job.plt", "job.msg"}) dir.write(name, std::string(100000, '~'));
    const auto path = [&](const char* name) { return (dir / name).string(); };
    RunFiles files{path("job.lp6"), path("job.out"), path("job.plt"), path("job.msg")};
    files.staged = true;
    auto run = std::make_unique<mervik::Run>();
    EXPECT_EQ(runWithFiles(*run, files, dir.path()), 0);
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 4u);
    for (const char* name : {"job.out", "job.plt", "job.msg"}) EXPECT_EQ(dir.read(name).find("~~"), std::string::npos);
    // The report names the files by their own names, not the temporary ones.
    EXPECT_TRUE(has(dir.read("job.out"), "Name of output report file:    job.out\n"));
    EXPECT_TRUE(has(dir.read("job.msg"), "The analysis ended normally."));
    EXPECT_TRUE(has(dir.read("job.plt"), "Line 4"));
}

}  // namespace
}  // namespace mervik
