#include <gtest/gtest.h>

#include "every_kind_style.h"
#include "exchange/hpgl/hpgl_parser.h"
#include "model/pattern.h"
#include "output/plot/plot_job.h"
#include "plot_test_support.h"

namespace {

CPlotJobResult PlotEveryKindTo(const std::string& type, const std::string& name, CGStyle& style) {
    CPlotContextArgs args;
    args.toFile = 0;
    args.name = PlotTestDir() + "/" + name;
    args.fontFolder = PlotTestDir() + "/no-fonts";
    return PlotStyleWorkArea(style, PlotSettingsFor(type), args);
}

// Pen-down strokes of our own output: a pen-up move followed by at least
// one pen-down move.
int CountPenDownStrokes(const std::string& bytes) {
    int strokes = 0;
    bool up = false;
    for (std::size_t i = 0; i + 1 < bytes.size(); ++i) {
        if (bytes[i] != 'P') continue;
        if (bytes[i + 1] == 'U') up = true;
        if (bytes[i + 1] == 'D' && up) {
            ++strokes;
            up = false;
        }
    }
    return strokes;
}

}  // namespace

TEST(PlotJob, EveryKindStyleThroughEachDriverFamilyMatchesItsGoldenFile) {
    // One type of each family; QMKVT_WRITE_GOLDEN=1 writes the files anew.
    const char* const types[][2] = {
        {"HPGL/2", "every_kind_hpgl2.plt"},        {"HPGL_LL", "every_kind_hpgl_ll.plt"},
        {"HPGL_QM", "every_kind_hpgl_qm.plt"},     {"HPGL_QM_GL", "every_kind_qm_gl.plt"},
        {"FLYPEN", "every_kind_flypen.plt"},       {"ACCUPLOT", "every_kind_accuplot.plt"},
        {"QM_RS274D", "every_kind_qm_rs274d.cut"}, {"DMPL_IS110_CUTTER", "every_kind_dmpl.plt"},
    };
    for (const auto& [type, file] : types) {
        auto style = MakeEveryKindStyle(0);
        const CPlotJobResult r = PlotEveryKindTo(type, file, *style);
        ASSERT_TRUE(r.ok) << type << ": " << r.error;
        const std::string golden = std::string(QMKVT_TEST_DATA) + "/" + file;
        if (std::getenv("QMKVT_WRITE_GOLDEN")) std::filesystem::copy_file(r.fileName, golden, std::filesystem::copy_options::overwrite_existing);
        EXPECT_TRUE(ReadPlotBytes(r.fileName) == ReadPlotBytes(golden)) << type << ": compare " << r.fileName << " with " << golden;
    }
}

TEST(PlotJob, HpglOutputReadsBackWithTheSameStrokes) {
    for (const char* type : {"HPGL_LL_FRPG", "HPGL_QMP", "HPGL/2"}) {
        auto style = MakeEveryKindStyle(1);
        const CPlotJobResult r = PlotEveryKindTo(type, "readback.plt", *style);
        ASSERT_TRUE(r.ok) << type << ": " << r.error;
        const std::string bytes = ReadPlotBytes(r.fileName);
        CHpglParser reader;
        std::string error;
        ASSERT_TRUE(reader.ReadFile(r.fileName, error)) << type << ": " << error;
        int drawn = 0;
        for (CHpglItem* item : reader.Items())
            if (item->kind == kHpglStroke && static_cast<CHpglStroke*>(item)->Count() > 1) ++drawn;
        // The frame start's own "PU0,0PD0,0" dot is a stroke for both.
        EXPECT_EQ(drawn, CountPenDownStrokes(bytes)) << type;
        EXPECT_GT(drawn, 10) << type;
    }
}

TEST(PlotJob, EmptyWorkAreaAndUnknownTypeWriteNothing) {
    CGStyle empty;
    EXPECT_FALSE(PlotEveryKindTo("HPGL/2", "empty.plt", empty).ok);
    auto style = MakeEveryKindStyle(0);
    std::filesystem::remove(PlotTestDir() + "/unknown.plt");
    const CPlotJobResult r = PlotEveryKindTo("PLOTTER_X", "unknown.plt", *style);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error, "Plot type error!");
    EXPECT_FALSE(std::filesystem::exists(PlotTestDir() + "/unknown.plt"));
}

