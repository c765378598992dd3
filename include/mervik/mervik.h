/* Mervik engine: public entry points (C linkage), exported from libmervik.so.
 *
 * MGO runs one analysis in the current working directory: it reads NAMES.DAT (the paths of the
 * input data file, the output report file, the plot output file and the runtime message file,
 * one per line) and M_vs_EI_report_names.txt (names of the moment-curvature relation files;
 * the list is deleted after reading), analyses the input and writes the three output files.
 *
 * Result: 0 the run ended normally; 100 + n input error n; 200 + n runtime error n; 99 a
 * massive-rock layer ended the analysis; 999 internal error; -w exactly one warning number w
 * was counted; -300 more than one warning number was counted.
 *
 * Each call is independent; calls on separate run files may proceed in separate threads with
 * mervik_run_files and the calls below (MGO itself depends on the process-wide working
 * directory). */
#ifndef MERVIK_MERVIK_H
#define MERVIK_MERVIK_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define MERVIK_API __attribute__((visibility("default")))

/* The host entry point; the argument carries no analysis data. */
MERVIK_API int32_t MGO(int32_t host_argument);

/* One analysis on four named files (relative names are taken from the current directory),
 * without NAMES.DAT and without moment-curvature relation files. Same result as MGO. The three
 * outputs are written under temporary names beside their names and renamed onto them when the
 * run ends (MGO writes its files in place). */
MERVIK_API int32_t mervik_run_files(const char* input_path, const char* report_path, const char* plot_path,
                                    const char* messages_path);

/* One point of a pile-head load-deflection curve (computation units of the input: in, lbs,
 * in-lbs in US customary units; m, kN, kN-m in SI). head_value_1 and head_value_2 are the two
 * head conditions of the load case at that share of its loads (shear and moment for type 1). */
typedef struct {
    double load_fraction, head_value_1, head_value_2, head_deflection, max_moment, max_moment_depth;
    int32_t iterations;
} mervik_pushover_point;

/* The outcome of a curve: failure_error is the error of the smallest share of the loads that
 * failed (255 plastic hinge, 256 soil resistance used up, 209, 210, ...; 0 when none failed up
 * to 50 times the case's loads); hinge_section and hinge_depth locate a plastic hinge;
 * moment_capacity is Mn of the section at the largest moment of the last point. */
typedef struct {
    int32_t units, load_type, point_count, failure_error, hinge_section;
    double failure_fraction, hinge_depth, moment_capacity;
} mervik_pushover_summary;

/* The pile-head load-deflection curve of load case `load_case` of the input file, its head loads
 * scaled from 0 upward in `steps` steps per 100 % (each step started from the last solution)
 * until the pile or the soil fails, the failing step then halved 8 times. Writes at most
 * `capacity` points and the summary; `text` (size `text_size`) receives the failure message,
 * or the reason the curve cannot be made. Result: 0, a run's error of the input (100 + n,
 * 200 + n), or -1 when the input or the case is no lateral load case. */
MERVIK_API int32_t mervik_pushover(const char* input_path, int32_t load_case, int32_t steps,
                                   mervik_pushover_point* points, int32_t capacity,
                                   mervik_pushover_summary* summary, char* text, int32_t text_size);
/* The same curve of an input text of `length` bytes held in memory: nothing is read or written. */
MERVIK_API int32_t mervik_pushover_text(const char* input, size_t length, int32_t load_case, int32_t steps,
                                        mervik_pushover_point* points, int32_t capacity,
                                        mervik_pushover_summary* summary, char* text, int32_t text_size);
/* ---- Results in memory --------------------------------------------------------------------
 *
 * A result object holds what one run produced: the result code, the end-of-run text, the error
 * or warning text, the results as typed tables and, when asked for, the texts of the three
 * files. The values of the tables are those of the plot records (8 significant digits, as the
 * records hold them), taken from the run as each record is written; they equal the values read
 * back from the run's plot file. A result object belongs to its caller: release it with
 * mervik_result_free. The entry points are reentrant: runs in separate threads share nothing. */
