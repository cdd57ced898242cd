// A style holding one of each piece mark, dart, pleat, sewing template,
// quilting element and library part on one piece, with a structure curve,
// text and guide line beside it, is saved, opened again and drawn by the
// view off screen: every kind leaves ink where the mapping puts it. The
// pictures are kept next to the test program (element_render*.png) to look at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/design_app.h"
#include "app/design_doc.h"
#include "app/design_view.h"
#include "app/main_frame.h"
#include "geometry/point_transforms.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/curve_settings.h"
#include "model/darts/v_dart.h"
#include "model/marks/assistant_line.h"
#include "model/marks/button_hole.h"
#include "model/marks/drill_hole.h"
#include "model/marks/grain_line.h"
#include "model/marks/notch.h"
#include "model/marks/piece_text.h"
#include "model/pattern.h"
#include "model/pleats/knife_pleat.h"
#include "model/records/library_part.h"
#include "model/records/quilt.h"
#include "model/sewing_template/sewing_template.h"
#include "model/structure/design_curve.h"
#include "model/structure/design_text.h"
#include "model/structure/guide_line.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "settings/theme.h"

namespace {

// Model units of the piece and the structure drawing (100 per mm). The piece
// is 300 x 200 mm; the structure elements lie left of it.
constexpr int kWidth = 30000, kHeight = 20000;
constexpr double kScale = 50.0;   // half a millimetre per pixel
const CPoint kOrigin{-22000, -6000};

template <class Owner> CGDPoint* NewPoint(Owner* owner, CPoint at) {
    auto point = std::make_unique<CGDPoint>(owner, 0, 1);
    point->SetPosition(-1, at);
    CGDPoint* raw = point.get();
    owner->AddDesignElement(std::move(point));
    return raw;
}

// A structure curve of corners through the points.
template <class Owner> CGDCurve* NewStructureCurve(Owner* owner, const std::vector<CGDPoint*>& points) {
    auto curve = std::make_unique<CGDCurve>(owner, RGB(255, 0, 0), 1);
    CtrlPointOwnedList list;
    for (CGDPoint* p : points) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = CPK_CORNER;
        cp->designPoint = p;
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    CGDCurve* raw = curve.get();
    owner->AddDesignElement(std::move(curve));
    return raw;
}

template <class Kind> Kind* AddToPiece(CGPattern* pattern, std::unique_ptr<Kind> element) {
    auto* raw = static_cast<Kind*>(pattern->AddElement(std::move(element)));
    pattern->AddSizeElement(-1, raw);
    return raw;
}

LOGFONT TextFont() {
    LOGFONT font;
    font.lfHeight = 1200;
    font.lfWeight = 700;
    font.lfFaceName = "Sans";
    return font;
}

std::unique_ptr<CGQuiltSegment> Straight(CGDPPrimitive* from, CGDPPrimitive* to) {
    auto r = std::make_unique<CGQuiltSegment>();
    r->m_pStart = from;
    r->m_pEnd = to;
    return r;
}

// The outline with the V-dart's leg ends on its top edge.
CGPOutline* AddOutline(CGPattern* pattern) {
    const std::pair<CPoint, int> points[] = {
        {{0, 0}, CPK_CORNER},          {{3000, 0}, CPK_OPENING_START}, {{5000, 0}, CPK_OPENING_END},
        {{kWidth, 0}, CPK_CORNER},     {{kWidth, kHeight}, CPK_CORNER}, {{0, kHeight}, CPK_CORNER},
    };
    auto outline = std::make_unique<CGPOutline>(pattern);
    for (const auto& [at, kind] : points) {
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = kind;
        cp->m_pPoint = NewPoint(pattern, at);
        outline->AddCtrlPointTail(std::move(cp));
    }
    return AddToPiece(pattern, std::move(outline));
}

void AddDartAndPleat(CGPattern* pattern, CGPOutline* outline) {
    CGDPoint* legEnd1 = outline->GetCtrlPointByIndex(1)->m_pPoint;
    CGDPoint* legEnd2 = outline->GetCtrlPointByIndex(2)->m_pPoint;
    CGDPoint* tip = NewPoint(pattern, {4000, 6000});
    auto* dart = AddToPiece(pattern, std::make_unique<CGPVDart>(pattern));
    dart->SetDrillAttributes(0, 300);
    dart->SetNotchAttributes(0, kNotchT, 500, 300);
    dart->SetParams(outline, legEnd1, legEnd2, tip, NewStructureCurve(pattern, {legEnd1, tip}), 800);

    CGDPoint* a = NewPoint(pattern, {15000, 0});
    CGDPoint* b = NewPoint(pattern, {15000, kHeight});
    CGDPoint* c = NewPoint(pattern, {17000, 0});
    CGDPoint* d = NewPoint(pattern, {17000, kHeight});
    auto* pleat = AddToPiece(pattern, std::make_unique<CGPPleat1>(pattern, 0));
    pleat->SetParamsEx(outline, outline, a, b, c, d, NewStructureCurve(pattern, {a, b}), 0, 0, 0);
}

void AddMarks(CGPattern* pattern, CGPOutline* outline) {
    // A notch half way down the right edge.
    auto* notch = AddToPiece(pattern, std::make_unique<CGPNotch>(pattern, outline, outline->GetCtrlPointByIndex(3)->m_pPoint,
                                                              outline->GetCtrlPointByIndex(4)->m_pPoint, 0.5, 1, 0));
    notch->SetShapeParams(kNotchT, 600, 400, 0.0, 0, 0, 0, 0);
    AddToPiece(pattern, std::make_unique<CGPGrainLine>(pattern, NewPoint(pattern, {2000, 10000}),
                                                       NewPoint(pattern, {11000, 10000})));
    AddToPiece(pattern, std::make_unique<CGPDrill>(pattern, NewPoint(pattern, {8000, 3000}), CLineStyleRec{1, 300}));
    AddToPiece(pattern, std::make_unique<CGPButtonHole>(pattern, NewPoint(pattern, {11000, 3000}),
                                                        CGPButtonHoleShape(8, 0, 1600, 400, 0, 0, 0)));
    AddToPiece(pattern, std::make_unique<CGPText>(pattern, NewPoint(pattern, {2000, 16000}), TextFont(), "ABC"));
    CGDCurve* line = NewStructureCurve(pattern, {NewPoint(pattern, {12500, 5000}), NewPoint(pattern, {12500, 14000})});
    AddToPiece(pattern, std::make_unique<CGPAssistantLine>(pattern, line));
}

void AddTemplateAndQuilt(CGPattern* pattern) {
    CTemplateParams sewing;
    sewing.slotWidth = 400;
    CGPLaserTemplate::SegmentList records;
    records.push_back(Straight(NewPoint(pattern, {2000, 7000}), NewPoint(pattern, {11000, 7000})));
    AddToPiece(pattern, std::make_unique<CGPLaserTemplate>(pattern))->SetParameters(sewing, std::move(records));

    const CPoint corners[4] = {{20000, 11000}, {28000, 11000}, {28000, 18000}, {20000, 18000}};
    CGDPoint* at[4];
    for (int i = 0; i < 4; ++i) at[i] = NewPoint(pattern, corners[i]);
    CGPQuilt::SegmentList region;
    for (int i = 0; i < 4; ++i) region.push_back(Straight(at[i], at[(i + 1) % 4]));
    CQuiltParams quilting;
    quilting.lineType = 1;
    quilting.spacing = 1000;
    quilting.ref1 = NewPoint(pattern, {20000, 14500});
    quilting.ref2 = NewPoint(pattern, {28000, 14500});
    AddToPiece(pattern, std::make_unique<CGPQuilt>(pattern))->SetParameters(quilting, std::move(region));
}

// A library part: a closed triangle and a smooth open curve.
void AddLibraryPart(CGPattern* pattern) {
    CGPGroupWare::ItemList items;
    items.push_back(std::make_unique<CGGroupWareItem>(nullptr, CGGroupWareItem::kClosedPolyline, 0, 1,
                                                      CPointList{{21000, 2000}, {27000, 2000}, {24000, 7000}}, 0, 0));
    items.push_back(std::make_unique<CGGroupWareItem>(nullptr, CGGroupWareItem::kOpenCurve, 0, 1,
                                                      CPointList{{20000, 9500}, {24000, 8500}, {28000, 9500}}, 0, 0));
    AddToPiece(pattern, std::make_unique<CGPGroupWare>(pattern))->SetItems(std::move(items));
}

void AddStructure(CGStyle* style) {
    NewStructureCurve(style, {NewPoint(style, {-18000, 2000}), NewPoint(style, {-6000, 2000}),
                              NewPoint(style, {-6000, 12000})});
    auto text = std::make_unique<CGDText>(style, RGB(0, 0, 255), 1);
    text->SetText({-18000, 16000}, "XYZ", TextFont());
    style->AddDesignElement(std::move(text));
    auto guide = std::make_unique<CGDGuideLine>(style, RGB(0, 128, 0), 1);
    guide->SetLine(kGuideHorizontal, 0, -3000);
    style->AddDesignElement(std::move(guide));
}

CGPattern* BuildStyle(CGStyle* style) {
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style));
    pattern->SetName("front");
    CGPOutline* outline = AddOutline(pattern);
    AddDartAndPleat(pattern, outline);
    AddMarks(pattern, outline);
    AddTemplateAndQuilt(pattern);
    AddLibraryPart(pattern);
    outline->SetModified(-1);
    pattern->SetPlacement(1, style->GetViewOrigin(), CPoint(0, 0), 0.0);
    AddStructure(style);
    return pattern;
}

