// Command-line host of the engine: the dispatch of the subcommands.
//
//   mervik host [DIR]             in DIR (default: the current directory), where NAMES.DAT is,
//                                 call MGO once, as a host application does
//   mervik run INPUT [--out DIR]  analyse INPUT, writing STEM.out, STEM.plt and STEM.msg into
//                                 DIR (default: beside INPUT); one line per load case;
//                                 --plots adds the figures, --csv the tables, in engineering
//                                 units unless --computation-units
//   mervik plot PLOTFILE, mervik table PLOTFILE [--out DIR]
//                                 figures or tables of the plot records of an earlier run
//   mervik batch INPUT... [-j N] [--out DIR] [--csv FILE] [--computation-units]
//                                 many runs in parallel threads, a summary CSV of all of them
//   mervik pushover INPUT [--case N] [--steps K] [--out DIR]
//                                 the pile-head load-deflection curve of load case N to failure
//   mervik check INPUT            report what the engine would accept but is almost certainly
//                                 not meant, without analysing
//   mervik convert INPUT --to json|lp6 [--out FILE]
//                                 an input data file as a JSON model document, or a document
//                                 as an input data file
//   mervik serve [--port N] [--host ADDR] ...
//                                 the web page and its JSON API (docs/web.md)
//
// run, batch and check take a model document (INPUT.json) as well as an input data file.
//
// host and run print "MGO returned N" as the last line on standard output; their exit status
// is 0 when N <= 0 and 1 when N > 0; run also exits with 2 when N = 201 (an output file cannot
// be created), and run and batch with 3 when the analyses ended normally but an LRFD load
// combination fails its moment check. Every command exits with 2 for a command line, an input
// or an output that cannot be used.
#include <cstdio>
#include <cstring>
#include <string>

#include "cli/batch.hpp"
#include "cli/cli.hpp"
#include "cli/pushover.hpp"
#include "cli/results_commands.hpp"
#include "results/provenance.hpp"
#ifdef MERVIK_SERVER
#include "server/web_server.hpp"
#endif

