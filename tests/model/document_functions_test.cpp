// The piece functions the pattern commands run: shrinkage, regrading grade
// spans, clearing grading and removing elements in bulk.
#include <gtest/gtest.h>

#include <cmath>

#include "model/curves/curve_settings.h"
#include "model/document/assistant_line_border.h"
#include "model/document/default_grain_line.h"
#include "model/document/grade_spans.h"
#include "model/document/hole_row_split.h"
#include "model/document/pattern_cleanup.h"
#include "model/document/pattern_shrinkage.h"
#include "model/document/pattern_to_draft.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/assistant_line.h"
#include "model/marks/grain_line.h"
#include "model/marks/mark_kinds.h"
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"
#include "platform/archive.h"
#include "every_kind_style.h"
#include "model/structure/design_text.h"
#include "stream_fixtures.h"
#include "test_kinds.h"

namespace {

struct DocFnPiece {
    explicit DocFnPiece(int sizes) : style(MakeStyle(sizes)) {
        pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    }
    ~DocFnPiece() { ForgetStyleErrors(style.get()); }
    // A vertical grain line through the given ends (every size).
    CGPGrainLine* AddGrain(CPoint a, CPoint b) {
        CGDPoint* g1 = AddPoint(pattern, a);
        CGDPoint* g2 = AddPoint(pattern, b);
        auto* grain = static_cast<CGPGrainLine*>(pattern->AddElement(std::make_unique<CGPGrainLine>(pattern, g1, g2)));
        pattern->AddSizeElement(-1, grain);
        return grain;
    }
    std::unique_ptr<CGStyle> style;
    CGPattern* pattern = nullptr;
};

double DocFnDistance(CPoint a, CPoint b) { return std::hypot(double(a.x) - b.x, double(a.y) - b.y); }

}  // namespace

TEST(ShrinkPointRule, UndoesOldValuesAndAppliesNewOnes) {
    const CPoint a(0, -1000), z(0, 1000);   // a vertical axis through the origin
    struct Case {
        CPoint p;
        double oldWeft, oldWarp, newWeft, newWarp;
        CPoint expected;
    } cases[] = {
        {{500, 960}, 0, 0, 0, 0.04, {500, 1000}},      // lengthwise: along the axis by 1 / 0.96
        {{950, 300}, 0, 0, 0.05, 0, {1000, 300}},      // crosswise: off the axis by 1 / 0.95
        {{1000, 300}, 0.05, 0, 0, 0, {950, 300}},      // taking a weft out again
        {{500, 1000}, 0, 0.04, 0, 0.04, {500, 1000}},  // the same values again: nothing moves
        {{-480, -480}, 0, 0, 0.04, 0.04, {-500, -500}},
        {{700, 700}, 0, 0, 1.0, 0, {700, 700}},        // no shrinkage of 100 %: unchanged
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ShrinkPoint(c.p, a, z, c.oldWeft, c.oldWarp, c.newWeft, c.newWarp), c.expected) << c.p.x << "," << c.p.y;
    }
    EXPECT_EQ(ShrinkPoint({5, 7}, a, a, 0, 0, 0.5, 0.5), CPoint(5, 7));
}

TEST(ApplyShrinkageToPiece, RescalesAboutTheGrainAxisWithoutAccumulating) {
    DocFnPiece piece(2);
    piece.AddGrain({500, 200}, {500, 800});
    std::vector<CGDPoint*> corners;
    for (CPoint p : {CPoint(0, 0), CPoint(960, 0), CPoint(960, 960), CPoint(0, 960)}) corners.push_back(AddPoint(piece.pattern, p));
    ApplyShrinkage(piece.pattern, 0, 0.04);
    // Height 960 becomes 1000 about the box centre (480, 480); width stays.
    EXPECT_EQ(corners[0]->GetPosition(1), CPoint(0, -20));
    EXPECT_EQ(corners[2]->GetPosition(0), CPoint(960, 980));
    EXPECT_DOUBLE_EQ(piece.pattern->GetWarpShrinkage(), 0.04);
    ApplyShrinkage(piece.pattern, 0, 0.04);   // again: no change
    EXPECT_EQ(corners[2]->GetPosition(0), CPoint(960, 980));
    ApplyShrinkage(piece.pattern, 0.05, 0);   // replaces the warp by a weft
    ApplyShrinkage(piece.pattern, 0, 0);
    const CPoint start[] = {{0, 0}, {960, 0}, {960, 960}, {0, 960}};
    for (int i = 0; i < 4; ++i) EXPECT_LE(DocFnDistance(corners[i]->GetPosition(0), start[i]), 2.0) << i;
}