struct Sample {
    const char* kind;
    CPoint at;          // model point
    bool structure;     // mapped with the view origin, else with the piece's offset
    int radius = 3;     // pixels around it that are searched
    bool mirrored = true;   // drawn again mirrored on a folded symmetric piece
    bool graded = true;     // follows the piece's grading (else the same in every size)
};

// Every kind and a few of the points its drawing passes through.
const Sample kSamples[] = {
    {"V-dart leg", {3500, 3000}, false},
    {"V-dart leg", {4500, 3000}, false},
    {"V-dart cap", {4000, -250}, false, 3, false},   // part of the outline: the folded half shows it once
    {"knife pleat line 1", {15000, 5000}, false},
    {"knife pleat line 2", {17000, 10000}, false},
    {"knife pleat middle", {16000, 15000}, false},
    {"notch", {29600, 10000}, false},
    {"grain line", {6500, 10000}, false, 3, false},
    {"grain line", {9000, 10000}, false, 3, false},
    {"drill hole", {8000, 3000}, false, 6},
    {"button hole", {11000, 3000}, false, 8},
    {"piece text", {2600, 16000}, false, 14},
    {"assistant line", {12500, 7000}, false},
    {"assistant line", {12500, 12000}, false},
    {"sewing template", {6500, 7000}, false, 6},
    {"quilting", {24000, 14500}, false, 12},
    {"quilting", {22000, 16500}, false, 12},
    {"library part", {24000, 2000}, false, 3, true, false},
    {"library part", {25500, 4500}, false, 3, true, false},
    {"library part curve", {24000, 8500}, false, 3, true, false},
    {"structure curve", {-12000, 2000}, true},
    {"structure curve", {-6000, 8000}, true},
    {"structure text", {-17400, 16000}, true, 14},
    {"guide line", {-15000, -3000}, true},
};