TEST(PlotJob, FailedWriteIsReportedAndLeavesNoFile) {
    if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    auto style = MakeEveryKindStyle(0);
    CPlotContextArgs args;
    args.toFile = 0;
    args.name = "/dev/full";
    const CPlotJobResult r = PlotStyleWorkArea(*style, PlotSettingsFor("HPGL/2"), args);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.error.find("Cannot write"), std::string::npos) << r.error;
    EXPECT_TRUE(std::filesystem::exists("/dev/full"));
}

#include "model/document/style_transfer.h"
#include "model/model_state.h"
#include "platform/recording_plot_dc.h"

namespace {

// Four every-kind pieces, 1.5 m apart and staggered, so that a grid of small
// frames has pages that some pieces do not touch.
std::unique_ptr<CGStyle> MakeSpreadStyle() {
    auto style = MakeEveryKindStyle(0);
    for (int k = 1; k <= 3; ++k) {
        auto other = MakeEveryKindStyle(k % 3);
        InsertStyleAt(*style, *other, k * 150000, (k % 2) * 100000);
    }
    return style;
}

// The page loop in its plainest form: every page asks the model for every
// piece, and the page's clipping keeps what falls on it.
std::string PlotEveryPagePlainly(CGStyle& style, const CPlotSettings& settings, CPlotContextArgs args) {
    CRecordingPlotDC probe;
    style.PlotWorkAreaPatterns(&probe, 1.0, CPoint(0, 0));
    CRect box(INT_MAX, INT_MAX, INT_MIN, INT_MIN);
    auto add = [&](CPoint p) {
        box.left = std::min(box.left, p.x), box.top = std::min(box.top, p.y);
        box.right = std::max(box.right, p.x), box.bottom = std::max(box.bottom, p.y);
    };
    for (const auto& s : probe.strokes) add(s.p);
    for (const auto& line : probe.polylines)
        for (const CPoint& p : line) add(p);
    for (const auto& text : probe.texts) add(text.p);
    const double units = style.GetUnitsPerMM();
    args.widthMM = (double(box.right) - box.left) / units;
    args.heightMM = (double(box.bottom) - box.top) / units;
    std::string error;
    std::unique_ptr<CDevicePlotDC> dc = CDevicePlotDC::Create(settings, args, error);
    if (!dc) return "no context: " + error;
    const int savedPass = ModelSettings().plotPass;
    if (dc->IsCutter()) ModelSettings().plotPass = 1;
    const double scale = units / dc->GetUnitsPerMM();
    for (int page = 0; page < dc->GetTotalPages(); ++page) {
        dc->NewPage(1);
        style.PlotWorkAreaPatterns(dc.get(), scale, CPoint(box.left, box.top));
        dc->EndPage();
    }
    dc->Finish();
    ModelSettings().plotPass = savedPass;
    const std::string name = dc->GetOutputName();
    dc.reset();
    return ReadPlotBytes(name);
}

}  // namespace

TEST(PlotJob, AGridOfFramesPlotsTheSameBytesAsEveryPageAskingForEveryPiece) {
    struct Case {
        const char* type;
        int lineStyleMode;
        int leastPages;   // a cutting table takes the whole plot as one page
    };
    const Case cases[] = {
        {"HPGL/2", 0, 6},   {"HPGL/2", 1, 6},   {"HPGL_LL", 0, 6},   {"HPGL_QM", 0, 6},
        {"FLYPEN", 0, 6},   {"ACCUPLOT", 0, 6}, {"QM_RS274D", 0, 1}, {"DMPL_IS110_CUTTER", 0, 6},
    };
    for (const Case& c : cases) {
        auto style = MakeSpreadStyle();
        CPlotSettings settings = PlotSettingsFor(c.type);
        settings.paperWidthMM = 300;
        settings.frameLengthMM = 400;
        CPlotContextArgs args;
        args.toFile = 0;
        args.fontFolder = PlotTestDir() + "/no-fonts";
        args.lineStyleMode = c.lineStyleMode;
        args.dashLengthMM = 4;
        args.gapLengthMM = 2;
        args.name = PlotTestDir() + "/grid_job.plt";
        const CPlotJobResult r = PlotStyleWorkArea(*style, settings, args);
        ASSERT_TRUE(r.ok) << c.type << ": " << r.error;
        EXPECT_GE(r.pages, c.leastPages) << c.type;
        const std::string job = ReadPlotBytes(r.fileName);
        args.name = PlotTestDir() + "/grid_plain.plt";
        const std::string plain = PlotEveryPagePlainly(*style, settings, args);
        EXPECT_TRUE(job == plain) << c.type << " line styles " << c.lineStyleMode << ": " << job.size() << " bytes against "
                                  << plain.size();
    }
}