TEST(ApplyShrinkageToPiece, LeavesDegenerateSizesAndPiecesWithoutGrainAlone) {
    DocFnPiece piece(2);
    piece.AddGrain({500, 200}, {500, 800});
    CGDPoint* p = AddPoint(piece.pattern, {0, 0});
    AddPoint(piece.pattern, {1000, 1000});
    // In size 1 the grain line is a point: that size is left as it was.
    CGDPPrimitive* ge1 = nullptr;
    CGDPPrimitive* ge2 = nullptr;
    piece.pattern->GetElementAt(0)->GetEndElements(ge1, ge2);
    static_cast<CGDPoint*>(ge2)->SetPosition(1, {500, 200});
    ApplyShrinkage(piece.pattern, 0.1, 0.1);
    EXPECT_EQ(p->GetPosition(1), CPoint(0, 0));
    EXPECT_NE(p->GetPosition(0), CPoint(0, 0));

    DocFnPiece bare(1);
    CGDPoint* q = AddPoint(bare.pattern, {100, 100});
    AddPoint(bare.pattern, {300, 900});
    ApplyShrinkage(bare.pattern, 0.1, 0.1);
    EXPECT_EQ(q->GetPosition(0), CPoint(100, 100));
    EXPECT_DOUBLE_EQ(bare.pattern->GetWeftShrinkage(), 0.0);
}

namespace {

// A span F, P, L whose end points are graded per size.
struct DocFnSpan : DocFnPiece {
    DocFnSpan() : DocFnPiece(2) {
        F = AddPoint(pattern, {0, 0});
        P = AddPoint(pattern, {500, 100});
        L = AddPoint(pattern, {1000, 0});
    }
    CGDPoint* F;
    CGDPoint* P;
    CGDPoint* L;
};

}  // namespace

TEST(GradeSpanRules, EachRuleMapsTheBaseShapeOntoTheSizesChord) {
    struct Case {
        const char* name;
        int firstBits, lastBits;
        CPoint lastInSize1;
        CPoint expected;
    } cases[] = {
        // The chord doubles: similarity doubles everything, equal height
        // keeps the point's distance from the chord.
        {"similar", 0, 0, {2000, 0}, {1000, 200}},
        {"equal height", kSpanEqualHeightFirst, kSpanEqualHeightLast, {2000, 0}, {1000, 100}},
        // The chord turns by 90 degrees: the point turns with it.
        {"similar turned", 0, 0, {0, 1000}, {-100, 500}},
        // Fixed shape: each axis keeps its fraction of the chord; the base chord
        // has no y extent, so the point takes the first point's y.
        {"fixed shape", kSpanFixedShapeFirst, kSpanFixedShapeLast, {2000, 300}, {1000, 0}},
        // Only one bit of a pair: the similarity rule.
        {"half a pair", kSpanEqualHeightFirst, 0, {2000, 0}, {1000, 200}},
    };
    for (const Case& c : cases) {
        DocFnSpan span;
        span.L->SetPosition(1, c.lastInSize1);
        RegradeSpan(-1, {span.F, span.P, span.L}, c.firstBits, c.lastBits);
        EXPECT_EQ(span.P->GetPosition(1), c.expected) << c.name;
        EXPECT_EQ(span.P->GetPosition(0), CPoint(500, 100)) << c.name << ": the base size never moves";
        // Twice gives what once gave.
        RegradeSpan(-1, {span.F, span.P, span.L}, c.firstBits, c.lastBits);
        EXPECT_EQ(span.P->GetPosition(1), c.expected) << c.name;
    }
}

TEST(GradeSpanRules, DegenerateChordsTranslateOrLeaveTheSpan) {
    DocFnSpan span;
    // Both chords are points: the span moves with its first point.
    span.L->SetPosition(-1, {0, 0});
    span.F->SetPosition(1, {30, 40});
    span.L->SetPosition(1, {30, 40});
    RegradeSpanSimilar(-1, {span.F, span.P, span.L});
    EXPECT_EQ(span.P->GetPosition(1), CPoint(530, 140));
    // Only the size's chord is a point: nothing is divided by zero, nothing moves.
    DocFnSpan other;
    other.L->SetPosition(1, {0, 0});
    other.P->SetPosition(1, {7, 7});
    RegradeSpanSimilar(-1, {other.F, other.P, other.L});
    RegradeSpanEqualHeight(-1, {other.F, other.P, other.L});
    EXPECT_EQ(other.P->GetPosition(1), CPoint(7, 7));
    // A vertical base chord (no x extent): fixed shape puts the point on F's x.
    DocFnSpan vertical;
    vertical.L->SetPosition(-1, {0, 1000});
    vertical.P->SetPosition(-1, {200, 500});
    vertical.L->SetPosition(1, {100, 2000});
    vertical.F->SetPosition(1, {100, 0});
    RegradeSpanFixedShape(-1, {vertical.F, vertical.P, vertical.L});
    EXPECT_EQ(vertical.P->GetPosition(1), CPoint(100, 1000));
}

