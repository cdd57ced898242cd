#include <gtest/gtest.h>

#include <memory>

#include "grading/shared_point_split.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/curve_kinds.h"
#include "model/design_element.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"

namespace {

// S M L, base M.
void SplitFixtureSizes(CGStyle& style) {
    const int old = style.GetSizeCount();
    for (const char* n : {"S", "M", "L"}) style.InsertSize(style.GetSizeCount(), n, 0, 1, "", 0);
    for (int i = 0; i < old; ++i) style.DeleteSize(0);
    style.SetBaseSize(1);
}

CGDPoint* SplitFixturePoint(CGPattern* pattern, CPoint at) {
    auto p = std::make_unique<CGDPoint>(pattern, 0, 1);
    p->SetPosition(-1, at);
    CGDPoint* raw = p.get();
    pattern->AddDesignElement(std::move(p));
    return raw;
}

void AddSplitFixtureCtrlPoint(CGPCurve* curve, CGDPoint* point, int graded) {
    auto cp = std::make_unique<CGPCtrlPoint>();
    cp->m_nKind = CPK_CORNER;
    cp->m_pPoint = point;
    cp->m_bGraded = graded;
    curve->AddCtrlPointTail(std::move(cp));
}

}  // namespace

TEST(SharedPointSplit, OnlyTheOutlineThatGradesThePointKeepsIt) {
    CGStyle style;
    SplitFixtureSizes(style);
    CGPattern* piece = style.AddPattern(std::make_unique<CGPattern>(&style));
    CGDPoint* shared = SplitFixturePoint(piece, {1000, 0});
    CGDPoint* corner = SplitFixturePoint(piece, {0, 0});
    CGDPoint* other = SplitFixturePoint(piece, {0, 2000});
    shared->SetPosition(0, CPoint(900, 0));   // graded already in size 0
    auto outline = std::make_unique<CGPOutline>(piece);
    AddSplitFixtureCtrlPoint(outline.get(), corner, 1);
    AddSplitFixtureCtrlPoint(outline.get(), shared, 1);
    AddSplitFixtureCtrlPoint(outline.get(), other, 1);
    CGPCurve* grading = outline.get();
    piece->AddElement(std::move(outline));
    // An inner outline through the same point, which it does not grade,
    // with a notch there.
    auto inner = std::make_unique<CGPInnerOutline>(piece);
    AddSplitFixtureCtrlPoint(inner.get(), other, 0);
    AddSplitFixtureCtrlPoint(inner.get(), shared, 0);
    CGPCurve* plain = inner.get();
    piece->AddElement(std::move(inner));
    CGPPrimitive* notch = piece->AddElement(std::make_unique<CGPNotch>(piece, plain, 0, shared));
    piece->RebuildElementLinks();

    EXPECT_EQ(SplitSharedGradePoints(style, {shared}), 1);
    EXPECT_EQ(grading->FindCtrlPointByPoint(shared)->m_pPoint, shared);
    EXPECT_EQ(plain->FindCtrlPointByPoint(shared), nullptr);
    CGDPoint* copy = plain->GetCtrlPointByIndex(1)->m_pPoint;
    ASSERT_NE(copy, shared);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetOwnerPattern(), piece);
    for (int i = 0; i < style.GetSizeCount(); ++i) EXPECT_EQ(copy->GetPosition(i), shared->GetPosition(i)) << i;
    EXPECT_TRUE(notch->RefersToDesign(copy));
    EXPECT_FALSE(notch->RefersToDesign(shared));
    // Moving the grade point now leaves the inner outline where it was.
    shared->SetPosition(0, CPoint(800, 0));
    EXPECT_EQ(copy->GetPosition(0), CPoint(900, 0));

    // Nothing more to split; the inner outline's own point (graded by the
    // outline) is shared by both and split the same way once.
    EXPECT_EQ(SplitSharedGradePoints(style, {shared}), 0);
    EXPECT_EQ(SplitSharedGradePoints(style, {other}), 1);
    EXPECT_EQ(grading->FindCtrlPointByPoint(other)->m_pPoint, other);
    // A point no outline grades is left alone.
    CGDPoint* loose = SplitFixturePoint(piece, {5, 5});
    EXPECT_EQ(SplitSharedGradePoints(style, {loose, nullptr}), 0);
}

TEST(SharedPointSplit, AStructureCurveThatDoesNotGradeThePointGetsItsOwn) {
    CGStyle style;
    SplitFixtureSizes(style);
    CGPattern* piece = style.AddPattern(std::make_unique<CGPattern>(&style));
    CGDPoint* shared = SplitFixturePoint(piece, {1000, 0});
    CGDPoint* end = SplitFixturePoint(piece, {1000, 3000});
    auto outline = std::make_unique<CGPOutline>(piece);
    AddSplitFixtureCtrlPoint(outline.get(), shared, 1);
    AddSplitFixtureCtrlPoint(outline.get(), end, 1);
    CGPCurve* grading = outline.get();
    piece->AddElement(std::move(outline));
    // A structure line of the piece from the same point, not graded there.
    auto line = std::make_unique<CGDCurve>(piece, 0, 1);
    CtrlPointOwnedList cps;
    for (CGDPoint* p : {shared, end}) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->designPoint = p;
        cp->isGradePoint = 0;
        cps.push_back(std::move(cp));
    }
    line->SetCtrlPoints(std::move(cps));
    CGDCurve* structure = line.get();
    piece->AddDesignElement(std::move(line));
    piece->RebuildElementLinks();

    EXPECT_EQ(SplitSharedGradePoints(style, {shared}), 1);
    EXPECT_EQ(grading->FindCtrlPointByPoint(shared)->m_pPoint, shared);
    const CGDPoint* copy = structure->GetCtrlPointAt(0)->designPoint;
    ASSERT_NE(copy, shared);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetPosition(2), shared->GetPosition(2));
    EXPECT_EQ(structure->FindCtrlPointAt(shared), nullptr);
}
