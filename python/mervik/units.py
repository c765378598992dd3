"""The units an engineer reads, in one table: for each unit system, the unit each quantity is
shown in and the exact factor from the computation units of the plot records (inches and pounds
in US customary runs, meters and kilonewtons in SI) to it (12 in/ft, 1000 lb/kip, 1000 mm/m).
General units are shown as computed. The tables of a Result and the pushover curve name the unit in every column
("max_moment_kip_ft"); with computation_units=True they hold the values in computation units.
"""
import pandas as pd

USCS, SI, GENERAL = 1, 2, 3

# quantity: (unit, factor) shown = computation value * factor
COMPUTATION = {
    USCS: {"depth": ("in", 1.0), "deflection": ("in", 1.0), "rotation": ("rad", 1.0), "moment": ("in-lb", 1.0),
           "shear": ("lbs", 1.0), "soil_reaction": ("lb/in", 1.0), "soil_modulus": ("lb/in^2", 1.0),
           "ei": ("lb-in^2", 1.0), "axial_thrust": ("kips", 1.0), "section_moment": ("in-kips", 1.0),
           "section_ei": ("kip-in^2", 1.0), "curvature": ("rad/in", 1.0), "K22": ("lb/in", 1.0),
           "K23": ("lb/rad", 1.0), "K32": ("in-lb/in", 1.0), "K33": ("in-lb/rad", 1.0)},
    SI: {"depth": ("m", 1.0), "deflection": ("m", 1.0), "rotation": ("rad", 1.0), "moment": ("kN-m", 1.0),
         "shear": ("kN", 1.0), "soil_reaction": ("kN/m", 1.0), "soil_modulus": ("kN/m^2", 1.0),
         "ei": ("kN-m^2", 1.0), "axial_thrust": ("kN", 1.0), "section_moment": ("kN-m", 1.0),
         "section_ei": ("kN-m^2", 1.0), "curvature": ("rad/m", 1.0), "K22": ("kN/m", 1.0),
         "K23": ("kN/rad", 1.0), "K32": ("kN-m/m", 1.0), "K33": ("kN-m/rad", 1.0)},
    GENERAL: {"depth": ("L", 1.0), "deflection": ("L", 1.0), "rotation": ("rad", 1.0), "moment": ("F-L", 1.0),
              "shear": ("F", 1.0), "soil_reaction": ("F/L", 1.0), "soil_modulus": ("F/L^2", 1.0),
              "ei": ("F-L^2", 1.0), "axial_thrust": ("F", 1.0), "section_moment": ("F-L", 1.0),
              "section_ei": ("F-L^2", 1.0), "curvature": ("rad/L", 1.0), "K22": ("F/L", 1.0),
              "K23": ("F/rad", 1.0), "K32": ("F-L/L", 1.0), "K33": ("F-L/rad", 1.0)},
}

DISPLAY = {
    USCS: {"depth": ("ft", 1 / 12), "deflection": ("in", 1.0), "rotation": ("rad", 1.0),
           "moment": ("kip-ft", 1 / 12000), "shear": ("kips", 1 / 1000), "soil_reaction": ("kip/ft", 12 / 1000),
           "soil_modulus": ("kip/in^2", 1 / 1000), "ei": ("kip-in^2", 1 / 1000), "axial_thrust": ("kips", 1.0),
           "section_moment": ("kip-ft", 1 / 12), "section_ei": ("kip-in^2", 1.0), "curvature": ("rad/in", 1.0),
           "K22": ("kip/in", 1 / 1000), "K23": ("kips/rad", 1 / 1000), "K32": ("kip-ft/in", 1 / 12000),
           "K33": ("kip-ft/rad", 1 / 12000)},
    SI: dict(COMPUTATION[SI], deflection=("mm", 1000.0)),
    GENERAL: COMPUTATION[GENERAL],
}

