// Styles whose pieces carry curves with every kind of control-point record:
// they save and reopen to the same bytes, and a copied selection is a piece
// of its own.
#include <gtest/gtest.h>

#include <array>

#include "round_trip_counter.h"
#include "model/curves/curve_kinds.h"
#include "platform/archive.h"
#include "stream_fixtures.h"
#include "test_kinds.h"

namespace {

struct CurvedPiece {
    CGPOutline* outline = nullptr;
    CGPInnerOutline* inner = nullptr;
    CGPOutlineEx* partner = nullptr;
};

template <class Kind>
Kind* AddCurve(CGPattern* p, const std::vector<CPoint>& at, const std::vector<int>& kinds) {
    auto curve = std::make_unique<Kind>(p);
    for (size_t i = 0; i < at.size(); ++i) {
        auto cp = std::make_unique<CGPCtrlPoint>(curve.get());
        cp->m_nKind = kinds[i % kinds.size()];
        cp->m_pPoint = AddPoint(p, at[i]);
        curve->AddCtrlPointTail(std::move(cp));
    }
    Kind* raw = curve.get();
    p->AddSizeElement(-1, p->AddElement(std::move(curve)));
    return raw;
}

CGPSeamRec* Seam(CGPCurve* c, int index, int in, int out, int type, int extend = 0) {
    CGPCtrlPoint* p = c->GetCtrlPointByIndex(index);
    return p->SetSeamRec(std::make_unique<CGPSeamRec>(p, in, out, type, extend, 0, 0, nullptr));
}

// An outline of corners and spline points with tapered and cornered seam
// records, a stitch record, an attachment, a grading annotation and one
// point graded per size; an inner cut-out whose seam links to the outline's;
// and a seam-line partner of the outline.
CurvedPiece AddCurvedPiece(CGPattern* p, int shift) {
    CurvedPiece piece;
    piece.outline = AddCurve<CGPOutline>(
        p, {{shift, 0}, {shift + 10000, 0}, {shift + 12000, 5000}, {shift + 10000, 10000}, {shift, 10000}},
        {CPK_CORNER, CPK_CORNER, CPK_CURVE, CPK_CORNER, CPK_SEGMENT_END});
    CGPOutline* o = piece.outline;
    o->GetCtrlPointByIndex(3)->m_pPoint->SetPosition(1, CPoint(shift + 10500, 10500));
    Seam(o, 0, 1000, 1000, 1);
    CGPSeamRec* tapered = Seam(o, 1, 1000, 1500, 4, 30);
    tapered->m_nLength1 = 200;
    Seam(o, 3, 1500, 1000, 2);
    CGPCtrlPoint* cp = o->GetCtrlPointByIndex(1);
    cp->SetStitchRec(std::make_unique<CGPStitchRec>(
        cp, std::array<int, 20>{1, 0, 8, 2, 300, 20, 30, 40, 50, 60, 1, 1, 4, 1, 500, 21, 31, 41, 51, 0}));
    const CGCtrlPointRec attach{1, {4, 5, 6, 7, 8, 9}, 0};
    o->GetCtrlPointByIndex(4)->SetAttachRecord(&attach);
    o->GetCtrlPointByIndex(4)->m_pGradeNote = std::make_unique<CGGradeNote>(CGGradeNote{{3, 4}});
    o->GetCtrlPointByIndex(2)->m_bGraded = 1;
    o->GetCtrlPointByIndex(2)->SetTag(5);
    o->GetCtrlPointByIndex(2)->m_nAttr1 = 0;

    piece.inner = AddCurve<CGPInnerOutline>(
        p, {{shift + 3000, 3000}, {shift + 6000, 3000}, {shift + 6000, 6000}, {shift + 3000, 6000}}, {CPK_CORNER});
    Seam(piece.inner, 0, -500, -500, 1);
    Seam(piece.inner, 2, -500, -500, 3)->m_pLinkedRec = tapered;

    piece.partner = AddCurve<CGPOutlineEx>(
        p, {{shift - 1000, -1000}, {shift + 11000, -1000}, {shift + 13000, 5000}, {shift - 1000, 11000}},
        {CPK_CORNER, CPK_CORNER, CPK_CURVE, CPK_CORNER});
    piece.partner->SetSource(o, 1);
    o->SetPartner(piece.partner);
    return piece;
}

// The fixture style with a curved piece in each pattern (no symmetry axis:
// the clean-up after a read would mend the seam where it meets the axis).
std::unique_ptr<CGStyle> MakeCurvedStyle() {
    auto style = MakeFixtureStyle(2, 2, 1);
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        style->GetPatternAt(i)->SetSymmetryAxis(nullptr, nullptr);
        AddCurvedPiece(style->GetPatternAt(i), 40000 * i);
    }
    return style;
}

