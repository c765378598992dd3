// Reading the SOIL LAYERS block: the layer count, then per layer its model line and the
// property lines of its p-y model, and the profile values derived from the layers; the rock
// type table of the massive rock model.
#include "input/soil.hpp"

#include <array>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "input/item_lines.hpp"
#include "input/items.hpp"
#include "input/model.hpp"
#include "input/reader.hpp"
#include "report/layout.hpp"

namespace mervik {
namespace {

void writeUnknownModelMessage(Channel& channel, int layer, int code) {
    writeInputErrorHeading(channel, kErrUnknownModel);
    writeBlankLines(channel, 1);
    writeLayout(channel, R"("Problem:  Soil layer ",I0," has the p-y model code ",I0,", which is not one of the codes 1 to 17.")",
                {layer, code});
    writeTextLine(channel, "Solution:  Correct the model code of the layer.");
}

// Input error of a line that is missing in the layers: the text names the line where the
// expected item is found missing and what was expected there.
constexpr int kErrMissingLine = 86;

// The next line that holds text, from the cursor on, without reading it, and its number.
bool peekTextLine(const Run& run, std::string& text, int& number) {
    const InputText& in = run.input;
    std::size_t cursor = in.cursor;
    int n = in.lineNumber;
    while (cursor < in.content.size()) {
        std::size_t stop = in.content.find('\n', cursor);
        if (stop == std::string::npos) stop = in.content.size();
        std::string_view line(in.content.data() + cursor, stop - cursor);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        ++n;
        cursor = stop + 1;
        if (line.find_first_not_of(" \t") == std::string_view::npos) continue;
        text.assign(line);
        number = n;
        return true;
    }
    return false;
}

std::vector<std::string> wordsOf(std::string_view line) {
    std::vector<std::string> words;
    std::size_t p = 0;
    while (p < line.size()) {
        while (p < line.size() && (line[p] == ' ' || line[p] == '\t' || line[p] == ',')) ++p;
        if (p >= line.size() || line[p] == '/') break;
        const std::size_t start = p;
        while (p < line.size() && line[p] != ' ' && line[p] != '\t' && line[p] != ',' && line[p] != '/') ++p;
        words.emplace_back(line.substr(start, p - start));
    }
    return words;
}

bool isWholeNumber(const std::string& word) {
    std::size_t k = (!word.empty() && (word[0] == '+' || word[0] == '-')) ? 1 : 0;
    if (k >= word.size() || word.size() > 9) return false;
    for (; k < word.size(); ++k)
        if (!std::isdigit(static_cast<unsigned char>(word[k]))) return false;
    return true;
}

bool isNumberWord(const std::string& word) {
    char* end = nullptr;
    std::strtod(word.c_str(), &end);
    return end != word.c_str() && (*end == '\0' || *end == 'D' || *end == 'd');
}

// A line of the shape of a layer line: a whole number, then two numbers. With `modelCode`, the
// whole number must also be a p-y model code.
bool looksLikeLayerLine(std::string_view line, bool modelCode) {
    const std::vector<std::string> words = wordsOf(line);
    if (words.size() < 3 || !isWholeNumber(words[0]) || !isNumberWord(words[1]) || !isNumberWord(words[2])) return false;
    if (!modelCode) return true;
    const int code = std::atoi(words[0].c_str());
    return code >= kFirstPyModelCode && code <= kLastPyModelCode;
}

// Writes the text of input error 86 to the message file and the report and raises it.
void missingLineError(Run& run, const std::string& problem, const std::string& solution) {
    for (Channel* channel : {&run.messages, &run.report}) {
        writeBlankLines(*channel, 1);
        writeInputErrorHeading(*channel, kErrMissingLine);
        writeBlankLines(*channel, 1);
        writeTextLine(*channel, "Problem:  " + problem);
        writeTextLine(*channel, "Solution:  " + solution);
        writeBlankLines(*channel, 1);
    }
    raiseInputError(run, kErrMissingLine);
}

std::string quoted(std::string_view text) {
    const std::size_t last = text.find_last_not_of(" \t");
    return "\"" + std::string(text.substr(0, last == std::string_view::npos ? 0 : last + 1)) + "\"";
}

// The property line of the layer (top or bottom) must come next: a section header there means
// that the line is missing.
bool propertyLineFollows(Run& run, int layer, int code, std::string_view end) {
    std::string next;
    int line = 0;
    if (!peekTextLine(run, next, line) || !isSectionHeader(next)) return true;
    missingLineError(run,
                     "Line " + std::to_string(line) + " of the input data file holds the section header " + quoted(next) +
                         " where the property line for the " + std::string(end) + " of soil layer " +
                         std::to_string(layer) + " (" + propertyLineItems(code) + ") is expected.",
                     "Give soil layer " + std::to_string(layer) +
                         " its property lines, one for the top and one for the bottom of the layer.");
    return false;
}

// Where the line of soil layer `layer` is expected. `previous` is the last property line of the
// layer above (its number and text): when it has the shape of a layer line, a property line of
// the layer above is missing and that line was read in its place.
bool layerLineFollows(Run& run, int layer, int count, int previousCode, int previousLine, const std::string& previous) {
    std::string next;
    int line = 0;
    if (!peekTextLine(run, next, line)) return true;  // the end-of-file error follows
    if (looksLikeLayerLine(next, true)) return true;
    const bool shifted = layer > 1 && looksLikeLayerLine(previous, true);
    if (!shifted && looksLikeLayerLine(next, false)) return true;  // a layer line with an unknown code: error 93
    const std::string where = "line " + std::to_string(line) + " of the input data file holds " + quoted(next) +
                              " where the line of soil layer " + std::to_string(layer) +
                              " (p-y model code 1 to 17, depth of top, depth of bottom) is expected";
    const std::string sentence = "L" + where.substr(1);  // the same, opening a sentence
    if (shifted) {
        missingLineError(run,
                         "A property line of soil layer " + std::to_string(layer - 1) + " is missing. Line " +
                             std::to_string(previousLine) + " holds " + quoted(previous) +
                             ", a layer line, where the property line for the bottom of soil layer " +
                             std::to_string(layer - 1) + " (" + propertyLineItems(previousCode) +
                             ") is expected, and so " + where + ".",
                         "Give soil layer " + std::to_string(layer - 1) +
                             " its two property lines, for the top and for the bottom of the layer, before the line of soil layer " +
                             std::to_string(layer) + ".");
    } else if (isSectionHeader(next)) {
        missingLineError(run, sentence + ": the section gives fewer layers than its count of " + std::to_string(count) + ".",
                         "Give every layer its layer line and property lines, or correct the number of layers.");
    } else {
        missingLineError(run, sentence + ".",
                         "Check the lines of the layer above: each layer takes its layer line and the property lines of its model.");
    }
    return false;
}

// One user-input curve: the line with the unit weight and the point count, then one line per
// point. The count is checked against the table before any point is stored.
bool readUserCurve(Run& run, double& gamma, UserPyCurve& curve, double depth) {
    int count = 0;
    if (!readFree(run, {realItem(gamma), intItem(count)})) return false;
    if (!checkCapacity(run, count, kMaxUserPyPoints, "points of a user-input p-y curve")) return false;
    curve.depth = depth;
    curve.count = count > 0 ? count : 0;  // a count below 1 reads no points
    for (int j = 1; j <= curve.count; ++j) {
        const auto k = static_cast<std::size_t>(j);
        if (!readFree(run, {realItem(curve.y[k]), realItem(curve.p[k])})) return false;
    }
    return true;
}

// One property line of a layer's model: the items of the model's description, in order, at the
// top or at the bottom of the layer.
bool readPropertyLine(Run& run, SoilLayer& s, const SoilModelItems& model, bool top) {
    std::vector<FreeItem> items;
    for (const SoilItem* item : model.items) {
        if (item->whole != nullptr) items.push_back(intItem(top ? (s.*item->whole).top : (s.*item->whole).bottom));
        else items.push_back(realItem(top ? (s.*item->real).top : (s.*item->real).bottom));
    }
    return readFree(run, items);
}

// The property lines of one layer's model, the values at the top first, then those at the
// bottom. Each line is one free-format read.
bool readProperties(Run& run, SoilLayer& s, int layer) {
    if (s.modelCode == kPyUserCurves)
        return readUserCurve(run, s.gamma.top, s.userCurveTop, s.depthTop) &&
               readUserCurve(run, s.gamma.bottom, s.userCurveBottom, s.depthBottom);
    const SoilModelItems* model = soilModelOf(s.modelCode);
    if (model == nullptr || model->items.empty()) return true;  // frozen soil: no property lines
    return propertyLineFollows(run, layer, s.modelCode, "top") && readPropertyLine(run, s, *model, true) &&
           propertyLineFollows(run, layer, s.modelCode, "bottom") && readPropertyLine(run, s, *model, false);
}

}  // namespace

void readSoilLayers(Run& run) {
    setInputSection(run, "SOIL LAYERS");
    writeTextLine(run.messages, "Reading soil layering data");
    SoilProfile& profile = run.model.soil;

    int count = 0;
    if (!readInt(run, count)) return;
    if (!checkCapacity(run, count, kMaxLayers, "soil layers")) return;

    int accepted = 0;
    int previousCode = 0, previousLine = 0;
    std::string previous;  // the last property line of the layer above
    for (int i = 1; i <= count; ++i) {
        int code = 0;
        double top = 0.0, bottom = 0.0;
        if (!layerLineFollows(run, i, count, previousCode, previousLine, previous)) return;
        if (!readFree(run, {intItem(code), realItem(top), realItem(bottom)})) return;
        const int layerLine = run.input.lineNumber;
        if (code < kFirstPyModelCode || code > kLastPyModelCode) {
            // A layer without a model would leave the layers after it out of step with their
            // property lines, so the file is rejected here.
            writeUnknownModelMessage(run.messages, i, code);
            writeUnknownModelMessage(run.report, i, code);
            raiseInputError(run, kErrUnknownModel);
            return;
        }
        // A layer read again (a second SOIL LAYERS block) starts from a blank record, so that
        // no property of a previous model survives.
        SoilLayer& layer = profile.layer[static_cast<std::size_t>(i)];
        layer = SoilLayer{};
        layer.modelCode = code;
        layer.depthTop = top;
        layer.depthBottom = bottom;
        for (const void* item : {static_cast<const void*>(&layer.modelCode), static_cast<const void*>(&layer.depthTop),
                                 static_cast<const void*>(&layer.depthBottom)})
            recordItemLine(run, item, layerLine);
        if (!readProperties(run, layer, i)) return;
        previousCode = code;
        previousLine = run.input.lineNumber;
        previous = code == kPyFrozenSoil ? std::string() : run.input.lastLine;  // frozen soil has no property line

        ++accepted;
        profile.propertyDepth[static_cast<std::size_t>(2 * accepted - 1)] = top;
        profile.propertyDepth[static_cast<std::size_t>(2 * accepted)] = bottom;
    }

    profile.layerCount = accepted;
    profile.propertyPointCount = 2 * accepted;
    profile.groundSurface = profile.layer[1].depthTop;
}

namespace {

struct RockTypeEntry {
    std::string_view name;
    int mi;
};

// Named rock types 1 to 42 with their Hoek-Brown mi.
constexpr std::array<RockTypeEntry, 42> kNamedRockTypes = {{
    {"anhydrite", 12}, {"breccias", 20}, {"chalk", 7}, {"claystones", 4}, {"conglomerates", 21},
    {"dolomites", 9}, {"greywackes", 18}, {"gypsum", 10}, {"marls", 7}, {"sandstones", 17},
    {"siltstones", 7}, {"shales", 6}, {"crystalline limestones", 12}, {"micritic limestones", 8},
    {"sparitic limestones", 10},
    {"amphibolites", 26}, {"gneiss", 28}, {"hornfels", 19}, {"marble", 9}, {"metasandstone", 19},
    {"migmatite", 29}, {"phyllites", 7}, {"quartzites", 20}, {"schists", 10}, {"slates", 7},
    {"agglomerate", 19}, {"andesite", 25}, {"basalt", 25}, {"breccia", 19}, {"dacite", 25},
    {"diabase", 15}, {"diorite", 25}, {"dolerite", 16}, {"gabbro", 27}, {"granite", 32},
    {"granodiorite", 29}, {"norite", 20}, {"obsidian", 19}, {"perioditite", 25}, {"porphyries", 20},
    {"rhyolite", 25}, {"tuff", 13},
}};

constexpr int kLastSedimentary = 15;
constexpr int kLastMetamorphic = 25;
constexpr int kLastIgneous = 42;
constexpr int kLastRockType = 71;

}  // namespace

std::optional<RockType> rockTypeOf(int code) {
    if (code < 1 || code > kLastRockType) return std::nullopt;
    // Unclassified rock: the code itself carries mi, from 4 (code 43) to 32 (code 71).
    if (code > kLastIgneous) return RockType{"unclassified", "User-defined", static_cast<double>(code - 39)};
    const RockTypeEntry& entry = kNamedRockTypes[static_cast<std::size_t>(code - 1)];
    const std::string_view group = code <= kLastSedimentary   ? "sedimentary"
                                   : code <= kLastMetamorphic ? "metamorphic"
                                                              : "igneous";
    return RockType{group, entry.name, static_cast<double>(entry.mi)};
}

std::optional<double> hoekBrownMiForRockType(int code) {
    if (const auto rock = rockTypeOf(code)) return rock->mi;
    return std::nullopt;
}

}  // namespace mervik
