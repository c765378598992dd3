// The OPTIONS block of the input data file.
#include "input/options.hpp"

#include <cctype>
#include <string>
#include <string_view>

#include "engine/errors.hpp"
#include "engine/run.hpp"
#include "input/item_lines.hpp"
#include "input/reader.hpp"
#include "report/layout.hpp"

namespace mervik {

namespace {

// A YES/NO option line; anything else is input error 95 with the option's report text.
bool readYesNo(Run& run, std::string_view keyword, bool& flag, std::string_view errorLayout) {
    // The line is compared as a whole with the keyword, one space and YES or NO. The caller's flag
    // is only written when one of the two matches.
    std::string line;
    if (!readTextLine(run, line)) return false;
    const std::string yes = std::string(keyword) + " YES";
    const std::string no = std::string(keyword) + " NO";
    if (sameText(line, yes)) {
        flag = true;
    } else if (sameText(line, no)) {
        flag = false;
    } else {
        // The unrecognised-command text goes to the report only. The caller stops reading on the
        // false result.
        writeLayout(run.report, errorLayout);
        raiseInputError(run, 95);
        return false;
    }
    return true;
}

// Columns 15 to 20 of the loading line: a real number in a six-character field in which
// blanks count as nothing; an empty field is 0.
bool cyclesField(std::string_view field, double& value) {
    // Blanks anywhere in the field are dropped before the number is parsed, so a field of "  1 0 "
    // reads as 10.
    std::string digits;
    for (char c : field)
        if (c != ' ') digits.push_back(c);
    if (digits.empty()) {
        value = 0.0;
        return true;
    }
    char* end = nullptr;
    const double v = std::strtod(digits.c_str(), &end);
    // strtod must consume every remaining character. A field such as "10x" stops at the x and is
    // refused.
    if (end != digits.c_str() + digits.size()) return false;
    // A text that strtod consumes whole but that ends in neither a digit nor a point, such as
    // "INF", is refused here.
    if (!(std::isdigit(static_cast<unsigned char>(digits.back())) || digits.back() == '.')) return false;
    value = v;
    return true;
}

void toleranceError(Run& run, int n, std::string_view problem, std::string_view recommendation) {
    // Each error text is written to the messages first and then to the report, and the error is
    // raised once after both.
    for (Channel* channel : {&run.messages, &run.report}) {
        writeBlankLines(*channel, 1);
        writeInputErrorHeading(*channel, n);
        writeBlankLines(*channel, 1);
        writeTextLine(*channel, problem);
        writeTextLine(*channel, recommendation);
        writeBlankLines(*channel, 1);
    }
    raiseInputError(run, n);
}

void incrementsError(Run& run, int n, std::string_view problem, std::string_view solution) {
    for (Channel* channel : {&run.messages, &run.report}) {
        writeInputErrorHeading(*channel, n);
        writeBlankLines(*channel, 1);
        writeTextLine(*channel, problem);
        writeBlankLines(*channel, 1);
        writeTextLine(*channel, solution);
    }
    raiseInputError(run, n);
}

// An interaction diagram is no part of a lateral analysis: the request leaves the run without
// the list of axial thrusts from which the sections get their moment-curvature relations, so
// the nonlinear bending stiffness of the pile could not be computed.
void interactionInLateralRunError(Run& run, int line) {
    for (Channel* channel : {&run.messages, &run.report}) {
        writeBlankLines(*channel, 1);
        writeInputErrorHeading(*channel, kErrInteractionInLateralRun);
        writeBlankLines(*channel, 1);
        // The line number passed in fills the I0 field of the layout.
        writeLayout(*channel, R"("Problem:  ComputeInteraction YES (OPTIONS, line ",I0,") is given for a lateral analysis (ComputeEIOnly NO).")",
                    {line});
        writeTextLine(*channel, "          An interaction diagram is not computed in a lateral analysis, and the request leaves the");
        writeTextLine(*channel, "          pile sections without the axial thrusts of their moment-curvature relations.");
        writeBlankLines(*channel, 1);
        writeTextLine(*channel, "Solution:  Write ComputeInteraction NO for a lateral analysis.");
        writeBlankLines(*channel, 1);
    }
    raiseInputError(run, kErrInteractionInLateralRun);
}

}  // namespace

void unrecognizedLineError(Run& run, const std::string& line) {
    // resize both pads a short line and cuts a long one to kTextLineLength. The echoed line
    // therefore always has that width.
    std::string field = line;
    field.resize(kTextLineLength, ' ');
    for (Channel* channel : {&run.report, &run.messages}) {
        writeLayout(*channel, R"(//,"***** INPUT ERROR *****",//,"The following line is unrecognized or is out-of-order",//,A,//)",
                    {field});
    }
    // Input error 99 is raised after the text has gone to both the report and the messages.
    raiseInputError(run, 99);
}

// Reads the option lines in one fixed order, each line in its expected place. Every check returns
// at the first failure, so the options after a faulty line keep the values they held before the
// call.
void readOptions(Run& run) {
    writeTextLine(run.messages, "Reading analysis options");
    ProgramOptions& o = run.model.options;
    std::string line;

    if (!readTextLine(run, line)) return;
    // The first line of the block must name the unit system. Any other text there is reported as
    // an unrecognized or out-of-order line.
    if (sameText(line, "Units USCS")) {
        o.IUNITS = kUSCS;
    } else if (sameText(line, "Units SI")) {
        o.IUNITS = kSI;
    } else if (sameText(line, "Units GENERAL")) {
        o.IUNITS = kGeneral;
    } else {
        unrecognizedLineError(run, line);
        return;
    }

    if (!readYesNo(run, "UseLRFD", o.useLrfd, R"(/,"INPUT ERROR - Unrecognized command for LRFD analysis option")")) return;
    if (!readYesNo(run, "ComputeKmatrix", o.ib_ComputeKmatrix_1T0F,
                   R"(/,"INPUT ERROR - Unrecognized command for compute pile-head stiffness matrix option")"))
        return;
    if (!readYesNo(run, "UseTipShear", o.useTipShear, R"(/,"INPUT ERROR - Unrecognized command for tip shear option")"))
        return;
    if (!readYesNo(run, "UseSoilMovement", o.useSoilMovement,
                   R"(/,"INPUT ERROR - Unrecognized command for soil movement option",/)"))
        return;
    if (!readYesNo(run, "UsePYModifiers", o.usePyModifiers,
                   R"(/,"INPUT ERROR - Unrecognized command for use of p-y modifiers option")"))
        return;
    // The p-y modifier count is set from the option here, to 1 when it is YES and 0 when it is NO.
    run.model.pyModifiers.count = o.usePyModifiers ? 1 : 0;
    bool eiOnly = false;
    if (!readYesNo(run, "ComputeEIOnly", eiOnly,
                   R"(/,"INPUT ERROR - Unrecognized command for compute nonlinear EI only option")"))
        return;
    // ComputeEIOnly YES gives analysis type 2, section capacity and stiffness only. NO gives type
    // 3, the lateral analysis.
    o.i_Analysis_Type = eiOnly ? 2 : 3;

    // Loading line, fixed columns: 1-8 label, 9-14 CYCLIC or STATIC, 15-20 number of cycles.
    if (!readTextLine(run, line)) return;
    std::string padded = line;
    // Padding to 20 characters keeps the two substr calls below in range. It also cuts off
    // anything past column 20, and a short line's missing columns read as blanks.
    padded.resize(20, ' ');
    run.itemLines.optionLabel[8] = padded.substr(0, 8);
    recordItemLine(run, &run.itemLines.optionLabel[8]);
    const std::string_view kind = std::string_view(padded).substr(8, 6);
    // This is an exact, case-sensitive comparison of columns 9 to 14, so "cyclic" or a shifted
    // word is refused.
    if (kind == "CYCLIC") {
        o.cyclic = true;
    } else if (kind == "STATIC") {
        o.cyclic = false;
    } else {
        writeLayout(run.report, R"("INPUT ERROR - Unrecognized command for loading type option")");
        raiseInputError(run, 95);
        return;
    }
    // The number of cycles is read and checked whether the loading is CYCLIC or STATIC. A blank
    // field gives 0.
    if (!cyclesField(std::string_view(padded).substr(14, 6), o.numberOfCycles)) {
        for (Channel* channel : {&run.messages, &run.report}) {
            writeBlankLines(*channel, 1);
            writeInputErrorHeading(*channel, kErrBadValue);
            writeBlankLines(*channel, 1);
            writeLayout(*channel,
                        R"("Problem:  The number of cycles in columns 15 to 20 of the loading line cannot be read:")");
            // The line is echoed as read, not the padded copy.
            writeTextLine(*channel, line);
            writeTextLine(*channel, "Solution:  Write the number of cycles within columns 15 to 20.");
            writeBlankLines(*channel, 1);
        }
        raiseInputError(run, kErrBadValue);
        return;
    }

    // The labels are kept with their lines, for the check of their order; the reader ignores them.
    Table<std::string, kOptionLineCount>& label = run.itemLines.optionLabel;
    // Each label is stored at the position of its line in the block; the iterations line is the
    // ninth. The position-13 line is a YES/NO line and keeps no label.
    if (!readFree(run, {wordItem(label[9], 16), intItem(o.maxIterations)})) return;
    // The limit is inclusive, 30 to 1000. For example, 25 selects the "less than 30" text and 1200
    // the "more than 1,000" text. Either goes to the report only.
    if (o.maxIterations < 30 || o.maxIterations > 1000) {
        writeLayout(run.report,
                    o.maxIterations < 30
                        ? R"("***** Input Data Error No. 95 *****",//,"Problem: Input value for iterations limit = ",I0," and is less than 30 iteractions",/,"Solution:  Correct input value to be between 30 and 1000 iterations.",//)"
                        : R"("***** Input Data Error No. 95 *****",//,"Problem: Input value for iterations limit = ",I0," and is more than 1,000 iteractions",/,"Solution:  Correct input value to be between 30 and 1000 iterations.",//)",
                    {o.maxIterations});
        raiseInputError(run, 95);
        return;
    }
    if (!readFree(run, {wordItem(label[10], 16), realItem(o.maxDeflection)})) return;
    if (!readFree(run, {wordItem(label[11], 16), realItem(o.convergenceTolerance)})) return;
    const double tol = o.convergenceTolerance;
    // Only US customary and SI tolerances are bounded; a GENERAL run takes any value. The
    // too-large test comes first, giving error 66 or 68, and the too-small test second, giving 65
    // or 67.
    if (o.IUNITS == kUSCS) {
        if (tol > kToleranceMaxUSCS) {
            toleranceError(run, 66, "Input value for convergence tolerance is too large (more than 0.1 inches). ",
                           "The recommended value for convergence tolerance is 0.00001 inches.");
            return;
        }
        if (tol < kToleranceMinUSCS) {
            toleranceError(run, 65, "Input value for convergence tolerance is too small (less than 1E-10 inches).",
                           "The recommended value for convergence tolerance is 0.00001 inches.");
            return;
        }
    } else if (o.IUNITS == kSI) {
        if (tol > kToleranceMaxSI) {
            toleranceError(run, 68, "Input value of convergence tolerance too large (more than 2.54E-3 meters). ",
                           "The recommended value for convergence tolerance is 2.54E-7 meters.");
            return;
        }
        if (tol < kToleranceMinSI) {
            toleranceError(run, 67, "Input value for convergence tolerance is too small (less than 2.5E-12 meters). ",
                           "The recommended value for convergence tolerance is 2.54E-7 meters.");
            return;
        }
    }
    if (!readFree(run, {wordItem(label[12], 16), intItem(o.pileIncrements)})) return;
    // The accepted count runs from 40 to 500 inclusive. For example, 39 gives error 55 and 501
    // gives error 56.
    if (o.pileIncrements < 40) {
        incrementsError(run, 55, "Problem:  The number of pile increments is less than 40.",
                        "Solution: Increase the number of pile increments to more than 40, preferably more than 100 increments.");
        return;
    }
    if (o.pileIncrements > 500) {
        incrementsError(run, 56, "Problem:  The number of pile increments is more than 500.",
                        "Solution: Limit the number of pile increments to 500 or less.");
        return;
    }
    if (!readYesNo(run, "PrintSummaryOnly", o.printSummaryOnly,
                   R"(/,"INPUT ERROR - Unrecognized command for print summary only option")"))
        return;
    if (!readFree(run, {wordItem(label[14], 16), intItem(o.printIncrement)})) return;
    if (!readYesNo(run, "PrintPYCurves", run.model.pyOutputDepths.enabled,
                   R"(/,"INPUT ERROR - Unrecognized command for p-y curve output depths option")"))
        return;
    if (!readYesNo(run, "ComputeInteraction", o.computeInteraction,
                   R"("INPUT ERROR - Unrecognized command for compute interaction option")"))
        return;
    // The line number is taken before the design-code line is read, so the later read does not
    // move it.
    const int interactionLine = run.input.lineNumber;
    if (o.computeInteraction) {
        std::string code;
        // The design-code line exists only when ComputeInteraction is YES. With NO, the designCode
        // stays as it was.
        if (!readFree(run, {wordItem(label[17], 11), wordItem(code, 11)})) return;
        // The code names are compared with sameText. Any name other than the three listed is error
        // 95, written to the report only.
        if (sameText(code, "AASHTO")) {
            o.designCode = 1;
        } else if (sameText(code, "ACI318")) {
            o.designCode = 2;
        } else if (sameText(code, "Eurocode2")) {
            o.designCode = 3;
        } else {
            writeLayout(run.report, R"("INPUT ERROR - Unrecognized command for interaction code option")");
            raiseInputError(run, 95);
            return;
        }
    }
    // This check runs last, after a valid design code has been read. It refuses interaction only
    // for a lateral analysis, type 3.
    if (o.computeInteraction && o.i_Analysis_Type == 3) interactionInLateralRunError(run, interactionLine);
}

}  // namespace mervik
