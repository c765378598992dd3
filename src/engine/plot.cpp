// Records of the plot output file, one function per record layout.
#include "engine/plot.hpp"

#include "engine/run.hpp"
#include "report/layout.hpp"

namespace mervik {

namespace {

// Picks the US customary wording for the unit labels of records 4, 5, 12 and 13; any other IUNITS
// value gets the SI wording.
bool uscs(const Run& run) { return run.model.options.IUNITS == kUSCS; }

// The values of the records as the run holds them, taken beside each record written: every
// writer below first hands its values to the run's results when the host asks for them.
results::PlotRecords* captured(Run& run) { return run.results.capture ? &run.results.records : nullptr; }

// The relation of record 4 that record 5 continues.
results::MomentCurvatureRelation* openRelation(results::PlotRecords& r) {
    // Returns null before the first record 4, or when the last section has no relation yet. A
    // record 5 written then still reaches the file, but its point is not captured.
    if (r.sections.empty() || r.sections.back().relations.empty()) return nullptr;
    return &r.sections.back().relations.back();
}

// The three section kinds without a relation kind of their own (EIOnlyThrusts, Lrfd and Nonlinear)
// all fall to the default and are captured as SectionAnalysis.
results::RelationKind relationKind(PlotSectionKind kind) {
    switch (kind) {
        case PlotSectionKind::InputMEI: return results::RelationKind::InputMEI;
        case PlotSectionKind::Elastic: return results::RelationKind::Elastic;
        case PlotSectionKind::ElasticPlastic: return results::RelationKind::ElasticPlastic;
        default: return results::RelationKind::SectionAnalysis;
    }
}

}  // namespace

// The captured maximum iteration count comes from the model options and not from the arguments, so
// the captured record holds a value that this file line does not. The layout is four I5 fields (20
// columns) and 60 blanks, so the label starts at column 81.
void plotRecord1(Run& run, int analysisType, int IUNITS, int KYL, int stiffnessOption) {
    if (results::PlotRecords* r = captured(run)) {
        r->analysisType = analysisType;
        r->IUNITS = IUNITS;
        r->KYL = KYL;
        r->stiffnessOption = stiffnessOption;
        r->maxIterations = run.model.options.maxIterations;
    }
    writeLayout(run.plot, R"(4I5,60X,"Line 1 : i_Analysis_Type, IUNITS, KYL, ib_ComputeKmatrix_1T0F")",
                {analysisType, IUNITS, KYL, stiffnessOption});
}

// I5 and 75X fill 80 columns, so the label starts at column 81, as it does in records 1, 3, 9 and
// 11.
void plotRecord2(Run& run, int sectionCount) {
    if (results::PlotRecords* r = captured(run)) r->sectionCount = sectionCount;
    writeLayout(run.plot, R"(I5,75X,"Line 2 : Total number of sections")", {sectionCount});
}

// The count is captured whatever the kind. Only the trailing label differs between kinds, and it
// is written through the A field after the count and 75 blanks.
void plotRecord3(Run& run, PlotSectionKind kind, int thrustCount) {
    if (results::PlotRecords* r = captured(run)) r->thrustCount = thrustCount;
    std::string_view comment;
    switch (kind) {
        case PlotSectionKind::EIOnlyThrusts: comment = "Line 3 : Total number of axial thrusts for EI-only computations"; break;
        case PlotSectionKind::Lrfd: comment = "Line 3 : Total number of axial thrusts for LRFD"; break;
        case PlotSectionKind::Nonlinear: comment = "Line 3 : Total number of axial thrusts"; break;
        case PlotSectionKind::InputMEI: comment = "Line 3 : Total number of axial thrusts for input M-EI section"; break;
        case PlotSectionKind::Elastic: comment = "Line 3 : Total number of axial thrusts for elastic section"; break;
        case PlotSectionKind::ElasticPlastic:
            comment = "Line 3 : Total number of axial thrusts for elastic-plastic section";
            break;
    }
    writeLayout(run.plot, "I5,75X,A", {thrustCount, comment});
}

// A new section entry is opened only when the section number differs from that of the last entry.
// The relations of one section must therefore come one after another: going back to an earlier
// section after another one opens a second entry for it.
void plotRecord4(Run& run, PlotSectionKind kind, int pointCount, double thrust, double nominalMoment, int section) {
    if (results::PlotRecords* r = captured(run)) {
        if (r->sections.empty() || r->sections.back().section != section)
            r->sections.push_back(results::SectionRelations{section, {}});
        results::MomentCurvatureRelation rel;
        rel.section = section;
        // The thrust number of the first record 5; a relation without points counts on.
        rel.thrustNumber = static_cast<int>(r->sections.back().relations.size()) + 1;
        rel.thrust = thrust;
        rel.nominalMoment = nominalMoment;
        rel.kind = relationKind(kind);
        // A negative point count reserves nothing rather than being cast to a huge size.
        rel.points.reserve(static_cast<std::size_t>(pointCount > 0 ? pointCount : 0));
        r->sections.back().relations.push_back(std::move(rel));
    }
    const bool us = uscs(run);
    Line line(run.plot);
    // I5, 10 blanks and two ES15.7 fields fill 5+10+15+15 = 45 columns, and tab(81) then pads the
    // line out to column 81 before the label.
    line.i(pointCount, 5).x(10).es(thrust, 15, 7).es(nominalMoment, 15, 7).tab(81);
    // Only the InputMEI and default labels end in the section number, written with I0 so it takes
    // just as many digits as it needs. The Elastic and ElasticPlastic labels name the top of the
    // section instead.
    switch (kind) {
        case PlotSectionKind::InputMEI:
            line.text(us ? "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load (kips), Nom. Moment Cap. (in-kips) for input "
                           "M-EI pile, Section "
                         : "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load (kN), Nom. Moment Cap. (kN-m) for input M-EI "
                           "pile, Section ")
                .i(section, 0);
            break;
        case PlotSectionKind::Elastic:
            line.text(us ? "Line 4 : Num. Elas. M-EI-Crv Points, Axial Thrust Load (kips), Nom. Moment Cap. (in-kips) for "
                           "linear EI pile at top of section"
                         : "Line 4 : Num. Elas. M-EI-Crv Points, Axial Thrust Load (kN) , Nom. Moment Cap. (kN-m) for "
                           "linear EI pile at top of section");
            break;
        case PlotSectionKind::ElasticPlastic:
            line.text(us ? "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load (kips), Nom. Moment Cap. (in-kip) for "
                           "elastic-plastic EI at top of section"
                         : "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load (kN), Nom. Moment Cap. (kN-m) for "
                           "elastic-plastic EI at top of section");
            break;
        default:
            line.text(us ? "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load (kips), Nom. Moment Cap. (in-kips), Section "
                         : "Line 4 : Num. M-EI-Crv Points, Axial Thrust Load (kN), Nom. Moment Cap. (kN-m), Section ")
                .i(section, 0);
            break;
    }
    line.end();
}

// The captured point goes to the last relation of the last section whatever the section argument
// says, so each record 5 must follow its own record 4.
void plotRecord5(Run& run, PlotSectionKind kind, double moment, double EI, double curvature, int section, int thrust,
                 int point) {
    if (results::PlotRecords* r = captured(run)) {
        if (results::MomentCurvatureRelation* rel = openRelation(*r)) {
            // Only the first point replaces the provisional number set by record 4. For example, a
            // relation that record 4 numbered 3 becomes 2 if its first record 5 carries thrust 2,
            // and later points leave it as it is.
            if (rel->points.empty()) rel->thrustNumber = thrust;
            rel->points.push_back({moment, EI, curvature});
        }
    }
    const bool us = uscs(run);
    std::string_view comment;
    switch (kind) {
        case PlotSectionKind::InputMEI: comment = "Line 5 : Moment, EI, Curvature for "; break;
        case PlotSectionKind::Elastic:
            comment = us ? "Line 5 : Elastic Moment (in-kips), EI (kip-in^2), Curvature (rad/in) for "
                         : "Line 5 : Elastic Moment (kN-m), EI (kN-m^2), Curvature (rad/m) for ";
            break;
        case PlotSectionKind::ElasticPlastic:
            comment = us ? "Line 5 : Elas-Plas Moment (in-lb), EI (lb-in^2), Curvature (rad/in) for "
                         : "Line 5 : Elas-Plas Moment (kN-m), EI (kN-m^2), Curvature (rad/m) for ";
            break;
        default:
            comment = us ? "Line 5 : Moment (in-kips), EI (kip-in^2), Curvature (rad/in) for "
                         : "Line 5 : Moment (kN-m), EI (kN-m^2), Curvature (rad/m) for ";
            break;
    }
    // One record per point of every relation: written with the line builder, without a layout
    // to interpret, 3ES15.7,T81,A,"Sect#=",I0,", AxLd#=",I0,", CurvPnt#=",I0.
    Line(run.plot)
        .es(moment, 15, 7)
        .es(EI, 15, 7)
        .es(curvature, 15, 7)
        .tab(81)
        .text(comment)
        .text("Sect#=")
        .i(section, 0)
        .text(", AxLd#=")
        .i(thrust, 0)
        .text(", CurvPnt#=")
        .i(point, 0)
        .end();
}

// Setting lateral is what mervik_result_info reports as the lateral flag, so a run that writes no
// record 6 reports 0.
void plotRecord6(Run& run, int curveCount) {
    if (results::PlotRecords* r = captured(run)) {
        r->lateral = true;
        r->pyCurves.reserve(static_cast<std::size_t>(curveCount > 0 ? curveCount : 0));
    }
    writeLayout(run.plot, R"(I5,75X,"Line 6 : number of output p-y curves")", {curveCount});
}

// The whole curve head is captured here, and the points of records 8 then attach to it. ES15.7, I5
// and 60X fill 80 columns; the label, the model text, one of the two wordings and the curve number
// (I0) follow from column 81.
void plotRecord7(Run& run, double depth, int pointCount, std::string_view modelText, int curve, bool withJWording) {
    if (results::PlotRecords* r = captured(run)) {
        results::PyCurveRecords c;
        c.depth = depth;
        c.model = std::string(modelText);
        c.number = curve;
        c.points.reserve(static_cast<std::size_t>(pointCount > 0 ? pointCount : 0));
        r->pyCurves.push_back(std::move(c));
    }
    writeLayout(run.plot, R"(ES15.7,I5,60X,"Line 7:  p-y curve depth in ",A,A,I0)",
                {depth, pointCount, modelText,
                 withJWording ? ", no. points on p-y curve no. " : ", no. p-y points on curve no. ", curve});
}

// An above-ground curve carries neither a model text nor a curve number. Its captured model stays
// empty, so mervik_result_py_model returns an empty string for it.
void plotRecord7AboveGround(Run& run, double depth, int pointCount) {
    if (results::PlotRecords* r = captured(run)) {
        results::PyCurveRecords c;
        c.depth = depth;
        c.aboveGround = true;
        c.points.reserve(static_cast<std::size_t>(pointCount > 0 ? pointCount : 0));
        r->pyCurves.push_back(std::move(c));
    }
    writeLayout(run.plot, R"(ES15.7,I5,60X,"Line 7:  p-y curve depth, no. p-y points")", {depth, pointCount});
}

// The point goes to the last curve captured, and is dropped from the capture when no record 7 came
// first. The wide layout puts a two-digit point number after 20 blanks (label at column 51); the
// other puts an I0 number after 50 blanks (label at column 81).
void plotRecord8(Run& run, double y, double p, int point, std::string_view modelText, bool wideLayout) {
    if (results::PlotRecords* r = captured(run); r != nullptr && !r->pyCurves.empty())
        r->pyCurves.back().points.push_back({y, p});
    if (wideLayout) {
        writeLayout(run.plot, R"(2ES15.7,20X,"Line 8(",I2,"): y, p, for ",A)", {y, p, point, modelText});
    } else {
        writeLayout(run.plot, R"(2ES15.7,50X,"Line 8(",I0,"): y, p, for ",A)", {y, p, point, modelText});
    }
}

// Stores the declared counts. The load cases themselves are built later, one per record 11.
void plotRecord9(Run& run, int loadCaseCount, int nodeCount, int IUNITS) {
    if (results::PlotRecords* r = captured(run)) {
        r->loadCaseCount = loadCaseCount;
        r->nodeCount = nodeCount;
        r->loadCases.reserve(static_cast<std::size_t>(loadCaseCount > 0 ? loadCaseCount : 0));
    }
    writeLayout(run.plot, R"(3I5,65X,"Line 9:  No. loads, No. nodes, iunits: 1 = USCS, 2 = SI")",
                {loadCaseCount, nodeCount, IUNITS});
}

// The rows are collected in the run's open case, not in the records. They stay there until a
// record 11 moves them into a new load case, so all the records 10 of a case must come before its
// record 11.
void plotRecord10(Run& run, int node, double x, double y, double M, double V, double p, double EI) {
    if (run.results.capture) {
        std::vector<results::NodeRow>& rows = run.results.openCase;
        if (node == 1) rows.clear();  // the rows of a load case start at node 1
        rows.push_back({x, y, M, V, p, EI});
    }
    // One record per node and load case, 6ES15.7,T92,"Line 10(",I3,"): nodal depth, y, M, V, p, EI".
    Line line(run.plot);
    // The six ES15.7 fields fill 90 columns, and tab(92) then leaves a gap before the label.
    for (double v : {x, y, M, V, p, EI}) line.es(v, 15, 7);
    line.tab(92).text("Line 10(").i(node, 3).text("): nodal depth, y, M, V, p, EI").end();
}

// Closes the open load case: it takes the rows gathered by record 10 and the run's pending
// iteration count. Only the NoCurveLrfd kind marks the case as LRFD.
void plotRecord11(Run& run, PlotRecord11Kind kind, int pointCount, int loadCase) {
    if (results::PlotRecords* r = captured(run)) {
        results::LoadCaseRecords lc;
        lc.number = loadCase;
        lc.lrfd = kind == PlotRecord11Kind::NoCurveLrfd;
        lc.iterations = run.results.pendingIterations;
        lc.nodes = std::move(run.results.openCase);
        // A moved-from vector is valid but its content is unspecified. Clearing it makes sure the
        // next case starts empty even when its first node is not 1.
        run.results.openCase.clear();
        lc.lengthSeries.reserve(static_cast<std::size_t>(pointCount > 0 ? pointCount : 0));
        r->loadCases.push_back(std::move(lc));
    }
    std::string_view comment;
    switch (kind) {
        case PlotRecord11Kind::PileLengthCurve:
            comment = "Line 11: Num. points on Ytop vs. pile length curve for load case ";
            break;
        case PlotRecord11Kind::NoCurve: comment = "Line 11: Num. points on Ytop vs. Length curve for load case "; break;
        case PlotRecord11Kind::NoCurveLrfd:
            comment = "Line 11: Num. points on Ytop vs. Length curve for LRFD load case ";
            break;
    }
    writeLayout(run.plot, "I5,75X,A,I0", {pointCount, comment, loadCase});
}

// The row attaches to the last load case, so it must follow that case's record 11; before any
// record 11 it reaches only the file. Four ES15.7 fields and 20 blanks fill 80 columns.
void plotRecord12(Run& run, double pileLength, double yTop, double maxMoment, double maxShear) {
    if (results::PlotRecords* r = captured(run); r != nullptr && !r->loadCases.empty())
        r->loadCases.back().lengthSeries.push_back({pileLength, yTop, maxMoment, maxShear});
    writeLayout(run.plot, "4ES15.7,20X,A",
                {pileLength, yTop, maxMoment, maxShear,
                 uscs(run) ? "Line 12: pile length (in), Ytop (in), Max Moment(in-lb), Max Shear(lbs)"
                           : "Line 12: pile length (m), Ytop (m), Max Moment(kN-m), Max Shear(kN)"});
}

// Five ES15.7 fields fill 75 columns, and tab(81) pads the line before the label.
void plotRecord13(Run& run, double topShear, double yTop, double maxMoment, double maxShear, double rotation) {
    if (results::PlotRecords* r = captured(run)) r->summary.push_back({topShear, yTop, maxMoment, maxShear, rotation});
    writeLayout(run.plot, "5ES15.7,T81,A",
                {topShear, yTop, maxMoment, maxShear, rotation,
                 uscs(run) ? "Line 13: TopV(lbs), TopY(in), Max Moment(in-lbs), Max Shear(lbs), Rotation(rad)"
                           : "Line 13: TopV(kN) TopY(m), Max Moment(kN-m), Max Shear(kN), Rotation(rad)"});
}

// Eight ES15.7 fields fill 120 columns, and the label follows directly after two blanks instead of
// at a fixed column.
void plotRecord14(Run& run, double V, double M, double K22, double K23, double K32, double K33, double yTop,
                  double theta) {
    if (results::PlotRecords* r = captured(run)) r->stiffness.push_back({V, M, K22, K23, K32, K33, yTop, theta});
    writeLayout(run.plot, R"(8ES15.7,"  Line 14: V, M, K22, K23, K32, K33, ytop, theta")",
                {V, M, K22, K23, K32, K33, yTop, theta});
}

}  // namespace mervik
