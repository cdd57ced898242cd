#include <gtest/gtest.h>

#include <cmath>

#include "model/mtm_axis.h"
#include "model/mtm_rule.h"
#include "platform/archive.h"
#include "stream_fixtures.h"

namespace {

// One group of three sizes, base size 0; a point 1000 units further right
// in each size, graded by a constant x rule of 1000.
struct GradedPiece {
    std::unique_ptr<CGStyle> style = MakeFixtureStyle(0, 1, 0);
    CGPattern* pattern = nullptr;
    CGDPoint* point = nullptr;
    CGGradePoint* record = nullptr;

    explicit GradedPiece(double angle = 0) {
        style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, 100);
        for (int i = 0; i < 3; ++i) style->InsertSize(i, "S" + std::to_string(i), 0, 1, "", i == 0);
        style->SetBaseSize(0);
        pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        auto p = std::make_unique<CGDPoint>(pattern, 0, 1);
        for (int s = 0; s < 3; ++s) p->SetPosition(s, 1000 * s, 500);
        point = p.get();
        pattern->AddDesignElement(std::move(p));
        auto g = std::make_unique<CGGradePoint>(pattern);
        g->Set(point, {{4, 1, 1000.0, ""}}, {}, angle);
        record = pattern->AddGradePoint(std::move(g));
    }
};

}  // namespace

TEST(GradeRecords, ApplyGradePointAllowsFiveHundredthsOfAMillimetre) {
    struct Case { int shift; int expected; };
    for (const Case c : {Case{0, 1}, Case{4, 1}, Case{-5, 1}, Case{6, 0}, Case{-6, 0}}) {
        GradedPiece piece;
        piece.point->SetPosition(2, 2000 + c.shift, 500);
        EXPECT_EQ(piece.pattern->ApplyGradePoint(piece.record), c.expected) << c.shift;
    }
    GradedPiece piece;
    EXPECT_EQ(piece.pattern->ApplyGradePoint(nullptr), 0);
    CGGradePoint stranger(piece.pattern, piece.point);
    EXPECT_EQ(piece.pattern->ApplyGradePoint(&stranger), 0);
}

TEST(GradeRecords, ApplyGradePointMeasuresAtTheRecordsAngleAndRestoresThePlacement) {
    GradedPiece piece(std::acos(-1.0) / 2);
    piece.pattern->SetPlacement(1, {5, 6}, {7, 8}, 0.0);
    // At a quarter turn the x rule no longer describes the point's x offsets.
    EXPECT_EQ(piece.pattern->ApplyGradePoint(piece.record), 0);
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = -1;
    piece.pattern->GetPlacement(inWorkArea, offset, centre, angle);
    EXPECT_EQ(angle, 0.0);
    EXPECT_EQ(offset, CPoint(5, 6));
}

TEST(GradeRecords, RuleValuesStepFromTheGroupBases) {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, 100);
    // Groups A (sizes 0-2, base 1) and B (sizes 3-4, base 3); style base 1.
    const char* groups[] = {"A", "A", "A", "B", "B"};
    for (int i = 0; i < 5; ++i) style->InsertSize(i, "S" + std::to_string(i), 0, 1, groups[i], i == 1 || i == 3);
    style->SetBaseSize(1);
    CGSizeTableRow* row = style->AddSizeTableRow("胸围");
    const int chest[] = {80, 84, 88, 100, 104};
    for (int i = 0; i < 5; ++i) row->SetValue(i, chest[i]);
    CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGGradePoint record(p);
    std::vector<int> values;
    record.CalcRuleValues({{4, 1, 10.0, ""}}, values);
    // Size 4 steps from its group base, which steps from the style base.
    EXPECT_EQ(values, (std::vector<int>{-10, 0, 10, 10, 10}));
    record.CalcRuleValues({{2, 1, 0, "胸围"}, {1, 8, 0, "/"}, {8, 1, 2.0, ""}}, values);
    EXPECT_EQ(values, (std::vector<int>{-2, 0, 2, 8, 2}));
}