TEST(GradeSpanRules, SpanTransformOfAChord) {
    DocFnSpan span;
    span.F->SetPosition(1, {10, 0});
    span.L->SetPosition(1, {10, 500});
    const CSpanTransform t = GetSpanTransform(0, 1, span.F, span.L);
    EXPECT_EQ(t.offset, CPoint(10, 0));
    EXPECT_DOUBLE_EQ(t.scale, 0.5);
    EXPECT_NEAR(std::fabs(t.angle), std::acos(-1.0) / 2, 1e-9);
    const CSpanTransform none = GetSpanTransform(0, 1, span.F, span.F);
    EXPECT_DOUBLE_EQ(none.scale, 1.0);
}

TEST(GradeSpanSplit, CutsCurvesAtTheirGradePoints) {
    struct Case {
        std::vector<int> graded;
        bool closed;
        std::vector<int> spanSizes;
    } cases[] = {
        {{0, 0, 0, 0}, false, {4}},           // open without grade points: one span
        {{0, 0, 0, 0}, true, {}},             // closed without: none
        {{0, 1, 0, 0}, true, {5}},            // closed with one: starts and ends on it
        {{1, 0, 1, 0, 1}, false, {3, 3}},
        {{1, 0, 1, 0}, true, {3, 3}},
    };
    for (const Case& c : cases) {
        DocFnPiece piece(1);
        auto curve = std::make_unique<CGDCurve>(piece.pattern, 0, 1);
        CtrlPointOwnedList list;
        for (std::size_t i = 0; i < c.graded.size(); ++i) {
            auto cp = std::make_unique<CGDCtrlPoint>();
            cp->designPoint = AddPoint(piece.pattern, {int(i) * 100, int(i % 2) * 100});
            cp->isGradePoint = c.graded[i];
            list.push_back(std::move(cp));
        }
        ASSERT_TRUE(curve->SetCtrlPoints(std::move(list)));
        curve->SetClosed(c.closed ? 1 : 0);
        CGradeSpanList spans;
        EXPECT_EQ(SplitDesignCurveAtGradePoints(curve.get(), spans), c.spanSizes.empty() ? 0 : 1);
        ASSERT_EQ(spans.size(), c.spanSizes.size());
        for (std::size_t i = 0; i < spans.size(); ++i) EXPECT_EQ(spans[i].size(), std::size_t(c.spanSizes[i]));
        if (!spans.empty() && c.closed) EXPECT_EQ(spans.front().front(), spans.back().back());
    }
}

TEST(ClearGrading, EveryPointTakesItsBaseSizePosition) {
    DocFnPiece piece(3);
    piece.style->SetBaseSize(1);
    CGDPoint* p = AddPoint(piece.pattern, {100, 100});
    p->SetPosition(0, {90, 80});
    p->SetPosition(2, {120, 130});
    ClearPatternGrading(piece.pattern);
    for (int s = 0; s < 3; ++s) EXPECT_EQ(p->GetPosition(s), CPoint(100, 100)) << s;
}

TEST(ClearGrading, DeletingByTypeAndSize) {
    DocFnPiece piece(2);
    TestElement* text = AddElement(piece.pattern, kText, 1);   // only in size 1
    AddElement(piece.pattern, kDrill);
    (void)text;
    DeleteElementsOfType(piece.pattern, -1, kText);
    EXPECT_EQ(piece.pattern->GetElementCount(), 1);
    EXPECT_EQ(piece.pattern->GetElementAt(0)->GetType(), kDrill);
    EXPECT_EQ(piece.pattern->GetSizeElementCount(1), 1);
}

TEST(PatternCounterOnRead, EndsAtTheStoredValuePlusThePatternsRead) {
    auto style = MakeFixtureStyle(3, 2, 1);
    const int stored = style->GetPatternIdCounter();
    std::vector<std::uint8_t> bytes = WriteStyle(*style);
    CGStyle read;
    CArchive ar(bytes.data(), bytes.size());
    int code = 0;
    ASSERT_EQ(read.Read(ar, code), 1) << code;
    EXPECT_EQ(read.GetPatternIdCounter(), stored + read.GetPatternCount());
    ForgetStyleErrors(&read);
}

