#include <gtest/gtest.h>

#include "every_kind_style.h"
#include <climits>
#include <regex>
#include <sstream>

#include "exchange/hpgl/hpgl_parser.h"
#include "model/model_state.h"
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

// Plots the style through the type and compares the file with the golden
// file of that name (QMKVT_WRITE_GOLDEN=1 writes it anew); the plot's bytes.
std::string PlotMatchesGolden(const std::string& type, const std::string& file, CGStyle& style) {
    const CPlotJobResult r = PlotEveryKindTo(type, file, style);
    EXPECT_TRUE(r.ok) << type << ": " << r.error;
    const std::string golden = std::string(QMKVT_TEST_DATA) + "/" + file;
    if (r.ok && std::getenv("QMKVT_WRITE_GOLDEN"))
        std::filesystem::copy_file(r.fileName, golden, std::filesystem::copy_options::overwrite_existing);
    const std::string bytes = ReadPlotBytes(r.fileName);
    EXPECT_TRUE(r.ok && bytes == ReadPlotBytes(golden)) << type << ": compare " << r.fileName << " with " << golden;
    return bytes;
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
    for (const auto& [type, file] : types) PlotMatchesGolden(type, file, *MakeEveryKindStyle(0));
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
    // Every pass of the type (a whole round of the pieces each), measured
    // and plotted.
    const int savedPass = ModelSettings().plotPass;
    const std::vector<int> passes = PlotPassesOf(settings.typeName);
    CRecordingPlotDC probe;
    for (int pass : passes) {
        ModelSettings().plotPass = pass;
        style.PlotWorkAreaPatterns(&probe, 1.0, CPoint(0, 0));
    }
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
    if (!dc) {
        ModelSettings().plotPass = savedPass;
        return "no context: " + error;
    }
    const double scale = units / dc->GetUnitsPerMM();
    for (int page = 0; page < dc->GetTotalPages(); ++page) {
        dc->NewPage(1);
        for (int pass : passes) {
            ModelSettings().plotPass = pass;
            style.PlotWorkAreaPatterns(dc.get(), scale, CPoint(box.left, box.top));
        }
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
        {"HPGL_GRAPHTEC", 0, 6},   // a knife plotter: a drawing and a cutting round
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

#include "model/marks/drill_hole.h"
#include "model/design_element.h"

namespace {

// The every-kind style with a hole of each of the cutter's drill tools on
// its piece.
std::unique_ptr<CGStyle> MakeCutterToolStyle() {
    auto style = MakeEveryKindStyle(0);
    CGPattern* piece = style->GetWorkAreaPatterns().at(0);
    for (int tool = 2; tool <= 4; ++tool) {
        auto point = std::make_unique<CGDPoint>(piece, 0, 1);
        point->SetPosition(0, CPoint(4000 + 1500 * tool, 6000));
        point->SetPosition(1, CPoint(4300 + 1500 * tool, 6300));
        CGDPoint* at = point.get();
        piece->AddDesignElement(std::move(point));
        auto* drill = piece->AddElement(std::make_unique<CGPDrill>(piece, at, CLineStyleRec{tool, 250}));
        piece->AddSizeElement(-1, drill);
    }
    return style;
}

}  // namespace

TEST(PlotJob, EveryCuttingTableCutsNotchesAndDrillsAsItsGoldenFile) {
    // The seven cutting-table dialects; QMKVT_WRITE_GOLDEN=1 writes the files anew.
    const char* const types[][2] = {
        {"GGT_XLC7000_RS274D", "cut_ggt_xlc7000.cut"}, {"TAC_RS274D", "cut_tac.cut"},
        {"QM_RS274D", "cut_qm.cut"},                   {"PCAM_RS274D", "cut_pcam.cut"},
        {"GGT_RS274D", "cut_ggt.cut"},                 {"LCT_RS274D", "cut_lct.cut"},
        {"ASSYST_RS274D", "cut_assyst.cut"},
    };
    for (const auto& [type, file] : types) {
        const std::string bytes = PlotMatchesGolden(type, file, *MakeCutterToolStyle());
        // Every drill tool's hole and at least one notch cut into the line.
        const bool pcam = std::string(type) == "PCAM_RS274D";
        EXPECT_NE(bytes.find(pcam ? "P81*" : "M43"), std::string::npos) << type;
        EXPECT_NE(bytes.find(pcam ? "*PL*" : "M19*"), std::string::npos) << type;
    }
}

#include <regex>

namespace {

// Pen-down strokes as a plotter draws them: a stroke that starts where the
// last one ended goes on with it, and one that never leaves its point draws
// nothing. Points compare as text, as each side printed them.
int DrawnStrokeCount(const std::vector<std::vector<std::string>>& strokes) {
    int count = 0;
    std::string last;
    for (const auto& s : strokes) {
        if (s.size() < 2) continue;
        const bool moves = std::any_of(s.begin(), s.end(), [&](const std::string& p) { return p != s[0]; });
        if (moves && s[0] != last) ++count;
        if (moves) last = s.back();
    }
    return count;
}

// The strokes of hp2xx's gnuplot output: "#PU" and a point begin a stroke,
// "#PD" and a point draw to it.
std::vector<std::vector<std::string>> Hp2xxStrokes(const std::string& gnuplot) {
    std::vector<std::vector<std::string>> strokes;
    std::istringstream in(gnuplot);
    std::string line, point;
    while (std::getline(in, line)) {
        if (line != "#PU" && line != "#PD") continue;
        if (!std::getline(in, point)) break;
        if (line == "#PU") strokes.push_back({point});
        else if (!strokes.empty()) strokes.back().push_back(point);
    }
    return strokes;
}

// The strokes our HPGL writes: a pen-up move begins one at its point, and
// every point of a pen-down move is drawn to.
std::vector<std::vector<std::string>> WrittenStrokes(const std::string& hpgl) {
    std::vector<std::vector<std::string>> strokes;
    const std::regex move("P([UD])([-0-9,]*)");
    for (auto m = std::sregex_iterator(hpgl.begin(), hpgl.end(), move); m != std::sregex_iterator(); ++m) {
        std::vector<std::string> numbers;
        std::istringstream list((*m)[2].str());
        for (std::string n; std::getline(list, n, ',');)
            if (!n.empty()) numbers.push_back(n);
        // A bare pen-up lifts the pen where it stands.
        if ((*m)[1] == "U" && numbers.empty() && !strokes.empty()) strokes.push_back({strokes.back().back()});
        for (std::size_t i = 0; i + 1 < numbers.size(); i += 2) {
            const std::string point = numbers[i] + " " + numbers[i + 1];
            if ((*m)[1] == "U") strokes.push_back({point});
            else if (!strokes.empty()) strokes.back().push_back(point);
        }
    }
    return strokes;
}

}  // namespace

TEST(PlotJob, HpglOutputReadsBackThroughAnIndependentReader) {
    // hp2xx draws dashed line types as separate dashes; the copy it reads is
    // solid, the strokes are the same.
    ASSERT_EQ(std::system("command -v hp2xx >/dev/null"), 0)
        << "hp2xx is missing: scripts/install-deps.sh installs it";
    for (const char* type : {"HPGL/2", "HPGL_LL", "HPGL_QM", "HPGL_LIYU"}) {
        auto style = MakeEveryKindStyle(1);
        const std::string file = "independent_" + std::regex_replace(std::string(type), std::regex("[^A-Z0-9]"), "_");
        const CPlotJobResult r = PlotEveryKindTo(type, file + ".plt", *style);
        ASSERT_TRUE(r.ok) << type << ": " << r.error;
        const std::string solid = PlotTestDir() + "/" + file + "_solid.plt";
        for (int page = 1; page < 100; ++page) std::filesystem::remove(PlotTestDir() + "/" + file + "." + std::to_string(page) + ".gpt");
        {
            std::ofstream out(solid, std::ios::binary);
            out << std::regex_replace(ReadPlotBytes(r.fileName), std::regex("LT[0-9.,]*"), "LT");
        }
        const std::string gnuplot = PlotTestDir() + "/" + file + ".gpt", log = PlotTestDir() + "/" + file + ".log";
        const std::string command = "hp2xx -m gpt -f '" + gnuplot + "' -l '" + log + "' '" + solid + "' </dev/null >/dev/null 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << type << ": " << ReadPlotBytes(log);
        EXPECT_EQ(ReadPlotBytes(log).find("rror"), std::string::npos) << type << ": " << ReadPlotBytes(log);
        // Every page of the plot (a frame advance begins one) has its own file.
        std::string pages = ReadPlotBytes(gnuplot);
        for (int page = 1; std::filesystem::exists(PlotTestDir() + "/" + file + "." + std::to_string(page) + ".gpt"); ++page)
            pages += ReadPlotBytes(PlotTestDir() + "/" + file + "." + std::to_string(page) + ".gpt");
        const int theirs = DrawnStrokeCount(Hp2xxStrokes(pages));
        EXPECT_EQ(theirs, DrawnStrokeCount(WrittenStrokes(ReadPlotBytes(r.fileName)))) << type;
        EXPECT_GT(theirs, 10) << type;
    }
}

TEST(PlotJob, ACuttingTableGetsTheWholeCutLine) {
    // The cut lines (outline plus seam allowance) reach beyond the drawn
    // outlines; the plot is sized for them, so that no frame edge clips them.
    auto style = MakeEveryKindStyle(0);
    const int savedPass = ModelSettings().plotPass;
    ModelSettings().plotPass = 1;
    CRecordingPlotDC probe;
    style->PlotWorkAreaPatterns(&probe, 1.0, CPoint(0, 0));
    ModelSettings().plotPass = savedPass;
    int left = INT_MAX, right = INT_MIN;
    for (const auto& line : probe.polylines)
        for (const CPoint& p : line) left = std::min(left, p.x), right = std::max(right, p.x);
    ASSERT_LT(left, right);
    const CPlotJobResult r = PlotEveryKindTo("GGT_XLC7000_RS274D", "whole_cut.cut", *style);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(ModelSettings().plotPass, savedPass);
    const std::string bytes = ReadPlotBytes(r.fileName);
    int knifeLeft = INT_MAX, knifeRight = INT_MIN;
    const std::regex knife("M1[45]\\*X(-?[0-9]+)Y");
    for (auto m = std::sregex_iterator(bytes.begin(), bytes.end(), knife); m != std::sregex_iterator(); ++m) {
        const int x = std::stoi((*m)[1].str());
        knifeLeft = std::min(knifeLeft, x), knifeRight = std::max(knifeRight, x);
    }
    // 10 units a millimetre on the table.
    const double widthMM = (double(right) - left) / style->GetUnitsPerMM();
    EXPECT_NEAR((knifeRight - knifeLeft) / 10.0, widthMM, 0.2);
}

TEST(PlotJob, AKnifePlotterDrawsThenCutsWhenItCutsTheOutlines) {
    struct Case {
        int cutOutline;
        bool knife;
    };
    for (const Case c : {Case{1, true}, Case{0, false}}) {
        const int saved = ModelSettings().plotCutOutline;
        ModelSettings().plotCutOutline = c.cutOutline;
        auto style = MakeEveryKindStyle(0);
        const CPlotJobResult r = PlotEveryKindTo("HPGL_GRAPHTEC", "knife.plt", *style);
        ModelSettings().plotCutOutline = saved;
        ASSERT_TRUE(r.ok) << r.error;
        // The plotter's knife is its tool 2; the pen draws before it cuts.
        const std::string bytes = ReadPlotBytes(r.fileName);
        const std::size_t knife = bytes.find("SP2;"), drawn = bytes.find("PD", bytes.find("PU", bytes.find("SP1;PA;") + 7));
        EXPECT_EQ(knife != std::string::npos, c.knife) << c.cutOutline;
        if (c.knife) EXPECT_LT(drawn, knife);
    }
}

namespace {

CPlotJobResult PlotEveryKindWith(const CPlotJobOptions& options, const std::string& name) {
    auto style = MakeEveryKindStyle(0);
    CPlotContextArgs args;
    args.toFile = 0;
    args.name = PlotTestDir() + "/" + name;
    args.fontFolder = PlotTestDir() + "/no-fonts";
    return PlotStyleWorkArea(*style, PlotSettingsFor("HPGL/2_1PAGE"), args, options);
}

}  // namespace

TEST(PlotJob, ThePlotOptionsShapeWhatIsPlotted) {
    const CPlotJobResult plain = PlotEveryKindWith({}, "options_plain.plt");
    ASSERT_TRUE(plain.ok) << plain.error;
    const CPenDownBox base = PenDownBoxOf(ReadPlotBytes(plain.fileName));
    ASSERT_GT(base.Width(), 400);
    ASSERT_GT(base.moves, 10);
    struct Case {
        const char* name;
        CPlotJobOptions options;
        double widthRatio, heightRatio;   // of the plain plot's box, within 3 %
        int moves;                        // -1 fewer than the plain plot, 0 as many, 1 more
    };
    CPlotJobOptions half, apart, oneSize, structure;
    half.scale = 0.5;
    apart.overlapped = 0;
    oneSize.sizeSelected = {1, 0};
    structure.structureLines = 1;
    const Case cases[] = {
        {"half scale", half, 0.5, 0.5, 0},
        {"sizes side by side", apart, 2.0, 1.0, 0},
        {"one size", oneSize, -1, -1, -1},
        {"with the structure drawing", structure, -1, -1, 1},
    };
    for (const Case& c : cases) {
        const CPlotJobResult r = PlotEveryKindWith(c.options, "options.plt");
        ASSERT_TRUE(r.ok) << c.name << ": " << r.error;
        const CPenDownBox box = PenDownBoxOf(ReadPlotBytes(r.fileName));
        if (c.widthRatio > 0) EXPECT_NEAR(double(box.Width()) / base.Width(), c.widthRatio, 0.03 * c.widthRatio) << c.name;
        if (c.heightRatio > 0)
            EXPECT_NEAR(double(box.Height()) / base.Height(), c.heightRatio, 0.03 * c.heightRatio) << c.name;
        if (c.moves < 0) EXPECT_LT(box.moves, base.moves) << c.name;
        if (c.moves == 0) EXPECT_EQ(box.moves, base.moves) << c.name;
        if (c.moves > 0) EXPECT_GT(box.moves, base.moves) << c.name;
    }
    // Neither the pieces nor the structure drawing, or no size: nothing to plot.
    CPlotJobOptions nothing, noSize;
    nothing.patterns = 0;
    noSize.sizeSelected = {0, 0};
    for (const CPlotJobOptions& o : {nothing, noSize}) {
        const CPlotJobResult r = PlotEveryKindWith(o, "options_none.plt");
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.error, "There is nothing to plot.");
    }
}

TEST(PlotJob, KnifeBridgesComeFromThePlotSettings) {
    struct Case {
        int hold, cut;               // 1/10000 mm
        double bridgeMM, cutMM;
    } cases[] = {{30000, 80000, 3.0, 8.0}, {249, 80000, 0.0, 8.0}, {250, 500, 0.025, 0.1}};
    CModelSettings& m = ModelSettings();
    const CModelSettings saved = m;
    for (const Case& c : cases) {
        m.plotHoldLength = c.hold;
        m.plotCutLength = c.cut;
        CPlotContextArgs args;
        SetKnifeCutArgs(args);
        EXPECT_DOUBLE_EQ(args.bridgeLengthMM, c.bridgeMM) << c.hold;
        EXPECT_DOUBLE_EQ(args.cutLengthMM, c.cutMM) << c.cut;
        EXPECT_DOUBLE_EQ(args.bridgePatternMM, m.plotDashLength2 / 10000.0);
    }
    m = saved;
}
