#include <gtest/gtest.h>

#include "model/curves/curve_kinds.h"
#include "stream_fixtures.h"

namespace {

// A pattern with an outline through points at the given positions (every
// size alike); seam widths per point, -1 for none.
struct RepairPiece {
    std::unique_ptr<CGStyle> style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, 100);
    CGPattern* pattern = nullptr;
    CGPOutline* outline = nullptr;
    std::vector<CGDPoint*> points;

    RepairPiece(const std::vector<CPoint>& at, const std::vector<int>& widths) {
        style->InsertSize(0, "M", 0, 1, "", 1);
        pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        auto curve = std::make_unique<CGPOutline>(pattern);
        outline = curve.get();
        for (size_t i = 0; i < at.size(); ++i) {
            auto p = std::make_unique<CGDPoint>(pattern, 0, 1);
            p->SetPosition(-1, at[i]);
            points.push_back(p.get());
            pattern->AddDesignElement(std::move(p));
            auto cp = std::make_unique<CGPCtrlPoint>(outline);
            cp->m_nKind = CPK_CORNER;
            cp->m_pPoint = points.back();
            if (widths[i] >= 0) cp->SetSeamRec(std::make_unique<CGPSeamRec>(cp.get(), widths[i], widths[i], 1, 0, 0, 0, nullptr));
            outline->AddCtrlPointTail(std::move(cp));
        }
        pattern->AddSizeElement(-1, pattern->AddElement(std::move(curve)));
    }
    CGPCtrlPoint* Ctrl(int i) const { return outline->GetCtrlPointByIndex(i); }
};

}  // namespace

TEST(PatternRepair, SeamCornersAtTheSymmetryAxis) {
    // A square whose left edge (points 0 and 3) is the symmetry axis.
    const std::vector<CPoint> square{{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}};
    struct Case { std::vector<int> widths; bool recordsAdded; };
    for (const Case& c : {Case{{-1, 1000, 1000, -1}, true}, Case{{-1, 1000, 800, -1}, false}}) {
        RepairPiece piece(square, c.widths);
        piece.pattern->SetSymmetryAxis(piece.points[0], piece.points[3]);
        piece.pattern->RepairCurvesAfterRead();
        const CGPSeamRec* a = piece.Ctrl(0)->m_pSeamRec.get();
        const CGPSeamRec* b = piece.Ctrl(3)->m_pSeamRec.get();
        ASSERT_EQ(a != nullptr, c.recordsAdded);
        ASSERT_EQ(b != nullptr, c.recordsAdded);
        if (!c.recordsAdded) continue;
        EXPECT_EQ(a->m_nWidthIn, 1000);
        EXPECT_EQ(a->m_nWidthOut, 0);
        EXPECT_EQ(b->m_nWidthIn, 0);
        EXPECT_EQ(b->m_nWidthOut, 1000);
        EXPECT_EQ(a->m_nType, 1);
    }
}

TEST(PatternRepair, CoincidentControlPointsMerge) {
    struct Case { int gap; int expected; };
    for (const Case c : {Case{30, 3}, Case{49, 3}, Case{50, 4}}) {
        RepairPiece piece({{0, 0}, {10000, 0}, {10000 + c.gap, 0}, {0, 10000}}, {-1, -1, -1, -1});
        piece.pattern->RepairCurvesAfterRead();
        EXPECT_EQ(piece.outline->GetCtrlPointCount(), c.expected) << c.gap;
    }
}

TEST(PatternRepair, ThreePointsOnOneSpotCollapse) {
    RepairPiece piece({{0, 0}, {5000, 0}, {5000, 10}, {5010, 0}, {0, 10000}}, {-1, -1, -1, -1, -1});
    piece.pattern->RepairCurvesAfterRead();
    EXPECT_EQ(piece.outline->GetCtrlPointCount(), 3);
}

TEST(PatternRepair, ThePointOnTheAxisStays) {
    RepairPiece piece({{0, 0}, {5000, 0}, {5010, 0}, {0, 10000}}, {-1, -1, -1, -1});
    piece.pattern->SetSymmetryAxis(piece.points[2], piece.points[3]);
    piece.pattern->RepairCurvesAfterRead();
    ASSERT_EQ(piece.outline->GetCtrlPointCount(), 3);
    EXPECT_EQ(piece.Ctrl(1)->m_pPoint, piece.points[2]);
}