TEST(HoleRowSplit, ThinningKeepsOnePointPerRun) {
    auto points = [](int n) {
        CPointList list;
        for (int i = 0; i < n; ++i) list.emplace_back(i, 0);
        return list;
    };
    struct Case {
        int count, n;
        std::vector<int> kept;
    } cases[] = {{10, 3, {0, 3, 8}}, {5, 2, {0, 3}}, {2, 3, {0}}, {4, 1, {0, 1, 2, 3}}, {0, 3, {}}};
    for (const Case& c : cases) {
        CPointList list = points(c.count);
        ThinPointList(list, c.n);
        std::vector<int> xs;
        for (CPoint p : list) xs.push_back(p.x);
        EXPECT_EQ(xs, c.kept) << c.count << " points, n " << c.n;
    }
    EXPECT_EQ(MaxOfIntArray({3, 9, 2}), 9);
    EXPECT_EQ(MaxOfIntArray({}), 0);
}

TEST(HoleRowSplit, DistancesAreFoldedFromTheNearerEnd) {
    struct Case { int d, length, folded; } cases[] = {{30, 100, 30}, {80, 100, 20}, {50, 100, 50}, {100, 100, 0}, {0, 100, 0}};
    for (const Case& c : cases) EXPECT_EQ(FoldDistanceOnCurve(c.d, c.length), c.folded) << c.d;
    EXPECT_LE(FoldDistanceOnCurve(1000000, 10), 5);
}

TEST(HoleRowSplit, HolesAreCountedOnTheCurveThatCarriesThem) {
    // A 300 mm anchor divided into three 100 mm curves; holes at 130 and
    // 180 mm and a single one at 230 mm.
    const int mm = 100;
    const CPointList anchor = {{0, 0}, {300 * mm, 0}};
    const std::vector<CPointList> curves = {{{0, 0}, {100 * mm, 0}}, {{100 * mm, 0}, {200 * mm, 0}},
                                            {{200 * mm, 0}, {300 * mm, 0}}};
    const CPointList holes = {{180 * mm, 0}, {130 * mm, 0}, {230 * mm, 0}};
    const std::vector<CHoleGroupsOnCurve> groups = LocateHoleGroupsOnCurves(mm, anchor, curves, holes, 0);
    ASSERT_EQ(groups.size(), 3u);
    EXPECT_EQ(groups[0].count, 0);
    EXPECT_EQ(groups[1].count, 2);
    EXPECT_EQ(groups[1].start, 30 * mm);
    EXPECT_EQ(groups[1].end, 20 * mm);
    EXPECT_EQ(groups[2].count, 1);
    EXPECT_EQ(groups[2].start, 30 * mm);
    EXPECT_EQ(groups[2].end, 0);
}

TEST(PatternToDraft, TracesTheBaseSizeWhereThePieceLies) {
    struct Case {
        double angle;
        CPoint offset;
    } cases[] = {{0.0, {0, 0}}, {0.0, {-500, 200}}, {std::acos(-1.0) / 2, {0, 0}}};
    for (const Case& c : cases) {
        DocFnPiece piece(2);
        auto outline = std::make_unique<CGPOutline>(piece.pattern);
        std::vector<CGDPoint*> corners;
        for (CPoint at : {CPoint(0, 0), CPoint(1000, 0), CPoint(1000, 600), CPoint(0, 600)}) {
            CGDPoint* p = AddPoint(piece.pattern, at);
            p->SetPosition(1, at + CPoint(50, 50));   // graded: only the base size is traced
            auto cp = std::make_unique<CGPCtrlPoint>();
            cp->m_nKind = CPK_CORNER;
            cp->m_pPoint = p;
            outline->AddCtrlPointTail(std::move(cp));
            corners.push_back(p);
        }
        piece.pattern->AddSizeElement(-1, piece.pattern->AddElement(std::move(outline)));
        piece.pattern->SetPlacement(1, c.offset, CPoint(500, 300), c.angle);
        const int before = piece.style->GetDesignElementCount();
        ASSERT_GE(PatternToDraftSketch(*piece.pattern, CSketchLines{0x0000FF, 0, 1}), 1) << c.angle;
        std::vector<CPoint> traced;
        for (int i = before; i < piece.style->GetDesignElementCount(); ++i) {
            CGDPPrimitive* e = piece.style->GetDesignElementAt(i);
            if (e->GetType() != kDesignPoint) continue;
            auto* p = static_cast<CGDPoint*>(e);
            EXPECT_EQ(p->GetPosition(1), p->GetPosition(0));
            traced.push_back(p->GetPosition(0));
        }
        for (CGDPoint* corner : corners) {
            const CPoint expected = piece.pattern->PatternToModel(corner->GetPosition(0));
            EXPECT_NE(std::find(traced.begin(), traced.end(), expected), traced.end()) << expected.x << "," << expected.y;
        }
    }
    EXPECT_EQ(SketchCtrlPointKind(CPK_CORNER), 1);
    EXPECT_EQ(SketchCtrlPointKind(2), 2);
    EXPECT_EQ(SketchCtrlPointKind(128), 0);
}