typedef struct mervik_result mervik_result;

/* Flags of a run. */
#define MERVIK_KEEP_TEXTS 1u /* keep the report, plot and message texts (mervik_result_text) */

/* One analysis of an input held in memory (length bytes; the text need not end in NUL); no file
 * is read or written. input_name (may be NULL: "input.lp6") is the input file's name as the
 * report's file block shows it; the three outputs are named after it (.out, .plt, .msg), and a
 * relative name is taken from the current directory. Never NULL, except when memory runs out. */
MERVIK_API mervik_result* mervik_run_text(const char* input, size_t length, const char* input_name, uint32_t flags);

/* mervik_run_files, with its results in memory as well. */
MERVIK_API mervik_result* mervik_run_files_results(const char* input_path, const char* report_path,
                                                   const char* plot_path, const char* messages_path, uint32_t flags);

/* mervik_run_files_results on an input held in memory (length bytes) in place of the file
 * input_name, which the report names as its input (a host that made the input from another form,
 * such as a model document). */
MERVIK_API mervik_result* mervik_run_text_files_results(const char* input, size_t length, const char* input_name,
                                                        const char* report_path, const char* plot_path,
                                                        const char* messages_path, uint32_t flags);

/* The tables of an existing plot file given as text, read by the plot-file reader; result code
 * 0 and no texts. NULL when the text is not a plot file: the reader's message (which names the
 * line) is then copied into message (at most capacity bytes with the closing NUL; may be NULL). */
MERVIK_API mervik_result* mervik_read_plot(const char* text, size_t length, char* message, size_t capacity);

MERVIK_API void mervik_result_free(mervik_result* result);

/* The run's result code (that of MGO). */
MERVIK_API int32_t mervik_result_code(const mervik_result* result);

/* Texts, NUL-terminated, valid until the object is freed. */
/* The lines of the message file that tell how the run ended, one a line ("" for a plot file). */
MERVIK_API const char* mervik_result_end_of_run(const mervik_result* result);
/* The error text of a run that ended with an error: the error block of the message file (from
 * its heading), or, for an error whose text only the report holds, the report's block and the
 * end-of-run line. "" otherwise. */
MERVIK_API const char* mervik_result_error_text(const mervik_result* result);
/* The warning summary of the report of a run that counted warnings; "" otherwise. */
MERVIK_API const char* mervik_result_warning_text(const mervik_result* result);

/* The text of one of the three files (MERVIK_TEXT_*), its length in *length (may be NULL);
 * NULL when the run was not asked to keep its texts. */
#define MERVIK_TEXT_REPORT 0
#define MERVIK_TEXT_PLOT 1
#define MERVIK_TEXT_MESSAGES 2
MERVIK_API const char* mervik_result_text(const mervik_result* result, int which, size_t* length);

/* Numbers of the run (MERVIK_INFO_*); 0 for an unknown one. */
#define MERVIK_INFO_ANALYSIS_TYPE 0   /* record 1 */
#define MERVIK_INFO_UNITS 1           /* IUNITS: 1 USCS, 2 SI, 3 general */
#define MERVIK_INFO_STIFFNESS_OPTION 2 /* 1 when the pile-head stiffness matrix is computed */
#define MERVIK_INFO_SECTIONS 3        /* number of pile sections (record 2) */
#define MERVIK_INFO_THRUSTS 4         /* number of axial thrusts of record 3 */
#define MERVIK_INFO_LOAD_CASES 5      /* number of load cases (record 9) */
#define MERVIK_INFO_NODES 6           /* nodes per load case (record 9) */
#define MERVIK_INFO_LATERAL 7         /* 1 when the lateral analysis wrote its records */
#define MERVIK_INFO_MAX_ITERATIONS 8  /* the iteration limit of the run (0 from a plot file) */
#define MERVIK_INFO_KYL 9             /* record 1 */
MERVIK_API int32_t mervik_result_info(const mervik_result* result, int which);

