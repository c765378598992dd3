"""The pile-head load-deflection curve of one load case to failure, through mervik_pushover."""
import ctypes
import os

import pandas as pd

from . import _library
from .result import _input_text
from ._library import TEXT

UNITS = {1: ("lbs", "in-lb", "in"), 2: ("kN", "kN-m", "m")}
MODES = {255: "plastic hinge", 256: "soil resistance used up", 209: "excess deflection", 210: "no convergence"}
CAPACITY = 2000  # points: 50 times the loads at 20 steps, and the halvings of the failing step


class _Point(ctypes.Structure):
    _fields_ = [("load_fraction", ctypes.c_double), ("head_value_1", ctypes.c_double),
                ("head_value_2", ctypes.c_double), ("head_deflection", ctypes.c_double),
                ("max_moment", ctypes.c_double), ("max_moment_depth", ctypes.c_double),
                ("iterations", ctypes.c_int32)]


class _Summary(ctypes.Structure):
    _fields_ = [("units", ctypes.c_int32), ("load_type", ctypes.c_int32), ("point_count", ctypes.c_int32),
                ("failure_error", ctypes.c_int32), ("hinge_section", ctypes.c_int32),
                ("failure_fraction", ctypes.c_double), ("hinge_depth", ctypes.c_double),
                ("moment_capacity", ctypes.c_double)]


def _entry(library):
    entry = _library.load_library(library).mervik_pushover
    entry.argtypes = [ctypes.c_char_p, ctypes.c_int32, ctypes.c_int32, ctypes.POINTER(_Point), ctypes.c_int32,
                      ctypes.POINTER(_Summary), ctypes.c_char_p, ctypes.c_int32]
    entry.restype = ctypes.c_int32
    return entry


def pushover(source, case=1, steps=20, library=None):
    """The head loads of load case `case` scaled from 0 upward, `steps` steps to 100 % of them,
    every step started from the last solution, until the pile or the soil fails.

    Returns a DataFrame, one row per converged load (the unloaded pile first): load_fraction,
    head_value_1 and head_value_2 (the case's two head conditions at that share: shear and
    moment for a type 1 case), head_deflection, max_moment, max_moment_depth, iterations, in the
    computation units of the input. Its attrs hold the failure: failure_error (255 plastic
    hinge, 256 soil resistance used up, 209, 210; 0 none), failure_mode, failure_fraction (the
    smallest share found to fail), hinge_section, hinge_depth, moment_capacity (Mn of the section
    at the largest moment of the last point), units and the failure message.
    Raises mervik.MervikError when the input cannot be analysed, ValueError when the case has
    no curve (no lateral analysis, LRFD loads, no such case)."""
    from .result import MervikError
    import tempfile
    text, _ = _input_text(source)
    points = (_Point * CAPACITY)()
    summary = _Summary()
    message = ctypes.create_string_buffer(20000)
    with tempfile.TemporaryDirectory(prefix="mervik-") as folder:
        path = os.path.join(folder, "input.lp6")
        with open(path, "w", **TEXT) as f:
            f.write(text)
        code = _entry(library)(os.fsencode(path), case, steps, points, CAPACITY, ctypes.byref(summary), message,
                               len(message))
    detail = message.value.decode("utf-8", "replace")
    if code > 0:
        raise MervikError(code, "the input cannot be analysed", detail)
    if code < 0:
        raise ValueError(f"no load-deflection curve: {detail}")
    count = min(summary.point_count, CAPACITY)
    names = [name for name, _ in _Point._fields_]
    table = pd.DataFrame([[getattr(points[i], n) for n in names] for i in range(count)], columns=names)
    table.attrs.update(
        failure_error=summary.failure_error,
        failure_mode=MODES.get(summary.failure_error, "" if summary.failure_error == 0 else "runtime error"),
        failure_fraction=summary.failure_fraction,
        hinge_section=summary.hinge_section,
        hinge_depth=summary.hinge_depth,
        moment_capacity=summary.moment_capacity,
        units=UNITS.get(summary.units, ("F", "F-L", "L")),
        message=detail)
    return table