QColor ColourOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// The program started off screen with the document's style.
class ElementRender : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_home.isValid());
        m_oldHome = qgetenv("QMKVT_HOME");
        qputenv("QMKVT_HOME", m_home.path().toUtf8());
        ASSERT_TRUE(app.InitInstance({"qmkvt"}));
        app.GetMainFrame()->resize(1400, 1300);
        view = app.GetMainFrame()->GetDesignView();
        doc = app.GetDocument();
        ASSERT_NE(doc->GetStyle(), nullptr);
        view->SetZoom(kScale, kOrigin.x, kOrigin.y, true);
        BuildStyle(doc->GetStyle());
    }
    void TearDown() override {
        Config().SmoothCurves = 0;
        app.ExitInstance(0);
        qputenv("QMKVT_HOME", m_oldHome);
    }

    // Saves the style, opens the file again and shows it at the test's zoom.
    void SaveAndReopen() {
        const std::string file = QDir(m_home.path()).filePath("elements.kvt").toStdString();
        ASSERT_TRUE(doc->OnSaveDocument(file));
        ASSERT_TRUE(doc->OnOpenDocument(file));
        ASSERT_NE(doc->GetStyle(), nullptr);
        ASSERT_EQ(view->GetStyle(), doc->GetStyle());
        view->SetZoom(kScale, kOrigin.x, kOrigin.y, true);
        QApplication::processEvents();
    }

    // Renders the view with the plain and the smooth path (kept as PNG
    // files named after stem) and checks the samples on both.
    void ExpectEveryKindInked(const QString& stem) {
        CGStyle* style = doc->GetStyle();
        CGPattern* pattern = style->GetPatternAt(0);
        const QColor fill = ColourOf(Config().Theme.Colors[kUnselectedPiece]);
        const QColor background = ColourOf(view->GetBackgroundColor());
        int inWorkArea = 0;
        CPoint offset, centre;
        double angle = 0.0;
        pattern->GetPlacement(inWorkArea, offset, centre, angle);
        const CPoint origin = style->GetViewOrigin();
        for (int smooth : {0, 1}) {
            Config().SmoothCurves = smooth;
            const QImage shot = view->RenderImage();
            ASSERT_FALSE(shot.isNull());
            const QString name = stem + (smooth ? "_smooth.png" : ".png");
            EXPECT_TRUE(shot.save(QDir(QCoreApplication::applicationDirPath()).filePath(name), "PNG"));
            auto inked = [&](const Sample& s) {
                CPoint at = s.at;
                if (!s.structure) RotatePoint(at, centre.x, centre.y, std::sin(angle), std::cos(angle));
                const CPoint o = s.structure ? origin : offset;
                const CPoint v = ModelToViewPt(at, kScale, o.x, o.y);
                int ink = 0;
                for (int dy = -s.radius; dy <= s.radius; ++dy)
                    for (int dx = -s.radius; dx <= s.radius; ++dx) {
                        const QPoint p(v.x + dx, v.y + dy);
                        if (!shot.rect().contains(p)) continue;
                        const QColor c = shot.pixelColor(p);
                        ink += c != fill && c != background;
                    }
                return ink;
            };
            for (const Sample& s : kSamples)
                EXPECT_GT(inked(s), 0) << s.kind << " at " << s.at.x << "," << s.at.y << " in " << name.toStdString();
            // Plain fill inside the piece away from every element, and plain
            // background away from the piece and the structure drawing.
            EXPECT_EQ(inked({"fill", {26000, 5000}, false}), 0) << name.toStdString();
            EXPECT_EQ(inked({"background", {-12000, 8000}, true}), 0) << name.toStdString();
        }
        Config().SmoothCurves = 0;
    }

    CDesignApp app;
    CDesignView* view = nullptr;
    CDesignDoc* doc = nullptr;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

