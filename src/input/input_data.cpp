// The input data file as a whole: the loop over its sections, the small sections read directly
// here, and the list of distinct axial thrusts built once END has been read.
#include <algorithm>
#include <string>
#include <string_view>

#include <utility>

#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "input/item_lines.hpp"
#include "input/model.hpp"
#include "input/options.hpp"
#include "input/reader.hpp"
#include "report/layout.hpp"

namespace mervik {

namespace {

constexpr double kPi = 3.141592653589793;

// Reads up to five lines into title[1] to title[5], leaving slot 0 unused. The first failed read
// ends the section, and the later titles stay as they were.
void readTitle(Run& run) {
    writeTextLine(run.messages, "Reading title data");
    for (int k = 1; k <= 5; ++k) {
        if (!readTextLine(run, run.model.title[static_cast<std::size_t>(k)])) return;
    }
}

// Axial thrusts of a run that computes the section capacities and stiffnesses only; they take
// the place of the load cases' thrust column.
void readAxialThrustLoads(Run& run) {
    Loading& loading = run.model.loading;
    int n = 0;
    if (!readInt(run, n)) return;
    // A count below 1 reads no thrust lines and still leaves one load case. Its thrust is whatever
    // the model already held.
    if (n < 1) {
        loading.loadCaseCount = 1;
        return;
    }
    // When checkCapacity turns the count down, no line is read and loadCaseCount keeps its earlier
    // value.
    if (!checkCapacity(run, n, kMaxLoadCases, "axial thrust loads")) return;
    writeTextLine(run.messages, "Reading axial thrust force data for EI-only computations");
    // The entry number on each line is read and discarded. The loop counter picks the slot, so
    // lines numbered 7 and 9 fill cases 1 and 2.
    int entry = 0;
    for (int k = 1; k <= n; ++k) {
        if (!readFree(run, {intItem(entry), realItem(loading.loadCase[static_cast<std::size_t>(k)].axialThrust)})) return;
    }
    loading.loadCaseCount = n;
    // Only the thrust column is put in ascending order.
    Table<double, kMaxLoadCases> thrust{};
    for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) thrust[k] = loading.loadCase[k].axialThrust;
    std::sort(thrust.begin() + 1, thrust.begin() + 1 + n);
    for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) loading.loadCase[k].axialThrust = thrust[k];
}

void readTipShear(Run& run) {
    TipShearCurve& tip = run.model.tipShear;
    int n = 0;
    if (!readInt(run, n)) return;
    if (!checkCapacity(run, n, kMaxTipShearPoints, "tip shear points")) return;
    // A negative count is kept as no points. The count is set before the points are read.
    tip.count = std::max(n, 0);
    // After the loop, std::exchange moves the count into ignoredCount and leaves count at 0: four
    // points read with useTipShear off give count 0 and ignoredCount 4. The options seen are those
    // read so far, so this relies on OPTIONS coming before TIP SHEAR.
    if (n <= 0) return;
    writeTextLine(run.messages, "Reading tip shear data");
    int point = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) {
        if (!readFree(run, {intItem(point), realItem(tip.displacement[k]), realItem(tip.shear[k])})) return;
    }
    // The points are read in any case, but act only when the options ask for them.
    if (!run.model.options.useTipShear) tip.ignoredCount = std::exchange(tip.count, 0);
}

// The first line holds the ground slope, the second the pile batter, both in degrees.
void readBatterAndSlope(Run& run) {
    writeTextLine(run.messages, "Reading pile batter and ground slope angles");
    double slope = 0.0, batter = 0.0;
    if (!readReal(run, slope)) return;
    if (!readReal(run, batter)) return;
    SlopeAngles& angles = run.model.slope;
    angles.groundSlope = slope * kPi / 180.0;
    angles.pileBatter = batter * kPi / 180.0;
    // Both angles are stored in radians, along with their difference. A ground slope of 10 degrees
    // and a batter of 4 degrees give an effective slope of 6 degrees, 0.1047 rad.
    angles.effectiveSlope = angles.groundSlope - angles.pileBatter;
    // The reads recorded their line under the locals slope and batter. Copying those lines onto
    // the stored fields lets checks name the line; without this, itemLine would give 0 for the
    // stored fields.
    recordItemLine(run, &angles.groundSlope, itemLine(run, &slope));
    recordItemLine(run, &angles.pileBatter, itemLine(run, &batter));
}