TEST(PatternRepair, OfTwoSeamRecordsTheUnevenOneStays) {
    struct Case { int firstIn, firstOut, secondIn, secondOut; int kept; };
    for (const Case c : {Case{500, 500, 500, 500, 2}, Case{500, 800, 500, 500, 1}, Case{500, 500, 300, 900, 2}}) {
        RepairPiece piece({{0, 0}, {5000, 0}, {5010, 0}, {0, 10000}}, {-1, 0, 0, -1});
        piece.Ctrl(1)->m_pSeamRec->m_nWidthIn = c.firstIn;
        piece.Ctrl(1)->m_pSeamRec->m_nWidthOut = c.firstOut;
        piece.Ctrl(2)->m_pSeamRec->m_nWidthIn = c.secondIn;
        piece.Ctrl(2)->m_pSeamRec->m_nWidthOut = c.secondOut;
        piece.pattern->RepairCurvesAfterRead();
        ASSERT_EQ(piece.outline->GetCtrlPointCount(), 3);
        EXPECT_EQ(piece.Ctrl(1)->m_pPoint, piece.points[c.kept]) << c.firstOut << " " << c.secondOut;
    }
}

#include "test_kinds.h"

TEST(PatternPasses, OldFilesNumberTheirLaserTemplates) {
    for (int version : {127, 128}) {
        auto style = MakeStyle(1);
        CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        std::vector<TestElement*> templates;
        for (int i = 0; i < 3; ++i) {
            templates.push_back(AddElement(p, kLaserTemplate));
            templates.back()->linkIndex = 9;
            AddElement(p, kDrill);
        }
        style->SetVersion(version);
        p->ResolveAfterRead();
        for (int i = 0; i < 3; ++i) EXPECT_EQ(templates[i]->linkIndex, version < 128 ? i : 9);
    }
}

TEST(PatternPasses, UsedMarksCoverReferencesAndRecords) {
    auto style = MakeFixtureStyle(1, 1, 2);
    CGPattern* p = style->GetPatternAt(0);
    std::vector<CGDPPrimitive*> elements;
    p->GetDesignElements(elements);
    for (CGDPPrimitive* e : elements) e->SetUsed(0);
    p->SetSymmetryAxis(nullptr, nullptr);
    p->MarkUsedDesignElements();
    // Alignment points by reference, the axis points by the elements and the grade record.
    for (CGDPPrimitive* e : elements) EXPECT_EQ(e->IsUsed(), 1);
}

// A control point made in the program carries attribute word 1; of two
// coincident points, one with word 0 (as an older file may store it) gives way.
TEST(PatternRepair, ThePointWithAnAttributeWordStays) {
    struct Case { int firstWord, secondWord; int kept; };
    for (const Case c : {Case{1, 0, 1}, Case{0, 1, 2}, Case{1, 1, 1}, Case{0, 0, 1}}) {
        RepairPiece piece({{0, 0}, {5000, 0}, {5010, 0}, {0, 10000}}, {-1, -1, -1, -1});
        ASSERT_EQ(piece.Ctrl(1)->m_nAttr1, 1);
        if (c.firstWord == 0) piece.Ctrl(1)->m_nAttr1 = 0;
        if (c.secondWord == 0) piece.Ctrl(2)->m_nAttr1 = 0;
        piece.pattern->RepairCurvesAfterRead();
        ASSERT_EQ(piece.outline->GetCtrlPointCount(), 3);
        EXPECT_EQ(piece.Ctrl(1)->m_pPoint, piece.points[c.kept]) << c.firstWord << " " << c.secondWord;
    }
}

#include "model/marks/notch.h"
#include "platform/archive.h"
#include "platform/recording_draw_context.h"

// Two control points on one structure point with a corner notch there: the
// read merges the pair; the notch stays with the kept point and the piece
// opens and draws.
TEST(PatternRepair, ADoubledControlPointWithACornerNotchOpens) {
    RepairPiece piece({{0, 0}, {10000, 0}, {10000, 10000}, {0, 10000}}, {-1, -1, -1, -1});
    auto twin = std::make_unique<CGPCtrlPoint>(piece.outline);
    twin->m_nKind = CPK_CORNER;
    twin->m_pPoint = piece.points[2];
    piece.outline->InsertCtrlPointAfter(2, std::move(twin), false);
    ASSERT_EQ(piece.outline->GetCtrlPointCount(), 5);
    CGPPrimitive* notch =
        piece.pattern->AddElement(std::make_unique<CGPNotch>(piece.pattern, piece.outline, 0, piece.points[2]));
    piece.pattern->AddSizeElement(-1, notch);

    const std::vector<std::uint8_t> bytes = WriteStyle(*piece.style);
    CGStyle read;
    CArchive ar(bytes.data(), bytes.size());
    int code = 0;
    ASSERT_EQ(read.Read(ar, code), 1) << code;
    CGPattern* p = read.GetPatternAt(0);
    ASSERT_NE(p, nullptr);
    CGPPrimitive *outline = nullptr, *kept = nullptr;
    ASSERT_TRUE(p->FindSizeElementByType(0, kOutline, outline));
    EXPECT_EQ(static_cast<CGPCurve*>(outline)->GetCtrlPointCount(), 4);
    EXPECT_TRUE(p->FindSizeElementByType(0, kNotch, kept));
    CRecordingDrawContext dc;
    p->DrawSizeElements(&dc, 0, 0.1, CPoint());
    EXPECT_FALSE(dc.records.empty());
}