TEST(ClearGrading, DeletingAssistantLinesAllOrOnlyTemporaryOnes) {
    DocFnPiece piece(2);
    auto add = [&](int temporary) {
        auto line = std::make_unique<CGPAssistantLine>(piece.pattern);
        line->SetTemporary(temporary);
        CGPPrimitive* raw = piece.pattern->AddElement(std::move(line));
        piece.pattern->AddSizeElement(-1, raw);
    };
    add(0);
    add(1);
    AddElement(piece.pattern, kDrill);
    DeleteAssistantLines(piece.pattern, true);
    EXPECT_EQ(piece.pattern->GetElementCount(), 2);
    DeleteAssistantLines(piece.pattern, false);
    ASSERT_EQ(piece.pattern->GetElementCount(), 1);
    EXPECT_EQ(piece.pattern->GetElementAt(0)->GetType(), kDrill);
}

// A 1000 x 600 mm rectangle as the piece's outline, in every size.
CGPOutline* AddGrainTestOutline(CGPattern* pattern) {
    auto outline = std::make_unique<CGPOutline>(pattern);
    for (CPoint at : {CPoint(0, 0), CPoint(100000, 0), CPoint(100000, 60000), CPoint(0, 60000)}) {
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = CPK_CORNER;
        cp->m_pPoint = AddPoint(pattern, at);
        outline->AddCtrlPointTail(std::move(cp));
    }
    CGPPrimitive* added = pattern->AddElement(std::move(outline));
    pattern->AddSizeElement(-1, added);
    return static_cast<CGPOutline*>(added);
}

TEST(DefaultGrainLine, FollowsTheDefaultDirectionAndTheLargestLength) {
    struct Case {
        int direction, maxLength;
        bool vertical;
        int attribute;
        int length;   // 0: whatever the piece makes it
    } cases[] = {{3, 0, true, 1, 0}, {0, 0, false, 2, 0}, {3, 2000000, true, 1, 20000}};
    RegisterMarkKinds();   // the grain-line kind makes the line
    for (const Case& c : cases) {
        DocFnPiece piece(2);
        AddGrainTestOutline(piece.pattern);
        CreateDefaultGrainLine(piece.pattern, CGrainLineDefaults{c.direction, c.maxLength});
        CGPPrimitive* grain = nullptr;
        ASSERT_TRUE(piece.pattern->FindSizeElementByType(0, kGrainLine, grain)) << c.direction;
        CGDPPrimitive* a = nullptr;
        CGDPPrimitive* z = nullptr;
        ASSERT_TRUE(grain->GetEndElements(a, z));
        const CPoint pa = static_cast<CGDPoint*>(a)->GetPosition(0), pz = static_cast<CGDPoint*>(z)->GetPosition(0);
        if (c.vertical) {
            EXPECT_EQ(pa.x, pz.x) << c.direction;
        } else {
            EXPECT_EQ(pa.y, pz.y) << c.direction;
        }
        EXPECT_EQ(piece.pattern->GetGrainDirection(), c.attribute);
        if (c.length) EXPECT_NEAR(DocFnDistance(pa, pz), c.length, 2.0);
    }
    DocFnPiece bare(1);
    CreateDefaultGrainLine(bare.pattern, CGrainLineDefaults{});
    EXPECT_EQ(bare.pattern->GetElementCount(), 0);
}