TEST(GradeRecords, RecordsStreamAndCopy) {
    GradedPiece piece;
    piece.pattern->NumberDesignElements();
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        piece.record->Write(ar);
        CGLineGrade line(piece.pattern);
        line.Set({{{1, 2}, 1}, {{3, 4}, 0}}, {{{5, 6}, 7}}, 3);
        line.Write(ar);
    }
    // An unknown rule kind or operator keeps the rule's previous value.
    bytes[4 + 4] = 77;
    CArchive ar(bytes.data(), bytes.size());
    CGGradePoint read(piece.pattern);
    ASSERT_EQ(read.Read(ar), 1);
    EXPECT_EQ(read.GetPoint(), piece.point);
    CGDPPrimitive* point = nullptr;
    CGGradeRuleList x, y;
    double angle = 0;
    read.Get(point, x, y, angle);
    ASSERT_EQ(x.size(), 1u);
    EXPECT_EQ(x[0].kind, 1);
    EXPECT_EQ(x[0].value, 1000.0);
    CGLineGrade line(piece.pattern);
    ASSERT_EQ(line.Read(ar), 1);
    // Fewer size records than sizes: the last is repeated.
    ASSERT_EQ(line.GetSizeValues().size(), 3u);
    EXPECT_EQ(line.GetSizeValues()[2], (CPointKind{{5, 6}, 7}));
    EXPECT_EQ(line.GetMode(), 3);
    CGGradePoint copy(piece.pattern);
    copy.CopyFrom(*piece.record);
    EXPECT_EQ(copy.GetPoint(), nullptr);
    copy.ResolvePoint();
    EXPECT_EQ(copy.GetPoint(), piece.point);
    piece.pattern->ClearDesignElementNumbers();
}

TEST(GradeRecords, ListsWalkByPosition) {
    GradedPiece piece;
    CGPattern* p = piece.pattern;
    CGGradePoint* first = p->AddGradePointFirst(std::make_unique<CGGradePoint>(p));
    int pos = p->GetFirstGradePointPosition();
    EXPECT_EQ(p->GetNextGradePoint(pos), first);
    EXPECT_EQ(p->GetNextGradePoint(pos), piece.record);
    EXPECT_EQ(pos, 0);
    pos = p->GetLastGradePointPosition();
    EXPECT_EQ(p->GetPrevGradePoint(pos), piece.record);
    EXPECT_EQ(p->GetPrevGradePoint(pos), first);
    EXPECT_EQ(pos, 0);
    EXPECT_EQ(p->GetNextMTM(pos), nullptr);
    EXPECT_EQ(p->GetGradePointIndex(piece.record), 1);
    EXPECT_EQ(p->GetGradePointPosition(5), 0);
    CGLineGrade* line = p->AddLineGrade(std::make_unique<CGLineGrade>(p));
    CGLineGrade outside(p);
    p->DeleteLineGrade(&outside);
    EXPECT_EQ(p->GetLineGradeCount(), 1);
    auto taken = p->RemoveLineGrade(line);
    EXPECT_EQ(taken.get(), line);
    EXPECT_EQ(p->GetLineGradeCount(), 0);
}

TEST(GradeRecords, DeletingAnAxisFreesItsRules) {
    GradedPiece piece;
    CGPattern* p = piece.pattern;
    CGMTMAxis* axis = p->AddMTMAxis(1);
    CGMTMRule* r1 = p->AddMTMRule(1);
    CGMTMRule* r2 = p->AddMTMRule(2);
    r1->SetAxis(axis, {0.5});
    r2->SetAxis(axis, {0.5});
    EXPECT_NE(p->FindMTM(axis), 0);
    p->DeleteMTMAxis(axis);
    EXPECT_EQ(r1->GetAxis(), nullptr);
    EXPECT_EQ(r2->GetAxis(), nullptr);
    EXPECT_EQ(p->GetMTMCount(), 2);
    EXPECT_EQ(p->DeleteMTM(r1), 1);
    EXPECT_EQ(p->DeleteMTM(r1), 0);
}
