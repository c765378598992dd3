// The description of the input items agrees with the reader: the k-th item of a model's property
// line, or of a section type's lines, is the value the reader stores in the field the description
// names. The tables of the input reference are the ones the description makes.
#include <gtest/gtest.h>

#include <string>

#include "input/items.hpp"
#include "input/read_model.hpp"
#include "support/temp_run.hpp"

namespace mervik {
namespace {

// A whole input file up to the end of an OPTIONS block, in US units with every yes/no option set
// to NO. Each test appends one section and END to it.
const std::string kOptions =
    "MERVIK6\nOPTIONS\nUnits USCS\nUseLRFD NO\nComputeKmatrix NO\nUseTipShear NO\nUseSoilMovement NO\n"
    "UsePYModifiers NO\nComputeEIOnly NO\nLoading STATIC     0\nMaxIterations 100\nMaxDeflection 100.0\n"
    "Tolerance 1.0E-5\nIncrements 100\nPrintSummaryOnly NO\nPrintIncrement 1\nPrintPYCurves NO\n"
    "ComputeInteraction NO\n";

// Distinct values for the k-th item: 11, 12, ... at the top, 21, 22, ... at the bottom.
double valueOf(int k, bool top) { return (top ? 10 : 20) + k + 1; }

TEST(InputItems, SoilItemsAreTheFieldsTheReaderFillsInOrder) {
    // Each soil model with items is given one layer from depth 0 to 30, with its items on a top
    // line and on a bottom line. Every item is then checked against the field it names.
    for (const SoilModelItems& model : soilModels()) {
        // Models with the user-curve code and models without items are left out of this check.
        if (model.code == kPyUserCurves || model.items.empty()) continue;
        SCOPED_TRACE(std::string(model.key));
        std::string top, bottom;
        for (std::size_t k = 0; k < model.items.size(); ++k) {
            // Values are written as integers, e.g. item 0 as 11 on the top line and 21 on the
            // bottom line.
            top += std::to_string(static_cast<int>(valueOf(static_cast<int>(k), true))) + " ";
            bottom += std::to_string(static_cast<int>(valueOf(static_cast<int>(k), false))) + " ";
        }
        // One layer: the model code and the depths 0.0 and 30.0, then the top and bottom lines.
        const std::string text = kOptions + "SOIL LAYERS\n1\n" + std::to_string(model.code) + " 0.0 30.0\n" + top + "\n" +
                                 bottom + "\nEND\n";
        const InputModel read = readInputModel(text);
        // The test stops with the reader's message if no model was made.
        ASSERT_TRUE(read.model) << read.message;
        const SoilLayer& layer = read.model->soil.layer[1];
        for (std::size_t k = 0; k < model.items.size(); ++k) {
            const SoilItem& item = *model.items[k];
            const auto n = static_cast<int>(k);
            // An item points either to an integer field (whole) or to a real one (real), and whole
            // is tried first. Each field holds a top and a bottom value, reached through the
            // pointer to member.
            if (item.whole != nullptr) {
                EXPECT_EQ((layer.*item.whole).top, static_cast<int>(valueOf(n, true))) << item.key;
                EXPECT_EQ((layer.*item.whole).bottom, static_cast<int>(valueOf(n, false))) << item.key;
            } else {
                EXPECT_EQ((layer.*item.real).top, valueOf(n, true)) << item.key;
                EXPECT_EQ((layer.*item.real).bottom, valueOf(n, false)) << item.key;
            }
        }
    }
}

TEST(InputItems, SectionItemsAreTheFieldsTheReaderFillsInOrder) {
    for (const SectionTypeItems& type : sectionTypes()) {
        // This first pass takes only types whose lines are all plain values. Concrete types are
        // checked in the next loop and elastic shapes in the next test.
        if (type.concrete || type.elastic || type.userEi) continue;  // blocks follow: see below
        SCOPED_TRACE(std::string(type.key));
        std::string lines;
        // Each item goes on its own line: the k-th item is valueOf(k, true), printed by
        // std::to_string with six decimals.
        for (std::size_t k = 0; k < type.items.size(); ++k) lines += std::to_string(valueOf(static_cast<int>(k), true)) + "\n";
        const InputModel read = readInputModel(kOptions + "SECTIONS\n1\n1\n" + std::to_string(type.code) + "\n" + lines + "END\n");
        ASSERT_TRUE(read.model) << read.message;
        const PileSection& s = read.model->sections.section[1];
        for (std::size_t k = 0; k < type.items.size(); ++k)
            EXPECT_EQ(s.*type.items[k]->field, valueOf(static_cast<int>(k), true)) << type.items[k]->key;
    }
    // Types with a concrete block: the values before it, then f'c of the block.
    for (const SectionTypeItems& type : sectionTypes()) {
        if (!type.concrete) continue;
        SCOPED_TRACE(std::string(type.key));
        std::string lines;
        for (std::size_t k = 0; k < type.items.size(); ++k) lines += std::to_string(valueOf(static_cast<int>(k), true)) + "\n";
        // The concrete block comes after the items and opens with f'c of 4000.0. Its remaining
        // lines make the choices these texts name.
        lines += "4000.0\n0.75\nUse default concrete tensile strength\nUse internal stress-strain curve for concrete\n";
        // Types with bars get the no-rebar line; the others get a strand block instead.
        lines += type.bars ? "No rebar\n" : "Autoposition strands\n1\n4\n0\n0.0\n0.2\n3.0\n0\n";
        const InputModel read = readInputModel(kOptions + "SECTIONS\n1\n1\n" + std::to_string(type.code) + "\n" + lines + "END\n");
        ASSERT_TRUE(read.model) << read.message;
        const PileSection& s = read.model->sections.section[1];
        for (std::size_t k = 0; k < type.items.size(); ++k)
            EXPECT_EQ(s.*type.items[k]->field, valueOf(static_cast<int>(k), true)) << type.items[k]->key;
        // concreteStrengthItem names the field that must hold the block's f'c.
        EXPECT_EQ(s.*concreteStrengthItem().field, 4000.0);
    }
}

TEST(InputItems, ElasticShapeItemsAreTheFieldsTheReaderFillsInOrder) {
    for (const ElasticShapeItems& shape : elasticShapes()) {
        SCOPED_TRACE(std::string(shape.key));
        // Every shape is read through section type 11. A first value, the shape code and a modulus
        // of 29000000.0 come before the shape's items.
        std::string lines = "10.0\n" + std::to_string(shape.code) + "\n29000000.0\n";
        for (std::size_t k = 0; k < shape.items.size(); ++k) lines += std::to_string(valueOf(static_cast<int>(k), true)) + "\n";
        const InputModel read = readInputModel(kOptions + "SECTIONS\n1\n1\n11\n" + lines + "END\n");
        ASSERT_TRUE(read.model) << read.message;
        const PileSection& s = read.model->sections.section[1];
        EXPECT_EQ(s.*elasticModulusItem().field, 29000000.0);
        for (std::size_t k = 0; k < shape.items.size(); ++k)
            EXPECT_EQ(s.*shape.items[k]->field, valueOf(static_cast<int>(k), true)) << shape.items[k]->key;
    }
}

TEST(InputItems, EveryModelCodeAndSectionTypeIsDescribedOnce) {
    for (int code = kFirstPyModelCode; code <= kLastPyModelCode; ++code) EXPECT_NE(soilModelOf(code), nullptr) << code;
    // These are the 17 section codes, two of them negative. Together with the two sizes of 17,
    // this ties each code to one entry.
    for (int code : {0, 1, 2, 3, -3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -13, 14})
        EXPECT_NE(sectionTypeOf(code), nullptr) << code;
    EXPECT_EQ(soilModels().size(), 17u);
    EXPECT_EQ(sectionTypes().size(), 17u);
}

// The text between "<!-- items: NAME -->" and "<!-- end of items -->" in the input reference.
std::string referenceBlock(const std::string& name) {
    // MERVIK_DOCS is a string literal joined to "/input.md" at compile time.
    const std::string text = testing::readFile(MERVIK_DOCS "/input.md");
    const std::string open = "<!-- items: " + name + " -->\n";
    const std::size_t start = text.find(open);
    // A missing block returns a text naming it, so the comparison fails with a readable value.
    if (start == std::string::npos) return "(no block " + name + ")";
    const std::size_t stop = text.find("<!-- end of items -->", start);
    // The block runs from just after the opening marker's newline up to the end marker. Without an
    // end marker, substr takes the rest of the file.
    return text.substr(start + open.size(), stop - start - open.size());
}

TEST(InputItems, InputReferenceTablesAreMadeFromTheDescription) {
    // Each block of the reference must equal the generated table character for character.
    EXPECT_EQ(referenceBlock("soil"), soilItemTable());
    EXPECT_EQ(referenceBlock("sections"), sectionItemTable());
}

}  // namespace
}  // namespace mervik