TEST(DefaultGrainLine, GrainLinesOutsideThePieceAreFittedBackIn) {
    struct Case {
        CPoint a, z;          // the grain line's ends, as placed
        bool moved;
        CPoint fittedA, fittedZ;
    } cases[] = {
        // Inside: left alone.
        {{20000, 30000}, {80000, 30000}, false, {20000, 30000}, {80000, 30000}},
        // Wholly outside to the right: its middle goes to the middle of the
        // line across it through the box's centre.
        {{120000, 30000}, {150000, 30000}, true, {35000, 30000}, {65000, 30000}},
        // Longer than the piece: both ends pulled 1 mm inside the outline.
        {{-20000, 30000}, {120000, 30000}, true, {100, 30000}, {99900, 30000}},
    };
    RegisterMarkKinds();
    for (const Case& c : cases) {
        DocFnPiece piece(2);
        AddGrainTestOutline(piece.pattern);
        CreateDefaultGrainLine(piece.pattern, CGrainLineDefaults{0, 0});
        CGPPrimitive* grain = nullptr;
        ASSERT_TRUE(piece.pattern->FindSizeElementByType(0, kGrainLine, grain));
        CGDPPrimitive* a = nullptr;
        CGDPPrimitive* z = nullptr;
        ASSERT_TRUE(grain->GetEndElements(a, z));
        auto* ga = static_cast<CGDPoint*>(a);
        auto* gz = static_cast<CGDPoint*>(z);
        ga->SetPosition(-1, c.a);
        gz->SetPosition(-1, c.z);
        piece.pattern->SetModified(-1);
        EXPECT_EQ(FitGrainLinesInside(piece.pattern), c.moved) << c.a.x;
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(ga->GetPosition(s), c.fittedA) << c.a.x << " size " << s;
            EXPECT_EQ(gz->GetPosition(s), c.fittedZ) << c.a.x << " size " << s;
        }
    }
    EXPECT_FALSE(FitGrainLinesInside(nullptr));
}

// An assistant line in every size, showing a structure curve through the points.
CGPAssistantLine* AddAssistantLineThrough(CGPattern* pattern, std::vector<CGDPoint*> points, CGDCurve*& curve) {
    auto shown = std::make_unique<CGDCurve>(pattern, 0xFF, 1);
    CtrlPointOwnedList ends;
    for (CGDPoint* p : points) {
        ends.push_back(std::make_unique<CGDCtrlPoint>());
        ends.back()->kind = CPK_CORNER;
        ends.back()->designPoint = p;
    }
    shown->SetCtrlPoints(std::move(ends));
    curve = shown.get();
    pattern->AddDesignElement(std::move(shown));
    auto* line = static_cast<CGPAssistantLine*>(pattern->AddElement(std::make_unique<CGPAssistantLine>(pattern, curve)));
    pattern->AddSizeElement(-1, line);
    return line;
}

TEST(PatternCleanup, SeparatingLetsTheAssistantLineKeepItsPointsAndTheOutlineGetItsOwn) {
    RegisterMarkKinds();
    DocFnPiece piece(2);
    CGPOutline* outline = AddGrainTestOutline(piece.pattern);
    CGDPoint* corner0 = static_cast<CGDPoint*>(outline->GetCtrlPointByIndex(0)->m_pPoint);
    CGDPoint* corner2 = static_cast<CGDPoint*>(outline->GetCtrlPointByIndex(2)->m_pPoint);
    CGDPoint* corner1 = static_cast<CGDPoint*>(outline->GetCtrlPointByIndex(1)->m_pPoint);
    // A diagonal assistant line through two of the outline's corners, attached to the outline.
    CGDCurve* curve = nullptr;
    CGPAssistantLine* line = AddAssistantLineThrough(piece.pattern, {corner0, corner2}, curve);
    CLineEnd start, end;
    ASSERT_TRUE(line->GetLineParams(start, end));
    start.element = outline;
    end.element = outline;
    line->SetLineParams(start, end);

    SeparateBorderAndAssistantLines(piece.pattern);
    for (int k : {0, 2}) {
        const CGDPPrimitive* own = outline->GetCtrlPointByIndex(k)->m_pPoint;
        const CGDPoint* shared = k == 0 ? corner0 : corner2;
        ASSERT_NE(own, shared) << k;
        for (int s = 0; s < 2; ++s)
            EXPECT_EQ(static_cast<const CGDPoint*>(own)->GetPosition(s), shared->GetPosition(s)) << k << " size " << s;
    }
    EXPECT_EQ(outline->GetCtrlPointByIndex(1)->m_pPoint, corner1);   // not on the line: still shared
    EXPECT_EQ(curve->GetCtrlPointAt(0)->designPoint, corner0);
    EXPECT_EQ(curve->GetCtrlPointAt(1)->designPoint, corner2);
    ASSERT_TRUE(line->GetLineParams(start, end));
    EXPECT_EQ(start.element, nullptr);
    EXPECT_EQ(end.element, nullptr);
    // Moving the outline's corner in one size leaves the line where it was.
    static_cast<CGDPoint*>(outline->GetCtrlPointByIndex(0)->m_pPoint)->SetPosition(1, CPoint(-500, -500));
    EXPECT_EQ(corner0->GetPosition(1), CPoint(0, 0));

    // A piece without assistant lines keeps its points.
    DocFnPiece bare(2);
    CGPOutline* plain = AddGrainTestOutline(bare.pattern);
    const CGDPPrimitive* before = plain->GetCtrlPointByIndex(0)->m_pPoint;
    SeparateBorderAndAssistantLines(bare.pattern);
    EXPECT_EQ(plain->GetCtrlPointByIndex(0)->m_pPoint, before);
    EXPECT_TRUE(IsElementInAllSizes(bare.pattern, plain));
}