# The quantity of each column of the plot-record tables (columns not named are counts or texts).
QUANTITIES = {
    "nodes": {"depth": "depth", "deflection": "deflection", "moment": "moment", "shear": "shear",
              "soil_reaction": "soil_reaction", "ei": "ei"},
    "summary": {"head_shear": "shear", "head_deflection": "deflection", "max_moment": "moment",
                "max_shear": "shear", "head_rotation": "rotation"},
    "length_series": {"pile_length": "depth", "head_deflection": "deflection", "max_moment": "moment",
                      "max_shear": "shear"},
    "stiffness": {"shear": "shear", "moment": "moment", "K22": "K22", "K23": "K23", "K32": "K32", "K33": "K33",
                  "head_deflection": "deflection", "head_rotation": "rotation"},
    "moment_curvature": {"axial_thrust": "axial_thrust", "moment_capacity": "section_moment",
                         "moment": "section_moment", "ei": "section_ei", "curvature": "curvature"},
    "py_curves": {"depth": "depth", "y": "deflection", "p": "soil_reaction"},
    "node_table": {"depth": "depth", "deflection": "deflection", "moment": "moment", "shear": "shear",
                   "soil_reaction": "soil_reaction", "ei": "ei", "soil_modulus": "soil_modulus"},
    "lrfd": {"moment_capacity": "moment", "max_moment": "moment", "max_shear": "shear",
             "head_deflection": "deflection", "head_rotation": "rotation"},
    "layers": {"top": "depth", "bottom": "depth"},
    "pushover": {"head_shear": "shear", "imposed_deflection": "deflection", "head_moment": "moment",
                 "head_slope": "rotation", "rotational_stiffness": "K33", "head_deflection": "deflection",
                 "max_moment": "moment", "max_moment_depth": "depth"},
}

UNIT_NAMES = {"USCS": USCS, "SI": SI, "GENERAL": GENERAL}


def unit_table(system, computation_units=False):
    """{quantity: (unit, factor)} of a unit system (1 USCS, 2 SI, 3 general)."""
    system = system if system in COMPUTATION else USCS
    return (COMPUTATION if computation_units else DISPLAY)[system]


def column_name(name, unit):
    """A column name that names its unit and stays an attribute name: max_moment_kip_ft."""
    suffix = (unit.replace("^", "").replace("/", "_per_").replace("-", "_").replace(" ", "_"))
    return f"{name}_{suffix}"


def convert(table, kind, system, computation_units=False, version=None):
    """A copy of a plot-record table with every value in the shown units and its unit in the
    column name; version, when given, is kept in the table's attrs["mervik"]."""
    units = unit_table(system, computation_units)
    out = table.copy()
    renamed = {}
    for column, quantity in QUANTITIES[kind].items():
        if column not in out.columns:
            continue
        unit, factor = units[quantity]
        if factor != 1.0:
            out[column] = out[column] * factor
        renamed[column] = column_name(column, unit)
    out = out.rename(columns=renamed)
    if out.index.name in renamed:
        out.index.name = renamed[out.index.name]
    if version:
        out.attrs["mervik"] = version
    return out


def shown_unit(system, quantity, computation_units=False):
    return unit_table(system, computation_units)[quantity][0]


def performance_table(lrfd, system, computation_units=False, version=None):
    """The LRFD performance rows that have a finite factored capacity, from the run's LRFD table
    (plotfile.PlotRecords.lrfd, computation units): load case, section, factored moment capacity
    and maximum moment in the shown moment unit, the fraction of the capacity mobilized (its
    magnitude) and whether the row passes. Empty without LRFD."""
    unit, factor = unit_table(system, computation_units)["moment"]
    checked = lrfd[lrfd["passed"].notna()]
    table = pd.DataFrame({
        "case": checked["case"].to_numpy(), "section": checked["section"].to_numpy(),
        column_name("factored_capacity", unit): checked["moment_capacity"].to_numpy() * factor,
        column_name("max_moment", unit): checked["max_moment"].to_numpy() * factor,
        "ratio": checked["fraction"].abs().to_numpy(),
        "passes": checked["passed"].astype(bool).to_numpy(),
        "combination": checked["combination"].to_numpy()})
    if version:
        table.attrs["mervik"] = version
    return table
