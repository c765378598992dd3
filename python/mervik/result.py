"""One analysis through the engine library, in memory, and what it produced."""
import os
from pathlib import Path

from . import _library as lib
from . import units
from ._library import TEXT
from .plotfile import PlotRecords, _EngineResult


class MervikError(RuntimeError):
    """A run that ended with an error (result code above 0)."""

    def __init__(self, result_code, end_of_run, messages, result=None, error_text=None):
        self.result_code = result_code
        self.end_of_run = end_of_run
        self.messages = messages
        self.result = result
        self.error_text = error_text if error_text is not None else error_block(messages)
        super().__init__(f"MGO returned {result_code}: {end_of_run}\n{self.error_text}".rstrip())

    def __reduce__(self):
        return (MervikError, (self.result_code, self.end_of_run, self.messages, None, self.error_text))


def error_block(messages):
    """The error text of a message file: from its first '****' heading to the end."""
    start = messages.find("****")
    return messages[start:].strip() if start >= 0 else messages.strip()


class Result:
    """Result code, end-of-run text, the three files' texts and the result tables of one run. The
    texts and tables are made from the engine's result object when first asked for.

    The tables show depths in ft or m, deflections in in or mm, moments in kip-ft or kN-m, shears
    in kips or kN (see mervik.units), each column named with its unit; computation_units=True
    keeps the values of the plot records (records holds them as the engine gave them). version
    names the Mervik that made the result, also in every table's attrs["mervik"]."""

    def __init__(self, source, name="input", computation_units=False, version=None):
        self._source = source
        self.name = name
        self.result_code = source.code()
        self.end_of_run = source.string("mervik_result_end_of_run").rstrip("\n")
        self.records = PlotRecords(source)
        self.computation_units = computation_units
        self.version = version or lib.version_text()

    def __reduce__(self):
        # A result that travels to another process takes the values of its engine object along.
        return (Result, (self._source.snapshot(), self.name, self.computation_units, self.version))

    def _text(self, which):
        data = self._source.text(which)
        return data.decode(**TEXT) if data is not None else ""

    def _shown(self, table, kind):
        return units.convert(table, kind, self.records.units, self.computation_units, self.version)

    @property
    def failed(self):
        return self.result_code > 0

    report = property(lambda self: self._text(lib.TEXT_REPORT), doc="the text of the report (.out)")
    plot_text = property(lambda self: self._text(lib.TEXT_PLOT), doc="the text of the plot records (.plt)")
    messages = property(lambda self: self._text(lib.TEXT_MESSAGES), doc="the text of the run messages (.msg)")
    error_text = property(lambda self: self._source.string("mervik_result_error_text"),
                          doc="the error block of a run that ended with an error, else empty")
    warning_text = property(lambda self: self._source.string("mervik_result_warning_text"),
                            doc="the warning summary of a run that counted warnings, else empty")

    # The result tables, by name, in the shown units.
    nodes = property(lambda self: {case: self._shown(table, "nodes") for case, table in self.records.nodes.items()},
                     doc="node table per load case: {case: DataFrame}")
    node_table = property(lambda self: self._shown(self.records.node_table, "node_table"),
                          doc="every node of every case, with the soil modulus")
    summary = property(lambda self: self._shown(self.records.summary, "summary"), doc="one row per load case")
    py_curves = property(lambda self: self._shown(self.records.py_curves, "py_curves"),
                         doc="p-y curves at user depths")
    moment_curvature = property(lambda self: self._shown(self.records.moment_curvature, "moment_curvature"))
    stiffness = property(lambda self: self._shown(self.records.stiffness, "stiffness"),
                         doc="pile-head stiffness matrix rows")
    length_series = property(lambda self: self._shown(self.records.length_series, "length_series"),
                             doc="pile-head deflection versus pile length")
    lrfd = property(lambda self: self._shown(self.records.lrfd, "lrfd"),
                    doc="LRFD performance rows with pass or fail (missing where the capacity is infinite)")
    layers = property(lambda self: self._shown(self.records.layers, "layers"),
                      doc="soil layers: number, p-y model, top and bottom below the pile head")

    @property
    def performance(self):
        """The LRFD performance rows with a finite capacity (load case, section, capacity, moment,
        ratio, passes); empty without LRFD combinations."""
        return units.performance_table(self.records.lrfd, self.records.units, self.computation_units, self.version)

    def unit(self, quantity):
        """The unit a quantity is shown in ("depth", "deflection", "moment", "shear", ...)."""
        return units.shown_unit(self.records.units, quantity, self.computation_units)

    def raise_for_error(self):
        if self.failed:
            raise MervikError(self.result_code, self.end_of_run, self.messages, self,
                              self.error_text.rstrip("\n"))
        return self

    def write(self, directory, input_text=None):
        """The three files (and the input, when given) into directory, named after the run."""
        directory = Path(directory)
        directory.mkdir(parents=True, exist_ok=True)
        if input_text is not None:
            (directory / f"{self.name}.lp6").write_bytes(input_text)
        for which, ext in ((lib.TEXT_REPORT, "out"), (lib.TEXT_PLOT, "plt"), (lib.TEXT_MESSAGES, "msg")):
            data = self._source.text(which)
            if data is not None:
                (directory / f"{self.name}.{ext}").write_bytes(data)

    def plot(self, cases=None, figure=None):
        """Deflection, bending moment, shear and soil reaction versus depth, one line per load case."""
        import matplotlib.pyplot as plt
        figure = figure or plt.figure(figsize=(12, 5), layout="constrained")
        axes = figure.subplots(1, 4, sharey=True)
        panels = [("deflection", "Deflection"), ("moment", "Bending moment"), ("shear", "Shear"),
                  ("soil_reaction", "Soil reaction")]
        shown = {quantity: self.unit(quantity) for quantity in ("depth", "deflection", "moment", "shear",
                                                                "soil_reaction")}
        for case, table in self.records.nodes.items():
            if cases is not None and case not in cases:
                continue
            table = self._shown(table, "nodes")
            depth = table[units.column_name("depth", shown["depth"])]
            for ax, (column, _) in zip(axes, panels):
                ax.plot(table[units.column_name(column, shown[column])], depth, label=f"case {case}")
        for ax, (column, title) in zip(axes, panels):
            ax.set_xlabel(f"{title} ({shown[column]})")
            # Plain tick labels: a scale written at the axis end would overlap the unit label.
            ax.ticklabel_format(axis="x", style="plain", useOffset=False)
            ax.axvline(0.0, color="0.7", linewidth=0.8)
            ax.grid(True, linewidth=0.3)
        axes[0].set_ylabel(f"Depth below pile head ({shown['depth']})")
        axes[0].invert_yaxis()
        axes[-1].legend(loc="lower right")
        figure.suptitle(f"{self.name}: {self.version}")
        return figure


