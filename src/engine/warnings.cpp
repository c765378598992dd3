// Warning registry, warning texts and the warning summary of the report.
#include "engine/warnings.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "report/layout.hpp"

namespace mervik {

namespace {

// Pairs a warning number with the lines that writeWarningSummary prints for it. The 28 numbers in
// kWarningTexts are all distinct, so warningText, which returns the first match, finds exactly one
// text for each of them.
struct WarningText {
    int number;
    std::vector<std::string_view> lines;
};

// Texts of the warnings, "" standing for an empty line.
const std::array<WarningText, 28> kWarningTexts = {{
        {302, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable value was input for friction angle has been specified",
             "for a soil layer defined uisng the sand criteria.  The input value is",
             "either smaller than 20 degrees or higher than 48 degrees.  The input",
             "data should be checked for correctness.",
             "",
         }},
        {303, {
             "**** Warning ****",
             "",
             "An unreasonable value was input for friction angle has been specified for a",
             "soil layer defined uisng the API sand criteria.  The input value is either",
             "smaller than 20 degrees or higher than 48 degrees.  The input data should",
             "be checked for correctness.",
             "",
         }},
        {305, {
             "***** Warning *****",
             "",
             "Too many values were calculated for moment-curvature.",
             "This may indicate that the pile is too weak or is under-reinforced, ",
             "where all reinforcing steel has yielded.  You should examine your input ",
             "data and increase the amount of steel reinforcement if necessary.",
         }},
        {308, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for uniaxial compressive strength has been ",
             "specified for a soil defined using the vuggy limestone criteria.",
             "The input value is outside of the range of 1,000 to 2,500 psi (6,895 to 17,237 kPa).",
             "You should check your input data for correctness.",
             "",
         }},
        {316, {
             "***** Warning *****",
             "",
             "The input value for k_rm used by the weak rock criteria is smaller than ",
             "0.00005.  This value is outside the recommended range of 0.00005 to 0.0005.",
             "You should check your input data for accuracy.",
             "",
         }},
        {317, {
             "**** Warning - Possible Input Data Error ****",
             "",
             "The input value for k_rm used by the weak rock criteria is ",
             "greater than 0.0005.  This value is outside the recommended ",
             "range of 0.00005 to 0.005.  You should check your input data",
             "for accuracy.",
             "",
         }},
        {354, {
             "",
             "**** Warning - Possible Modelling Error ****",
             "",
             "The depth of this liquefied sand layer is deeper than the recommended depth ",
             "limit of 6 meters for using the p-y criteria for liquefied sand.",
             "Please consult the Mervik Technical Manual for additional background ",
             "information regarding limitations on the use of the liquefied sand criteria.",
             "",
         }},
        {355, {
             "",
             "**** Warning - Possible Design Error ****",
             "",
             "Maximum moment capacity was reached at maximum compressive strains that are",
             "smaller than 0.003.  This usually indicates that the pile section is under-",
             "reinforced.  The user should carefully examine the moment-curve results to",
             "determine if additional reinforcement or higher prestressing force is needed",
             "to achieve the necessary moment capacity.",
             "",
         }},
        {360, {
             "**** Warning ****",
             "",
             "A soil layer without a p-y model (frozen soil, code 17) holds nodes of the pile.",
             "The layer gives the pile no lateral resistance: the soil modulus of its nodes is zero.",
             "Give the layer a p-y model when it is meant to resist the pile.",
             "",
         }},
        {400, {
             "",
             "**** Warning - Failure for One or More LRFD Load Cases ****",
             "",
             "This warning message is provided to alert the user that one or more of ",
             "LRFD load cases has overloaded the structural capacity of the pile.",
         }},
        {3041, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a soil",
             "defined using the soft clay criteria.  The input value is greater than 8.68",
             "psi (1,250 psf).  You should check your input data for correctness.",
             "",
         }},
        {3042, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a soil",
             "defined using the soft clay criteria.",
             "The input value is greater than 59.85 kPa. You should check your input data for correctness.",
             "",
         }},
        {3051, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer.",
             "defined using the stiff clay with free water criteria.  The input value is ",
             "less than 3.47 psi (500 psf). You should check your input data for correctness.",
             "",
         }},
        {3052, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer.",
             "defined using the stiff clay with free water criteria.  The input value is ",
             "greater than 55.55 psi (8,000 psf).  You should check your input data for",
             "correctness.",
             "",
         }},
        {3053, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer.",
             "defined using the stiff clay with free water criteria.  The input value is ",
             "less than 23.94kPa.  You should check your input data for correctness.",
             "",
         }},
        {3054, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer. ",
             "defined using the stiff clay with free water criteria.  The input value is ",
             "greater than 383.04 kPa.  You should check your input data for correctness.",
             "",
         }},
        {3061, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer. ",
             "defined using the stiff clay without free water criteria.  The input value is ",
             "less than 3.47 psi (500 psf).  You should check your input data for correctness.",
             "",
         }},
        {3062, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer.",
             "defined using the stiff clay without free water criteria.  The input value is ",
             "greater than 8,000 psf (55.55 psi).  You should check your input data for correctness.",
             "",
         }},
        {3063, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer.",
             "defined using the stiff clay without free water criteria.  The input value is ",
             "less than 23.94 kPa.  You should check your input data for correctness.",
             "",
         }},
        {3064, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer.",
             "defined using the stiff clay without free water criteria.  The input value is ",
             "greater than 383.04 kPa.  You should check your input data for correctness.",
             "",
         }},
        {3071, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for the compressive strength has been specified",
             "for a soil defined using the weak rock criteria.  The input value is less ",
             "than 100 psi.  You should check your input data for correctness.",
             "",
         }},
        {3072, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for unconfined compressive strength has been ",
             "specified for a soil defined using the weak rock criteria.  The input value",
             "is greater than 1000 psi.  You should check your input data for correctness.",
             "",
         }},
        {3073, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for unconfined compressive strength has been ",
             "specified for a soil defined using the weak rock criteria.  The input value",
             "is less than  689.5 kPa.  You should check your input data for correctness.",
             "",
         }},
        {3074, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for unconfined compressive strength has been",
             "specified for a soil defined using the weak rock criteria.  The input value",
             "is greater than 6895 kPa.  You should check your input data for correctness.",
             "",
         }},
        {3261, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer.",
             "defined using the stiff clay without free water criteria using k.",
             "The input value is less than 500 psf (3.47 psi).",
             "   You should check your input data for correctness.",
             "",
         }},
        {3262, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer.",
             "defined using the stiff clay without free water criteria using k.",
             "The input value is greater than 8,000 psf (55.55 psi).",
             "You should check your input data for correctness.",
             "",
         }},
        {3263, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer.",
             "defined using the stiff clay without free water criteria using k.",
             "The input value is less than 23.94 kPa.",
             "You should check your input data for correctness.",
             "",
         }},
        {3264, {
             "",
             "**** Warning ****",
             "",
             "An unreasonable input value for shear strength has been specified for a layer.",
             "defined using the stiff clay without free water criteria using k.",
             "The input value is greater than 383.04 kPa.",
             "You should check your input data for correctness.",
             "",
         }},
}};

}  // namespace

