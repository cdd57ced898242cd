// Regenerating piece curves and structure curves along their grade spans
// after grade points moved in a size.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "curve_fixture.h"
#include "model/document/grade_span_walk.h"
#include "model/document/grade_spans.h"
#include "model/marks/assistant_line.h"
#include "model/marks/mark_kinds.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"

namespace {

// An outline F(0,0) P(500,100) L(1000,0) C(1000,1000) D(0,1000) in two sizes;
// F, L, C and D are grade points.
struct RegenOutline : CurveFixture {
    explicit RegenOutline(int sizes = 2) : CurveFixture(sizes) {
        outline = AddCorners({{0, 0}, {500, 100}, {1000, 0}, {1000, 1000}, {0, 1000}});
        for (int i : {0, 2, 3, 4}) outline->GetCtrlPointByIndex(i)->m_bGraded = 1;
    }
    CGDPoint* At(int index) const { return outline->GetCtrlPointByIndex(index)->m_pPoint; }
    CGPOutline* outline = nullptr;
};

// An open structure curve through new points; `graded` marks the grade points.
CGDCurve* AddRegenLine(CGPattern* pattern, const std::vector<CGDPoint*>& points, const std::vector<int>& graded) {
    auto curve = std::make_unique<CGDCurve>(pattern, 0, 1);
    CtrlPointOwnedList list;
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->designPoint = points[i];
        cp->isGradePoint = graded[i];
        list.push_back(std::move(cp));
    }
    EXPECT_TRUE(curve->SetCtrlPoints(std::move(list)));
    CGDCurve* raw = curve.get();
    pattern->AddDesignElement(std::move(curve));
    return raw;
}

}  // namespace

TEST(RegenCurveElement, InteriorPointsFollowTheSpanRuleOfTheirEnds) {
    struct Case {
        const char* name;
        int firstBits, lastBits;
        int size;
        CPoint expected;
    } cases[] = {
        {"similar, all sizes", 0, 0, -1, {1000, 200}},
        {"equal height", kSpanEqualHeightFirst, kSpanEqualHeightLast, -1, {1000, 100}},
        {"only the size asked for", 0, 0, 1, {1000, 200}},
        // The base size: nothing of the span moves.
        {"base size", 0, 0, 0, {500, 100}},
    };
    for (const Case& c : cases) {
        RegenOutline piece;
        piece.outline->GetCtrlPointByIndex(0)->m_nAttr1 = c.firstBits;
        piece.outline->GetCtrlPointByIndex(2)->m_nAttr1 = c.lastBits;
        piece.At(2)->SetPosition(1, {2000, 0});
        CGradeSelection none;
        UpdateCurveElement(c.size, piece.outline, none);
        EXPECT_EQ(piece.At(1)->GetPosition(1), c.expected) << c.name;
        EXPECT_EQ(piece.At(1)->GetPosition(0), CPoint(500, 100)) << c.name;
        // Twice gives what once gave.
        UpdateCurveElement(c.size, piece.outline, none);
        EXPECT_EQ(piece.At(1)->GetPosition(1), c.expected) << c.name;
        CPointList outline;
        piece.outline->GetPoints(1, outline);
        EXPECT_NE(std::find(outline.begin(), outline.end(), c.expected), outline.end()) << c.name;
    }
}

TEST(RegenCurveElement, SelectionOneSizeAndDegenerateSpans) {
    // A selection of a grade point away from the span leaves the span alone.
    RegenOutline piece;
    piece.At(2)->SetPosition(1, {2000, 0});
    CGradeSelection elsewhere(1);
    elsewhere[0].patternCtrlPoint = piece.outline->GetCtrlPointByIndex(4);
    UpdateCurveElement(-1, piece.outline, elsewhere);
    EXPECT_EQ(elsewhere[0].designElement, piece.At(4));
    EXPECT_EQ(piece.At(1)->GetPosition(1), CPoint(500, 100));
    CGradeSelection at(1);
    at[0].patternCtrlPoint = piece.outline->GetCtrlPointByIndex(2);
    UpdateCurveElement(-1, piece.outline, at);
    EXPECT_EQ(piece.At(1)->GetPosition(1), CPoint(1000, 200));

    // One size: nothing happens.
    RegenOutline single(1);
    CGradeSelection none;
    UpdateCurveElement(-1, single.outline, none);
    EXPECT_EQ(single.At(1)->GetPosition(0), CPoint(500, 100));

    // Coincident grade points in both sizes: the span is translated with
    // its first point, nothing is divided by zero.
    RegenOutline flat;
    flat.At(2)->SetPosition(-1, {0, 0});
    flat.At(0)->SetPosition(1, {30, 40});
    flat.At(2)->SetPosition(1, {30, 40});
    UpdateCurveElement(-1, flat.outline, none);
    EXPECT_EQ(flat.At(1)->GetPosition(1), CPoint(530, 140));
}

