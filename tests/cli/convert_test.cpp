// mervik convert, and run, check and batch on a model document: the document's run writes the
// files of the input data file's run, named after the document.
#include <gtest/gtest.h>

#include <string>

#include "support/cli_run.hpp"

namespace mervik::testing {
namespace {

// A report or message file without the lines that name the run's files and its date.
std::string withoutFileLines(const std::string& text) {
    std::string kept;
    // Report lines naming the date, the file locations or a run's files differ between runs of the
    // same data under other names, so they are dropped to let two reports be compared line by
    // line.
    for (const std::string& line : lines(text)) {
        if (contains(line, "Date:") || contains(line, "Path to file locations:") || contains(line, "Name of ")) continue;
        kept += line + "\n";
    }
    return kept;
}

TEST(ConvertCommand, DocumentRunsAsItsInputFileUnderItsOwnName) {
    const TempDir dir;
    const std::string lp6 = (dir / "shaft.lp6").string();
    // The SI shaft's diameter is stored in mm, so the document must hold it as 1000.0.
    dir.write("shaft.lp6", readFile(MERVIK_EXAMPLES "/drilled_shaft_sand_si.lp6"));
    const CliOutcome toJson = runCli("convert " + lp6 + " --to json --out " + (dir / "model.json").string());
    ASSERT_EQ(toJson.status, 0) << toJson.err;
    EXPECT_TRUE(contains(dir.read("model.json"), "\"diameter\": 1000.0"));

    // The input file is run first so that its shaft.out, shaft.plt and shaft.msg exist to compare
    // against the document's run.
    ASSERT_EQ(runCli("run " + lp6).status, 0);
    const CliOutcome run = runCli("run " + (dir / "model.json").string());
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(lastLine(run.out), "MGO returned 0");
    for (const char* ext : {".out", ".plt", ".msg"}) {
        const std::string fromInput = dir.read(std::string("shaft") + ext);
        const std::string fromDocument = dir.read(std::string("model") + ext);
        EXPECT_FALSE(fromDocument.empty()) << ext;
        // The message files are only required to be non-empty; the report and plot file must match
        // once the file lines are removed.
        if (std::string(ext) == ".msg") continue;  // the order of its reading lines follows the file
        EXPECT_EQ(withoutFileLines(fromInput), withoutFileLines(fromDocument)) << ext;
    }
    EXPECT_TRUE(contains(dir.read("model.out"), "model.json"));

    const CliOutcome back = runCli("convert " + (dir / "model.json").string() + " --to lp6");
    ASSERT_EQ(back.status, 0) << back.err;
    // With no --out the converted file goes to standard output, and rfind at position 0 tests that
    // the text begins with the tag and TITLE.
    EXPECT_EQ(back.out.rfind("MERVIK6\nTITLE\n", 0), 0u);
}

TEST(ConvertCommand, DocumentThatIsNotAModelStopsRunCheckAndBatchWithItsPath) {
    const TempDir dir;
    dir.write("sand.lp6", readFile(MERVIK_DOCS "/examples/soil_sand.lp6"));
    ASSERT_EQ(runCli("convert " + (dir / "sand.lp6").string() + " --to json --out " + (dir / "bad.json").string()).status, 0);
    std::string document = dir.read("bad.json");
    // The 22 characters replaced are exactly "\"friction_angle\": 34.0", so the number becomes a
    // string.
    document.replace(document.find("\"friction_angle\": 34.0"), 22, "\"friction_angle\": \"abc\"");
    dir.write("bad.json", document);
    const std::string expected = "soil.layers[0].top.friction_angle: a number (angle, degrees), usually 20 to 50, got 'abc'";
    // Every command stops with status 2 and names the item by its path in the document, such as
    // soil.layers[0].top.friction_angle.
    for (const std::string command : {"run", "check", "batch", "convert"}) {
        const CliOutcome outcome = runCli(command + " " + (dir / "bad.json").string() + (command == "convert" ? " --to lp6" : ""));
        EXPECT_EQ(outcome.status, 2) << command;
        EXPECT_TRUE(contains(outcome.err, expected)) << command << ": " << outcome.err;
    }
    // No report next to the document shows that run stopped before analysing.
    EXPECT_FALSE(dir.exists("bad.out"));
}

TEST(ConvertCommand, CheckOfADocumentNamesTheItemWithoutALine) {
    const TempDir dir;
    dir.write("sand.lp6", readFile(MERVIK_DOCS "/examples/soil_sand.lp6"));
    ASSERT_EQ(runCli("convert " + (dir / "sand.lp6").string() + " --to json --out " + (dir / "sand.json").string()).status, 0);
    std::string document = dir.read("sand.json");
    document.replace(document.find("\"friction_angle\": 34.0"), 22, "\"friction_angle\": 60.0");
    dir.write("sand.json", document);
    const CliOutcome outcome = runCli("check " + (dir / "sand.json").string());
    EXPECT_EQ(outcome.status, 1);
    // A document has no input lines, so the finding follows the path with ": " and names only the
    // section.
    EXPECT_TRUE(contains(outcome.out, (dir / "sand.json").string() + ": The friction angle at the top of soil layer 1 (SOIL LAYERS section) is 60 degrees.")) << outcome.out;
}

}  // namespace
}  // namespace mervik::testing
