import math
import re

import pandas as pd
import pytest

import mervik
from conftest import EXAMPLES, FIXTURES


def plot_rows(plot_text, record):
    """The numeric fields of every record of one number, split at blanks (a check independent of
    the reader, which reads by position)."""
    rows = []
    for line in plot_text.splitlines():
        found = re.search(r"Line ?(\d+)", line)
        if found and int(found.group(1)) == record:
            rows.append([float(re.sub(r"(\d)([+-]\d{3})$", r"\1E\2", t)) for t in line[:found.start()].split()])
    return rows


def agrees(printed, value):
    """A value of the plot file (8 significant digits) agrees with the report's printed form to
    the last digit of either."""
    mantissa = printed.upper().split("E")[0]
    exponent = int(printed.upper().split("E")[1]) if "E" in printed.upper() else 0
    decimals = len(mantissa.split(".")[1]) if "." in mantissa else 0
    plotted = 0.5 * 10.0 ** (math.floor(math.log10(abs(value))) - 7) if value else 0.0
    return abs(float(printed) - value) <= (0.5 * 10.0 ** (exponent - decimals) + plotted) * (1 + 1e-9)


def case_summaries(report):
    """Pile-head deflection, maximum moment and its depth of every 'Output Summary' block."""
    found = {}
    for block in re.split(r"Output Summary for Load Case No\. ", report)[1:]:
        case = int(block.split(":")[0])
        value = {key: re.search(rf"{key}\s+=\s+(\S+)", block).group(1)
                 for key in ("Pile-head deflection", "Maximum bending moment", "Depth of maximum bending moment")}
        found[case] = value
    return found


RUNS = ["pipe_pile_clay_over_sand.lp6", "drilled_shaft_sand_si.lp6", "pipe_pile_liquefied_sand_si.lp6",
        "pipe_pile_length_series.lp6", "drilled_shaft_weak_rock.lp6"]


@pytest.fixture(scope="module", params=RUNS)
def example(request):
    return mervik.run(EXAMPLES / request.param)


def as_computed(result):
    """The same run with its tables in the units of the plot records."""
    return mervik.Result(result._source, result.name, computation_units=True)


def test_node_tables_and_summary_equal_the_plot_records(example):
    assert example.result_code <= 0 and example.end_of_run.startswith("The analysis ended normally")
    example = as_computed(example)
    nodes = pd.concat([example.nodes[c] for c in sorted(example.nodes)])
    assert nodes.values.tolist() == plot_rows(example.plot_text, 10)
    assert sorted(example.nodes) == list(range(1, example.records.load_cases + 1))
    assert all(len(t) == example.records.nodes_per_case for t in example.nodes.values())
    assert example.summary.drop(columns="case").values.tolist() == plot_rows(example.plot_text, 13)
    assert example.moment_curvature.iloc[:, 5:8].values.tolist() == plot_rows(example.plot_text, 5)
    # every relation and every printed curve has the number of points its head record announces
    announced = [int(r[0]) for r in plot_rows(example.plot_text, 4)]
    assert example.moment_curvature.groupby(["section", "thrust"]).size().tolist() == announced
    announced = [int(r[1]) for r in plot_rows(example.plot_text, 7)]
    assert example.py_curves.groupby("curve").size().tolist() == announced


# Shown unit and the exact factor from the unit the report prints (inches, inch-lbs; meters, kN-m).
SHOWN = {1: {"deflection": ("in", 1.0), "moment": ("kip_ft", 1 / 12000), "depth": ("ft", 1 / 12)},
         2: {"deflection": ("mm", 1000.0), "moment": ("kN_m", 1.0), "depth": ("m", 1.0)}}


def test_results_agree_with_the_report(example):
    printed = case_summaries(example.report)
    assert sorted(printed) == sorted(example.nodes)
    shown = SHOWN[example.records.units]
    (deflection, to_in), (moment, to_kip_ft), (depth, to_ft) = (shown[q] for q in ("deflection", "moment", "depth"))
    for case, values in printed.items():
        summary, nodes = example.summary.loc[case], example.nodes[case]
        assert agrees(values["Pile-head deflection"], summary[f"head_deflection_{deflection}"] / to_in)
        assert agrees(values["Maximum bending moment"], summary[f"max_moment_{moment}"] / to_kip_ft)
        # the depth of the largest moment of the node table, in the depth unit of the report
        deepest = nodes[f"depth_{depth}"][nodes[f"moment_{moment}"].abs().idxmax()]
        assert agrees(values["Depth of maximum bending moment"], deepest / to_ft)
    assert summary.attrs["mervik"].startswith("Mervik ") and example.version == summary.attrs["mervik"]


