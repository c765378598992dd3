// The plot records of a run as typed values: what the engine writes to its plot output file
// (.plt), grouped as the file groups them, and a little the file does not hold (soil modulus,
// iterations, LRFD performance, soil layers). The engine fills them in memory as it writes each record;
// the plot-file reader fills them from a file. Plain records, standard library only.
#pragma once
#include <string>
#include <vector>

namespace mervik::results {

// Who wrote a moment-curvature relation (from the text of record 4).
enum class RelationKind { SectionAnalysis, InputMEI, Elastic, ElasticPlastic };

struct MomentCurvaturePoint {
    double moment = 0, EI = 0, curvature = 0;
};

// Record 4 and its records 5: the relation of one section at one axial thrust. In US customary
// units thrust, moments and EI are in kips (in-kips, kip-in^2), curvature in rad/in; otherwise
// kN, kN-m, kN-m^2 and rad/m.
struct MomentCurvatureRelation {
    int section = 0;       // section number
    int thrustNumber = 0;  // position of the thrust in the section's list, from 1
    double thrust = 0, nominalMoment = 0;
    RelationKind kind = RelationKind::SectionAnalysis;
    std::vector<MomentCurvaturePoint> points;
};

struct SectionRelations {
    int section = 0;
    std::vector<MomentCurvatureRelation> relations;
};

struct PyPoint {
    double y = 0, p = 0;
};

// Record 7 and its records 8.
struct PyCurveRecords {
    double depth = 0;
    bool aboveGround = false;  // the curve of a depth above the ground surface (no model text)
    std::string model;         // model text of record 7 ("soft clay", "API sand", ...)
    int number = 0;            // curve number of record 7 (0 above the ground)
    std::vector<PyPoint> points;
};

// Record 10: one node of a load case, in computation units.
struct NodeRow {
    double x = 0, y = 0, M = 0, V = 0, p = 0, EI = 0;
    // Soil modulus Es of the node (not a field of record 10: the run's own value, or the secant
    // modulus -p/y of a node that deflects when read from a plot file, 0 otherwise).
    double Es = 0;
};

// Record 12: one point of pile-head deflection versus pile length.
struct LengthPoint {
    double pileLength = 0, yTop = 0, maxMoment = 0, maxShear = 0;
};

struct LoadCaseRecords {
    int number = 0;
    bool lrfd = false;  // record 11 names an LRFD load case
    std::vector<NodeRow> nodes;
    std::vector<LengthPoint> lengthSeries;
    int iterations = 0;  // iterations the case used (not in the plot file: 0 there)
};

// Record 13.
struct SummaryRow {
    double topShear = 0, yTop = 0, maxMoment = 0, maxShear = 0, rotation = 0;
};

// Record 14.
struct StiffnessRow {
    double V = 0, M = 0, K22 = 0, K23 = 0, K32 = 0, K33 = 0, yTop = 0, theta = 0;
};

// One row of the LRFD performance table of the report: one load case combination and one
// pile section. Not in the plot file.
struct LrfdPerformanceRow {
    int loadCase = 0, section = 0;
    double resistanceFactor = 0;
    bool capacityKnown = false;  // false: the factored capacity is infinite and the check N/A
    double factoredCapacity = 0, maxMoment = 0, mobilizedFraction = 0;
    bool passed = true;
    double maxShear = 0, yTop = 0, headRotation = 0;
    std::string combination;  // name of the load case combination
};

// One soil layer of the run: its number, the name of its p-y model as the soil summary of the
// report prints it, and its top and bottom below the pile head in computation units. Not in the
// plot file.
struct SoilLayerRow {
    int number = 0, modelCode = 0;
    std::string model;
    double top = 0, bottom = 0;
};

enum class UnitSystem { USCS = 1, SI = 2, General = 3 };

struct PlotRecords {
    // Record 1.
    int analysisType = 0, IUNITS = 0, KYL = 0, stiffnessOption = 0;
    // Record 2 and 3.
    int sectionCount = 0;
    int thrustCount = 0;
    std::vector<SectionRelations> sections;  // in section order, only sections with records 4
    // Records 6 to 14: present in a lateral analysis (analysis type 3).
    bool lateral = false;
    std::vector<PyCurveRecords> pyCurves;
    int loadCaseCount = 0, nodeCount = 0;  // record 9
    std::vector<LoadCaseRecords> loadCases;
    std::vector<SummaryRow> summary;  // one per load case
    std::vector<StiffnessRow> stiffness;
    // Not in the plot file (empty or 0 when read from one): the iteration limit of the run, the
    // LRFD performance rows and the soil layers.
    int maxIterations = 0;
    std::vector<LrfdPerformanceRow> lrfd;
    std::vector<SoilLayerRow> layers;

    UnitSystem units() const { return IUNITS == 2 ? UnitSystem::SI : IUNITS == 3 ? UnitSystem::General : UnitSystem::USCS; }
};

}  // namespace mervik::results