TEST(PatternCleanup, ReversingACurveTwiceRestoresItAndSwapsTangents) {
    DocFnPiece piece(1);
    CGPOutline* outline = AddGrainTestOutline(piece.pattern);
    CGDPoint* tangent = AddPoint(piece.pattern, CPoint(50000, -1000));
    outline->GetCtrlPointByIndex(0)->m_pTangentOut = tangent;
    std::vector<const CGPCtrlPoint*> order;
    for (int i = 0; i < 4; ++i) order.push_back(outline->GetCtrlPointByIndex(i));
    ReverseCurveDirection(outline);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(outline->GetCtrlPointByIndex(i), order[3 - i]) << i;
    EXPECT_EQ(outline->GetCtrlPointByIndex(3)->m_pTangentIn, tangent);
    EXPECT_EQ(outline->GetCtrlPointByIndex(3)->m_pTangentOut, nullptr);
    ReverseCurveDirection(outline);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(outline->GetCtrlPointByIndex(i), order[i]) << i;
    EXPECT_EQ(outline->GetCtrlPointByIndex(0)->m_pTangentOut, tangent);
    EXPECT_FALSE(IsElementInAllSizes(piece.pattern, nullptr));
}

TEST(PatternCleanup, ClearingAssistantLineGradingKeepsTheOutlineGraded) {
    RegisterMarkKinds();
    DocFnPiece piece(2);
    CGPOutline* outline = AddGrainTestOutline(piece.pattern);
    auto* corner = static_cast<CGDPoint*>(outline->GetCtrlPointByIndex(0)->m_pPoint);
    corner->SetPosition(1, CPoint(-1000, -1000));   // the outline is graded at this corner
    CGDPoint* inner = AddPoint(piece.pattern, CPoint(50000, 30000));
    inner->SetPosition(1, CPoint(52000, 31000));
    CGDCurve* curve = nullptr;
    CGPAssistantLine* line = AddAssistantLineThrough(piece.pattern, {corner, inner}, curve);
    CLineEnd start, end;
    ASSERT_TRUE(line->GetLineParams(start, end));
    start.kind = 2;
    start.element = outline;
    line->SetLineParams(start, end);

    for (int round = 0; round < 2; ++round) {
        ClearAssistantLineGrading(piece.pattern);
        auto* own = static_cast<CGDPoint*>(outline->GetCtrlPointByIndex(0)->m_pPoint);
        ASSERT_NE(own, corner) << round;
        EXPECT_EQ(own->GetPosition(1), CPoint(-1000, -1000)) << round;   // the outline keeps its grading
        for (int s = 0; s < 2; ++s) {
            EXPECT_EQ(corner->GetPosition(s), CPoint(0, 0)) << round << " size " << s;
            EXPECT_EQ(inner->GetPosition(s), CPoint(50000, 30000)) << round << " size " << s;
        }
        EXPECT_EQ(curve->GetCtrlPointAt(0)->designPoint, corner);
        ASSERT_TRUE(line->GetLineParams(start, end));
        EXPECT_EQ(start, CLineEnd());
        EXPECT_EQ(end, CLineEnd());
    }
    ClearAssistantLineGrading(nullptr);
}

