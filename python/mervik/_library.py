"""Loading of libmervik.so and the declarations of its C entry points."""
import ctypes
import functools
import os
from pathlib import Path

REPOSITORY = Path(__file__).resolve().parents[2]
# The engine reads and writes bytes; UTF-8 with escapes for other bytes keeps every file as it is.
TEXT = {"encoding": "utf-8", "errors": "surrogateescape"}

KEEP_TEXTS = 1
TEXT_REPORT, TEXT_PLOT, TEXT_MESSAGES = 0, 1, 2
(INFO_ANALYSIS_TYPE, INFO_UNITS, INFO_STIFFNESS_OPTION, INFO_SECTIONS, INFO_THRUSTS, INFO_LOAD_CASES,
 INFO_NODES, INFO_LATERAL, INFO_MAX_ITERATIONS, INFO_KYL) = range(10)
(TABLE_NODES, TABLE_LOAD_CASES, TABLE_SUMMARY, TABLE_PY_CURVES, TABLE_PY_CURVE_HEADS, TABLE_MOMENT_CURVATURE,
 TABLE_RELATIONS, TABLE_STIFFNESS, TABLE_LENGTH_SERIES, TABLE_LRFD, TABLE_LAYERS) = range(11)


def library_path():
    """MERVIK_LIBRARY when set, else build/libmervik.so of the repository holding this package."""
    named = os.environ.get("MERVIK_LIBRARY")
    if named:
        return Path(named)
    return REPOSITORY / "build" / "libmervik.so"


def _declare(library, name, restype, *argtypes):
    entry = getattr(library, name)
    entry.restype = restype
    entry.argtypes = list(argtypes)


@functools.lru_cache(maxsize=None)
def _load(path):
    # CDLL, not PyDLL: the interpreter lock is released for the length of every call, so runs in
    # a thread pool proceed in parallel.
    library = ctypes.CDLL(path)
    c = ctypes
    handle = c.c_void_p
    _declare(library, "mervik_run_files", c.c_int32, c.c_char_p, c.c_char_p, c.c_char_p, c.c_char_p)
    _declare(library, "mervik_run_text", handle, c.c_char_p, c.c_size_t, c.c_char_p, c.c_uint32)
    _declare(library, "mervik_run_files_results", handle, c.c_char_p, c.c_char_p, c.c_char_p, c.c_char_p,
             c.c_uint32)
    _declare(library, "mervik_read_plot", handle, c.c_char_p, c.c_size_t, c.c_char_p, c.c_size_t)
    _declare(library, "mervik_result_free", None, handle)
    _declare(library, "mervik_result_code", c.c_int32, handle)
    for name in ("mervik_result_end_of_run", "mervik_result_error_text", "mervik_result_warning_text"):
        _declare(library, name, c.c_char_p, handle)
    _declare(library, "mervik_result_text", c.POINTER(c.c_char), handle, c.c_int, c.POINTER(c.c_size_t))
    _declare(library, "mervik_result_info", c.c_int32, handle, c.c_int)
    _declare(library, "mervik_result_table", c.POINTER(c.c_double), handle, c.c_int, c.POINTER(c.c_int32),
             c.POINTER(c.c_int32))
    _declare(library, "mervik_result_py_model", c.c_char_p, handle, c.c_int32)
    _declare(library, "mervik_result_lrfd_name", c.c_char_p, handle, c.c_int32)
    _declare(library, "mervik_result_layer_model", c.c_char_p, handle, c.c_int32)
    # Allocated strings come back as plain addresses, to be released with mervik_string_free.
    _declare(library, "mervik_model_from_input", handle, c.c_char_p, c.POINTER(handle))
    _declare(library, "mervik_input_from_model", handle, c.c_char_p, c.POINTER(handle))
    _declare(library, "mervik_model_schema", handle)
    _declare(library, "mervik_string_free", None, handle)
    return library


def load_library(path=None):
    """The engine library; loaded once per process and path."""
    path = Path(path) if path is not None else library_path()
    if not path.is_file():
        raise FileNotFoundError(
            f"the engine library {path} does not exist: build it (cmake --build build --target mervik) "
            "or set MERVIK_LIBRARY to its path")
    return _load(str(path.resolve()))


def run_files(input_path, report_path, plot_path, messages_path, library=None):
    """One analysis on four named files; the engine's result code."""
    entry = load_library(library).mervik_run_files
    return int(entry(*(os.fsencode(str(p)) for p in (input_path, report_path, plot_path, messages_path))))


def version_text(library=None):
    """"Mervik 0.14.0 (commit ...)" from mervik_version.txt, which the build writes beside the
    library (version, then the commit when built from a git checkout); "Mervik" alone without it."""
    path = Path(library) if library is not None else library_path()
    try:
        lines = (path.parent / "mervik_version.txt").read_text(**TEXT).splitlines()
    except OSError:
        return "Mervik"
    version = lines[0].strip() if lines else ""
    commit = lines[1].strip() if len(lines) > 1 else ""
    return f"Mervik {version}" + (f" (commit {commit})" if commit else "")