// Counts one report of warning w in the registry. The sign is dropped, so recordWarning(r, -303)
// and recordWarning(r, 303) both raise counts[303]. The counts array is indexed directly by
// warning number, and slot 0 never receives a count.
void recordWarning(WarningRegistry& registry, int w) {
    const int n = std::abs(w);
    // A number of zero or above kMaxWarningNumber is dropped without a trace: no count is raised
    // and anyWarning stays as it was.
    if (n < 1 || n > kMaxWarningNumber) return;
    // The count stops at kMaxWarningNumber. Repeats beyond that are absorbed, so the "reported N
    // times" line in the summary never shows more than that bound.
    int& count = registry.counts[static_cast<std::size_t>(n)];
    if (count < kMaxWarningNumber) ++count;
    // This flag is set on every accepted warning. clearWarningCounts leaves it alone and
    // resetWarnings clears it, so it can outlive the counts.
    registry.anyWarning = true;
}

// Zeroes the counts but keeps anyWarning. After this call a registry can report anyWarning true
// while distinctWarnings is 0. resetWarnings clears both.
void clearWarningCounts(WarningRegistry& registry) { registry.counts.fill(0); }

// Returns the registry to its state before any warning: all counts are zero and anyWarning is
// false.
void resetWarnings(WarningRegistry& registry) {
    registry.counts.fill(0);
    registry.anyWarning = false;
}

// Counts the warning numbers with a nonzero count, starting past slot 0. With counts[302] = 2 and
// counts[3041] = 1 the result is 2, whatever the counts themselves are.
int distinctWarnings(const WarningRegistry& registry) {
    return static_cast<int>(std::count_if(registry.counts.begin() + 1, registry.counts.end(), [](int c) { return c != 0; }));
}

// Returns the lowest warning number with a nonzero count, or 0 when no count is set. The scan runs
// upwards from 1, so with 355 and 302 recorded it returns 302.
int firstWarning(const WarningRegistry& registry) {
    for (int n = 1; n <= kMaxWarningNumber; ++n)
        if (registry.counts[static_cast<std::size_t>(n)] != 0) return n;
    return 0;
}

namespace {
// A lasting empty list, so that warningText can return a reference for a number that has no text
// without handing out a reference to a temporary.
const std::vector<std::string_view> kNoText;
}  // namespace

// Finds a text by a linear search over the table. An unknown number gives the empty kNoText, and
// the summary then prints only its count line.
const std::vector<std::string_view>& warningText(int n) {
    for (const WarningText& t : kWarningTexts)
        if (t.number == n) return t.lines;
    return kNoText;
}

// Writes the warning part of the report. It either writes one line saying there were no messages,
// or writes a header followed by every counted warning in rising order of number, each as its
// count line and then its text.
void writeWarningSummary(const WarningRegistry& registry, Channel& report) {
    // The choice rests on the counts, not on anyWarning. A registry whose counts were cleared by
    // clearWarningCounts takes this branch even though anyWarning is still set.
    if (distinctWarnings(registry) == 0) {
        writeLayout(report, R"(//,"No error or warning messages were generated by this analysis.",/)");
        return;
    }
    // The header is a rule of 80 dashes, the title indented by 26 blanks, and a second rule of 80
    // dashes.
    writeLayout(report, R"(//,80("-"),/,26X,"Summary of Warning Messages",/,80("-"),/)");
    // The loop runs over the same 1..kMaxWarningNumber range that recordWarning accepts, so every
    // counted number is visited once, in ascending order.
    for (int n = 1; n <= kMaxWarningNumber; ++n) {
        const int count = registry.counts[static_cast<std::size_t>(n)];
        if (count == 0) continue;
        // The count is written into the line as an integer, so a warning recorded three times
        // produces "The following warning was reported 3 times".
        writeLayout(report, R"("The following warning was reported ",I0," times",/)", {count});
        // Each stored line is written as it stands. The empty strings in kWarningTexts become
        // blank lines, which set the text off from its neighbours.
        for (std::string_view line : warningText(n)) writeTextLine(report, line);
    }
}

}  // namespace mervik