def test_length_series_and_stiffness_matrix_tables(tmp_path):
    series = mervik.run(EXAMPLES / "pipe_pile_length_series.lp6", computation_units=True)
    assert len(series.length_series) > 1
    assert series.length_series.drop(columns=["case", "point"]).values.tolist() == plot_rows(series.plot_text, 12)
    assert set(series.length_series.case) == {1}
    # the first trial length is the whole pile; the table of the report lists it
    first = series.length_series.iloc[0]
    assert first.pile_length_in == series.nodes[1].depth_in.iloc[-1]
    text = (EXAMPLES / "pipe_pile_soft_clay.lp6").read_text().replace("ComputeKmatrix NO", "ComputeKmatrix YES")
    matrix = mervik.run(text, computation_units=True)
    assert matrix.records.kmatrix and len(matrix.stiffness) > 0
    assert matrix.stiffness.values.tolist() == plot_rows(matrix.plot_text, 14)
    # K22 = |V / ytop| (shear reaction over head deflection of the free-head case)
    row = matrix.stiffness.iloc[0]
    assert row.K22_lb_per_in == pytest.approx(abs(row.shear_lbs / row.head_deflection_in), rel=1e-6)


@pytest.mark.parametrize("source, code, text", [
    (FIXTURES / "bad_inputs" / "negative_pipe_modulus.lp6", 180, "steel modulus of elasticity of pile section 1"),
    ("MERVIK6\nTITLE\nshort\n", 190, "ended while the TITLE section was being read"),
    ("NOT AN INPUT\n", 117, "Input Data Error No. 17"),
])
def test_a_failed_run_raises_with_its_code_and_message(source, code, text):
    with pytest.raises(mervik.MervikError) as failure:
        mervik.run(source)
    assert failure.value.result_code == code
    assert f"input error No. {code - 100}" in failure.value.end_of_run
    assert text in str(failure.value) and text in failure.value.messages
    assert mervik.run(source, check=False).result_code == code


def test_lrfd_performance_rows_with_a_boolean_pass_column():
    # The example's third combination mobilizes 1.0928 of phi Mn (1.32E+07 against 1.21E+07 in-lbs).
    lrfd = mervik.run(EXAMPLES / "drilled_shaft_lrfd.lp6")
    table = lrfd.performance
    assert table.case.tolist() == [1, 2, 3] and table.passes.dtype == bool
    assert table.passes.tolist() == [True, True, False]
    assert table.ratio.tolist() == pytest.approx([0.3789, 0.7193, 1.0928], abs=5e-5)  # to the report's digits
    assert table.max_moment_kip_ft[1] == pytest.approx(7283988 / 12000)
    assert table.combination[2].startswith("Extreme wind check")
    assert mervik.run(EXAMPLES / "pipe_pile_soft_clay.lp6").performance.empty


def test_warnings_return_a_result_and_missing_files_raise(tmp_path):
    lrfd = mervik.run(EXAMPLES / "drilled_shaft_lrfd.lp6", keep=tmp_path)
    assert lrfd.result_code == -400 and not lrfd.failed
    assert sorted(p.suffix for p in tmp_path.iterdir()) == [".lp6", ".msg", ".out", ".plt"]
    assert (tmp_path / "drilled_shaft_lrfd.out").read_text(encoding="utf-8") == lrfd.report
    with pytest.raises(FileNotFoundError):
        mervik.run(str(tmp_path / "missing.lp6"))


def test_plot_draws_every_case(example):
    figure = example.plot()
    axes = figure.axes
    assert len(axes) == 4
    assert len(axes[0].lines) - 1 == len(example.nodes)  # one line per case and the zero line
    depth = axes[0].lines[0].get_ydata()
    assert list(depth) == example.nodes[1].filter(like="depth").iloc[:, 0].tolist()


def test_the_title_reaches_the_report_byte_for_byte():
    text = (EXAMPLES / "pipe_pile_soft_clay.lp6").read_text()
    title = text.split("TITLE\n")[1].split("\n")[0]
    result = mervik.run(text.replace(title, "Stålrør φ 610", 1))
    assert any(line.strip() == "Stålrør φ 610" for line in result.report.splitlines())


def test_every_section_of_the_docs_example_has_its_thrusts():
    result = mervik.run(EXAMPLES.parent / "docs" / "examples" / "sections_every_type.lp6")
    mc = result.moment_curvature
    assert result.records.sections == 16
    assert sorted(mc.section.unique()) == list(range(1, 17))
    for section, rows in mc.groupby("section"):
        thrusts = sorted(rows.thrust.unique())
        assert thrusts == list(range(1, len(thrusts) + 1)), section
    # the numbers the engine writes into every record 5, read here by their names
    named = [[int(n) for n in m.groups()]
             for m in re.finditer(r"Sect#=(\d+), AxLd#=(\d+), CurvPnt#=(\d+)", result.plot_text)]
    assert mc[["section", "thrust", "point"]].values.tolist() == named


