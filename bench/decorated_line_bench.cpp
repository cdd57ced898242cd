// Decorated lines of the largest length a document may hold (corner to
// corner of the drawing range, pitch 1 unit): laying the decoration of a
// structure curve, the decorated and dashed topstitching of a piece, and
// saving the piece with the export block that writes those lines.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "platform/archive.h"

namespace {

std::unique_ptr<CGStyle> RangeStyle() {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    style->InsertSize(0, "M", 0, 1, "", 1);
    style->SetBaseSize(0);
    return style;
}

template <class Owner> CGDPoint* RangePoint(Owner* owner, CPoint at) {
    auto point = std::make_unique<CGDPoint>(owner, 0, 1);
    point->SetPosition(-1, at);
    CGDPoint* raw = point.get();
    owner->AddDesignElement(std::move(point));
    return raw;
}

void BM_DecoratedStructureCurve(benchmark::State& state) {
    auto style = RangeStyle();
    const int limit = kvt::CoordinateLimit(style->GetUnitsPerMM());
    auto curve = std::make_unique<CGDCurve>(style.get(), 0, 1);
    CtrlPointOwnedList list;
    for (CPoint at : {CPoint(-limit, -limit), CPoint(limit, -limit), CPoint(limit, limit)}) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = CPK_CORNER;
        cp->designPoint = RangePoint(style.get(), at);
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    CGDCurve* raw = curve.get();
    style->AddDesignElement(std::move(curve));
    CPointList points;
    for (auto _ : state) {
        raw->SetDecoration(static_cast<int>(state.range(0)), 0, 50, 1);
        raw->GetDecoratedPoints(0, points);
        benchmark::DoNotOptimize(points.data());
    }
    state.counters["points"] = static_cast<double>(points.size());
}
BENCHMARK(BM_DecoratedStructureCurve)->Arg(kDecorWave)->Arg(kDecorScallops)->Unit(benchmark::kMillisecond);

struct RangePiece {
    std::unique_ptr<CGStyle> style = RangeStyle();
    CGPOutline* outline = nullptr;
};

RangePiece MakeRangePiece() {
    RangePiece p;
    const int limit = kvt::CoordinateLimit(p.style->GetUnitsPerMM());
    CGPattern* pattern = p.style->AddPattern(std::make_unique<CGPattern>(p.style.get()));
    auto outline = std::make_unique<CGPOutline>(pattern);
    for (CPoint at : {CPoint(-limit, -limit), CPoint(limit, -limit), CPoint(limit, limit), CPoint(-limit, limit)}) {
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = CPK_CORNER;
        cp->m_pPoint = RangePoint(pattern, at);
        outline->AddCtrlPointTail(std::move(cp));
    }
    p.outline = outline.get();
    pattern->AddElement(std::move(outline));
    pattern->AddSizeElement(-1, p.outline);
    // A wave of period 1 unit and 1-unit dashes all round.
    CGPStitchRec* s = p.outline->GetCtrlPointByIndex(0)->SetStitchRec(std::make_unique<CGPStitchRec>());
    s->m_out = CStitchHalf{1, 0, 1, 1, 500, 0, 0, 1, 100, 0, 1, 1, 1};
    return p;
}

void BM_DecoratedStitchLines(benchmark::State& state) {
    RangePiece p = MakeRangePiece();
    CCurveLineList lines;
    for (auto _ : state) {
        p.outline->SetModified(-1);
        p.outline->GetLineRecs(0, lines);
        benchmark::DoNotOptimize(lines.data());
    }
    state.counters["records"] = static_cast<double>(lines.size());
}
BENCHMARK(BM_DecoratedStitchLines)->Unit(benchmark::kMillisecond);

void BM_SaveWithExportBlock(benchmark::State& state) {
    RangePiece p = MakeRangePiece();
    std::vector<std::uint8_t> bytes;
    for (auto _ : state) {
        p.outline->SetModified(-1);
        bytes.clear();
        CArchive ar(bytes, CArchive::store);
        p.style->Write(ar, 1);
        ar.Close();
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
}
BENCHMARK(BM_SaveWithExportBlock)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