TEST(AssistantLineBorder, EndsWithin5mmFollowTheGradedOutline) {
    RegisterMarkKinds();
    DocFnPiece piece(2);
    CGPOutline* outline = AddGrainTestOutline(piece.pattern);
    // The bottom edge lies 10 mm lower in size 1.
    for (int k : {2, 3}) {
        auto* corner = static_cast<CGDPoint*>(outline->GetCtrlPointByIndex(k)->m_pPoint);
        corner->SetPosition(1, corner->GetPosition(0) + CPoint(0, 1000));
    }
    // 4 mm and 6 mm above the bottom edge.
    CGDPoint* near = AddPoint(piece.pattern, CPoint(30000, 59600));
    CGDPoint* far = AddPoint(piece.pattern, CPoint(70000, 59400));
    CGDCurve* curve = nullptr;
    CGPAssistantLine* line = AddAssistantLineThrough(piece.pattern, {near, far}, curve);
    // A stale reference to a curve that is no outline of the piece.
    CLineEnd start, end;
    ASSERT_TRUE(line->GetLineParams(start, end));
    end.element = line;
    line->SetLineParams(start, end);

    EXPECT_EQ(GradeAssistantLines(piece.pattern), 1);
    EXPECT_EQ(near->GetPosition(0), CPoint(30000, 59600));   // the base keeps the drafted point
    EXPECT_EQ(near->GetPosition(1), CPoint(30000, 61000));   // on the graded edge, 70% along it
    EXPECT_EQ(far->GetPosition(1), CPoint(70000, 59400));
    ASSERT_TRUE(line->GetLineParams(start, end));
    EXPECT_EQ(start.element, outline);
    EXPECT_EQ(start.kind, 2);
    EXPECT_EQ(end.element, nullptr);
    // Again: the attached end is graded along its own curve, the same way.
    EXPECT_EQ(GradeAssistantLines(piece.pattern), 1);
    EXPECT_EQ(near->GetPosition(1), CPoint(30000, 61000));
    EXPECT_EQ(GradeAssistantLines(nullptr), 0);
}

namespace {

struct DraftMarksResult {
    std::vector<CPoint> notches;       // where the piece's notches lie in the work area
    std::vector<CPoint> shownPoints;   // visible structure points made
    std::vector<CPoint> allPoints;
    std::vector<std::string> texts;
    int curves = 0;
};

DraftMarksResult TraceEveryKindPiece(bool withMarks) {
    std::unique_ptr<CGStyle> style = MakeEveryKindStyle(0);
    CGPattern* pattern = style->GetPatternAt(0);
    pattern->SetPlacement(1, CPoint(-700, 300), CPoint(0, 0), 0.0);
    const int before = style->GetDesignElementCount();
    DraftMarksResult out;
    for (int i = 0; i < pattern->GetElementCount(); ++i)
        if (auto* notch = dynamic_cast<CGPNotchBase*>(pattern->GetElementAt(i)))
            out.notches.push_back(pattern->PatternToModel(notch->CalcPosition(0)));
    PatternToDraftSketch(*pattern, CSketchLines{0xFF, 0, 1}, withMarks);
    for (int i = before; i < style->GetDesignElementCount(); ++i) {
        CGDPPrimitive* e = style->GetDesignElementAt(i);
        if (e->GetType() == kDesignPoint) {
            const CPoint at = static_cast<CGDPoint*>(e)->GetPosition(0);
            out.allPoints.push_back(at);
            if (e->IsVisible()) out.shownPoints.push_back(at);
        } else if (e->GetType() == kDesignText) {
            out.texts.push_back(static_cast<CGDText*>(e)->GetString());
        } else if (e->GetType() == kDesignCurve) {
            ++out.curves;
        }
    }
    ForgetStyleErrors(style.get());
    return out;
}

bool HasPointNear(const std::vector<CPoint>& points, CPoint p) {
    return std::any_of(points.begin(), points.end(), [&](CPoint q) { return std::abs(q.x - p.x) <= 1 && std::abs(q.y - p.y) <= 1; });
}

}  // namespace

TEST(PatternToDraft, MarksAreTracedOnlyWhenAsked) {
    const DraftMarksResult plain = TraceEveryKindPiece(false);
    const DraftMarksResult marked = TraceEveryKindPiece(true);
    const CPoint shift(700, -300);   // the piece's offset taken back
    // The drill hole and the button hole give visible points where they are.
    for (CPoint hole : {CPoint(12000, 4000), CPoint(14000, 4000)}) {
        EXPECT_TRUE(HasPointNear(marked.shownPoints, hole + shift)) << hole.x;
        EXPECT_FALSE(HasPointNear(plain.shownPoints, hole + shift)) << hole.x;
    }
    // Each notch gives a visible point on the outline traced just before.
    ASSERT_EQ(marked.notches.size(), 2u);
    for (CPoint notch : marked.notches) {
        EXPECT_TRUE(HasPointNear(marked.shownPoints, notch)) << notch.x << "," << notch.y;
        EXPECT_FALSE(HasPointNear(plain.shownPoints, notch)) << notch.x << "," << notch.y;
    }
    ASSERT_EQ(marked.texts.size(), 1u);
    EXPECT_EQ(marked.texts.front(), "前片\r\nAB");
    EXPECT_TRUE(plain.texts.empty());
    // The V-dart's leg from (9000, 7000) to its first leg end is mirrored
    // about the dart's axis, so its second leg end appears as well.
    EXPECT_GT(marked.curves, plain.curves + 4);
    EXPECT_GT(marked.shownPoints.size(), plain.shownPoints.size() + 2);
}