TEST_F(ElementRender, EveryKindSurvivesSavingAndDrawsWhereTheMappingPutsIt) {
    SaveAndReopen();
    CGStyle* style = doc->GetStyle();
    ASSERT_EQ(style->GetPatternCount(), 1);
    CGPattern* pattern = style->GetPatternAt(0);
    for (int type : {kOutline, kDart, kPleat, kNotch, kGrainLine, kDrill, kButtonHole, kText, kAssistantLine,
                     kLaserTemplate, kQuilt, kGroupWare}) {
        CGPPrimitive* found = nullptr;
        EXPECT_TRUE(pattern->FindSizeElementByType(style->GetBaseSize(), type, found)) << "type " << type;
    }
    ExpectEveryKindInked("element_render");
}

// A piece turned in the work area takes every one of its marks with it.
TEST_F(ElementRender, TurnedPieceTurnsEveryKind) {
    SaveAndReopen();
    CGPattern* pattern = doc->GetStyle()->GetPatternAt(0);
    pattern->SetPlacement(1, pattern->GetPlacementOffset(), CPoint(15000, 10000), 3.14159265358979 / 6);
    ExpectEveryKindInked("element_render_turned");
}

// A second size, graded 7 mm right and down, shown beside the base size:
// every kind draws in both.
TEST_F(ElementRender, SecondShownSizeDrawsEveryKindToo) {
    CGStyle* style = doc->GetStyle();
    style->InsertSize(1, "L", RGB(255, 0, 255), 1, "", 0);
    CGPattern* pattern = style->GetPatternAt(0);
    const CPoint grade{700, 700};
    for (int i = 0; i < pattern->GetDesignElementCount(); ++i)
        if (auto* point = dynamic_cast<CGDPoint*>(pattern->GetDesignElementAt(i)))
            point->SetPosition(1, point->GetPosition(0) + grade);
    for (int i = 0; i < pattern->GetElementCount(); ++i) pattern->GetElementAt(i)->SetModified(-1);
    SaveAndReopen();
    ASSERT_EQ(doc->GetStyle()->GetSizeCount(), 2);
    ExpectEveryKindInked("element_render_two_sizes");
    // The graded size's marks, 14 pixels off the base size's (sewing
    // templates keep their own colour, the rest take the size's).
    const QImage shot = view->RenderImage();
    const QColor fill = ColourOf(Config().Theme.Colors[kUnselectedPiece]);
    const CPoint offset = doc->GetStyle()->GetPatternAt(0)->GetPlacementOffset();
    for (const Sample& s : kSamples) {
        if (s.structure || !s.graded) continue;
        const CPoint v = ModelToViewPt(s.at + grade, kScale, offset.x, offset.y);
        int ink = 0;
        for (int dy = -s.radius; dy <= s.radius; ++dy)
            for (int dx = -s.radius; dx <= s.radius; ++dx) {
                const QColor c = shot.pixelColor(v.x + dx, v.y + dy);
                ink += c == QColor(255, 0, 255) || (c != fill && c.blue() > 128 && c.red() < 128);
            }
        EXPECT_GT(ink, 0) << s.kind << " graded";
    }
}

