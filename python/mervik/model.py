"""The model as a JSON document (docs/model.md): a pile, its soil and its loads with engineering
names, in the units of the document's unit system.

    import mervik
    model = mervik.Model.from_input("examples/pipe_pile_soft_clay.lp6")
    model["sections"][0]["wall_thickness"] = 0.625
    model.save("pipe.json")
    result = mervik.run(model)

    model = mervik.Model(units="SI", sections=[{"type": "steel_pipe", "length": 24.0, ...}],
                         soil={"layers": [...]}, loading={"cases": [...], "distributed_load": []})

A Model is a dict of the document's fields (options left out take the usual values). The
conversions to and from the input data file are the engine library's own (mervik_model_from_input,
mervik_input_from_model): the input file is read by the engine's reader, and a document that is
not a model is refused with the path of the value (ModelError)."""
import copy
import ctypes
import json
import os
from collections.abc import MutableMapping
from pathlib import Path

from . import _library as lib

# The options of a document that leaves them out: a static lateral analysis with the usual
# solution control (docs/input.md, 5); the deflection limit and tolerance by unit system.
DEFAULT_OPTIONS = {
    "lrfd": False, "stiffness_matrix": False, "tip_shear": False, "soil_movement": False, "py_modifiers": False,
    "analysis": "lateral", "loading": "static", "cycles": 0, "max_iterations": 100, "max_deflection": 100.0,
    "tolerance": 1e-05, "increments": 100, "summary_only": False, "print_increment": 1, "print_py_curves": False,
    "interaction": False,
}
_SI_LIMITS = {"max_deflection": 2.54, "tolerance": 2.54e-07}


class ModelError(ValueError):
    """A document that is not a model, or an input data file that cannot be written as one."""


def _convert(entry_name, text, library=None):
    loaded = lib.load_library(library)
    entry = getattr(loaded, entry_name)
    error = ctypes.c_void_p()
    result = entry(text.encode(**lib.TEXT), ctypes.byref(error))
    try:
        if not result:
            message = ctypes.string_at(error.value).decode(**lib.TEXT) if error.value else "conversion failed"
            raise ModelError(message)
        return ctypes.string_at(result).decode(**lib.TEXT)
    finally:
        loaded.mervik_string_free(result)
        loaded.mervik_string_free(error)


class Model(MutableMapping):
    """A model document: dict-like access to its fields."""

    def __init__(self, document=None, **fields):
        data = copy.deepcopy(dict(document or {}))
        data.update(copy.deepcopy(fields))
        if "options" not in data:
            options = dict(DEFAULT_OPTIONS)
            if data.get("units") == "SI":
                options.update(_SI_LIMITS)
            data["options"] = options
        self._data = data

    # ---- dict access
    def __getitem__(self, key):
        return self._data[key]

    def __setitem__(self, key, value):
        self._data[key] = value

    def __delitem__(self, key):
        del self._data[key]

    def __iter__(self):
        return iter(self._data)

    def __len__(self):
        return len(self._data)

    def __repr__(self):
        sections = len(self._data.get("sections", []))
        layers = len(self._data.get("soil", {}).get("layers", []))
        return f"Model(units={self._data.get('units')!r}, {sections} sections, {layers} layers)"

    def __eq__(self, other):
        return isinstance(other, Model) and self._data == other._data

    def to_dict(self):
        return copy.deepcopy(self._data)

    # ---- JSON
    def json(self, indent=2):
        return json.dumps(self._data, indent=indent, ensure_ascii=False) + "\n"

    @classmethod
    def from_json(cls, text):
        return cls(json.loads(text))

    @classmethod
    def load(cls, path):
        """A model from a .json document."""
        return cls.from_json(Path(path).read_text(encoding="utf-8"))

    def save(self, path):
        Path(path).write_text(self.json(), encoding="utf-8")
        return path

    # ---- input data files
    @classmethod
    def from_input(cls, source, library=None):
        """The model of an input data file (a path or its text), as the engine's reader reads it."""
        if isinstance(source, os.PathLike) or (isinstance(source, str) and "\n" not in source and Path(source).is_file()):
            source = Path(source).read_bytes().decode(**lib.TEXT)
        return cls.from_json(_convert("mervik_model_from_input", source, library))

    def text(self, library=None):
        """The input data file of the model; ModelError names the value that is wrong."""
        return _convert("mervik_input_from_model", json.dumps(self._data), library)

    def write_input(self, path, library=None):
        Path(path).write_bytes(self.text(library).encode(**lib.TEXT))
        return path

    @staticmethod
    def schema(library=None):
        """The JSON Schema of the documents (docs/model.schema.json)."""
        loaded = lib.load_library(library)
        text = loaded.mervik_model_schema()
        try:
            return json.loads(ctypes.string_at(text).decode("utf-8"))
        finally:
            loaded.mervik_string_free(text)