template <class Kind> Kind* FirstOf(const CGPattern* p) {
    for (int i = 0; i < p->GetElementCount(); ++i)
        if (auto* k = dynamic_cast<Kind*>(p->GetElementAt(i))) return k;
    return nullptr;
}

CPointList Seam(CGPCurve* c, int size) {
    CPointList out;
    c->GetSeamLinePoints(size, out);
    return out;
}

}  // namespace

TEST(CurveStream, CurvedPiecesWithAllRecordsRoundTrip) {
    auto style = MakeCurvedStyle();
    const auto first = WriteStyle(*style);
    CGStyle read;
    CArchive ar(first.data(), first.size());
    int code = 0;
    ASSERT_EQ(read.Read(ar, code), 1) << code;
    RestoreStoredPatternCounter(read);
    EXPECT_EQ(WriteStyle(read), first);
    // The records came back, not only their bytes.
    CGPattern* p = read.GetPatternAt(0);
    CGPOutline* o = FirstOf<CGPOutline>(p);
    CGPInnerOutline* inner = FirstOf<CGPInnerOutline>(p);
    ASSERT_TRUE(o && inner);
    EXPECT_EQ(o->GetPartner(), FirstOf<CGPOutlineEx>(p));
    ASSERT_TRUE(o->GetCtrlPointByIndex(1)->m_pStitchRec && o->GetCtrlPointByIndex(4)->m_pAttachRec);
    EXPECT_EQ(o->GetCtrlPointByIndex(2)->m_nAttr1, 0);
    EXPECT_EQ(inner->GetCtrlPointByIndex(2)->m_pSeamRec->m_pLinkedRec, o->GetCtrlPointByIndex(1)->m_pSeamRec.get());
    CGPOutline* source = FirstOf<CGPOutline>(style->GetPatternAt(0));
    ASSERT_FALSE(Seam(source, 0).empty());
    EXPECT_NE(Seam(source, 0), Seam(source, 1));   // one point is graded
    for (int size : {0, 1}) EXPECT_EQ(Seam(o, size), Seam(source, size)) << size;
}

TEST(CurveStream, ACopiedSelectionIsIndependentOfItsSource) {
    auto source = MakeCurvedStyle();
    std::vector<CGPattern*> list{source->GetPatternAt(0)};
    CGStyle copy;
    copy.CopySelection(*source, list);
    ASSERT_EQ(copy.GetPatternCount(), 2);   // with its shadow
    CGPattern* sp = source->GetPatternAt(0);
    CGPattern* cp = copy.GetPatternAt(0);
    CGPOutline* so = FirstOf<CGPOutline>(sp);
    CGPOutline* co = FirstOf<CGPOutline>(cp);
    CGPInnerOutline* ci = FirstOf<CGPInnerOutline>(cp);
    ASSERT_TRUE(co && ci);
    const CPointList seam0 = Seam(co, 0), seam1 = Seam(co, 1);
    EXPECT_EQ(seam0, Seam(so, 0));
    EXPECT_EQ(seam1, Seam(so, 1));
    // Everything the copy points at belongs to the copy.
    EXPECT_EQ(co->GetPartner(), FirstOf<CGPOutlineEx>(cp));
    for (int i = 0; i < co->GetCtrlPointCount(); ++i) {
        const CGPCtrlPoint* c = co->GetCtrlPointByIndex(i);
        EXPECT_EQ(c->m_pCurve, co);
        EXPECT_EQ(c->m_pPoint->GetOwnerPattern(), cp) << i;
        if (c->m_pSeamRec) {
            EXPECT_EQ(c->m_pSeamRec->m_pCtrlPoint, c) << i;
        }
    }
    EXPECT_EQ(ci->GetCtrlPointByIndex(2)->m_pSeamRec->m_pLinkedRec, co->GetCtrlPointByIndex(1)->m_pSeamRec.get());
    // The attachment no longer names the source style's structure elements.
    EXPECT_EQ(co->GetCtrlPointByIndex(4)->m_pAttachRec->ints, (std::vector<int>{-1, -1, -1, 7, 8, 9}));
    EXPECT_EQ(so->GetCtrlPointByIndex(4)->m_pAttachRec->ints, (std::vector<int>{4, 5, 6, 7, 8, 9}));
    // Changing or deleting the source leaves the copy's seam lines alone.
    so->GetCtrlPointByIndex(1)->m_pSeamRec->m_nWidthIn = 3000;
    so->GetCtrlPointByIndex(2)->m_pPoint->SetPosition(-1, CPoint(50000, 50000));
    so->SetModified(-1);
    EXPECT_NE(Seam(so, 0), seam0);
    source.reset();
    co->SetModified(-1);
    EXPECT_EQ(Seam(co, 0), seam0);
    EXPECT_EQ(Seam(co, 1), seam1);
}
