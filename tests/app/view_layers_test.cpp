// The layers of the view's picture: piece fills by selection, the order of
// the sizes, shadows and pictures, the grain-line size, the scissors
// underlay and the work-area and page overlays.
#include <gtest/gtest.h>

#include <QImage>
#include <QPrinterInfo>

#include <memory>
#include <string>
#include <vector>

#include "app/design_view.h"
#include "tools/base/tool_table.h"
#include "app/view_pattern_selection.h"
#include "fixture_outline.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/model_state.h"
#include "model/style.h"
#include "recording_tool.h"
#include "settings/config_values.h"
#include "settings/theme.h"

namespace {

QColor LayerColour(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Records each drawing with its size, the seam-amount switch and the
// grain-line size at that moment.
std::vector<std::string> g_log;

class LoggingElement : public FixtureOutline {
public:
    LoggingElement(CGPattern* pattern, CPointList points, std::string name, int type = kOutline)
        : FixtureOutline(pattern, std::move(points)), m_name(std::move(name)), m_type(type) {}
    int GetType() const override { return m_type; }
    void DrawDefault(CDrawContext*, const CPlacement& place, int size) override {
        g_log.push_back(m_name + " " + std::to_string(size) + " seam" +
                        std::to_string(CurveSettings().showSeamAmounts) + " grain" +
                        std::to_string(place.grainLineSize));
    }

private:
    std::string m_name;
    int m_type;
};

// A grain line between two structure points of the style.
class FixtureGrainLine : public LoggingElement {
public:
    FixtureGrainLine(CGPattern* pattern, CGDPoint* a, CGDPoint* b)
        : LoggingElement(pattern, {{0, 0}, {1, 1}}, "grain", kGrainLine), m_a(a), m_b(b) {}
    bool GetEndElements(CGDPPrimitive*& e1, CGDPPrimitive*& e2) const override {
        e1 = m_a;
        e2 = m_b;
        return true;
    }

private:
    CGDPoint* m_a;
    CGDPoint* m_b;
};

class ViewLayers : public testing::Test {
protected:
    void SetUp() override {
        style.InsertSize(0, "S", 0, 1, "", 0);
        style.InsertSize(1, "M", 0, 1, "", 0);
        style.InsertSize(2, "L", 0, 1, "", 1);   // a group base
        style.SetBaseSize(1);
        style.SetViewTransform(100.0, CPoint(0, 0));
        view.resize(400, 300);
        view.SetStyle(&style);
        g_log.clear();
    }
    void TearDown() override {
        PatternSelection().Clear();
        CurveSettings().showSeamAmounts = 1;
    }
    CGPattern* Square(int x, int y, int side = 10000) {
        CPointList square{{x, y}, {x + side, y}, {x + side, y + side}, {x, y + side}};
        return AddFixturePiece(style, std::move(square), style.GetViewOrigin());
    }
    CGPattern* LoggedPiece(const std::string& name) {
        CGPattern* pattern = style.AddPattern(std::make_unique<CGPattern>(&style));
        auto add = [&](std::string n, int type) {
            CGPPrimitive* e = pattern->AddElement(
                std::make_unique<LoggingElement>(pattern, CPointList{{0, 0}, {5000, 0}, {5000, 5000}}, n, type));
            pattern->AddSizeElement(-1, e);
        };
        add(name, kOutline);
        add(name + "-picture", kPicture);
        pattern->SetPlacement(1, CPoint(0, 0), CPoint(0, 0), 0.0);
        return pattern;
    }
    QColor At(int modelX, int modelY) {
        QImage image = view.RenderImage();
        CPoint v = ModelToViewPt(CPoint(modelX, modelY), 100.0, 0, 0);
        return image.pixelColor(v.x, v.y);
    }

    CGStyle style;
    CDesignView view;
};

TEST_F(ViewLayers, EachSelectionListFillsInItsColour) {
    CGPattern* plain = Square(1000, 1000);
    CGPattern* selected = Square(12000, 1000);
    CGPattern* marked1 = Square(1000, 12000);
    CGPattern* marked2 = Square(12000, 12000);
    PatternSelection().Add(CPatternSelection::kSelected, selected);
    PatternSelection().Add(CPatternSelection::kMark1, marked1);
    PatternSelection().Add(CPatternSelection::kMark2, marked2);
    const auto& c = Config().Theme.Colors;
    EXPECT_EQ(At(6000, 6000), LayerColour(c[kUnselectedPiece]));
    EXPECT_EQ(At(17000, 6000), LayerColour(c[kSelectedPiece]));
    EXPECT_EQ(At(6000, 17000), LayerColour(c[kPieceMark1]));
    EXPECT_EQ(At(17000, 17000), LayerColour(c[kPieceMark2]));
    (void)plain;
    // A piece out of the work area has no fill, whatever list holds it.
    int flag = 0;
    CPoint offset, centre;
    double angle = 0;
    selected->GetPlacement(flag, offset, centre, angle);
    selected->SetPlacement(0, offset, centre, angle);
    EXPECT_EQ(At(17000, 6000), LayerColour(view.GetBackgroundColor()));
}

TEST_F(ViewLayers, AHiddenBaseSizeGetsNoFill) {
    Square(1000, 1000);
    style.GetSize(1)->SetShown(0);
    EXPECT_EQ(At(6000, 6000), LayerColour(view.GetBackgroundColor()));
}

TEST_F(ViewLayers, SizesDrawPicturesFirstAndTheBaseSizeLastWithSeamAmounts) {
    LoggedPiece("piece");
    view.RenderImage();
    // Pictures: plain size 0, group base 2, base 1; then elements likewise,
    // seam amounts only in the base size.
    const std::vector<std::string> expected = {
        "piece-picture 0 seam0 grain-1", "piece-picture 2 seam0 grain-1", "piece-picture 1 seam0 grain-1",
        "piece 0 seam0 grain-1",         "piece 2 seam0 grain-1",         "piece 1 seam1 grain-1"};
    EXPECT_EQ(g_log, expected);
    EXPECT_EQ(CurveSettings().showSeamAmounts, 1);
    // With the switch off the base size shows none either, and it stays off.
    CurveSettings().showSeamAmounts = 0;
    g_log.clear();
    view.RenderImage();
    EXPECT_EQ(g_log.back(), "piece 1 seam0 grain-1");
    EXPECT_EQ(CurveSettings().showSeamAmounts, 0);
}

TEST_F(ViewLayers, AShadowDrawsItsPartnerUnderThePiece) {
    CGPattern* source = LoggedPiece("source");
    CGPattern* shadow = LoggedPiece("shadow");
    shadow->SetLinkedTwin(1, source);
    source->SetLinkedTwin(0, shadow);
    source->SetShadow(1);
    style.GetSize(0)->SetShown(0);
    view.RenderImage();
    const std::vector<std::string> expected = {"shadow 2 seam0 grain-1", "shadow 1 seam1 grain-1",
                                               "source-picture 2 seam0 grain-1", "source-picture 1 seam0 grain-1",
                                               "source 2 seam0 grain-1", "source 1 seam1 grain-1"};
    EXPECT_EQ(g_log, expected);
    // Without the shadow switch only the piece draws.
    g_log.clear();
    source->SetShadow(0);
    view.RenderImage();
    EXPECT_EQ(g_log.size(), 4u);
}

TEST_F(ViewLayers, AGrainLineThatStandsStillIsDrawnInOneSize) {
    CGPattern* pattern = LoggedPiece("piece");
    auto point = [&](int x) {
        auto p = std::make_unique<CGDPoint>(&style, 0, 1);
        p->SetPosition(-1, x, 0);
        CGDPoint* raw = p.get();
        style.AddDesignElement(std::move(p));
        return raw;
    };
    CGDPoint* a = point(0);
    CGDPoint* b = point(9000);
    CGPPrimitive* grain = pattern->AddElement(std::make_unique<FixtureGrainLine>(pattern, a, b));
    pattern->AddSizeElement(-1, grain);
    struct Case {
        std::vector<int> shown;   // S, M (base), L
        bool moveEnd;
        int drawSize;
    };
    const Case cases[] = {
        {{1, 1, 1}, false, 1},   // the base size
        {{1, 0, 1}, false, 2},   // the first shown size after it
        {{1, 0, 0}, false, 0},   // the last shown size before it
        {{1, 1, 1}, true, -1},   // one end moves in one size
    };
    for (const Case& c : cases) {
        for (int i = 0; i < 3; ++i) style.GetSize(i)->SetShown(c.shown[i]);
        b->SetPosition(-1, 9000, 0);
        if (c.moveEnd) b->SetPosition(2, 9500, 0);
        g_log.clear();
        view.RenderImage();
        ASSERT_FALSE(g_log.empty());
        EXPECT_NE(g_log.back().find("grain" + std::to_string(c.drawSize)), std::string::npos) << g_log.back();
    }
}

// Records its underlay and feedback drawing.
class UnderlayTool : public CRecordingTool {
public:
    void DrawUnderlay(CDrawContext*) override {
        Add("Underlay " + std::to_string(g_log.size()));
    }
    void Draw(CDrawContext*) override { Add("Draw " + std::to_string(g_log.size())); }
};

TEST_F(ViewLayers, TheUnderlayComesBeforeThePiecesAndTheFeedbackAfter) {
    LoggedPiece("piece");
    UnderlayTool tool;
    view.SelectTool(&tool, 1, 625);
    tool.calls.clear();
    view.RenderImage();
    const std::vector<std::string> expected = {"Underlay 0", "Draw 6"};
    EXPECT_EQ(tool.calls, expected);
}

TEST_F(ViewLayers, WorkAreaLinesFrameTheBandAndMarkPiecesOutsideIt) {
    style.SetViewTransform(100.0, CPoint(-5000, -5000));
    Square(0, 0, 20000);
    view.SetPlotPaper(CPlotPaper{150, 1000, 0, 0});   // a 150 mm band, 1 m sections
    view.UpdateWorkAreaBounds();
    EXPECT_NEAR(view.GetWorkAreaBottom(), 20000, 1);
    EXPECT_EQ(view.GetWorkAreaTop(), view.GetWorkAreaBottom() - 15000);
    QImage off = view.RenderImage();
    view.SetWorkAreaLinesShown(true);
    QImage on = view.RenderImage();
    view.SetWorkAreaLinesShown(false);
    const QColor red(255, 0, 0);
    CPoint top = ModelToViewPt(CPoint(-2000, view.GetWorkAreaTop()), 100.0, -5000, -5000);
    CPoint bottom = ModelToViewPt(CPoint(-2000, view.GetWorkAreaBottom()), 100.0, -5000, -5000);
    EXPECT_EQ(on.pixelColor(top.x, top.y), red);
    EXPECT_EQ(on.pixelColor(bottom.x, bottom.y), red);
    EXPECT_NE(off.pixelColor(top.x, top.y), red);
    // A section line at the extent's left edge, every metre of paper.
    CPoint section = ModelToViewPt(CPoint(0, 15000), 100.0, -5000, -5000);
    EXPECT_EQ(on.pixelColor(section.x, section.y), red);
    EXPECT_NE(on.pixelColor(section.x + 3, section.y), red);
}

TEST_F(ViewLayers, APieceLeavingTheBandIsMarkedAtItsGrainLine) {
    style.SetViewTransform(100.0, CPoint(-5000, -5000));
    CGPattern* pattern = Square(0, 0, 20000);
    auto point = [&](int x, int y) {
        auto p = std::make_unique<CGDPoint>(&style, 0, 1);
        p->SetPosition(-1, x, y);
        CGDPoint* raw = p.get();
        style.AddDesignElement(std::move(p));
        return raw;
    };
    CGPPrimitive* grain =
        pattern->AddElement(std::make_unique<FixtureGrainLine>(pattern, point(4000, 10000), point(16000, 10000)));
    pattern->AddSizeElement(-1, grain);
    CPoint mark = pattern->PatternToView(CPoint(10000, 10000));
    const QColor red(255, 0, 0);
    view.SetWorkAreaLinesShown(true);
    struct Case {
        int paperWidth;
        bool marked;
    };
    for (Case c : {Case{150, true}, Case{500, false}}) {
        view.SetPlotPaper(CPlotPaper{c.paperWidth, -1, 0, 0});
        view.UpdateWorkAreaBounds();
        EXPECT_EQ(view.RenderImage().pixelColor(mark.x, mark.y) == red, c.marked) << c.paperWidth;
    }
    view.SetWorkAreaLinesShown(false);
}

TEST_F(ViewLayers, APageFrameHasThePaperProportionsFromTheExtent) {
    style.SetViewTransform(100.0, CPoint(-1000, -1000));
    Square(0, 0, 10000);
    view.SetPageSize(2970, 4200);
    view.GetDrawingExtent();
    view.SetPageFrameShown(true);
    QImage image = view.RenderImage();
    view.SetPageFrameShown(false);
    const QColor green(0, 255, 0);
    // The extent is square: the frame keeps its width and grows to 1.414 of it.
    CPoint bottomLeft = ModelToViewPt(CPoint(0, 14141), 100.0, -1000, -1000);
    CPoint side = ModelToViewPt(CPoint(10000, 12000), 100.0, -1000, -1000);
    EXPECT_EQ(image.pixelColor(bottomLeft.x + 20, bottomLeft.y), green);
    EXPECT_EQ(image.pixelColor(side.x, side.y), green);
}

TEST_F(ViewLayers, NumberedLinesCarryTheirDigitBeyondThreeQuarters) {
    std::array<CPoint, 7> points{CPoint(0, 0), CPoint(4000, 0), CPoint(0, 10000), CPoint(4000, 10000),
                                 CPoint(0, 20000), CPoint(4000, 20000), CPoint()};
    const QColor red(255, 0, 0);
    QImage off = view.RenderImage();
    view.SetNumberedLines(true, points);
    QImage on = view.RenderImage();
    // Line 1 at 3/4 is pixel (30, 0); its digit stands 10 pixels beyond.
    EXPECT_EQ(on.pixelColor(44, 14), red);
    EXPECT_NE(off.pixelColor(44, 14), red);
    // Digit 2 ends in its base stroke, digit 3 in its curl.
    EXPECT_EQ(on.pixelColor(42, 100 + 17), red);
    EXPECT_EQ(on.pixelColor(41, 200 + 17), red);
}

TEST(PageSize, WithoutAPrinterThePageIsA3) {
    if (!QPrinterInfo::defaultPrinter().isNull()) GTEST_SKIP() << "a default printer exists";
    CDesignView view;
    view.SetPageSize(1, 1);
    EXPECT_EQ(view.GetDefaultPaperSize(), CSize(2970, 4200));
}

TEST(PlotPaper, BadOrMissingSettingsGiveTheDefaults) {
    struct Case {
        const char* text;
        CPlotPaper paper;
    };
    const Case cases[] = {
        {"a\nb\nc\n 1200 \n2000\n10\n20\n", {1200, 2000, 10, 20}},
        {"a\nb\nc\n99\n-1\n0\n0\n", {}},      // narrower than 100 mm
        {"a\nb\nc\n890\n-1\n400\n400\n", {}},  // margins leave too little
        {"a\nb\nc\n1200\n", {}},               // short file
    };
    std::string path = testing::TempDir() + "plotset.ini";
    for (const Case& c : cases) {
        FILE* f = std::fopen(path.c_str(), "w");
        std::fputs(c.text, f);
        std::fclose(f);
        EXPECT_EQ(ReadPlotPaper(path), c.paper) << c.text;
    }
    EXPECT_EQ(ReadPlotPaper(path + ".missing"), CPlotPaper{});
}

}  // namespace