namespace {

constexpr const char* kUsage =
    "usage: mervik host [DIR]\n"
    "       mervik run INPUT [--out DIR] [--plots] [--csv] [--computation-units]\n"
    "       mervik batch INPUT... [-j N] [--out DIR] [--csv FILE] [--computation-units]\n"
    "       mervik plot PLOTFILE [--out DIR] [--computation-units]\n"
    "       mervik table PLOTFILE [--out DIR] [--computation-units]\n"
    "       mervik pushover INPUT [--case N] [--steps K] [--out DIR]\n"
    "       mervik check INPUT\n"
    "       mervik convert INPUT --to json|lp6 [--out FILE]\n"
    "       mervik serve [--port N] [--host ADDR] [--web DIR] [--workers N] [--queue N]\n"
    "                    [--time-limit SECONDS] [--max-body BYTES]\n"
    "       mervik --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "Lateral analysis of single piles and drilled shafts by the p-y method.\n"
    "\n"
    "  host [DIR]             call MGO once in DIR (default: the current directory), where\n"
    "                         NAMES.DAT names the input and the three output files\n"
    "  run INPUT [--out DIR]  analyse INPUT; write STEM.out (report), STEM.plt (plot records)\n"
    "                         and STEM.msg (run messages) into DIR (default: beside INPUT).\n"
    "                         Findings of the input check are printed first, as notes on\n"
    "                         standard error; on an error its message block follows there.\n"
    "                         --plots: figures (STEM_figures/), --csv: tables (STEM_tables/);\n"
    "                         the lines, figures and tables show depths in ft or m,\n"
    "                         deflections in in or mm, moments in kip-ft or kN-m, shears in\n"
    "                         kips or kN; --computation-units keeps the units of the plot file\n"
    "  batch INPUT...         analyse every INPUT in N threads (-j N, default: the cores),\n"
    "                         files as run writes them (--out DIR), one summary CSV of all\n"
    "                         runs (--csv FILE, default batch_summary.csv in DIR or here)\n"
    "  pushover INPUT         the head loads of load case N (--case, default 1) scaled from\n"
    "                         0 upward, K steps to 100 % (--steps, default 20), each step\n"
    "                         from the last solution, until the pile or the soil fails;\n"
    "                         writes STEM_pushover_caseN.csv and .svg into DIR (default:\n"
    "                         beside INPUT) and prints the failure load and mode\n"
    "  check INPUT            read INPUT as the engine does and report, without analysing,\n"
    "                         what it would accept but is almost certainly not meant\n"
    "  convert INPUT --to json|lp6 [--out FILE]\n"
    "                         an input data file as a JSON model document (engineering\n"
    "                         names, the units of the file), or a document as an input data\n"
    "                         file; to standard output unless --out FILE. run, batch and\n"
    "                         check take a document (INPUT.json) as well\n"
    "  serve                  the web page and its JSON API on http://127.0.0.1:8080/ (--host,\n"
    "                         --port); runs in memory on N workers (--workers, default: the\n"
    "                         cores) with N queued (--queue, default 4 per worker), each\n"
    "                         answered within --time-limit seconds (default 10); request\n"
    "                         bodies up to --max-body bytes (default 1048576); the page's\n"
    "                         files from --web DIR (default: web/ beside the program).\n"
    "                         See docs/web.md\n"
    "\n"
    "run and batch write every output under a temporary name beside it and rename it into\n"
    "place when the run ends: a run that is stopped leaves the earlier files. Runs into the\n"
    "same folder wait for each other. host writes the names NAMES.DAT gives, in place.\n"
    "\n"
    "host and run print \"MGO returned N\" as the last line: exit status 0 when N <= 0\n"
    "(normal end, or warnings only), 1 when N > 0 (an error; 250 to 253: an output file\n"
    "could not be written whole). run also exits with 1 when it cannot write the figures or\n"
    "tables asked for, and with 3 when the analysis ended normally but an LRFD load\n"
    "combination fails its moment check. check exits with 0 when it finds nothing and 1\n"
    "otherwise; batch with 1 when any run ended with an error, else 3 when any run fails an\n"
    "LRFD moment check; plot and table exit with 1 when the plot file cannot be read.\n"
    "Exit status 2: the command line, the input file or an output folder cannot be used\n"
    "(missing and cannot be made, read-only, or for run N = 201: an output file cannot be\n"
    "created); run and batch then analyse nothing.\n"
    "\n"
    "The input file format is described in docs/input.md, the model document in docs/model.md.\n";

int usage() {
    std::fputs(kUsage, stderr);
    return mervik::cli::kExitUnusable;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    for (int k = 1; k < argc; ++k) {
        if (std::strcmp(argv[k], "--help") == 0 || std::strcmp(argv[k], "-h") == 0) {
            std::fputs(kUsage, stdout);
            std::fputs(kHelp, stdout);
            return 0;
        }
    }
    const std::string command = argv[1];
    if (command == "--version") {
        const std::string commit = mervik::results::mervikCommit();
        std::printf("mervik %s%s\n", mervik::results::mervikVersion().c_str(),
                    commit.empty() ? "" : (" (commit " + commit + ")").c_str());
        return 0;
    }
    if (command == "host") {
        if (argc > 3) return usage();
        return mervik::cli::hostCommand(argc == 3 ? argv[2] : nullptr);
    }
    if (command == "run") {
        const char* input = nullptr;
        const char* outDir = nullptr;
        mervik::cli::ResultsRequest results;
        for (int k = 2; k < argc; ++k) {
            if (std::strcmp(argv[k], "--out") == 0 && k + 1 < argc && outDir == nullptr) {
                outDir = argv[++k];
            } else if (mervik::cli::takeResultsOption(argv[k], results)) {
                continue;  // --plots, --csv
            } else if (argv[k][0] != '-' && input == nullptr) {
                input = argv[k];
            } else {
                return usage();
            }
        }
        if (input == nullptr) return usage();
        return mervik::cli::runCommand(input, outDir, results);
    }
    if (command == "check") {
        if (argc != 3) return usage();
        return mervik::cli::checkCommand(argv[2]);
    }
    if (command == "serve") {
#ifdef MERVIK_SERVER
        return mervik::server::serveCommand(argc, argv);
#else
        return mervik::cli::refuse("serve is not part of this build (it needs libcpp-httplib-dev and nlohmann-json3-dev)");
#endif
    }
    if (command == "pushover") return mervik::cli::pushoverCommand(argc, argv);
    if (command == "convert") return mervik::cli::convertCommand(argc, argv);
    if (command == "batch") return mervik::cli::batchCommand(argc, argv);
    if (command == "plot" || command == "table") return mervik::cli::resultsCommand(argc, argv);
    return usage();
}
