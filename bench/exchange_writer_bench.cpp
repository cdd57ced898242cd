// Writing a graded style of 100 pieces in 8 sizes as AAMA/ASTM DXF with its
// rule file, and as plain DXF with every size side by side; the pieces grow
// by the number of outline control points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/autocad_dxf/dxf_writer.h"
#include "exchange/dxf_common/piece_builder.h"
#include "model/curves/pattern_curve.h"
#include "model/darts/v_dart.h"
#include "model/marks/notch.h"
#include "model/pleats/knife_pleat.h"
#include "model/structure/design_curve.h"
#include "model/element_registry.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// A straight structure line between two points of the piece.
CGDCurve* WriterBenchLine(CGPattern* p, CGDPoint* a, CGDPoint* b) {
    auto curve = std::make_unique<CGDCurve>(p, RGB(0, 0, 0), 1);
    CtrlPointOwnedList list;
    for (CGDPoint* at : {a, b}) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = CPK_CORNER;
        cp->designPoint = at;
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    CGDCurve* raw = curve.get();
    p->AddDesignElement(std::move(curve));
    return raw;
}

// A V-dart opening between the first two control points, a knife pleat
// across the piece and a notch on the outline.
void WriterBenchFolds(CGPattern* p, const std::vector<CGPCtrlPoint*>& made) {
    const std::size_t n = made.size();
    CGPCurve* outline = made[0]->m_pCurve;
    made[0]->m_nKind = CPK_OPENING_START;
    made[1]->m_nKind = CPK_OPENING_END;
    CGDPoint* tip = AddPiecePoint(p, CPoint());
    for (int s = 0; s < 8; ++s) {
        const CPoint a = made[0]->GetPos(s), b = made[1]->GetPos(s);
        tip->SetPosition(s, CPoint((a.x + b.x) / 4, (a.y + b.y) / 4));
    }
    auto* dart = static_cast<CGPVDart*>(p->AddElement(std::make_unique<CGPVDart>(p)));
    p->AddSizeElement(-1, dart);
    dart->SetParams(outline, made[0]->m_pPoint, made[1]->m_pPoint, tip, WriterBenchLine(p, made[0]->m_pPoint, tip), 500);
    CGDPoint* a = made[n / 4]->m_pPoint;
    CGDPoint* c = made[n / 4 + 1]->m_pPoint;
    CGDPoint* b = made[3 * n / 4 + 1]->m_pPoint;
    CGDPoint* d = made[3 * n / 4]->m_pPoint;
    auto* pleat = static_cast<CGPPleat1*>(p->AddElement(std::make_unique<CGPPleat1>(p, 0)));
    p->AddSizeElement(-1, pleat);
    pleat->SetParams4(0, kNotchT, 500, 300);
    pleat->SetParamsEx(outline, outline, a, b, c, d, WriterBenchLine(p, a, b), 0, 0, 0);
    AddPieceNotch(p, outline, made[n / 8]->m_pPoint, kNotchT, 500, 400, 0.0, -1);
}

// seam: the width of a seam allowance all round the outline (0: none);
// folds: each piece with a dart, a pleat and a notch.
std::unique_ptr<CGStyle> WriterBenchStyle(int pointsPerPiece, int seam = 0, bool folds = false) {
    RegisterBuiltInElementKinds();
    auto style = NewImportStyle();
    InsertImportSizes(*style, {"36", "38", "40", "42", "44", "46", "48", "50"}, 2);
    for (int piece = 0; piece < 100; ++piece) {
        CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        p->SetName("P" + std::to_string(piece));
        CImportVertexList vertices;
        for (int i = 0; i < pointsPerPiece; ++i) {
            const double a = 2 * 3.141592653589793 * i / pointsPerPiece;
            const double r = 20000 + 1000 * std::sin(7 * a);
            vertices.push_back({CPoint(static_cast<int>(r * std::cos(a)), static_cast<int>(r * std::sin(a))),
                                i % 4 == 0 ? 1 : 2, 1, 0});
        }
        std::vector<CGPCtrlPoint*> made;
        AddPieceOutline(p, vertices, -1, &made);
        for (std::size_t i = 0; i < made.size(); ++i)
            for (int s = 0; s < 8; ++s) {
                const CPoint b = vertices[i].pt;
                made[i]->m_pPoint->SetPosition(s, CPoint(b.x * (90 + s * 2) / 94, b.y * (90 + s * 2) / 94));
            }
        if (seam > 0 && !made.empty())
            made[0]->m_pCurve->AlignSeamRecToAxis(new CGPSeamRec(made[0], seam, seam, 1, 0, 0, 0, nullptr));
        if (folds) WriterBenchFolds(p, made);
        AddPieceGrainLine(p, CPoint(0, -10000), CPoint(0, 10000), -1);
        AddPieceDrill(p, CPoint(5000, 5000), 200, 0, 0, -1);
        MarkImportedPieceStale(p);
    }
    return style;
}

// Writes the style as AAMA/ASTM DXF with its rule file, once per iteration.
void RunAamaWriterBench(benchmark::State& state, const CGStyle& style,
                        const CAamaWriterOptions& options = CAamaWriterOptions()) {
    std::size_t bytes = 0;
    for (auto _ : state) {
        CAamaWriter writer{options};
        CAamaExportFiles files;
        std::string error;
        writer.Build(style, "/tmp/bench.dxf", 0, files, error);
        bytes = files.dxf.size() + files.rul.size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_WriteAamaGraded(benchmark::State& state) {
    RunAamaWriterBench(state, *WriterBenchStyle(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_WriteAamaGraded)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

// The same with a 10 mm seam allowance: each piece's graded cutting outline
// is built from the seam-allowance lines of all 8 sizes.
void BM_WriteAamaSeamAllowance(benchmark::State& state) {
    RunAamaWriterBench(state, *WriterBenchStyle(static_cast<int>(state.range(0)), 1000));
}
BENCHMARK(BM_WriteAamaSeamAllowance)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

// The same with a dart, a knife pleat and a convex notch on every piece: the
// folds become control points of the outline and the notch a bump of the
// cutting outline.
void BM_WriteAamaFoldsAndConvexNotches(benchmark::State& state) {
    CAamaWriterOptions options;
    options.notchInOutline = true;
    RunAamaWriterBench(state, *WriterBenchStyle(static_cast<int>(state.range(0)), 1000, true), options);
}
BENCHMARK(BM_WriteAamaFoldsAndConvexNotches)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

void BM_WritePlainDxfAllSizes(benchmark::State& state) {
    const std::unique_ptr<CGStyle> style = WriterBenchStyle(static_cast<int>(state.range(0)));
    CDxfWriterOptions options;
    options.sizeLayout = 0;
    for (auto _ : state) {
        CDxfWriter writer(options);
        benchmark::DoNotOptimize(writer.Build(*style));
    }
}
BENCHMARK(BM_WritePlainDxfAllSizes)->Arg(40)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
