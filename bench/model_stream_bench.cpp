// Design document stream: writing and reading a style of 200 pieces in 10
// sizes, against a plain read of the same bytes from a file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/archive.h"

namespace {

constexpr int kPieces = 200;
constexpr int kSizes = 10;
constexpr int kPointsPerPiece = 40;

std::unique_ptr<CGStyle> MakeStyle() {
    auto style = std::make_unique<CGStyle>("B", "Bench", "", "", "", kStyleVersion, 100);
    for (int s = 0; s < kSizes; ++s) style->InsertSize(s, "S" + std::to_string(s), 0, 1, "", s == 0);
    for (int i = 0; i < kPieces; ++i) {
        CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        p->SetName("Piece " + std::to_string(i));
        auto outline = std::make_unique<CGPOutline>(p);
        for (int k = 0; k < kPointsPerPiece; ++k) {
            auto point = std::make_unique<CGDPoint>(p, 0, 1);
            for (int s = 0; s < kSizes; ++s) point->SetPosition(s, k * 100 + s * 7, i * 50 - s * 3);
            auto ctrl = std::make_unique<CGPCtrlPoint>(outline.get());
            ctrl->m_nKind = CPK_CORNER;
            ctrl->m_pPoint = point.get();
            outline->AddCtrlPointTail(std::move(ctrl));
            p->AddDesignElement(std::move(point));
        }
        p->AddSizeElement(-1, p->AddElement(std::move(outline)));
    }
    return style;
}

std::vector<std::uint8_t> Write(CGStyle& style) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    style.Write(ar, 1);
    ar.Close();
    return bytes;
}

void BM_WriteStyle(benchmark::State& state) {
    auto style = MakeStyle();
    std::size_t size = 0;
    for (auto _ : state) size = Write(*style).size();
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}

void BM_ReadStyle(benchmark::State& state) {
    auto style = MakeStyle();
    const auto bytes = Write(*style);
    for (auto _ : state) {
        CGStyle read;
        CArchive ar(bytes.data(), bytes.size());
        int code = 0;
        if (!read.Read(ar, code)) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

// The same read from a file, as the document's open does it.
void BM_ReadStyleFromFile(benchmark::State& state) {
    auto style = MakeStyle();
    const auto bytes = Write(*style);
    const auto path = std::filesystem::temp_directory_path() / "model_stream_bench_read.kvt";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    for (auto _ : state) {
        CGStyle read;
        CArchive ar(path, CArchive::load);
        int code = 0;
        if (!read.Read(ar, code)) state.SkipWithError("read failed");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    std::filesystem::remove(path);
}

void BM_PlainFileRead(benchmark::State& state) {
    auto style = MakeStyle();
    const auto bytes = Write(*style);
    const auto path = std::filesystem::temp_directory_path() / "model_stream_bench.kvt";
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<char> buffer(bytes.size());
    for (auto _ : state) {
        std::ifstream in(path, std::ios::binary);
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        benchmark::DoNotOptimize(buffer.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    std::filesystem::remove(path);
}

}  // namespace

BENCHMARK(BM_WriteStyle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStyle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStyleFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainFileRead)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