// A symmetric piece shown folded about its bottom edge: every kind but the
// grain line draws a mirrored copy below the edge (the outline with the
// dart's cap shows the half only).
TEST_F(ElementRender, FoldedSymmetricPieceMirrorsItsMarks) {
    CGPattern* pattern = doc->GetStyle()->GetPatternAt(0);
    // The half runs round from the second axis point to the first.
    pattern->SetSymmetryAxis(NewPoint(pattern, {kWidth, kHeight}), NewPoint(pattern, {0, kHeight}));
    for (int i = 0; i < pattern->GetElementCount(); ++i) pattern->GetElementAt(i)->SetModified(-1);
    SaveAndReopen();
    pattern = doc->GetStyle()->GetPatternAt(0);
    ASSERT_TRUE(pattern->IsSymmetric());
    ASSERT_FALSE(pattern->IsUnfolded());
    ExpectEveryKindInked("element_render_folded");
    const QImage shot = view->RenderImage();
    const QColor background = ColourOf(view->GetBackgroundColor());
    const CPoint offset = pattern->GetPlacementOffset();
    for (const Sample& s : kSamples) {
        if (s.structure) continue;
        const CPoint v = ModelToViewPt({s.at.x, 2 * kHeight - s.at.y}, kScale, offset.x, offset.y);
        ASSERT_TRUE(shot.rect().contains(v.x, v.y)) << s.kind;
        int ink = 0;
        for (int dy = -s.radius; dy <= s.radius; ++dy)
            for (int dx = -s.radius; dx <= s.radius; ++dx) ink += shot.pixelColor(v.x + dx, v.y + dy) != background;
        if (s.mirrored) EXPECT_GT(ink, 0) << s.kind << " mirrored";
        else EXPECT_EQ(ink, 0) << s.kind << " mirrored";
    }
}

}  // namespace
