// The model document: input data file -> document -> input data file gives the same report, plot
// and message files; document -> input -> document gives the same document; documents that are
// not models are refused with the path of the value; the schema in docs is the one the item
// description makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/run.hpp"
#include "engine/run_sequence.hpp"
#include "input/items.hpp"
#include "model/model_document.hpp"
#include "support/temp_run.hpp"

namespace fs = std::filesystem;

namespace mervik {
namespace {

using model::Document;

struct Outputs {
    std::int32_t result = 0;
    std::string report, plot, messages;
};

// A run of the input text in memory, with the fixed clock of the run tests.
Outputs runText(const std::string& text) {
    // The fixed clock is set before resetRun is called, and the paths and in-memory streams are
    // set after it; both runs of a round trip get the same four paths, so any path the outputs
    // mention is the same in both.
    auto run = std::make_unique<Run>();
    run->clock.fixed = testing::fixedTime();
    resetRun(*run);
    run->inputPath = "/models/input.lp6";
    run->reportPath = "/models/input.out";
    run->plotPath = "/models/input.plt";
    run->messagesPath = "/models/input.msg";
    // The three outputs go to memory rather than to disk, and memory() reads them back after
    // analyseOpenRun returns.
    run->report.openMemory();
    run->plot.openMemory();
    run->messages.openMemory();
    run->input.content = text;
    Outputs out;
    out.result = analyseOpenRun(*run);
    out.report = run->report.memory();
    out.plot = run->plot.memory();
    out.messages = run->messages.memory();
    return out;
}

// Uses EXPECT_TRUE because gtest's ASSERT_* macros can only be used in functions returning void;
// when the conversion fails, the test is marked failed and the Document as left by
// documentFromInput is returned.
Document toDocument(const std::string& input) {
    Document d;
    std::string error;
    EXPECT_TRUE(model::documentFromInput(input, d, error)) << error;
    return d;
}

// Drops every line that begins with "Reading " and ends each kept line with "\n", so a missing
// final newline on either side also compares equal.
std::string withoutReadingLines(const std::string& text) {
    std::string kept;
    for (const std::string& line : testing::lines(text))
        if (line.rfind("Reading ", 0) != 0) kept += line + "\n";
    return kept;
}

// input -> document -> input: the same outputs; document -> input -> document: the same document.
void expectRoundTrip(const std::string& original, const std::string& name) {
    // Every failure inside this function is reported together with the file or case name.
    SCOPED_TRACE(name);
    Document first, second;
    std::string written, error;
    // ASSERT stops at the first conversion that fails, since the later steps would only work on an
    // empty document or text.
    ASSERT_TRUE(model::documentFromInput(original, first, error)) << error;
    ASSERT_TRUE(model::inputFromDocument(first, written, error)) << error;
    ASSERT_TRUE(model::documentFromInput(written, second, error)) << error;
    // Documents are compared through their text form, so a difference shows up as readable text in
    // the failure message.
    EXPECT_EQ(model::documentText(first), model::documentText(second));
    // Both texts run with the same clock and paths, so any difference comes from the converted
    // content.
    const Outputs a = runText(original);
    const Outputs b = runText(written);
    EXPECT_EQ(a.result, b.result);
    EXPECT_EQ(a.report, b.report);
    EXPECT_EQ(a.plot, b.plot);
    // The message file tells the sections in the order of the file, which the document does
    // not keep; the rest of it is the same.
    EXPECT_EQ(withoutReadingLines(a.messages), withoutReadingLines(b.messages));
}

std::vector<fs::path> inputFiles() {
    std::vector<fs::path> files;
    // The macros are string literals, so MERVIK_DOCS "/examples" joins into one path at compile
    // time; recursive_directory_iterator throws filesystem_error if a directory does not exist.
    for (const char* dir : {MERVIK_EXAMPLES, MERVIK_DOCS "/examples", MERVIK_FIXTURES, MERVIK_SOURCE "/bench"}) {
        for (const auto& entry : fs::recursive_directory_iterator(dir))
            if (entry.path().extension() == ".lp6") files.push_back(entry.path());
    }
    // Directory iteration order is unspecified, so sorting keeps the order of the files, and of
    // the traces, the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

TEST(ModelDocument, EveryExampleReadWithoutInputErrorRoundTrips) {
    int converted = 0;
    for (const fs::path& file : inputFiles()) {
        const std::string text = testing::readFile(file);
        // Each file is first run as it stands, to find out whether the reader takes it at all.
        const Outputs run = runText(text);
        if (run.result > 100 && run.result < 200) continue;  // refused by the reader or the echo
        expectRoundTrip(text, file.string());
        // Only files that went through the round trip are counted.
        ++converted;
    }
    // Examples of every directory take part: the examples, the documented ones, the fixtures.
    EXPECT_GE(converted, 40);
}

// ---- Generated inputs: every section type in every soil model, in US and SI units.

struct Generated {
    // The codes of the section type, the soil model and the unit system that generatedInput builds
    // a file from.
    int section, model, units;
};

// Builds the section lines for a section code, and each value is converted only when si is set:
// d(0.75) gives "0.750000" in US units and "19.050000" in SI, because std::to_string always writes
// six decimals.
std::string sectionLines(int code, bool si) {
    auto d = [si](double inches) { return std::to_string(si ? inches * 25.4 : inches); };
    auto area = [si](double in2) { return std::to_string(si ? in2 * 645.16 : in2); };
    auto stress = [si](double psi) { return std::to_string(si ? psi * 6.894757 : psi); };
    // For values whose SI factor differs from one item to the next, the caller passes the factor
    // in.
    auto block = [si](double v, double siFactor) { return std::to_string(si ? v * siFactor : v); };
    const std::string length = si ? "12.0\n" : "40.0\n";
    // This concrete block overrides the tensile strength and gives a three-point stress-strain
    // curve; plainConcrete below takes the defaults, so both forms of each choice take part.
    const std::string concrete = stress(5000) + "\n" + d(0.75) + "\nOverride concrete tensile strength\n" + stress(450) +
                                 "\nInput stress-strain curve for concrete\n3\n1 0.001 " + stress(3000) + "\n2 0.002 " +
                                 stress(5000) + "\n3 0.004 " + stress(4500) + "\n";
    const std::string plainConcrete =
        stress(6000) + "\n" + d(0.75) + "\nUse default concrete tensile strength\nUse internal stress-strain curve for concrete\n";
    const std::string circle = "Rebar Arrangement Not Same As Section Above\nRebar in circle\n" + stress(60000) + "\n" +
                               stress(29e6) + "\n8\n2\n" + d(1.0) + "\n" + area(0.79) + "\n" + d(3.0) + "\n" + d(0.5) + "\n";
    // This rebar block uses a four-bar pattern in which each row carries an index, 8, a size, an
    // area and two coordinates.
    const std::string grid = "Rebar Arrangement Same As Section Above\nRebar in noncircular pattern\n" + stress(60000) + "\n" +
                             stress(29e6) + "\n4\n1 8 " + d(1.0) + " " + area(0.79) + " " + d(-6) + " " + d(-6) + "\n2 8 " +
                             d(1.0) + " " + area(0.79) + " " + d(6) + " " + d(-6) + "\n3 8 " + d(1.0) + " " + area(0.79) +
                             " " + d(6) + " " + d(6) + "\n4 8 " + d(1.0) + " " + area(0.79) + " " + d(-6) + " " + d(6) + "\n";
    const std::string autoStrands = "Autoposition strands\n1\n4\n12\n" + block(370000, 0.004448222) + "\n0.2\n" + d(3.0) + "\n1\n";
    const std::string manualStrands = "Manually-positioned strands\n1\n4\n" + block(370000, 0.004448222) + "\n0.2\n1 1 4 " +
                                      d(-7) + " " + d(-7) + "\n2 2 4 " + d(7) + " " + d(-7) + "\n3 1 3 " + d(7) + " " + d(7) +
                                      "\n4 1 4 " + d(-7) + " " + d(7) + "\n";
    const std::string steel = stress(36000) + "\n" + stress(29e6) + "\n";
    // Codes 3 and -3 share the same lines, and so do the strand blocks of several codes; any code
    // not listed gets only the length line.
    switch (code) {
        case 0: return length + d(24) + "\n" + d(20) + "\n" + concrete + grid;
        case 1: return length + d(36) + "\n" + concrete + circle;
        case 2: return length + d(36) + "\n" + d(0.5) + "\n" + steel + plainConcrete + circle;
        case 3:
        case -3: return length + d(36) + "\n" + d(0.5) + "\n" + steel + d(12) + "\n" + d(0.5) + "\n" + steel + plainConcrete + "No rebar\n";
        case 4: return length + d(24) + "\n" + d(0.5) + "\n" + steel;
        case 5: return length + d(24) + "\n" + plainConcrete + autoStrands;
        case 6: return length + d(36) + "\n" + d(20) + "\n" + plainConcrete + autoStrands;
        case 7: return length + d(18) + "\n" + d(0.75) + "\n" + plainConcrete + manualStrands;
        case 8: return length + d(24) + "\n" + d(12) + "\n" + d(0.75) + "\n" + plainConcrete + autoStrands;
        case 9: return length + d(24) + "\n" + plainConcrete + manualStrands;
        case 10: return length + d(30) + "\n" + d(16) + "\n" + plainConcrete + autoStrands;
        case 11:
            return length + "2\n" + block(4e6, 6.894757) + "\n" + block(24, 0.0254) + "\n" + block(26, 0.0254) + "\n" +
                   block(452.39, 6.4516e-4) + "\n" + block(530.9, 6.4516e-4) + "\n" + block(16286, 4.162314e-7) + "\n" +
                   block(22431, 4.162314e-7) + "\n";
        case 12:
            return length + "4\n" + block(29e6, 6.894757) + "\n" + block(7.3e6, 1.129848e-4) + "\n" + block(14.7, 0.0254) +
                   "\n" + block(13.8, 0.0254) + "\n" + block(0.615, 0.0254) + "\n" + block(0.615, 0.0254) + "\n" +
                   block(26.1, 6.4516e-4) + "\n" + block(904, 4.162314e-7) + "\n";
        case 13:
            return length + d(24) + "\n1\n0.0\n3\n0.0\n" + block(4.7e10, 2.869881e-6) + "\n" + block(2e6, 1.129848e-4) + "\n" +
                   block(4e10, 2.869881e-6) + "\n" + block(4e6, 1.129848e-4) + "\n" + block(2e10, 2.869881e-6) + "\n";
        case -13:
            return length + d(24) + "\n1\n0.0\n3\n" + block(1e6, 1.129848e-4) + "\n" + block(2.1e-5, 39.37008) + "\n" +
                   block(2e6, 1.129848e-4) + "\n" + block(5e-5, 39.37008) + "\n" + block(4e6, 1.129848e-4) + "\n" +
                   block(2e-4, 39.37008) + "\n";
        default: return length;  // micropile
    }
}

// Builds one soil layer: the model code followed by the two depths, then a property line for the
// top and one for the bottom; code 7 in US units gives "7 0.0 60.0\n55.000000\n55.000000\n".
std::string layerLines(int code, bool si) {
    auto g = [si](double pcf) { return std::to_string(si ? pcf * 0.1570875 : pcf); };
    auto c = [si](double psf) { return std::to_string(si ? psf * 0.04788026 : psf); };
    auto psi = [si](double v) { return std::to_string(si ? v * 6.894757 : v); };
    auto k = [si](double pci) { return std::to_string(si ? pci * 271.4471 : pci); };
    const std::string depths = si ? " 0.0 20.0\n" : " 0.0 60.0\n";
    std::string top, bottom;
    switch (code) {
        case 1: top = g(50) + " " + c(500) + " 0.0"; bottom = g(50) + " " + c(900) + " 0.01"; break;
        case 2: top = g(60) + " " + c(2000) + " 0.005 0.0"; bottom = g(60) + " " + c(4000) + " 0.005 " + k(1000); break;
        case 3: top = g(115) + " " + c(1500) + " 0.0"; bottom = g(115) + " " + c(3000) + " 0.005"; break;
        case 4: top = g(120) + " " + c(2000) + " 0.005 " + k(1000); bottom = g(120) + " " + c(3000) + " 0.005 0"; break;
        case 5: top = g(60) + " 34.0 " + k(60); bottom = g(60) + " 36.0 " + k(90); break;
        case 6: top = g(60) + " 34.0 0.0"; bottom = g(62) + " 35.0 0.0"; break;
        case 7: top = g(55); bottom = g(55); break;
        case 8: top = g(70) + " " + psi(400) + " " + psi(60000) + " 40.0 0.0001"; bottom = g(70) + " " + psi(500) + " " + psi(70000) + " 50.0 0.0001"; break;
        case 9: top = g(70) + " " + psi(1500); bottom = g(70) + " " + psi(1800); break;
        case 10: top = g(115) + " 1 8.0 0.0 0.0 0.0"; bottom = g(115) + " 3 16.0 0.0 0.0 0.0"; break;
        case 11: top = g(60) + " " + c(300) + " 32.0 0.0 0.0"; bottom = g(60) + " " + c(500) + " 32.0 0.0 " + k(200); break;
        case 12: top = g(95) + " " + psi(200); bottom = g(95) + " " + psi(400); break;
        case 13: top = g(60) + " " + k(100); bottom = g(60) + " " + k(150); break;
        // The braces scope the lambdas, because a declaration with an initializer cannot be jumped
        // over by the later case labels.
        case 14: {
            auto y = [si](double in) { return std::to_string(si ? in * 0.0254 : in); };
            auto p = [si](double lbin) { return std::to_string(si ? lbin * 0.1751268 : lbin); };
            // Here the top line carries a point count of 3, and the points follow on their own
            // lines; the bottom carries 2.
            top = g(60) + " 3\n0.0 0.0\n" + y(0.1) + " " + p(500) + "\n" + y(1.0) + " " + p(1500);
            bottom = g(60) + " 2\n0.0 0.0\n" + y(0.5) + " " + p(2500);
            break;
        }
        case 15: top = g(50) + " " + c(500) + " 0.01 0.25"; bottom = g(50) + " " + c(1200) + " 0.01 0.5"; break;
        case 16: top = g(80) + " " + psi(5000) + " 1 60.0 0.0"; bottom = g(80) + " " + psi(5000) + " 1 60.0 0.0"; break;
        // Any code not listed above, not just 17, returns the layer line "17" with depths and no
        // property lines.
        default: return "17" + depths;  // frozen soil: no property lines
    }
    return std::to_string(code) + depths + top + "\n" + bottom + "\n";
}

// The options and optional sections vary with the case number, so that the flags, the LRFD
// data, the tip shear, the multipliers, the soil movements and the printed depths all occur.
std::string generatedInput(const Generated& g) {
    const bool si = g.units == kSI;
    // Mixes the three codes into one number whose residues choose the options. The +13 keeps the
    // number non-negative for section codes down to -13. For section 0, model 1, units 1 it is
    // 13*7+3+1 = 95, which turns on LRFD (95%5=0), modifiers (95%3=2), p-y curves (95%4=3) and
    // cyclic loading (95%6=5), but not movement (95%7=4) or capacity only (95%11=7).
    const int variant = (g.section + 13) * 7 + g.model * 3 + g.units;
    const bool lrfd = variant % 5 == 0;
    const bool movement = variant % 7 == 1;
    const bool modifiers = variant % 3 == 2;
    const bool pyCurves = variant % 4 == 3;
    const bool capacityOnly = variant % 11 == 4;
    const bool cyclic = variant % 6 == 5;
    // The title has empty lines and a line with trailing blanks, so the round trip must carry both
    // unchanged.
    std::string t = "MERVIK6\nTITLE\nGenerated section " + std::to_string(g.section) + " in model " + std::to_string(g.model) +
                    "\n\n\n\nline 5 with trailing blanks   \nOPTIONS\n";
    // Only kSI and kGeneral are tested by name; every other units code writes USCS.
    t += std::string("Units ") + (si ? "SI" : g.units == kGeneral ? "GENERAL" : "USCS") + "\n";
    t += std::string("UseLRFD ") + (lrfd ? "YES" : "NO") + "\nComputeKmatrix " + (variant % 2 ? "YES" : "NO") + "\n";
    t += std::string("UseTipShear ") + (variant % 3 == 0 ? "YES" : "NO") + "\nUseSoilMovement " + (movement ? "YES" : "NO") + "\n";
    t += std::string("UsePYModifiers ") + (modifiers ? "YES" : "NO") + "\nComputeEIOnly " + (capacityOnly ? "YES" : "NO") + "\n";
    // The number after the loading kind is 100 for cyclic loading and 0 for static loading.
    t += cyclic ? "Loading CYCLIC   100\n" : "Loading STATIC     0\n";
    t += "MaxIterations 100\nMaxDeflection " + std::string(si ? "2.5" : "100.0") + "\nTolerance " +
         std::string(si ? "2.54E-7" : "1.0E-5") + "\nIncrements 40\nPrintSummaryOnly YES\nPrintIncrement 5\n";
    t += std::string("PrintPYCurves ") + (pyCurves ? "YES" : "NO") + "\nComputeInteraction NO\n";
    t += "SECTIONS\n1\n1\n" + std::to_string(g.section) + "\n" + sectionLines(g.section, si);
    t += "SOIL LAYERS\n1\n" + layerLines(g.model, si);
    // The batter is the residue mod 4 followed by ".5", e.g. "3.5" for variant 95, and the slope
    // is the residue mod 3.
    t += "PILE BATTER AND SLOPE\n" + std::to_string(variant % 4) + ".5\n" + std::to_string(variant % 3) + "\n";
    // The group-effect section is written only on even variants, so both its presence and its
    // absence get converted.
    if (variant % 2 == 0) t += "GROUPEFF\n2\n1 0.0 0.8 1.0\n2 " + std::string(si ? "5.0" : "15.0") + " 1.0 1.0\n";
    // Tip shear data is always written, whether or not UseTipShear is YES.
    t += "TIP SHEAR\n2\n1 0.0 0.0\n2 " + std::string(si ? "0.0254 10.0" : "1.0 2000.0") + "\n";
    // Head conditions of every type, of a size the piles carry: shears of 2 kips (10 kN), head
    // deflections of 0.1 in (2.5 mm), small moments, slopes and rotational restraints.
    const int type = 1 + variant % 5;
    // The first value is a shear for head types 1 to 3 and a deflection for types 4 and 5.
    const std::string first = type <= 3 ? (si ? "10.0" : "2000.0") : (si ? "0.0025" : "0.1");
    // Types 2 and 5 take 0.001, type 3 takes a large value, and types 1 and 4 take the
    // moment-sized value.
    const std::string second = type == 2 || type == 5 ? "0.001" : type == 3 ? (si ? "1.0E4" : "1.0E8") : (si ? "0.1" : "1000.0");
    // The second load case is always type 1; its last field is 0 only when the variant is a
    // multiple of 9.
    t += "LOADING\n2\n1 " + std::to_string(type) + " " + first + " " + second + " " + (si ? "5.0" : "1000.0") + " 1\n2 1 " +
         (si ? "20.0 1.0" : "4000.0 1000.0") + " 0.0 " + (variant % 9 == 0 ? "0" : "1") + "\n";
    // After the load cases comes a row count followed by its rows: two rows on odd variants, a
    // count of 0 on even ones.
    t += variant % 2 ? "2\n1 0.0 10.0\n2 3.0 0.0\n" : "0\n";
    // The LRFD loads and factor sections are appended only when UseLRFD was written as YES above,
    // so the file agrees with its own options.
    if (lrfd)
        t += "LRFD LOADS\n2\n1 1 1000.0 500.0 2000.0 0\n2 5 3000.0 0.0 0.0 2\n1 0.0 5.0\n2 4.0 0.0\n"
             "LRFD FACTORS AND CASES\n2\n1 1.25 1.75 0 0 0 0 0 0 0 0 0 0 0 0.9 0\nStrength I\n"
             "2 0.9 0 0 0 1.0 0 0 0 0 0 0 0 0 0 0.8\nService, wind\n";
    if (movement) t += "SOIL MOVEMENTS\n3\n1 0.0 " + std::string(si ? "300.0" : "12.0") + "\n2 3.0 0.5\n3 10.0 0.0\n";
    if (pyCurves) t += "DEPTHS OF PRINTED P-Y CURVES\n2\n1 1.0\n2 2.5\n";
    // The END line closes the file after the optional sections.
    return t + "END\n";
}

TEST(ModelDocument, GeneratedInputsOfEverySectionTypeAndSoilModelRoundTrip) {
    int count = 0;
    // This covers every pair of section type and soil model that the item lists give.
    for (const SectionTypeItems& type : sectionTypes()) {
        for (const SoilModelItems& soil : soilModels()) {
            // Each section type meets each soil model in one unit system, the systems in turn.
            const int units = 1 + (count % 3);
            const Generated g{type.code, soil.code, units};
            expectRoundTrip(generatedInput(g), "section " + std::to_string(g.section) + ", model " +
                                                   std::to_string(g.model) + ", units " + std::to_string(units));
            ++count;
        }
    }
    // This count holds only while each list has 17 entries, which matches the 17 section types
    // named in the refusal message below.
    EXPECT_EQ(count, 17 * 17);
}

// ---- The document itself, checked by hand against the input of the documented example.

TEST(ModelDocument, NamesItemsInTheUnitsOfTheFile) {
    // An SI example is chosen, so the values must stay in the file's own units.
    const std::string text = testing::readFile(MERVIK_EXAMPLES "/drilled_shaft_sand_si.lp6");
    const Document d = toDocument(text);
    EXPECT_EQ(d["units"], "SI");
    const Document& s = d["sections"][0];
    EXPECT_EQ(s["type"], "drilled_shaft");
    EXPECT_EQ(s["length"], 20.0);
    EXPECT_EQ(s["diameter"], 1000.0);  // millimeters, as the file gives it (held in meters)
    EXPECT_EQ(s["concrete"]["aggregate_size"], 19.0);
    EXPECT_EQ(s["concrete"]["tensile_strength"], "default");
    EXPECT_EQ(s["bars"]["bar_area"], 490.87);  // square millimeters
    EXPECT_EQ(s["bars"]["cover"], 75.0);
}

TEST(ModelDocument, DefaultsAndHeadConditionsAreNamed) {
    // The first layer's top is checked against what the example file gives for it.
    const Document d = toDocument(testing::readFile(MERVIK_DOCS "/examples/soil_stiff_clay_free_water.lp6"));
    const Document& top = d["soil"]["layers"][0]["top"];
    EXPECT_EQ(top["unit_weight"], 60.0);
    EXPECT_EQ(top["undrained_shear_strength"], 2000.0);
    EXPECT_EQ(top["eps50"], 0.005);
    EXPECT_EQ(top["subgrade_modulus"], "default");  // k = 0: the model's default
    const Document p = toDocument(testing::readFile(MERVIK_DOCS "/examples/pipe_pile_py_depths.lp6"));
    // Index 1 is the second load case of the example.
    EXPECT_EQ(p["loading"]["cases"][1]["head"], "shear_and_slope");
    EXPECT_EQ(p["loading"]["cases"][1]["slope"], 0.0);
    EXPECT_EQ(p["py_curve_depths"], Document::array({5.0, 20.0}));
}

TEST(ModelDocument, AnglesAndMillimetersComeBackAsWritten) {
    // The reader holds the angles in radians and SI movements in meters; the document gives the
    // values of the file, and the file written from it reads back to the same doubles.
    std::string text = testing::readFile(MERVIK_EXAMPLES "/pipe_pile_lateral_spread_si.lp6");
    // Replacing zero characters inserts the batter section just before the movement section; if
    // "SOIL MOVEMENTS" were absent, find would return npos and replace would throw out_of_range.
    text.replace(text.find("SOIL MOVEMENTS"), 0, "PILE BATTER AND SLOPE\n7.3\n-2.1\n");
    const Document d = toDocument(text);
    EXPECT_EQ(d["batter_and_slope"]["ground_slope"], 7.3);
    EXPECT_EQ(d["batter_and_slope"]["pile_batter"], -2.1);
    EXPECT_EQ(d["soil_movement"][0]["movement"], 300.0);
    expectRoundTrip(text, "batter, slope and movements");
}

// ---- Documents that are not models.

TEST(ModelDocument, ValuesThatAreNotWhatTheModelNeedsAreRefusedWithTheirPath) {
    // Each case below changes its own copy of this document, so the changes do not add up from one
    // case to the next.
    const Document good = toDocument(testing::readFile(MERVIK_DOCS "/examples/soil_cemented_silt.lp6"));
    struct Case {
        const char* pointer;
        Document value;  // null: remove the field
        const char* expected;
    };
    // Each case is a JSON pointer to the value to change, the value to put there, and the exact
    // message expected, which gives the dotted path, what was expected and what was found.
    const std::vector<Case> cases = {
        {"/soil/layers/1/top/friction_angle", "abc",
         "soil.layers[1].top.friction_angle: a number (angle, degrees), usually 20 to 50, got 'abc'"},
        {"/sections/0/colour", "red", "sections[0].colour: unknown field"},
        {"/options/max_iterations", 10, "options.max_iterations: a whole number of iterations from 30 to 1000, got 10"},
        {"/options/max_iterations", 100.5, "options.max_iterations: a whole number of iterations from 30 to 1000, got 100.5"},
        {"/options", nullptr, "options: missing"},
        {"/sections/0/type", "timber",
         "sections[0].type: one of 'rectangular_concrete', 'drilled_shaft', 'drilled_shaft_with_casing', "
         "'drilled_shaft_with_casing_and_filled_core', 'drilled_shaft_with_casing_and_void_core', 'steel_pipe', "
         "'prestressed_circular_solid', 'prestressed_circular_hollow', 'prestressed_square_solid', "
         "'prestressed_square_hollow', 'prestressed_octagonal_solid', 'prestressed_octagonal_hollow', 'elastic', "
         "'elastic_plastic', 'user_moment_ei', 'user_moment_curvature', 'micropile', got 'timber'"},
        {"/soil/layers/1/top/eps50", "none",
         "soil.layers[1].top.eps50: 'default' or a number, usually 0.001 to 0.05, got 'none'"},
        {"/loading/cases/0/head", "shear_only",
         "loading.cases[0].head: one of 'shear_and_moment', 'shear_and_slope', 'shear_and_rotational_stiffness', "
         "'deflection_and_moment', 'deflection_and_slope', got 'shear_only'"},
        {"/loading/cases/0/moment", nullptr, "loading.cases[0].moment: missing"},
        {"/units", "metric", "units: one of 'USCS', 'SI', 'GENERAL', got 'metric'"},
        {"/title", Document::array({"a", "b\nc"}), "title[1]: a text of one line, at most 256 characters, got 'b\nc'"},
        {"/sections", Document::object(), "sections: an array of pile sections, got {}"},
        {"/py_curve_depths", Document::array({1.0}), "py_curve_depths: no depths while options.print_py_curves is false, got [1.0]"},
    };
    for (const Case& c : cases) {
        Document d = good;
        const Document::json_pointer pointer(c.pointer);
        // A null value erases the last token of the pointer from its parent object, so a field can
        // be tested as missing rather than as null.
        if (c.value.is_null()) d[pointer.parent_pointer()].erase(pointer.back());
        else d[pointer] = c.value;
        std::string input, error;
        // The pointer labels which case failed.
        EXPECT_FALSE(model::inputFromDocument(d, input, error)) << c.pointer;
        EXPECT_EQ(error, c.expected);
    }
    std::string input, error;
    // The text stops after a key, so the parser fails; only the fixed prefix is checked, because
    // the parser's own words follow it.
    EXPECT_FALSE(model::inputFromDocumentText("{\"units\": ", input, error));
    EXPECT_EQ(error.rfind("the document is not JSON: ", 0), 0u) << error;
    // JSON that parses but is not an object is refused with the compact form of what was found.
    EXPECT_FALSE(model::inputFromDocumentText("[1, 2]", input, error));
    EXPECT_EQ(error, "document: an object, got [1,2]");
}

TEST(ModelDocument, InputTheReaderRefusesOrTheDocumentCannotNameIsNotConverted) {
    Document d;
    std::string error;
    // The reader's error number, the line and the start of the reader's own message must lead the
    // error text.
    EXPECT_FALSE(model::documentFromInput(testing::fixture("bad_inputs/soil_layer_count_too_large.lp6"), d, error));
    EXPECT_EQ(error.rfind("the input data file cannot be read (input error 86, line 41):\n**** Input Data Error No. 86 ****", 0), 0u)
        << error;
    // This file is refused while it is being converted into a document, and the message names the
    // load case and its loading type.
    EXPECT_FALSE(model::documentFromInput(testing::fixture("bad_inputs/load_type_zero.lp6"), d, error));
    EXPECT_NE(error.find("load case 1 has the pile-head loading type 0"), std::string::npos) << error;
}

TEST(ModelDocument, SchemaInTheDocsIsTheOneTheItemDescriptionMakes) {
    // The checked-in schema must match the generated text byte for byte, trailing newline
    // included.
    EXPECT_EQ(testing::readFile(MERVIK_DOCS "/model.schema.json"), model::documentText(model::modelSchema()))
        << "write it again with: mervik convert --schema > docs/model.schema.json";
}

}  // namespace
}  // namespace mervik
