// Recomputing the outline and seam line of a piece over all its sizes, for
// pieces of growing numbers of control points: the cost should grow about
// as n log n (no step may pair every segment with every other).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "model/curves/curve_kinds.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr int kSizes = 10;

struct Piece {
    std::unique_ptr<CGStyle> style;
    CGPattern* pattern = nullptr;
    CGPOutline* curve = nullptr;
};

// A wavy ring of n control points of one kind (corners: the outline has n
// points; curve points: a spline sampled to 0.05 mm), every
// size a little larger; a 10 mm seam on every fourth point.
Piece MakePiece(int n, int kind, int version = 100, int recordEvery = 4) {
    Piece p;
    p.style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    for (int i = 0; i < kSizes; ++i) p.style->InsertSize(i, "S" + std::to_string(i), 0, 1, "", i == 0);
    p.style->SetBaseSize(0);
    p.pattern = p.style->AddPattern(std::make_unique<CGPattern>(p.style.get()));
    auto curve = std::make_unique<CGPOutline>(p.pattern);
    for (int k = 0; k < n; ++k) {
        auto point = std::make_unique<CGDPoint>(p.pattern, 0, 1);
        const double a = 2 * 3.14159265358979 * k / n;
        for (int s = 0; s < kSizes; ++s) {
            const double r = (200000.0 + 2000.0 * s) * (1.0 + 0.05 * std::sin(12 * a));
            point->SetPosition(s, static_cast<int>(std::lround(r * std::cos(a))), static_cast<int>(std::lround(r * std::sin(a))));
        }
        auto c = std::make_unique<CGPCtrlPoint>();
        c->m_nKind = kind;
        c->m_pPoint = point.get();
        p.pattern->AddDesignElement(std::move(point));
        CGPCtrlPoint* raw = curve->AddCtrlPointTail(std::move(c));
        if (k % recordEvery == 0) raw->SetSeamRec(std::make_unique<CGPSeamRec>(raw, 1000, 1000, 1, 0, 0, 0, nullptr))->m_nVersion = version;
    }
    p.curve = curve.get();
    p.pattern->AddElement(std::move(curve));
    p.pattern->AddSizeElement(-1, p.curve);
    return p;
}

void BM_RecalcSeamLines(benchmark::State& state) {
    Piece p = MakePiece(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CPointList seam;
    for (auto _ : state) {
        p.curve->SetModified(-1);
        for (int s = 0; s < kSizes; ++s) p.curve->GetSeamLinePoints(s, seam);
        benchmark::DoNotOptimize(seam.data());
    }
    state.counters["outline points"] = static_cast<double>(p.curve->GetCachedPoints(0).size());
    state.SetComplexityN(state.range(0));
    ForgetStyleErrors(p.style.get());
}
BENCHMARK(BM_RecalcSeamLines)
    ->ArgsProduct({benchmark::CreateRange(64, 4096, 2), {CPK_CORNER}})
    ->Complexity()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecalcSeamLines)
    ->ArgsProduct({benchmark::CreateRange(64, 1024, 2), {CPK_CURVE}})
    ->Unit(benchmark::kMillisecond);

// The same corner rings built by each seam version's builder.
void BM_RecalcSeamLinesByVersion(benchmark::State& state) {
    Piece p = MakePiece(static_cast<int>(state.range(0)), CPK_CORNER, static_cast<int>(state.range(1)));
    CPointList seam;
    for (auto _ : state) {
        p.curve->SetModified(-1);
        for (int s = 0; s < kSizes; ++s) p.curve->GetSeamLinePoints(s, seam);
        benchmark::DoNotOptimize(seam.data());
    }
    state.counters["seam points"] = static_cast<double>(seam.size());
    state.SetComplexityN(state.range(0));
    ForgetStyleErrors(p.style.get());
}
BENCHMARK(BM_RecalcSeamLinesByVersion)
    ->ArgsProduct({{256, 1024, 4096, 16384}, {100, 101, 102, 103}})
    ->Unit(benchmark::kMillisecond);

// Long sections: a record on every 256th corner only, so that each offset
// section (and its loop removal) runs over 256 outline points.
void BM_RecalcLongSectionsByVersion(benchmark::State& state) {
    Piece p = MakePiece(static_cast<int>(state.range(0)), CPK_CORNER, static_cast<int>(state.range(1)), 256);
    CPointList seam;
    for (auto _ : state) {
        p.curve->SetModified(-1);
        for (int s = 0; s < kSizes; ++s) p.curve->GetSeamLinePoints(s, seam);
        benchmark::DoNotOptimize(seam.data());
    }
    state.counters["seam points"] = static_cast<double>(seam.size());
    ForgetStyleErrors(p.style.get());
}
BENCHMARK(BM_RecalcLongSectionsByVersion)
    ->ArgsProduct({{4096}, {100, 101, 102, 103}})
    ->Unit(benchmark::kMillisecond);

// Outlines of a damaged file, three sizes, a record on every point: control
// points that repeat three positions in turn (kind 0), or that go back and
// forth on one line (kind 1).
void BM_RecalcDamagedOutlinesByVersion(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0)), kind = static_cast<int>(state.range(1));
    Piece p;
    p.style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    for (int i = 0; i < 3; ++i) p.style->InsertSize(i, "S" + std::to_string(i), 0, 1, "", i == 0);
    p.style->SetBaseSize(0);
    p.pattern = p.style->AddPattern(std::make_unique<CGPattern>(p.style.get()));
    auto curve = std::make_unique<CGPOutline>(p.pattern);
    const CPoint corners[3] = {{0, 0}, {10000, 0}, {5000, 8000}};
    for (int k = 0; k < n; ++k) {
        auto point = std::make_unique<CGDPoint>(p.pattern, 0, 1);
        const CPoint at = kind == 0 ? corners[k % 3] : CPoint(k % 2 ? 10000 + k : k, 0);
        for (int s = 0; s < 3; ++s) point->SetPosition(s, at.x, at.y);
        auto c = std::make_unique<CGPCtrlPoint>();
        c->m_nKind = CPK_CORNER;
        c->m_pPoint = point.get();
        p.pattern->AddDesignElement(std::move(point));
        CGPCtrlPoint* raw = curve->AddCtrlPointTail(std::move(c));
        raw->SetSeamRec(std::make_unique<CGPSeamRec>(raw, 1000, 1000, 1, 0, 0, 0, nullptr))->m_nVersion = static_cast<int>(state.range(2));
    }
    p.curve = curve.get();
    p.pattern->AddElement(std::move(curve));
    p.pattern->AddSizeElement(-1, p.curve);
    CPointList seam;
    for (auto _ : state) {
        p.curve->SetModified(-1);
        for (int s = 0; s < 3; ++s) p.curve->GetSeamLinePoints(s, seam);
        benchmark::DoNotOptimize(seam.data());
    }
    ForgetStyleErrors(p.style.get());
}
BENCHMARK(BM_RecalcDamagedOutlinesByVersion)
    ->ArgsProduct({{512, 1024}, {0}, {100, 101}})
    ->ArgsProduct({{1024, 4096, 16384}, {1}, {100, 101}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
