"""The results of a run as pandas tables, built from the engine's own result object.

A run hands back its results in memory (mervik_run_text); an existing plot file (.plt) is read by
the engine library's plot-file reader (mervik_read_plot). Either way the values are those of the
plot records, in the computation units of the run, and every table is made only when it is first
asked for."""
import ctypes
import os

import numpy as np
import pandas as pd

from . import _library as lib
from ._library import TEXT

NODE_COLUMNS = ["depth", "deflection", "moment", "shear", "soil_reaction", "ei"]
NODE_TABLE_COLUMNS = ["case", "node"] + NODE_COLUMNS + ["soil_modulus"]
SUMMARY_COLUMNS = ["case", "head_shear", "head_deflection", "max_moment", "max_shear", "head_rotation"]
LENGTH_COLUMNS = ["case", "point", "pile_length", "head_deflection", "max_moment", "max_shear"]
STIFFNESS_COLUMNS = ["shear", "moment", "K22", "K23", "K32", "K33", "head_deflection", "head_rotation"]
MC_COLUMNS = ["section", "thrust", "axial_thrust", "moment_capacity", "point", "moment", "ei", "curvature"]
PY_COLUMNS = ["curve", "depth", "model", "point", "y", "p"]
LRFD_COLUMNS = ["case", "section", "resistance_factor", "moment_capacity", "max_moment", "fraction", "passed",
                "max_shear", "head_deflection", "head_rotation", "combination"]
CASE_COLUMNS = ["case", "lrfd", "iterations"]
LAYER_COLUMNS = ["layer", "model", "top", "bottom"]


class PlotFileError(ValueError):
    """A text that is not a plot file; the message names the line."""


class _EngineResult:
    """Owner of one result object of the engine library, freed with this object."""

    def __init__(self, library, handle):
        self.library = library
        self.handle = handle

    def __del__(self):
        handle, self.handle = getattr(self, "handle", None), None
        if handle:
            self.library.mervik_result_free(handle)

    def code(self):
        return int(self.library.mervik_result_code(self.handle))

    def string(self, entry, *args):
        value = getattr(self.library, entry)(self.handle, *args)
        return value.decode(**TEXT) if value else ""

    def text(self, which):
        """The bytes of one of the three files; None when the run kept no texts."""
        length = ctypes.c_size_t(0)
        pointer = self.library.mervik_result_text(self.handle, which, ctypes.byref(length))
        return ctypes.string_at(pointer, length.value) if pointer else None

    def info(self, which):
        return int(self.library.mervik_result_info(self.handle, which))

    def table(self, which):
        rows, columns = ctypes.c_int32(0), ctypes.c_int32(0)
        pointer = self.library.mervik_result_table(self.handle, which, ctypes.byref(rows), ctypes.byref(columns))
        if not pointer or rows.value == 0:
            return np.empty((0, columns.value))
        return np.ctypeslib.as_array(pointer, shape=(rows.value, columns.value)).copy()

    def py_model(self, curve):
        return self.string("mervik_result_py_model", curve)

    def lrfd_name(self, row):
        return self.string("mervik_result_lrfd_name", row)

    def layer_model(self, layer):
        return self.string("mervik_result_layer_model", layer)

    def snapshot(self):
        """Everything of the object as plain values (for a result that travels to another process)."""
        heads = self.table(lib.TABLE_PY_CURVE_HEADS)
        lrfd = self.table(lib.TABLE_LRFD)
        layers = self.table(lib.TABLE_LAYERS)
        return _Snapshot(
            code=self.code(), texts={k: self.text(k) for k in (lib.TEXT_REPORT, lib.TEXT_PLOT, lib.TEXT_MESSAGES)},
            strings={e: self.string(e) for e in ("mervik_result_end_of_run", "mervik_result_error_text",
                                                 "mervik_result_warning_text")},
            infos={k: self.info(k) for k in range(lib.INFO_KYL + 1)},
            tables={k: self.table(k) for k in range(lib.TABLE_LAYERS + 1)},
            py_models=[self.py_model(k) for k in range(1, len(heads) + 1)],
            lrfd_names=[self.lrfd_name(k) for k in range(1, len(lrfd) + 1)],
            layer_models=[self.layer_model(k) for k in range(1, len(layers) + 1)])


