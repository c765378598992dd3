import math

import pytest

from mervik import PlotFileError, parse_plot, read_plot


def es(*values):
    return "".join(f"{v:15.7E}" for v in values)


def relation_lines(section, thrust, points, axial=0.0, capacity=900.0):
    """Record 4 and its records 5 as the engine writes them for a section analysis."""
    lines = [f"{len(points):5d}" + " " * 10 + es(axial, capacity) + " " * 35 +
             f"Line 4 : Num. M-EI-Crv Points, Axial Thrust Load (kips), Nom. Moment Cap. (in-kips), Section {section}"]
    for k, (m, ei, phi) in enumerate(points, start=1):
        lines.append(es(m, ei, phi) + " " * 35 +
                     f"Line 5 : Moment (in-kips), EI (kip-in^2), Curvature (rad/in) for Sect#={section}, "
                     f"AxLd#={thrust}, CurvPnt#={k}")
    return lines


def header(analysis_type, sections, thrusts):
    return [f"{analysis_type:5d}{1:5d}{0:5d}{0:5d}" + " " * 60 + "Line 1 : i_Analysis_Type, IUNITS, KYL, ib_ComputeKmatrix_1T0F",
            f"{sections:5d}" + " " * 75 + "Line 2 : Total number of sections",
            f"{thrusts:5d}" + " " * 75 + "Line 3 : Total number of axial thrusts"]


@pytest.mark.parametrize("field, value", [
    ("  1.2345678E+02", 123.45678),
    (" -2.5000000E-03", -0.0025),
    ("  1.2345678-100", 1.2345678e-100),
    (" -9.8765432+123", -9.8765432e123),
    ("  0.0000000E+00", 0.0),
    ("               ", None),
    ("  ***********  ", None),
])
def test_es_fields(field, value):
    lines = header(2, 1, 1) + relation_lines(1, 1, [(1.0, 2.0, 3.0)])
    lines[-1] = field + lines[-1][15:]
    if value is None:
        with pytest.raises(PlotFileError, match="line 5: columns 1-15"):
            parse_plot("\n".join(lines) + "\n")
    else:
        assert parse_plot("\n".join(lines) + "\n").moment_curvature.moment.tolist() == [value]


# Two sections (thrusts 2 + 1, record 3 only before the first, as the engine writes it), a printed
# curve, two load cases of three nodes, a length series on case 2 and the summary.
PLOT = "\n".join([
    *header(3, 2, 2),
    *relation_lines(1, 1, [(1.0, 10.0, 0.1), (2.0, 10.0, 0.2)]),
    *relation_lines(1, 2, [(3.0, 30.0, 0.1)], axial=50.0, capacity=800.0),
    *relation_lines(2, 1, [(4.0, 40.0, 0.1)], capacity=1000.0),
    *relation_lines(2, 2, [(5.0, 50.0, 0.1)], axial=50.0, capacity=1100.0),
    f"{1:5d}" + " " * 75 + "Line 6 : number of output p-y curves",
    es(24.0) + f"{2:5d}" + " " * 60 + "Line 7:  p-y curve depth in soft clay, no. p-y points on curve no. 1",
    es(0.0, 0.0) + " " * 50 + "Line 8(1): y, p, for soft clay",
    es(0.5, 1.0e-100) + " " * 50 + "Line 8(2): y, p, for soft clay",
    f"{2:5d}{3:5d}{1:5d}" + " " * 65 + "Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI",
    *[es(12.0 * (k - 1), 0.3 / k, 1.0, 2.0, -3.0, 4.0) + "  " + f"Line 10({k:3d}): nodal depth, y, M, V, p, EI"
      for k in (1, 2, 3)],
    f"{0:5d}" + " " * 75 + "Line 11: Num. points on Ytop vs. Length curve for load case 1",
    *[es(12.0 * (k - 1), 0.6 / k, 5.0, 6.0, -7.0, 8.0) + "  " + f"Line 10({k:3d}): nodal depth, y, M, V, p, EI"
      for k in (1, 2, 3)],
    f"{2:5d}" + " " * 75 + "Line 11: Num. points on Ytop vs. pile length curve for load case 2",
    es(240.0, 0.6, 5.0, 6.0) + " " * 20 + "Line 12: pile length (in), Ytop (in), Max Moment(in-lb), Max Shear(lbs)",
    es(228.0, 0.7, 5.5, 6.0) + " " * 20 + "Line 12: pile length (in), Ytop (in), Max Moment(in-lb), Max Shear(lbs)",
    es(1.0, 0.3, 1.0, 2.0, -0.01) + " " * 5 + "Line 13: TopV(lbs), TopY(in), Max Moment(in-lbs), Max Shear(lbs), Rotation(rad)",
    es(2.0, 0.6, 5.0, 6.0, -0.02) + " " * 5 + "Line 13: TopV(lbs), TopY(in), Max Moment(in-lbs), Max Shear(lbs), Rotation(rad)",
]) + "\n"


def test_records_are_tied_together_by_their_order(tmp_path):
    records = parse_plot(PLOT)
    assert (records.analysis_type, records.units, records.kmatrix, records.sections) == (3, 1, False, 2)
    mc = records.moment_curvature
    assert mc[["section", "thrust", "point"]].values.tolist() == [[1, 1, 1], [1, 1, 2], [1, 2, 1], [2, 1, 1], [2, 2, 1]]
    assert mc.axial_thrust.tolist() == [0.0, 0.0, 50.0, 0.0, 50.0]
    assert mc.moment_capacity.tolist() == [900.0, 900.0, 800.0, 1000.0, 1100.0]
    assert mc.moment.tolist() == [1.0, 2.0, 3.0, 4.0, 5.0]
    py = records.py_curves
    assert py.depth.tolist() == [24.0, 24.0] and py.model.tolist() == ["soft clay"] * 2
    assert py.p.tolist() == [0.0, 1.0e-100]
    assert sorted(records.nodes) == [1, 2]
    assert records.nodes[1].index.tolist() == [1, 2, 3]
    assert records.nodes[1].deflection.tolist() == pytest.approx([0.3, 0.15, 0.1])
    assert records.nodes[2].depth.tolist() == [0.0, 12.0, 24.0]
    assert records.nodes[2].moment.tolist() == [5.0] * 3
    # the soil modulus of a plot file is the secant modulus -p/y
    assert records.node_table.soil_modulus.tolist()[:3] == pytest.approx([10.0, 20.0, 30.0])
    ls = records.length_series
    assert ls.case.tolist() == [2, 2] and ls.pile_length.tolist() == [240.0, 228.0]
    assert records.summary.loc[2].head_deflection == 0.6
    assert records.summary.head_rotation.tolist() == [-0.01, -0.02]
    path = tmp_path / "run.plt"
    path.write_text(PLOT)
    assert read_plot(path).moment_curvature.equals(mc)


def test_a_file_cut_within_a_case_is_refused_with_its_line(tmp_path):
    lines = PLOT.splitlines()
    cut = next(i for i, l in enumerate(lines) if "Line 10(  3)" in l)
    path = tmp_path / "cut.plt"
    path.write_text("\n".join(lines[:cut]) + "\n")
    with pytest.raises(PlotFileError) as refused:
        read_plot(path)
    assert str(refused.value).startswith(f"{path}, line {cut + 1}: the file ends where record 10")
