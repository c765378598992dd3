"""The pile-head load-deflection curve of one load case to failure, through mervik_pushover_text (from memory)."""
import ctypes

import pandas as pd

from . import _library, units
from .result import _input_text
from ._library import TEXT

# The two head values of a point, by load type: what the case prescribes at the pile head.
HEAD_VALUES = {1: ("head_shear", "head_moment"), 2: ("head_shear", "head_slope"),
               3: ("head_shear", "rotational_stiffness"), 4: ("imposed_deflection", "head_moment"),
               5: ("imposed_deflection", "head_slope")}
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
    entry = _library.load_library(library).mervik_pushover_text
    entry.argtypes = [ctypes.c_char_p, ctypes.c_size_t, ctypes.c_int32, ctypes.c_int32, ctypes.POINTER(_Point),
                      ctypes.c_int32, ctypes.POINTER(_Summary), ctypes.c_char_p, ctypes.c_int32]
    entry.restype = ctypes.c_int32
    return entry


def pushover(source, case=1, steps=20, library=None, computation_units=False):
    """The head loads of load case `case` scaled from 0 upward, `steps` steps to 100 % of them,
    every step started from the last solution, until the pile or the soil fails.

    Returns a DataFrame, one row per converged load (the unloaded pile first): load_fraction, the
    case's two head values at that share (by load type: head_shear or imposed_deflection, then
    head_moment, head_slope or rotational_stiffness), head_deflection, max_moment,
    max_moment_depth and iterations, each column named with its unit as in the tables of a
    Result: deflections in in or mm, moments in kip-ft or kN-m, shears in kips or kN, depths in
    ft or m (mervik.units); computation_units=True keeps the computation units of the input (in,
    lbs, in-lb; m, kN, kN-m). Its attrs hold the failure: failure_error (255 plastic hinge, 256
    soil resistance used up, 209, 210; 0 none), failure_mode, failure_fraction (the smallest
    share found to fail), hinge_section, hinge_depth and moment_capacity (Mn of the section at the
    largest moment of the last point) in the table's depth and moment units, load_type, units
    (the unit of each column) and the failure message.
    Raises mervik.MervikError when the input cannot be analysed, ValueError when the case has
    no curve (no lateral analysis, LRFD loads, no such case)."""
    from .result import MervikError
    text, _ = _input_text(source)
    data = text.encode(**TEXT)
    points = (_Point * CAPACITY)()
    summary = _Summary()
    message = ctypes.create_string_buffer(20000)
    # The input is analysed from memory: no file is written.
    code = _entry(library)(data, len(data), case, steps, points, CAPACITY, ctypes.byref(summary), message,
                           len(message))
    detail = message.value.decode("utf-8", "replace")
    if code > 0:
        raise MervikError(code, "the input cannot be analysed", detail)
    if code < 0:
        raise ValueError(f"no load-deflection curve: {detail}")
    count = min(summary.point_count, CAPACITY)
    first, second = HEAD_VALUES.get(summary.load_type, ("head_value_1", "head_value_2"))
    names = [name for name, _ in _Point._fields_]
    table = pd.DataFrame([[getattr(points[i], n) for n in names] for i in range(count)], columns=names)
    table = table.rename(columns={"head_value_1": first, "head_value_2": second})
    table = units.convert(table, "pushover", summary.units, computation_units)
    shown = units.unit_table(summary.units, computation_units)
    table.attrs.update(
        failure_error=summary.failure_error,
        failure_mode=MODES.get(summary.failure_error, "" if summary.failure_error == 0 else "runtime error"),
        failure_fraction=summary.failure_fraction,
        hinge_section=summary.hinge_section,
        hinge_depth=summary.hinge_depth * shown["depth"][1],
        moment_capacity=summary.moment_capacity * shown["moment"][1],
        load_type=summary.load_type,
        units={quantity: shown[quantity][0] for quantity in ("shear", "moment", "deflection", "depth")},
        message=detail)
    return table