/* The tables: rows x columns doubles, row after row, valid until the object is freed; NULL and
 * 0 rows for an empty or unknown table. Numbers (case, node, section, ...) are whole values.
 *   NODES              case, node, depth, deflection, moment, shear, soil reaction, EI,
 *                      soil modulus (the run's own; -p/y of a node that deflects from a file)
 *   LOAD_CASES         case, LRFD (1 or 0), iterations (0 from a plot file), nodes, length points
 *   SUMMARY            case, head shear, head deflection, max moment, max shear, head rotation
 *   PY_CURVES          curve (index from 1), depth, point, y, p
 *   PY_CURVE_HEADS     curve (index from 1), depth, points, curve number, above ground (1 or 0)
 *   MOMENT_CURVATURE   section, thrust, axial thrust, nominal moment, point, moment, EI, curvature
 *   RELATIONS          section, thrust, axial thrust, nominal moment, points, kind (0 section
 *                      analysis, 1 input M-EI, 2 elastic, 3 elastic-plastic)
 *   STIFFNESS          shear, moment, K22, K23, K32, K33, head deflection, head rotation
 *   LENGTH_SERIES      case, point, pile length, head deflection, max moment, max shear
 *   LRFD               case, section, resistance factor, factored capacity (infinity when there
 *                      is none), max moment, mobilized fraction (NaN without capacity), passed
 *                      (1 pass, 0 fail, -1 not applicable), max shear, head deflection,
 *                      head rotation (full precision: not a plot record)
 *   LAYERS             layer, depth of its top, depth of its bottom (below the pile head),
 *                      p-y model code (full precision: not a plot record; empty from a plot
 *                      file) */
#define MERVIK_TABLE_NODES 0
#define MERVIK_TABLE_LOAD_CASES 1
#define MERVIK_TABLE_SUMMARY 2
#define MERVIK_TABLE_PY_CURVES 3
#define MERVIK_TABLE_PY_CURVE_HEADS 4
#define MERVIK_TABLE_MOMENT_CURVATURE 5
#define MERVIK_TABLE_RELATIONS 6
#define MERVIK_TABLE_STIFFNESS 7
#define MERVIK_TABLE_LENGTH_SERIES 8
#define MERVIK_TABLE_LRFD 9
#define MERVIK_TABLE_LAYERS 10
MERVIK_API const double* mervik_result_table(const mervik_result* result, int table, int32_t* rows,
                                             int32_t* columns);

/* The model text of p-y curve `curve` (index from 1, as in PY_CURVE_HEADS; "" above the ground
 * surface) and the combination name of LRFD row `row` (from 1); "" when there is none. */
MERVIK_API const char* mervik_result_py_model(const mervik_result* result, int32_t curve);
MERVIK_API const char* mervik_result_lrfd_name(const mervik_result* result, int32_t row);
/* The p-y model name of soil layer `layer` (from 1, as in LAYERS) as the report's summary of soil
 * properties prints it ("Soft Clay", "Sand (Reese, et al.)", ...); "" when there is none. */
MERVIK_API const char* mervik_result_layer_model(const mervik_result* result, int32_t layer);

/* ---- The model as a JSON document ---------------------------------------------------------
 *
 * An input data file (its text, NUL-terminated) read by the engine's reader and written as a
 * JSON model document, and a model document written as the text of an input data file. Both
 * return a string allocated by the library, to be released with mervik_string_free, or NULL
 * when the conversion fails: *error (when error is not NULL) then receives an allocated text
 * naming what is wrong (for a document, the path of the value, what was expected and what was
 * found); otherwise *error is set to NULL. Reentrant. */
MERVIK_API char* mervik_model_from_input(const char* input_text, char** error);
MERVIK_API char* mervik_input_from_model(const char* model_json, char** error);
/* The JSON Schema of the model documents. */
MERVIK_API char* mervik_model_schema(void);
MERVIK_API void mervik_string_free(char* text);

#ifdef __cplusplus
}
#endif

#endif