void readPyModifiers(Run& run) {
    PyModifierTable& table = run.model.pyModifiers;
    int n = 0;
    if (!readInt(run, n)) return;
    if (!checkCapacity(run, n, kMaxPyModifierPoints, "p-y multiplier points")) return;
    // The count is stored as read. Each point line holds a discarded point number, a depth and the
    // p and y multipliers. Both the GROUPEFF and the GROUP EFFECT FACTORS headers lead here.
    table.count = n;
    // As with tip shear, after the loop the count moves to ignoredCount when usePyModifiers is
    // off, and count becomes 0.
    if (n <= 0) return;
    writeTextLine(run.messages, "Reading p-y multiplier data");
    int point = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) {
        if (!readFree(run, {intItem(point), realItem(table.depth[k]), realItem(table.pMultiplier[k]),
                            realItem(table.yMultiplier[k])}))
            return;
    }
    // The multipliers are read in any case, but act only when the options ask for them.
    if (!run.model.options.usePyModifiers) table.ignoredCount = std::exchange(table.count, 0);
}

void readSoilMovements(Run& run) {
    // With the option off, no line of the section is read, so the section loop takes the next line
    // as a header.
    if (!run.model.options.useSoilMovement) return;
    writeTextLine(run.messages, "Reading soil movement data");
    int n = 0;
    if (!readInt(run, n)) return;
    // Fewer than 2 or more than kMaxSoilMovementPoints lines end the run with input error 53,
    // written to both the messages and the report. A count of 1 fails here.
    if (n < 2 || n > kMaxSoilMovementPoints) {
        for (Channel* channel : {&run.messages, &run.report}) {
            writeInputErrorHeading(*channel, 53);
            writeBlankLines(*channel, 1);
            writeLayout(*channel, R"("Number of lines specified for soil movement data = ",I0)", {n});
            writeTextLine(*channel, "The number of lines of soil movement data cannot be less than 2 or exceed 100.");
            writeBlankLines(*channel, 1);
        }
        raiseInputError(run, 53);
        return;
    }
    SoilMovementProfile& profile = run.model.soilMovement;
    int point = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) {
        // A value of 25 read in SI is kept as 0.025, divided right after its own line is read.
        if (!readFree(run, {intItem(point), realItem(profile.depth[k]), realItem(profile.movement[k])})) return;
        // Movements are given in millimeters in SI and kept in meters.
        if (run.model.options.IUNITS == kSI) profile.movement[k] /= 1000.0;
    }
    // The count is set only once every line has been read, so a failed read leaves the earlier
    // count in place.
    profile.count = n;
}

void readPyOutputDepths(Run& run) {
    PyOutputDepths& depths = run.model.pyOutputDepths;
    // This section does not set enabled. When it is false, no line of the section is read.
    if (!depths.enabled) return;
    writeTextLine(run.messages, "Reading p-y output depths data");
    int n = 0;
    if (!readInt(run, n)) return;
    if (!checkCapacity(run, n, kMaxPyOutputDepths, "p-y output depths")) return;
    // A negative count is kept as 0 and reads no line.
    depths.count = std::max(n, 0);
    int entry = 0;
    for (std::size_t k = 1; k <= static_cast<std::size_t>(std::max(n, 0)); ++k) {
        if (!readFree(run, {intItem(entry), realItem(depths.depth[k])})) return;
    }
}