class _Snapshot:
    """The values of a result object, held by Python alone."""

    def __init__(self, code, texts, strings, infos, tables, py_models, lrfd_names, layer_models):
        self._code, self.texts, self.strings, self.infos = code, texts, strings, infos
        self.tables, self.py_models, self.lrfd_names = tables, py_models, lrfd_names
        self.layer_models = layer_models

    def code(self):
        return self._code

    def string(self, entry, *args):
        return self.strings.get(entry, "")

    def text(self, which):
        return self.texts.get(which)

    def info(self, which):
        return self.infos.get(which, 0)

    def table(self, which):
        return self.tables[which].copy()

    def py_model(self, curve):
        return self.py_models[curve - 1] if 0 < curve <= len(self.py_models) else ""

    def lrfd_name(self, row):
        return self.lrfd_names[row - 1] if 0 < row <= len(self.lrfd_names) else ""

    def layer_model(self, layer):
        return self.layer_models[layer - 1] if 0 < layer <= len(self.layer_models) else ""

    def snapshot(self):
        return self


def _lazy(build):
    """A table made on first access and kept."""
    name = "_" + build.__name__

    def get(self):
        try:
            return self.__dict__[name]
        except KeyError:
            value = self.__dict__[name] = build(self)
            return value

    return property(get, doc=build.__doc__)


def _frame(values, columns, whole=()):
    frame = pd.DataFrame(values, columns=columns)
    for column in whole:
        frame[column] = frame[column].astype("int64")
    return frame


