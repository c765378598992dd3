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
 * mervik_run_files (MGO itself depends on the process-wide working directory). */
#ifndef MERVIK_MERVIK_H
#define MERVIK_MERVIK_H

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

#ifdef __cplusplus
}
#endif

#endif
