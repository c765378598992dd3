"""Mervik from Python: single piles under lateral load by the p-y method.

    import mervik
    result = mervik.run("examples/pipe_pile_soft_clay.lp6")
    result.summary            # one row per load case, columns named with their units
    result.nodes[1]           # deflection, moment, shear, soil reaction, EI per node of case 1
    result.performance        # LRFD rows with a boolean column "passes"
    result.version            # the Mervik that made the result
    result.plot()             # the profiles with matplotlib

    model = mervik.Model.from_input("examples/pipe_pile_soft_clay.lp6")   # the JSON model
    model["loading"]["cases"][0]["shear"] *= 2
    mervik.run(model)         # also a .json document by its path

Tables show depths in ft or m, deflections in in or mm, moments in kip-ft or kN-m (mervik.units);
mervik.run(..., computation_units=True) keeps the units of the plot records.

The engine is the shared library libmervik.so, called through ctypes (MERVIK_LIBRARY, else the
build/ directory of this repository). A run is made in memory and its tables are made from the
engine's own results when first asked for."""
from ._library import library_path, load_library, run_files
from .plotfile import PlotFileError, PlotRecords, parse_plot, read_plot
from .result import MervikError, Result, run
from .many import run_many
from .pushover import pushover
from .model import Model, ModelError
from . import inputs, units

__all__ = ["run", "run_many", "pushover", "Result", "MervikError", "PlotRecords", "PlotFileError", "parse_plot",
           "read_plot", "library_path", "load_library", "run_files", "inputs", "units", "Model", "ModelError"]