def test_a_run_writes_no_file_and_makes_a_table_when_asked(tmp_path, monkeypatch):
    monkeypatch.chdir(tmp_path)
    result = mervik.run(EXAMPLES / "drilled_shaft_lrfd.lp6", check=False)
    assert list(tmp_path.iterdir()) == []
    made = lambda: sorted(k for k in vars(result.records) if k != "_source")
    assert made() == []
    assert len(result.summary) == 3
    assert made() == ["_summary"]
    # LRFD rows: a combination passes when its factored capacity exceeds the moment developed
    lrfd = result.lrfd
    assert lrfd.passed.tolist() == (lrfd.moment_capacity_kip_ft > lrfd.max_moment_kip_ft.abs()).tolist() == \
        [True, True, False]
    assert lrfd.fraction.tolist() == pytest.approx((lrfd.max_moment_kip_ft / lrfd.moment_capacity_kip_ft).tolist())
    assert "Extreme wind" in lrfd.combination[2]
    assert "Summary of Warning Messages" in result.warning_text


def test_soil_modulus_is_the_secant_of_the_node_values():
    nodes = mervik.run(EXAMPLES / "pipe_pile_soft_clay.lp6", computation_units=True).node_table
    moving = nodes[nodes.deflection_in.abs() > 1e-6]
    assert len(moving) > 10
    assert moving.soil_modulus_lb_per_in2.tolist() == pytest.approx(
        (-moving.soil_reaction_lb_per_in / moving.deflection_in).tolist(), rel=1e-6)


# Shown value = computation value * factor: 12 in = 1 ft, 1000 lbs = 1 kip, 12000 in-lb = 1 kip-ft,
# 1 lb/in = 12/1000 kip/ft; SI deflections 1 m = 1000 mm, the rest as computed.
NODE_FACTORS = {
    "pipe_pile_soft_clay.lp6": {("depth_in", "depth_ft"): 1 / 12, ("deflection_in", "deflection_in"): 1,
                                ("moment_in_lb", "moment_kip_ft"): 1 / 12000, ("shear_lbs", "shear_kips"): 1 / 1000,
                                ("soil_reaction_lb_per_in", "soil_reaction_kip_per_ft"): 12 / 1000,
                                ("ei_lb_in2", "ei_kip_in2"): 1 / 1000,
                                ("soil_modulus_lb_per_in2", "soil_modulus_kip_per_in2"): 1 / 1000},
    "drilled_shaft_sand_si.lp6": {("depth_m", "depth_m"): 1, ("deflection_m", "deflection_mm"): 1000,
                                  ("moment_kN_m", "moment_kN_m"): 1, ("soil_modulus_kN_per_m2", "soil_modulus_kN_per_m2"): 1},
}


@pytest.mark.parametrize("name", sorted(NODE_FACTORS))
def test_node_table_in_display_units(name):
    shown = mervik.run(EXAMPLES / name)
    computed = as_computed(shown)
    assert shown.node_table.case.tolist() == computed.node_table.case.tolist()
    for (computed_column, shown_column), factor in NODE_FACTORS[name].items():
        assert shown.node_table[shown_column].tolist() == pytest.approx(
            (computed.node_table[computed_column] * factor).tolist(), rel=1e-12, abs=0), shown_column


def test_lrfd_table_in_display_units():
    # The third combination: factored moment 1.32E+07 in-lb in the report = 1100 kip-ft.
    shown = mervik.run(EXAMPLES / "drilled_shaft_lrfd.lp6").lrfd
    computed = as_computed(mervik.run(EXAMPLES / "drilled_shaft_lrfd.lp6")).lrfd
    assert shown.max_moment_kip_ft.tolist() == pytest.approx((computed.max_moment_in_lb / 12000).tolist())
    assert shown.moment_capacity_kip_ft.tolist() == pytest.approx((computed.moment_capacity_in_lb / 12000).tolist())
    assert shown.max_shear_kips.tolist() == pytest.approx((computed.max_shear_lbs / 1000).tolist())
    assert shown.head_deflection_in.tolist() == computed.head_deflection_in.tolist()
    assert shown.max_moment_kip_ft[2] == pytest.approx(1.32e7 / 12000, rel=5e-3)
    assert shown.fraction.tolist() == computed.fraction.tolist()


def test_soil_layers_of_the_run():
    # pipe_pile_clay_over_sand: soft clay (model 1) from 0 to 15 ft, sand (model 5) from 15 to 70 ft.
    result = mervik.run(EXAMPLES / "pipe_pile_clay_over_sand.lp6")
    shown, computed = result.layers, as_computed(result).layers
    assert shown.layer.tolist() == [1, 2]
    assert shown.model.tolist() == ["Soft Clay", "Sand (Reese, et al.)"]
    assert shown.top_ft.tolist() == [0.0, 15.0] and shown.bottom_ft.tolist() == [15.0, 70.0]
    assert computed.top_in.tolist() == [0.0, 180.0] and computed.bottom_in.tolist() == [180.0, 840.0]
    # The plot file does not hold the layers.
    assert mervik.parse_plot(result.plot_text).layers.empty
