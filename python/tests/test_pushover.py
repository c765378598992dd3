import pytest

import mervik
from conftest import EXAMPLES, FIXTURES

HEAD_MOMENT = FIXTURES / "pipe_pile_head_moment.lp6"
# Plastic moment of the 24 in x 0.5 in pipe: Z * Fy = (24^3 - 23^3) / 6 in^3 * 36000 psi.
PLASTIC_MOMENT = (24.0 ** 3 - 23.0 ** 3) / 6.0 * 36000.0


def test_head_moment_curve_ends_at_a_plastic_hinge_at_the_head():
    curve = mervik.pushover(HEAD_MOMENT, steps=10, computation_units=True)
    assert list(curve.columns) == ["load_fraction", "head_shear_lbs", "head_moment_in_lb", "head_deflection_in",
                                   "max_moment_in_lb", "max_moment_depth_in", "iterations"]
    assert curve.iloc[0].load_fraction == 0.0 and curve.iloc[0].head_deflection_in == 0.0
    assert curve.attrs["failure_error"] == 255 and curve.attrs["failure_mode"] == "plastic hinge"
    assert curve.attrs["hinge_section"] == 1 and curve.attrs["hinge_depth"] == 0.0
    # The moment along the pile is largest at the head and equals the applied one.
    assert curve.max_moment_in_lb.iloc[1:].tolist() == pytest.approx(curve.head_moment_in_lb.iloc[1:].tolist(),
                                                                     rel=1e-6)
    failed = curve.attrs["failure_fraction"] * 8.0e6
    assert curve.head_moment_in_lb.iloc[-1] < failed <= curve.head_moment_in_lb.iloc[-1] + 0.1 / 256 * 8.0e6 * 1.0001
    assert failed == pytest.approx(PLASTIC_MOMENT, rel=0.02)
    assert curve.head_moment_in_lb.iloc[-1] <= curve.attrs["moment_capacity"] * (1 + 1e-6)


def test_display_units_are_the_computation_units_converted():
    # 12 in = 1 ft, 1000 lbs = 1 kip, 12000 in-lb = 1 kip-ft; deflections stay in inches.
    shown = mervik.pushover(EXAMPLES / "pipe_pile_soft_clay.lp6", steps=5)
    computed = mervik.pushover(EXAMPLES / "pipe_pile_soft_clay.lp6", steps=5, computation_units=True)
    assert list(shown.columns) == ["load_fraction", "head_shear_kips", "head_moment_kip_ft", "head_deflection_in",
                                   "max_moment_kip_ft", "max_moment_depth_ft", "iterations"]
    assert shown.head_shear_kips.tolist() == pytest.approx((computed.head_shear_lbs / 1000).tolist())
    assert shown.max_moment_kip_ft.tolist() == pytest.approx((computed.max_moment_in_lb / 12000).tolist())
    assert shown.max_moment_depth_ft.tolist() == pytest.approx((computed.max_moment_depth_in / 12).tolist())
    assert shown.head_deflection_in.tolist() == computed.head_deflection_in.tolist()
    assert shown.attrs["moment_capacity"] == pytest.approx(computed.attrs["moment_capacity"] / 12000)
    assert shown.attrs["hinge_depth"] == pytest.approx(computed.attrs["hinge_depth"] / 12)
    assert shown.attrs["units"] == {"shear": "kips", "moment": "kip-ft", "deflection": "in", "depth": "ft"}
    assert computed.attrs["units"] == {"shear": "lbs", "moment": "in-lb", "deflection": "in", "depth": "in"}


def test_points_equal_single_runs_at_their_loads():
    curve = mervik.pushover(HEAD_MOMENT, steps=4, computation_units=True)
    text = HEAD_MOMENT.read_text()
    for i in (2, 4):
        point = curve.iloc[i]
        single = mervik.run(text.replace("1 1 0.0 8.0E6 0.0 1", f"1 1 0.0 {point.head_moment_in_lb!r} 0.0 1"),
                            computation_units=True)
        assert single.nodes[1].deflection_in.iloc[0] == pytest.approx(point.head_deflection_in, abs=1e-4)


def test_bundled_example_curve_rises_to_its_failure():
    curve = mervik.pushover(EXAMPLES / "pipe_pile_soft_clay.lp6", steps=5)
    assert curve.attrs["failure_error"] in (255, 256)
    assert curve.head_shear_kips.is_monotonic_increasing and curve.head_deflection_in.is_monotonic_increasing
    assert curve.load_fraction.iloc[-1] > 1.0


def test_a_case_that_does_not_exist_has_no_curve():
    with pytest.raises(ValueError, match="no load case 2"):
        mervik.pushover(HEAD_MOMENT, case=2)
