// Opening AAMA/ASTM files graded by a rule file: 100 pieces in the sample
// size, 8 sizes, the file grown by the number of outline vertices per piece.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "exchange/aama_dxf/aama_reader.h"
#include "model/element_registry.h"
#include "model/style.h"

namespace {

// Writes coat.dxf and coat.rul with 100 pieces; returns the DXF's size in bytes.
std::size_t WriteBenchAama(const std::filesystem::path& dir, int verticesPerPiece) {
    std::string dxf = "0\nSECTION\n2\nBLOCKS\n";
    char buffer[128];
    for (int piece = 0; piece < 100; ++piece) {
        dxf += "0\nBLOCK\n2\nP" + std::to_string(piece) + "\n";
        dxf += "0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nPIECE NAME: P" + std::to_string(piece) + "\n";
        dxf += "0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSIZE: 40\n";
        dxf += "0\nPOLYLINE\n8\n1\n66\n1\n70\n1\n";
        for (int i = 0; i < verticesPerPiece; ++i) {
            const double a = 2 * 3.141592653589793 * i / verticesPerPiece;
            const double r = 200 + 10 * std::sin(7 * a);
            std::snprintf(buffer, sizeof buffer, "0\nVERTEX\n8\n1\n10\n%.3f\n20\n%.3f\n", r * std::cos(a), r * std::sin(a));
            dxf += buffer;
        }
        dxf += "0\nSEQEND\n";
        for (int i = 0; i < verticesPerPiece; i += verticesPerPiece / 8) {
            const double a = 2 * 3.141592653589793 * i / verticesPerPiece;
            const double r = 200 + 10 * std::sin(7 * a);
            std::snprintf(buffer, sizeof buffer, "0\nPOINT\n8\n2\n10\n%.3f\n20\n%.3f\n", r * std::cos(a), r * std::sin(a));
            dxf += buffer;
            std::snprintf(buffer, sizeof buffer, "0\nTEXT\n8\n1\n10\n%.3f\n20\n%.3f\n1\n# %d\n", r * std::cos(a),
                          r * std::sin(a), 1 + i % 50);
            dxf += buffer;
        }
        dxf += "0\nLINE\n8\n7\n10\n0\n20\n-100\n11\n0\n21\n100\n0\nENDBLK\n";
    }
    dxf += "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n1\n10\n0\n20\n0\n1\nSAMPLE SIZE: 40\n0\nENDSEC\n0\nEOF\n";
    std::ofstream((dir / "coat.dxf").string(), std::ios::binary) << dxf;
    std::string rul = "NUMBER OF SIZES: 8\nSIZE LIST: 36 38 40 42 44 46 48 50\nSAMPLE SIZE: 40\n";
    for (int rule = 1; rule <= 50; ++rule) {
        rul += "RULE: DELTA " + std::to_string(rule) + "\n";
        for (int s = 0; s < 8; ++s) rul += std::to_string((s - 2) * 0.5) + ", " + std::to_string((s - 2) * 0.25) + "\n";
    }
    std::ofstream((dir / "coat.rul").string(), std::ios::binary) << rul;
    return dxf.size();
}

void BM_OpenAamaGraded(benchmark::State& state) {
    RegisterBuiltInElementKinds();
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "qmkvt_exchange_bench";
    std::filesystem::create_directories(dir);
    const std::size_t bytes = WriteBenchAama(dir, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CGStyle style;
        std::string error;
        if (!ReadAamaDxf((dir / "coat.dxf").string(), AamaImportOptions(), style, error))
            state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(style.GetPatternCount());
    }
    state.counters["MB"] = bytes / 1e6;
    state.SetBytesProcessed(static_cast<int64_t>(bytes) * state.iterations());
    std::filesystem::remove_all(dir);
}
// 1,400 vertices per piece makes the 5 MB file.
BENCHMARK(BM_OpenAamaGraded)->Arg(175)->Arg(350)->Arg(700)->Arg(1400)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
