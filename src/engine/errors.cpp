// Fatal errors: code texts, the premature-end lines and the closing lines.
#include "engine/errors.hpp"

#include "engine/run.hpp"
#include "report/layout.hpp"
#include "report/numfmt.hpp"

namespace mervik {

std::string errorCodeText(int errorNumber) {
    // Checked first, because otherwise 999 would take the RUN branch as runtime error 799.
    if (errorNumber == kInternalError) return "RUN00999";
    if (errorNumber >= 200) return "RUN" + formatI(errorNumber - 200, 0, 5);
    // Numbers below 200 take the INP prefix with 100 subtracted, so 125 becomes INP with 25.
    return "INP" + formatI(errorNumber - 100, 0, 5);
}

void raiseRunError(Run& run, std::string_view codeText, int errorNumber) {
    // Only the first fatal error writes its line and is stored; later calls leave the report and
    // the stored number as they are.
    if (run.errorNumber > 0) return;
    // Numbers from 1 to 199 get the input-error wording and 200 and above the runtime wording.
    // Zero or a negative number writes no line, but it is still stored below.
    if (errorNumber >= 1 && errorNumber <= 199) {
        writeLayout(run.report, R"(//,"Mervik ended prematurely due to input error number ",A)", {codeText});
    } else if (errorNumber >= 200) {
        writeLayout(run.report, R"(//,"Mervik ended prematurely due to runtime error number ",A)", {codeText});
    }
    if (errorNumber == inputError(25)) {
        writeLayout(run.report,
                    R"(/,"**** Input Data Error No. 25 ****",//,"Length of input file is 0 bytes.  No analysis can be performed.")");
    }
    run.errorNumber = errorNumber;
}

void raiseInputError(Run& run, int n) { raiseRunError(run, errorCodeText(inputError(n)), inputError(n)); }
void raiseRuntimeError(Run& run, int n) { raiseRunError(run, errorCodeText(runtimeError(n)), runtimeError(n)); }

void storeErrorNumber(Run& run, int errorNumber) {
    // Unlike raiseRunError, this writes no text, yet it still keeps an earlier error in place.
    if (run.errorNumber == 0) run.errorNumber = errorNumber;
}

void writeInputErrorHeading(Channel& channel, int n) {
    writeLayout(channel, R"("**** Input Data Error No. ",I0," ****")", {n});
}

void writeRuntimeErrorHeading(Channel& channel, int n) {
    writeLayout(channel, R"("**** Runtime Error No. ",I0," ****")", {n});
}

void writeErrorClosingLine(const Run& run, Channel& channel) {
    const int e = run.errorNumber;
    // Only 100–199 and 200–299 get a closing line, so 0, 99 and 999 write nothing.
    if (e >= 100 && e <= 199) {
        writeLayout(channel, R"(/,"The analysis ended due to input error No. ",I0,".",/)", {e - 100});
    } else if (e >= 200 && e <= 299) {
        writeLayout(channel, R"(/,"The analysis ended due to runtime error No. ",I0,".",/)", {e - 200});
    }
}

void writeErrorClosingLines(Run& run) {
    // The message file gets the closing line first, then the report.
    writeErrorClosingLine(run, run.messages);
    writeErrorClosingLine(run, run.report);
}

}  // namespace mervik