TEST(RegenCurveElement, PointsOtherLinesShareAreCopiedBeforeRegrading) {
    RegenOutline piece;
    CGDPoint* shared = piece.At(1);
    // A structure curve passes through the outline's interior point.
    CGDPoint* a = AddPoint(piece.pattern, {500, -500});
    CGDPoint* b = AddPoint(piece.pattern, {500, 500});
    CGDCurve* line = AddRegenLine(piece.pattern, {a, shared, b}, {1, 0, 1});
    piece.At(2)->SetPosition(1, {2000, 0});
    CGradeSelection none;
    UpdateCurveElement(-1, piece.outline, none);
    EXPECT_NE(piece.At(1), shared);
    EXPECT_EQ(piece.At(1)->GetPosition(1), CPoint(1000, 200));
    EXPECT_EQ(shared->GetPosition(1), CPoint(500, 100));
    EXPECT_NE(line->FindCtrlPointAt(shared), nullptr);
}

TEST(RegenDesignElement, RegradesTheLineOnItsOwnCopiesOfSharedPoints) {
    RegenOutline piece;
    CGDPoint* a = AddPoint(piece.pattern, {0, 2000});
    CGDPoint* mid = piece.At(1);   // also a point of the outline
    CGDPoint* b = AddPoint(piece.pattern, {1000, 2000});
    CGDPoint* free = AddPoint(piece.pattern, {300, 2100});
    CGDCurve* line = AddRegenLine(piece.pattern, {a, mid, free, b}, {1, 0, 0, 1});
    b->SetPosition(1, {2000, 2000});
    CGradeSelection none;
    UpdateDesignElement(-1, line, none);
    CtrlPointList cps;
    line->GetCtrlPoints(cps);
    EXPECT_NE(cps[1]->designPoint, mid);
    EXPECT_EQ(mid->GetPosition(1), CPoint(500, 100));
    // Similarity about a: the chord doubles from (0, 2000).
    EXPECT_EQ(cps[1]->designPoint->GetPosition(1), CPoint(1000, -1800));
    EXPECT_EQ(free->GetPosition(1), CPoint(600, 2200));
    EXPECT_EQ(free->GetPosition(0), CPoint(300, 2100));

    // A closed line without grade points has no span: nothing moves.
    CGDPoint* c = AddPoint(piece.pattern, {0, 0});
    CGDCurve* loop = AddRegenLine(piece.pattern, {c, free, b}, {0, 0, 0});
    loop->SetClosed(1);
    UpdateDesignElement(-1, loop, none);
    EXPECT_EQ(free->GetPosition(1), CPoint(600, 2200));
    UpdateDesignElement(-1, nullptr, none);
}

TEST(RegenSpanWalk, GradeSpansAroundAControlPoint) {
    RegenOutline piece;
    auto cp = [&](int i) { return piece.outline->GetCtrlPointByIndex(i); };
    EXPECT_EQ(FindNextGradeCtrlPoint(cp(1)), cp(2));
    EXPECT_EQ(FindPrevGradeCtrlPoint(cp(1)), cp(0));
    EXPECT_EQ(FindNextGradeCtrlPoint(cp(4)), cp(0));   // round the end
    struct Case {
        int from;
        bool forwards;
        int other;
        std::vector<int> points;
    } cases[] = {
        {2, false, 0, {0, 1, 2}},
        {0, true, 2, {0, 1, 2}},
        {4, true, 0, {4, 0}},
        {0, false, 4, {4, 0}},
        {1, true, 2, {1, 2}},   // from a point inside a span
    };
    for (const Case& c : cases) {
        CGradeSpan span;
        CGPCtrlPoint* other = c.forwards ? GetNextGradeSpan(piece.outline, cp(c.from), span)
                                         : GetPrevGradeSpan(piece.outline, cp(c.from), span);
        EXPECT_EQ(other, cp(c.other)) << c.from << c.forwards;
        CGradeSpan expected;
        for (int i : c.points) expected.push_back(piece.At(i));
        EXPECT_EQ(span, expected) << c.from << c.forwards;
    }
    CGradeSpan walked;
    CollectSpanPoints(cp(3), cp(1), walked);
    EXPECT_EQ(walked, (CGradeSpan{piece.At(3), piece.At(4), piece.At(0), piece.At(1)}));

    // A curve with one grade point: the walk comes back to it.
    RegenOutline lone;
    for (int i : {2, 3, 4}) lone.outline->GetCtrlPointByIndex(i)->m_bGraded = 0;
    CGradeSpan none;
    EXPECT_EQ(FindNextGradeCtrlPoint(lone.outline->GetCtrlPointByIndex(0)), nullptr);
    EXPECT_EQ(GetNextGradeSpan(lone.outline, lone.outline->GetCtrlPointByIndex(0), none), nullptr);
    EXPECT_TRUE(none.empty());
    EXPECT_EQ(GetNextGradeSpan(piece.outline, lone.outline->GetCtrlPointByIndex(0), none), nullptr);
}