def _input_bytes(source):
    """The bytes of an input given as a path (an input data file or a .json model document), an
    input text or an object with a text() method (an input writer, a Model), its name and the
    path of a file it was read from (None for a text and a document)."""
    if hasattr(source, "text") and callable(source.text):
        return source.text().encode(**TEXT), "input", None
    if isinstance(source, (os.PathLike, str)) and "\n" not in str(source) and Path(source).suffix.lower() == ".json" \
            and Path(source).is_file():
        # A model document: its input data file, named after the document.
        from .model import Model
        return Model.load(source).text().encode(**TEXT), Path(source).stem, None
    if isinstance(source, os.PathLike):
        return Path(source).read_bytes(), Path(source).stem, Path(source)
    if isinstance(source, str) and "\n" not in source and Path(source).is_file():
        return Path(source).read_bytes(), Path(source).stem, Path(source)
    if isinstance(source, str) and "\n" not in source and Path(source).suffix:
        raise FileNotFoundError(f"no input file {source}")
    if isinstance(source, (bytes, bytearray)):
        return bytes(source), "input", None
    if isinstance(source, str):
        return source.encode(**TEXT), "input", None
    raise TypeError(f"an input is a path, an input text or an input writer, not {type(source).__name__}")


def _input_text(source):
    """The text of an input and its name (for runs whose inputs travel to other processes)."""
    data, stem, _ = _input_bytes(source)
    return data.decode(**TEXT), stem


def run(source, check=True, keep=None, library=None, name=None, computation_units=False):
    """Analyse one input (path, text or input writer) in memory: no file is written or read besides
    the input file itself.

    check: raise MervikError when the run ends with an error (result code above 0).
    keep: a directory into which the input and the three files are written after the run.
    computation_units: tables in the units of the plot records instead of ft, kip-ft, mm, ..."""
    data, stem, path = _input_bytes(source)
    name = name or stem
    # The report's file block names the input and its outputs: those kept, else those beside the
    # input file, else the name in the current directory.
    if keep is not None:
        named = Path(keep) / f"{name}.lp6"
    elif path is not None and name == stem:
        named = path
    else:
        named = Path(f"{name}.lp6")
    loaded = lib.load_library(library)
    handle = loaded.mervik_run_text(data, len(data), os.fsencode(str(named)), lib.KEEP_TEXTS)
    if not handle:
        raise MemoryError("the engine could not make its result object")
    result = Result(_EngineResult(loaded, handle), name, computation_units, lib.version_text(library))
    if keep is not None:
        result.write(keep, data)
    return result.raise_for_error() if check else result
