// Report lines in the layout notation: positioning, line ends, continuation, repeat groups and
// the reuse of a layout when values remain.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "report/channel.hpp"
#include "report/layout.hpp"

namespace mervik {
namespace {

// Checks the layout of report lines by comparing whole output strings. Each test writes through
// written(), which opens a memory channel, runs the body on it and closes it before returning the
// text held in memory. The Line builder tests cover tabbing, skipped blanks, continued lines,
// fitted and integer fields and text widths. The layout interpreter tests drive writeLayout with
// layout strings and value lists, including malformed layouts. The last tests cover the plain text
// line writers and rewinding a channel.
std::string written(const std::function<void(Channel&)>& body) {
    Channel channel;
    channel.openMemory();
    body(channel);
    channel.close();
    return channel.memory();
}

TEST(LineBuilder, LabelLineTabsToColumn56) {
    const std::string out = written([](Channel& c) {
        // "Soil Layer Number" is 17 characters, so 38 blanks fill the line up to column 56. i(3,
        // 12) right-aligns 3 in 12 characters, giving 11 blanks before it.
        Line(c).text("Soil Layer Number").tab(56).text("= ").i(3, 12).blanks(1).text("in ").end();
    });
    const std::string expected = "Soil Layer Number" + std::string(38, ' ') + "= " + std::string(11, ' ') + "3 in \n";
    EXPECT_EQ(out, expected);
}

TEST(LineBuilder, TabBackOverwrites) {
    // tab(3) moves back onto text already written, so "XY" replaces "cd" and "efgh" stays after
    // it.
    const std::string out = written([](Channel& c) { Line(c).text("abcdefgh").tab(3).text("XY").end(); });
    EXPECT_EQ(out, "abXYefgh\n");
}

TEST(LineBuilder, BlanksSkippedByPositioningAloneAreNotWritten) {
    // Moving on without text after it does not lengthen the line.
    const std::string out = written([](Channel& c) { Line(c).text("ab").x(5).end(); });
    EXPECT_EQ(out, "ab\n");
}

TEST(LineBuilder, ContinuedWriteCountsTabsFromWhereItBegan) {
    const std::string out = written([](Channel& c) {
        Line(c).text("12345").open();
        Line(c).tab(3).text("x").end();
    });
    // The second write begins at the sixth character, which it counts as column 1. Its column 3 is
    // the eighth character, so two blanks come before "x".
    EXPECT_EQ(out, "12345  x\n");
}

// A value the fixed field cannot hold is written in the scientific form of the same width, with
// at most w - 7 digits; every value that fits keeps its fixed form.
TEST(LineBuilder, FittedFieldIsFixedWhereTheValueFitsAndScientificWhereItDoesNot) {
    struct Case {
        double value;
        int w, d;
        const char* text;
    };
    // 1.0e6 with 3 decimals needs 11 characters in a width of 10, so it turns scientific with 3
    // digits. 1.0e11 with 6 decimals would need 19 characters in a width of 15 and keeps 6 digits,
    // within the limit of 15 - 7 = 8.
    const Case cases[] = {
        {999999.999, 10, 3, "999999.999"},   {-99999.999, 10, 3, "-99999.999"}, {1.0e6, 10, 3, " 1.000E+06"},
        {-1.0e11, 15, 3, "     -1.000E+11"}, {1.0e11, 15, 6, "   1.000000E+11"}, {2.5, 15, 3, "          2.500"},
    };
    for (const Case& c : cases) {
        const std::string out = written([&](Channel& ch) { Line(ch).fitted(c.value, c.w, c.d).end(); });
        EXPECT_EQ(out, std::string(c.text) + "\n") << c.value;
    }
}

TEST(LineBuilder, IntegerWriterWidthOutsideRangeIsTen) {
    const std::string out = written([](Channel& c) {
        Line(c).integer(42, 0).end();
        Line(c).integer(42, 17).end();
        Line(c).integer(42, 16).end();
    });
    // 16 is inside the accepted range, so the third line has 14 blanks before 42 instead of 8.
    EXPECT_EQ(out, "        42\n        42\n              42\n");
}

TEST(LineBuilder, ShortTextAndModelNameWidths) {
    const std::string out = written([](Channel& c) {
        Line(c).shortText("SoftClay    extra").modelName(6).text("|").end();
        Line(c).modelName(0).text("|").end();
    });
    // Going by the expected text, the short text is cut to its first 10 characters and the model
    // name field is 34 wide. Model 0 gives blanks only.
    EXPECT_EQ(out, "SoftClay  API Sand" + std::string(26, ' ') + "|\n" + std::string(34, ' ') + "|\n");
}

struct LayoutCase {
    const char* name;
    const char* layout;
    std::function<void(Channel&, const char*)> write;
    const char* expected;
};

TEST(LayoutInterpreter, Cases) {
    // In the reuse cases every pass after the first starts a new line. With 5 values for
    // "head",2(I3), the group is repeated with 3 and 4, then with 5 alone. In the overflow case,
    // 1000 cannot fit I3 and 1234.5 needs 6 characters for F5.1, so both fields are filled with
    // asterisks.
    const LayoutCase cases[] = {
        {"heading block after an ended line", R"(//,"Title",/)",
         [](Channel& c, const char* l) { writeLayout(c, l); }, "\n\nTitle\n\n"},
        {"repeat group of a text", R"(5("-"),"|")", [](Channel& c, const char* l) { writeLayout(c, l); }, "-----|\n"},
        {"repeat count of a data item", "3I4",
         [](Channel& c, const char* l) { writeLayout(c, l, {1, 22, 333}); }, "   1  22 333\n"},
        {"texts up to the first item without a value", R"("a=",I2," b=",I2," c")",
         [](Channel& c, const char* l) { writeLayout(c, l, {1}); }, "a= 1 b=\n"},
        {"reuse from the beginning without groups", R"("v",I2)",
         [](Channel& c, const char* l) { writeLayout(c, l, {1, 2, 3}); }, "v 1\nv 2\nv 3\n"},
        {"reuse from the last top-level group", R"("head",2(I3))",
         [](Channel& c, const char* l) { writeLayout(c, l, {1, 2, 3, 4, 5}); }, "head  1  2\n  3  4\n  5\n"},
        {"dollar leaves the line open", R"("label = ",$)",
         [](Channel& c, const char* l) {
             // The dollar leaves "label = " open, so the next layout continues on the same line.
             // F8.3 then writes 2.5 as "   2.500".
             writeLayout(c, l);
             writeLayout(c, "F8.3", {2.5});
         },
         "label =    2.500\n"},
        {"leading slash ends an open line only", R"(/,"x")",
         [](Channel& c, const char* l) {
             // This line is left open, so the slash ends it without adding a blank line.
             writeLayout(c, R"("a",$)");
             writeLayout(c, l);
         },
         "a\nx\n"},
        {"T after X, character items", R"(A,T6,A3,1X,A)",
         [](Channel& c, const char* l) { writeLayout(c, l, {"ab", "xyz12", "in "}); }, "ab   xyz in \n"},
        {"quoted apostrophes and commas", R"('it''s, ok',I0)",
         [](Channel& c, const char* l) { writeLayout(c, l, {7}); }, "it's, ok7\n"},
        {"scientific and fixed fields", "ES11.4,F8.2,I3.2",
         [](Channel& c, const char* l) { writeLayout(c, l, {12345600000.0, -1.125, 5}); },
         " 1.2346E+10   -1.13 05\n"},
        {"overflow gives asterisks", "I3,F5.1", [](Channel& c, const char* l) { writeLayout(c, l, {1000, 1234.5}); },
         "********\n"},
    };
    for (const LayoutCase& c : cases) {
        const std::string out = written([&](Channel& ch) { c.write(ch, c.layout); });
        EXPECT_EQ(out, c.expected) << c.name;
    }
}

TEST(LayoutInterpreter, RejectsMalformedLayoutsWithoutWriting) {
    for (const char* bad : {"I", "F8", "\"open", "2(I3", "Q5", "I5)"}) {
        // A malformed layout makes writeLayout return false before anything reaches the channel,
        // even though a value is available.
        const std::string out = written([&](Channel& c) { EXPECT_FALSE(writeLayout(c, bad, {1})) << bad; });
        EXPECT_EQ(out, "") << bad;
    }
}

TEST(LayoutInterpreter, LayoutWithoutDataItemsIsWrittenOnceWhateverTheValues) {
    // The layout has no data item to take a value, so the values never bring about reuse.
    const std::string out = written([](Channel& c) { writeLayout(c, R"("only text")", {1, 2}); });
    EXPECT_EQ(out, "only text\n");
}

TEST(TextLineWriters, PlainIndentedAndBlankLines) {
    const std::string out = written([](Channel& c) {
        writeTextLine(c, "first ");
        writeIndentedTextLine(c, "second");
        writeBlankLines(c, 2);
    });
    // The trailing blank of "first " is kept, the indented line gets one leading blank, and two
    // empty lines follow.
    EXPECT_EQ(out, "first \n second\n\n\n");
}

TEST(Channel, RewindDiscardsWhatWasWritten) {
    Channel channel;
    channel.openMemory();
    writeTextLine(channel, "before");
    // The rewind drops "before\n" from the memory copy, so only the text written afterwards
    // remains.
    channel.rewind();
    writeTextLine(channel, "after");
    channel.close();
    EXPECT_EQ(channel.memory(), "after\n");
}

}  // namespace
}  // namespace mervik
