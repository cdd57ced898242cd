// Damaged design documents, made from documents that hold every element
// kind: each either fails to read with an error code, or reads and then
// goes through what the program does with an opened document: saved with
// the export block, read back, copied, drawn into a recording context and
// plotted into a recording plotter. The sanitizer build runs it without
// recovery, so an overflow or a memory error fails it.
//
// QMKVT_FUZZ_INPUTS and QMKVT_FUZZ_SEED set the count and the seed (the
// defaults fit CI time); scripts/fuzz_documents.sh runs it for longer.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "every_kind_style.h"
#include "model/element_registry.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "model/style_file_stream.h"
#include "platform/archive.h"
#include "platform/recording_draw_context.h"
#include "platform/recording_plot_dc.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

long FuzzSetting(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// Values that sit at the edges readers and geometry must hold.
constexpr std::int32_t kEdgeValues[] = {0, 1, -1, 2, 255, 256, 65535, 0x7FFF, 100000, 1 << 24, 1 << 28, (1 << 28) + 1,
                                        0x3FFFFFFF, INT_MAX, INT_MIN, INT_MIN + 1, -(1 << 28), 1000000000};

void PutWord(Bytes& b, std::size_t at, std::int32_t v) {
    if (at + 4 <= b.size()) std::memcpy(b.data() + at, &v, 4);
}

// One to four changes of these kinds: bit flips, an edge value over a
// word, a random word, a byte run cut out or doubled, the end cut off.
Bytes Mutate(const Bytes& seed, std::mt19937& random) {
    Bytes b = seed;
    for (int changes = 1 + static_cast<int>(random() % 4); changes > 0 && !b.empty(); --changes) {
        const std::size_t at = random() % b.size();
        switch (random() % 8) {
        case 0:
        case 1: b[at] ^= static_cast<std::uint8_t>(1u << (random() % 8)); break;
        case 2:
        case 3: PutWord(b, at, kEdgeValues[random() % std::size(kEdgeValues)]); break;
        case 4: PutWord(b, at, static_cast<std::int32_t>(random())); break;
        case 5: {
            const std::size_t n = std::min<std::size_t>(1 + random() % 16, b.size() - at);
            b.erase(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
            break;
        }
        case 6: {
            const std::size_t n = std::min<std::size_t>(1 + random() % 16, b.size() - at);
            const Bytes run(b.begin() + static_cast<std::ptrdiff_t>(at), b.begin() + static_cast<std::ptrdiff_t>(at + n));
            b.insert(b.begin() + static_cast<std::ptrdiff_t>(at), run.begin(), run.end());
            break;
        }
        default: b.resize(at); break;
        }
    }
    return b;
}

Bytes WriteWithExport(CGStyle& style) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    style.Write(ar, 1);
    ar.Close();
    return bytes;
}

// Draws and plots the style as the views and the plot output do: the
// structure drawing, the pieces in the work area, and every piece in every
// size with its pictures and grading lines.
void DrawAndPlot(CGStyle& style) {
    for (double scale : {0.1, 25.0}) {
        CRecordingDrawContext dc;
        CRecordingPlotDC plot;
        style.DrawDesign(&dc, scale, CPoint(-100, -100));
        style.DrawWorkAreaPatterns(&dc, scale, CPoint(0, 0));
        style.PlotDesign(&plot, scale, CPoint(0, 0));
        style.PlotWorkAreaPatterns(&plot, scale, CPoint(0, 0));
        for (int i = 0; i < style.GetPatternCount(); ++i) {
            CGPattern* p = style.GetPatternAt(i);
            for (int s = 0; s < style.GetSizeCount(); ++s) {
                p->DrawSizePictures(&dc, s, scale, CPoint());
                p->DrawSizeElements(&dc, s, scale, CPoint());
                p->PlotSize(&plot, s, scale, CPoint());
            }
            p->DrawLineGrades(&dc, scale, CPoint());
        }
    }
}

struct FuzzFigures {
    long inputs = 0;
    long accepted = 0;
    double worstSeconds = 0;
    long worstInput = -1;
};

// Goes through one input; false (with a message) when the reader or what
// follows broke a rule that a failed expectation does not already show.
void RunOneInput(const Bytes& input, FuzzFigures& figures, long index) {
    // The program opens a document into a style of its own, read once.
    CGStyle style;
    CArchive ar(input.data(), input.size());
    const int code = ReadStyleStream(style, ar);
    if (code != 1) {
        EXPECT_LT(code, 0) << "input " << index;
        return;
    }
    ++figures.accepted;
    const Bytes saved = WriteWithExport(style);
    CGStyle back;
    CArchive again(saved.data(), saved.size());
    int backCode = 0;
    EXPECT_EQ(back.Read(again, backCode), 1) << "input " << index << " saved but did not read back: " << backCode;
    CGStyle copy;
    copy.CopyFrom(style);
    DrawAndPlot(style);
    DrawAndPlot(copy);
    WriteWithExport(copy);
}

}  // namespace

TEST(DocumentFuzz, SeedsReadSaveAndDraw) {
    RegisterBuiltInElementKinds();
    for (const Bytes& seed : EveryKindSeeds()) {
        CGStyle style;
        int code = 0;
        CArchive ar(seed.data(), seed.size());
        ASSERT_EQ(style.Read(ar, code), 1) << code;
        ASSERT_EQ(style.GetPatternCount(), 1);
        EXPECT_GE(style.GetPatternAt(0)->GetElementCount(), 15);
        FuzzFigures figures;
        RunOneInput(seed, figures, -1);
        EXPECT_EQ(figures.accepted, 1);
    }
}

TEST(DocumentFuzz, DamagedDocumentsFailOrSaveAndDraw) {
    RegisterBuiltInElementKinds();
    const std::vector<Bytes> seeds = EveryKindSeeds();
    const long inputs = FuzzSetting("QMKVT_FUZZ_INPUTS", 80);
    const long seed = FuzzSetting("QMKVT_FUZZ_SEED", 2027);
    std::mt19937 random(static_cast<std::mt19937::result_type>(seed));
    FuzzFigures figures;
    const auto start = std::chrono::steady_clock::now();
    for (long i = 0; i < inputs && !HasFailure(); ++i) {
        const Bytes input = Mutate(seeds[random() % seeds.size()], random);
        const auto t0 = std::chrono::steady_clock::now();
        RunOneInput(input, figures, i);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (seconds > figures.worstSeconds) {
            figures.worstSeconds = seconds;
            figures.worstInput = i;
        }
        ++figures.inputs;
    }
    const double total = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("fuzz: seed %ld, %ld inputs, %ld accepted, %.1f s, worst input %ld at %.3f s, peak memory %ld MB\n",
                seed, figures.inputs, figures.accepted, total, figures.worstInput, figures.worstSeconds,
                usage.ru_maxrss / 1024);
    EXPECT_GT(figures.accepted, 0);
}
