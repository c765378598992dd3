"""mervik.Model: the JSON model document from Python, through the library's conversions."""
import json

import pytest

import mervik
from mervik import inputs

from conftest import EXAMPLES, REPOSITORY

DOCS_EXAMPLES = REPOSITORY / "docs" / "examples"


def example_inputs():
    return sorted(EXAMPLES.glob("*.lp6")) + sorted(DOCS_EXAMPLES.glob("*.lp6"))


def test_input_to_model_to_input_reads_back_as_the_same_model():
    for path in example_inputs():
        model = mervik.Model.from_input(path)
        again = mervik.Model.from_input(model.text())
        assert again == model, path.name


def test_model_runs_as_its_input_file():
    path = EXAMPLES / "pipe_pile_soft_clay.lp6"
    direct = mervik.run(path)
    model = mervik.Model.from_input(path)
    through = mervik.run(model)
    assert through.summary.equals(direct.summary)


def test_model_saved_and_loaded_and_run_by_its_path(tmp_path):
    model = mervik.Model.from_input(EXAMPLES / "drilled_shaft_sand_si.lp6")
    assert model["sections"][0]["diameter"] == 1000.0  # millimetres, as the input file gives them
    path = model.save(tmp_path / "shaft.json")
    assert mervik.Model.load(path) == model
    result = mervik.run(path)
    assert result.name == "shaft"
    assert result.summary.equals(mervik.run(EXAMPLES / "drilled_shaft_sand_si.lp6").summary)


def test_model_built_with_named_fields():
    # The pile of docs/input.md 19, written by name: the options take their usual values.
    model = mervik.Model(
        units="USCS",
        sections=[{"type": "steel_pipe", "length": 60.0, "outside_diameter": 24.0, "wall_thickness": 0.5,
                   "yield_stress": 36000.0, "elastic_modulus": 29.0e6}],
        soil={"layers": [{"model": "soft_clay", "top_depth": 0.0, "bottom_depth": 70.0,
                          "top": {"unit_weight": 50.0, "undrained_shear_strength": 500.0, "eps50": "default"},
                          "bottom": {"unit_weight": 50.0, "undrained_shear_strength": 800.0, "eps50": "default"}}]},
        loading={"cases": [{"head": "shear_and_moment", "shear": 20000.0, "moment": 0.0, "axial_thrust": 0.0,
                            "length_series": False}], "distributed_load": []})
    assert model["options"]["max_iterations"] == 100
    text = model.text()
    assert "1 1 20000 0 0 1\n" in text
    assert "1 0 70\n50 500 0\n50 800 0\n" in text  # "default" is the 0 of the input file
    # The same pile from the input writer, by way of its model.
    writer = inputs.PileInput(
        sections=[inputs.SteelPipe(length=60.0, diameter=24.0, wall=0.5, yield_stress=36000.0, modulus=29.0e6)],
        layers=[inputs.SoilLayer("soft_clay", 0.0, 70.0, gamma=50.0, c=(500.0, 800.0))],
        loads=[inputs.shear_moment(20000.0, 0.0)])
    assert writer.model()["soil"] == model["soil"]
    assert mervik.run(model).summary.equals(mervik.run(writer).summary)


@pytest.mark.parametrize("change, message", [
    (lambda d: d["soil"]["layers"][0]["top"].update(friction_angle="abc"),
     "soil.layers[0].top.friction_angle: a number (angle, degrees), usually 20 to 50, got 'abc'"),
    (lambda d: d["sections"][0].update(colour="red"), "sections[0].colour: unknown field"),
    (lambda d: d["options"].pop("increments"), "options.increments: missing"),
])
def test_document_that_is_not_a_model_is_refused_with_its_path(change, message):
    model = mervik.Model.from_input(DOCS_EXAMPLES / "soil_sand.lp6")
    change(model)
    with pytest.raises(mervik.ModelError) as error:
        model.text()
    assert str(error.value) == message


def test_input_the_reader_refuses_is_not_converted():
    with pytest.raises(mervik.ModelError, match=r"^the input data file cannot be read \(input error 86, line 41\)"):
        mervik.Model.from_input(REPOSITORY / "tests" / "fixtures" / "bad_inputs" / "soil_layer_count_too_large.lp6")


def test_schema_in_docs_is_the_library_s():
    assert json.loads((REPOSITORY / "docs" / "model.schema.json").read_text()) == mervik.Model.schema()


def test_every_converted_example_is_valid_under_the_schema_and_an_invalid_one_is_not():
    jsonschema = pytest.importorskip("jsonschema")
    schema = mervik.Model.schema()
    validator = jsonschema.Draft202012Validator(schema)
    for path in example_inputs():
        errors = list(validator.iter_errors(mervik.Model.from_input(path).to_dict()))
        assert not errors, (path.name, [e.message for e in errors[:3]])
    bad = mervik.Model.from_input(DOCS_EXAMPLES / "soil_sand.lp6").to_dict()
    bad["soil"]["layers"][0]["top"]["friction_angle"] = "abc"
    errors = list(validator.iter_errors(bad))
    assert errors
    # The schema's error and the library's name the same value.
    assert any(list(e.absolute_path)[:5] == ["soil", "layers", 0, "top", "friction_angle"] or
               list(e.absolute_path)[:3] == ["soil", "layers", 0] for e in errors)
    with pytest.raises(mervik.ModelError, match=r"^soil\.layers\[0\]\.top\.friction_angle: "):
        mervik.Model(bad).text()