// The distinct axial thrusts, ascending, for which every section gets its moment-curvature
// relations: from the LRFD loading groups or from the load cases; kips in US units.
void buildAxialThrustList(Run& run) {
    AnalysisModel& m = run.model;
    // No list is built for an interaction run or for a model without sections. The list then keeps
    // what it held.
    if (m.options.computeInteraction || m.sections.count < 1) return;
    Table<double, kMaxAxialThrusts> work{};
    int n = 0;
    if (m.options.useLrfd) {
        // The counts are clamped to the range 0 to kMaxAxialThrusts. A larger count therefore uses
        // only the first kMaxAxialThrusts thrusts.
        n = std::clamp(m.lrfd.groupCount, 0, kMaxAxialThrusts);
        for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) work[k] = m.lrfd.group[k].axialLoad;
    } else {
        n = std::clamp(m.loading.loadCaseCount, 0, kMaxAxialThrusts);
        for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) work[k] = m.loading.loadCase[k].axialThrust;
    }
    // In US units the thrusts go from pounds to kips: 150000 becomes 150.
    if (m.options.IUNITS == kUSCS) {
        for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) work[k] /= 1000.0;
    }
    // Sorting puts equal thrusts next to each other. The search below still scans every entry kept
    // so far and compares values exactly.
    std::sort(work.begin() + 1, work.begin() + 1 + n);
    AxialThrustList& list = m.axialThrusts;
    // The list is cleared so that thrusts from an earlier build do not remain.
    list = AxialThrustList{};
    for (std::size_t k = 1; k <= static_cast<std::size_t>(n); ++k) {
        const bool repeated = std::find(list.thrust.begin() + 1, list.thrust.begin() + 1 + list.count, work[k]) !=
                              list.thrust.begin() + 1 + list.count;
        // Only exact repeats are skipped: 100, 100, 250 give a list of 100 and 250 with count 2.
        if (list.count > 0 && repeated) continue;
        list.thrust[static_cast<std::size_t>(++list.count)] = work[k];
    }
}

// Pairs a header text with the function that reads its section.
struct SectionReader {
    std::string_view header;
    void (*read)(Run&);
};

// A header matched by several rows would go to the last of them, because the lookup keeps scanning
// after a match. GROUPEFF and GROUP EFFECT FACTORS are two spellings that share one reader.
constexpr SectionReader kSectionReaders[] = {
    {"TITLE", readTitle},
    {"OPTIONS", readOptions},
    {"SECTIONS", readSections},
    {"AXIAL THRUST LOADS", readAxialThrustLoads},
    {"SOIL LAYERS", readSoilLayers},
    {"TIP SHEAR", readTipShear},
    {"PILE BATTER AND SLOPE", readBatterAndSlope},
    {"GROUPEFF", readPyModifiers},
    {"GROUP EFFECT FACTORS", readPyModifiers},
    {"LRFD LOADS", readLrfdLoads},
    {"LRFD FACTORS AND CASES", readLrfdCombinations},
    {"LOADING", readLoading},
    {"SOIL MOVEMENTS", readSoilMovements},
    {"DEPTHS OF PRINTED P-Y CURVES", readPyOutputDepths},
};

}  // namespace

// END counts as a header for this test, although no reader belongs to it.
bool isSectionHeader(std::string_view line) {
    if (sameText(line, "END")) return true;
    for (const SectionReader& r : kSectionReaders)
        if (sameText(line, r.header)) return true;
    return false;
}

// Sections may come in any order and may repeat, and each repeat calls its reader again. The first
// line that is not a header ends the loop, and that line must be END.
void readInputData(Run& run) {
    writeTextLine(run.messages, "Input of data begun");
    std::string line;
    for (;;) {
        // The section name is cleared before each header is read, so the header line is not
        // attributed to the previous section.
        setInputSection(run, "");
        if (!readTextLine(run, line)) return;
        const SectionReader* reader = nullptr;
        for (const SectionReader& r : kSectionReaders)
            if (sameText(line, r.header)) reader = &r;
        if (reader == nullptr) break;
        // The header is stored as the table spells it, not as the file writes it.
        run.itemLines.headers.emplace_back(reader->header);
        setInputSection(run, reader->header);
        reader->read(run);
        // A failed section ends the input at once, and the thrust list is then not built.
        if (run.failed()) return;
    }
    setInputSection(run, "");
    // A line that is neither a known header nor END is reported as unrecognized. The end of the
    // file has already returned earlier, at the line read.
    if (!sameText(line, "END")) {
        unrecognizedLineError(run, line);
        return;
    }
    // The list is built only after END, so it sees the loads of whichever LOADING, LRFD or AXIAL
    // THRUST LOADS sections were read.
    buildAxialThrustList(run);
}

}  // namespace mervik