class PlotRecords:
    """The plot records of one run or plot file, as tables. Values are in the computation units of the
    run."""

    def __init__(self, source):
        self._source = source

    analysis_type = property(lambda self: self._source.info(lib.INFO_ANALYSIS_TYPE))
    units = property(lambda self: self._source.info(lib.INFO_UNITS), doc="IUNITS: 1 USCS, 2 SI, 3 general")
    kmatrix = property(lambda self: self._source.info(lib.INFO_STIFFNESS_OPTION) == 1)
    sections = property(lambda self: self._source.info(lib.INFO_SECTIONS), doc="number of pile sections")
    load_cases = property(lambda self: self._source.info(lib.INFO_LOAD_CASES))
    nodes_per_case = property(lambda self: self._source.info(lib.INFO_NODES))
    max_iterations = property(lambda self: self._source.info(lib.INFO_MAX_ITERATIONS),
                              doc="the iteration limit of the run (0 for a plot file)")

    @_lazy
    def node_table(self):
        """Every node of every load case: depth, deflection, moment, shear, soil reaction, EI and soil
        modulus (the run's own; -p/y of a node that deflects for a plot file)."""
        return _frame(self._source.table(lib.TABLE_NODES), NODE_TABLE_COLUMNS, whole=("case", "node"))

    @_lazy
    def nodes(self):
        """Node table per load case: {case: DataFrame indexed by node}."""
        values = self._source.table(lib.TABLE_NODES)
        tables = {}
        if len(values):
            cases = values[:, 0].astype("int64")
            starts = np.flatnonzero(np.r_[True, cases[1:] != cases[:-1]])
            for start, stop in zip(starts, np.r_[starts[1:], len(cases)]):
                block = values[start:stop]
                tables[int(cases[start])] = pd.DataFrame(
                    block[:, 2:8], columns=NODE_COLUMNS,
                    index=pd.Index(block[:, 1].astype("int64"), name="node"))
        return tables

    @_lazy
    def cases(self):
        """One row per load case: LRFD or not and the iterations it used (0 for a plot file)."""
        frame = _frame(self._source.table(lib.TABLE_LOAD_CASES)[:, :3], CASE_COLUMNS,
                       whole=("case", "iterations"))
        frame["lrfd"] = frame["lrfd"] != 0
        return frame.set_index("case", drop=False)

    @_lazy
    def summary(self):
        """One row per load case (record 13)."""
        return _frame(self._source.table(lib.TABLE_SUMMARY), SUMMARY_COLUMNS,
                      whole=("case",)).set_index("case", drop=False)

    @_lazy
    def py_curves(self):
        """The p-y curves at the printed depths, one row per point."""
        values = self._source.table(lib.TABLE_PY_CURVES)
        curves = values[:, 0].astype("int64")
        models = {int(c): self._source.py_model(int(c)) for c in np.unique(curves)}
        frame = pd.DataFrame({
            "curve": curves, "depth": values[:, 1], "model": [models[c] for c in curves.tolist()],
            "point": values[:, 2].astype("int64"), "y": values[:, 3], "p": values[:, 4]}, columns=PY_COLUMNS)
        return frame

    @_lazy
    def moment_curvature(self):
        """The moment-curvature relations, one row per point: section, thrust number, axial thrust,
        nominal moment capacity and the point."""
        return _frame(self._source.table(lib.TABLE_MOMENT_CURVATURE), MC_COLUMNS,
                      whole=("section", "thrust", "point"))

    @_lazy
    def stiffness(self):
        """The rows of the pile-head stiffness matrix."""
        return _frame(self._source.table(lib.TABLE_STIFFNESS), STIFFNESS_COLUMNS)

    @_lazy
    def length_series(self):
        """Pile-head deflection versus pile length."""
        return _frame(self._source.table(lib.TABLE_LENGTH_SERIES), LENGTH_COLUMNS, whole=("case", "point"))

    @_lazy
    def lrfd(self):
        """LRFD performance per load case combination and section; passed is missing where the
        factored capacity is infinite."""
        values = self._source.table(lib.TABLE_LRFD)
        check = values[:, 6]
        frame = pd.DataFrame({
            "case": values[:, 0].astype("int64"), "section": values[:, 1].astype("int64"),
            "resistance_factor": values[:, 2], "moment_capacity": values[:, 3], "max_moment": values[:, 4],
            "fraction": values[:, 5],
            "passed": pd.array([None if c < 0 else bool(c) for c in check], dtype="boolean"),
            "max_shear": values[:, 7], "head_deflection": values[:, 8], "head_rotation": values[:, 9],
            "combination": [self._source.lrfd_name(k) for k in range(1, len(values) + 1)]},
            columns=LRFD_COLUMNS)
        return frame

    @_lazy
    def layers(self):
        """The soil layers of a run: number, p-y model name (as the report's summary of soil
        properties prints it), top and bottom below the pile head; empty for a plot file."""
        values = self._source.table(lib.TABLE_LAYERS)
        return pd.DataFrame({
            "layer": values[:, 0].astype("int64"),
            "model": [self._source.layer_model(k) for k in range(1, len(values) + 1)],
            "top": values[:, 1], "bottom": values[:, 2]}, columns=LAYER_COLUMNS)


def parse_plot(text, library=None):
    """The tables of a plot file given as text, read by the engine library's reader."""
    data = text.encode(**TEXT) if isinstance(text, str) else bytes(text)
    library = lib.load_library(library)
    message = ctypes.create_string_buffer(1024)
    handle = library.mervik_read_plot(data, len(data), message, len(message))
    if not handle:
        raise PlotFileError(message.value.decode(**TEXT))
    return PlotRecords(_EngineResult(library, handle))


def read_plot(path, library=None):
    """The tables of a plot file."""
    with open(path, "rb") as f:
        data = f.read()
    try:
        return parse_plot(data, library)
    except PlotFileError as e:
        raise PlotFileError(f"{os.fspath(path)}, {e}") from None
