// File channels: a file written over holds exactly the new content, whatever it held before
// and whatever the run discarded by a rewind; the copy a channel keeps in memory holds the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "report/channel.hpp"
#include "report/layout.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

using mervik::testing::TempDir;

std::string writtenOver(const TempDir& dir, const std::string& before, const std::function<void(Channel&)>& body) {
    if (!before.empty()) dir.write("file.out", before);
    Channel channel;
    channel.keepCopy(true);
    EXPECT_TRUE(channel.openFile((dir / "file.out").string()));
    body(channel);
    channel.close();
    // The copy kept in memory is what the file holds.
    EXPECT_EQ(channel.memory(), dir.read("file.out"));
    return dir.read("file.out");
}

TEST(FileChannel, WrittenOverHoldsOnlyTheNewContent) {
    const std::string longer(10000, 'x');
    struct Case {
        const char* label;
        std::string before;  // empty: no file yet
        std::function<void(Channel&)> body;
        std::string expected;
    };
    const Case cases[] = {
        {"new file", "", [](Channel& c) { writeTextLine(c, "one"); }, "one\n"},
        {"longer file before", longer, [](Channel& c) { writeTextLine(c, "one"); }, "one\n"},
        {"shorter file before", "ab\n", [](Channel& c) { writeTextLines(c, {"first", "second"}); }, "first\nsecond\n"},
        {"nothing written over a file", longer, [](Channel&) {}, ""},
        // The content before a rewind is longer than the content after it.
        {"rewound", "",
         [&](Channel& c) {
             writeTextLine(c, longer);
             c.rewind();
             writeTextLine(c, "after");
         },
         "after\n"},
        // A file longer still than anything this channel wrote stays cut to the new content.
        {"rewound over a longer file", longer + longer,
         [&](Channel& c) {
             writeTextLine(c, longer);
             c.rewind();
             writeTextLine(c, "after");
         },
         "after\n"},
        // Output held for a part of the run that may be taken back: released in its place, or
        // discarded with the channel back where the hold began, in the middle of a line.
        {"held, then released", "",
         [](Channel& c) {
             writeTextLine(c, "one");
             c.hold();
             writeTextLine(c, "two");
             c.releaseHeld();
             writeTextLine(c, "three");
         },
         "one\ntwo\nthree\n"},
        {"held, then discarded", "",
         [](Channel& c) {
             writeTextLine(c, "one");
             c.put("open ");
             c.hold();
             c.put("taken back");
             c.endLine();
             writeTextLine(c, "two");
             c.discardHeld();
             c.put("line");
             c.endLine();
         },
         "one\nopen line\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        EXPECT_EQ(writtenOver(dir, c.before, c.body), c.expected);
    }
}

// A run that never closes its files (a killed process) must not leave the tail of an earlier
// run behind its own lines: the earlier content is gone as soon as the file is opened.
TEST(FileChannel, EarlierContentIsGoneOnOpening) {
    TempDir dir;
    dir.write("file.out", std::string(10000, 'x'));
    Channel channel;
    ASSERT_TRUE(channel.openFile((dir / "file.out").string()));
    EXPECT_LE(std::filesystem::file_size(dir / "file.out"), 1u);
    writeTextLine(channel, "one");
    channel.close();
    EXPECT_EQ(dir.read("file.out"), "one\n");
}

// The names in a directory, sorted.
std::vector<std::string> namesIn(const TempDir& dir) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A staged file: the name keeps its earlier content while the run writes, and holds the new
// content once published; withdrawn or never published, no part of the new content is left.
TEST(FileChannel, StagedFileReachesItsNameOnlyWhenPublished) {
    enum class End { Publish, Withdraw, Abandon };
    struct Case {
        const char* label;
        End end;
        std::vector<std::string> names;  // in the directory afterwards
        std::string content;             // of file.out afterwards
    };
    const Case cases[] = {
        {"published", End::Publish, {"file.out"}, "new\n"},
        {"withdrawn: no file of that name", End::Withdraw, {}, ""},
        {"never published (killed run)", End::Abandon, {"file.out"}, "old\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        dir.write("file.out", "old\n");
        {
            Channel channel;
            channel.keepCopy(true);
            ASSERT_TRUE(channel.openFile((dir / "file.out").string(), Channel::Placement::Staged));
            writeTextLine(channel, "new");
            EXPECT_TRUE(channel.flush());
            // While the run goes on, the name holds the earlier file, and the new content is
            // in one hidden file beside it.
            EXPECT_EQ(dir.read("file.out"), "old\n");
            const auto during = namesIn(dir);
            ASSERT_EQ(during.size(), 2u);
            EXPECT_EQ(during[0].rfind(".file.out.", 0), 0u);
            EXPECT_EQ(dir.read(during[0]), "new\n");
            if (c.end != End::Abandon) {
                EXPECT_TRUE(channel.close());
                if (c.end == End::Publish) {
                    EXPECT_TRUE(channel.publish());
                } else {
                    channel.withdraw();
                }
                // The copy in memory holds what the name holds of this run: nothing once withdrawn.
                EXPECT_EQ(channel.memory(), c.end == End::Publish ? "new\n" : "");
            }
        }
        EXPECT_EQ(namesIn(dir), c.names);
        if (!c.names.empty()) {
            EXPECT_EQ(dir.read("file.out"), c.content);
        }
    }
}

// A write that the device refuses (here /dev/full, which answers every write with "no space
// left on device") is recorded with its reason, and closing says the file is incomplete.
TEST(FileChannel, AWriteTheDeviceRefusesIsRecorded) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    Channel channel;
    ASSERT_TRUE(channel.openFile("/dev/full"));
    writeTextLine(channel, "one");
    EXPECT_FALSE(channel.writeFailed());  // still in the buffer
    EXPECT_FALSE(channel.flush());
    EXPECT_TRUE(channel.writeFailed());
    EXPECT_EQ(channel.failure(), std::error_code(ENOSPC, std::generic_category()));
    EXPECT_FALSE(channel.close());
    EXPECT_EQ(channel.path(), "/dev/full");
    // Opening again starts afresh.
    TempDir dir;
    ASSERT_TRUE(channel.openFile((dir / "file.out").string()));
    EXPECT_FALSE(channel.writeFailed());
    EXPECT_TRUE(channel.close());
}

TEST(FileChannel, LargeContentArrivesWhole) {
    TempDir dir;
    std::string expected;
    const std::string text = writtenOver(dir, "", [&](Channel& c) {
        for (int k = 0; k < 20000; ++k) {
            Line(c).text("line ").i(k, 6).end();
            expected += "line " + std::string(6 - std::to_string(k).size(), ' ') + std::to_string(k) + "\n";
        }
    });
    EXPECT_EQ(text, expected);
}

}  // namespace
}  // namespace mervik