TEST(RegenSpanWalk, RegradingAtAMovedPointRegradesTheSpansBesideIt) {
    RegenOutline piece;
    piece.At(2)->SetPosition(1, {2000, 0});
    RegradeSpansAtPoints(piece.outline, {piece.At(1)});   // not a grade point: nothing
    EXPECT_EQ(piece.At(1)->GetPosition(1), CPoint(500, 100));
    RegradeSpansAtPoints(piece.outline, {piece.At(2)});
    EXPECT_EQ(piece.At(1)->GetPosition(1), CPoint(1000, 200));
    EXPECT_EQ(piece.At(1)->GetPosition(0), CPoint(500, 100));
}

TEST(RegenCurveElement, AssistantLinesAttachedToTheBorderFollowTheSelectedSpan) {
    RegisterMarkKinds();
    struct Case {
        const char* name;
        int lineEndKind;
        bool selectCorner;
        CPoint expected;   // the line's end in size 1
    } cases[] = {
        // The right edge doubles in size 1: the end keeps half its length.
        {"following, corner selected", 2, true, {1000, 1000}},
        {"following, nothing selected", 2, false, {1000, 500}},
        {"not following", 1, true, {1000, 500}},
    };
    for (const Case& c : cases) {
        RegenOutline piece;
        CGDPoint* onEdge = AddPoint(piece.pattern, {1000, 500});
        CGDPoint* inside = AddPoint(piece.pattern, {500, 500});
        CGDCurve* shown = AddRegenLine(piece.pattern, {onEdge, inside}, {0, 0});
        auto* line = static_cast<CGPAssistantLine*>(
            piece.pattern->AddElement(std::make_unique<CGPAssistantLine>(piece.pattern, shown)));
        piece.pattern->AddSizeElement(-1, line);
        line->SetLineParams({c.lineEndKind, piece.outline, nullptr, nullptr}, {1, nullptr, nullptr, nullptr});
        piece.At(3)->SetPosition(1, {1000, 2000});
        CGradeSelection selection;
        if (c.selectCorner) selection.push_back({nullptr, piece.outline, piece.outline->GetCtrlPointByIndex(3), nullptr, nullptr, 0});
        UpdateCurveElement(-1, piece.outline, selection);
        EXPECT_EQ(onEdge->GetPosition(1), c.expected) << c.name;
        EXPECT_EQ(onEdge->GetPosition(0), CPoint(1000, 500)) << c.name;
        EXPECT_EQ(inside->GetPosition(1), CPoint(500, 500)) << c.name;
    }
}

TEST(RegenPatternElements, EveryElementFollowsItsGradeSpans) {
    RegisterMarkKinds();
    RegenOutline piece;
    piece.At(2)->SetPosition(1, {2000, 0});
    // An assistant line whose end b lies 1000 further right in size 1.
    CGDPoint* a = AddPoint(piece.pattern, {0, 2000});
    CGDPoint* free = AddPoint(piece.pattern, {300, 2100});
    CGDPoint* b = AddPoint(piece.pattern, {1000, 2000});
    b->SetPosition(1, {2000, 2000});
    CGDCurve* shown = AddRegenLine(piece.pattern, {a, free, b}, {1, 0, 1});
    piece.pattern->AddSizeElement(
        -1, piece.pattern->AddElement(std::make_unique<CGPAssistantLine>(piece.pattern, shown)));
    UpdatePatternElements(-1, piece.pattern);
    EXPECT_EQ(piece.At(1)->GetPosition(1), CPoint(1000, 200));   // the outline's span
    EXPECT_EQ(free->GetPosition(1), CPoint(600, 2200));          // the line's span
    EXPECT_EQ(free->GetPosition(0), CPoint(300, 2100));

    // One selected grade point regenerates what it belongs to.
    free->SetPosition(1, {300, 2100});
    UpdateSelectedElement({b, piece.pattern->GetElementAt(1), nullptr, shown->GetCtrlPointAt(2), shown, 0});
    EXPECT_EQ(free->GetPosition(1), CPoint(600, 2200));
    UpdateSelectedElement({});
    UpdatePatternElements(-1, nullptr);
}
