#include <gtest/gtest.h>

#include "platform/notifier.h"
#include "model/mtm_rule.h"
#include "test_kinds.h"

namespace {

TEST(StyleStructure, UsedElementIsHiddenAndPurgeRemovesOnlyUnused) {
    auto style = MakeStyle(1);
    CGDPoint* hiddenEnd = AddPoint(style.get(), CPoint(0, 0), 0);
    CGDPoint* sharedEnd = AddPoint(style.get(), CPoint(10, 0), 0);
    CGDPoint* visibleEnd = AddPoint(style.get(), CPoint(10, 10), 1);
    CGDPoint* measured = AddPoint(style.get(), CPoint(5, 5), 0);
    TestCurve* curve = AddCurve(style.get(), {hiddenEnd, sharedEnd, visibleEnd, measured});
    AddCurve(style.get(), {sharedEnd});
    auto record = std::make_unique<CGLengthRecord>(style.get());
    CGLengthRecord::Item item;
    item.design[0] = measured;
    record->AddItem(item);
    style->AddMeasureRecord(std::move(record));

    style->RemoveDesignElement(hiddenEnd);   // a curve passes through it
    EXPECT_GE(style->FindDesignElement(hiddenEnd), 0);
    EXPECT_EQ(hiddenEnd->IsVisible(), 0);

    style->RemoveDesignElement(curve);
    EXPECT_LT(style->FindDesignElement(curve), 0);
    EXPECT_LT(style->FindDesignElement(hiddenEnd), 0);    // nothing else needed it
    EXPECT_GE(style->FindDesignElement(sharedEnd), 0);    // the other curve uses it
    EXPECT_GE(style->FindDesignElement(visibleEnd), 0);   // visible
    EXPECT_GE(style->FindDesignElement(measured), 0);     // measured by a record
    EXPECT_EQ(style->GetDesignElementCount(), 4);
}

TEST(StyleStructure, MeasuredElementIsHiddenNotDeleted) {
    auto style = MakeStyle(1);
    CGDPoint* p = AddPoint(style.get(), CPoint(0, 0));
    auto record = std::make_unique<CGLengthRecord>(style.get());
    CGLengthRecord::Item item;
    item.design[1] = p;
    record->AddItem(item);
    style->AddMeasureRecord(std::move(record));
    style->RemoveDesignElement(p);
    EXPECT_EQ(style->FindDesignElement(p), 0);
    EXPECT_EQ(p->IsVisible(), 0);
}

TEST(StyleStructure, ForeignElementWarnsAndGoesToItsOwner) {
    CRecordingNotifier recorder;
    CScopedNotifier scope(recorder);
    auto style = MakeStyle(1);
    auto other = MakeStyle(1);
    auto foreign = std::make_unique<CGDPoint>(other.get(), 0, 1);
    CGDPoint* raw = foreign.get();
    style->AddDesignElement(std::move(foreign));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].type, unsigned(MB_OK | MB_ICONWARNING));
    EXPECT_EQ(style->GetDesignElementCount(), 0);
    EXPECT_EQ(other->FindDesignElement(raw), 0);

    // An element of a pattern reaches the pattern instead of being lost.
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    auto piecePoint = std::make_unique<CGDPoint>(pattern, 0, 1);
    CGDPoint* piecePointRaw = piecePoint.get();
    style->AddDesignElement(std::move(piecePoint));
    EXPECT_EQ(recorder.messages.size(), 2u);
    EXPECT_GE(pattern->FindDesignElement(piecePointRaw), 0);
}

TEST(StyleStructure, ChangeReachesUsersOnly) {
    auto style = MakeStyle(1);
    CGDPoint* p = AddPoint(style.get(), CPoint(0, 0));
    TestCurve* c1 = AddCurve(style.get(), {p});
    CGDPoint* q = AddPoint(style.get(), CPoint(1, 0));
    TestCurve* c2 = AddCurve(style.get(), {q});
    style->RebuildElementLinks();
    // A chain through a second level: c1 uses p; nothing uses c1 in this fixture.
    std::vector<CGDPPrimitive*> elements;
    std::vector<CGLengthRecord*> records;
    style->CollectDependents(p, elements, records);
    EXPECT_EQ(elements, std::vector<CGDPPrimitive*>{c1});
    c1->ClearModified(0);
    c2->ClearModified(0);
    style->OnDesignElementChanged(p);
    EXPECT_TRUE(c1->IsModified(0));
    EXPECT_FALSE(c2->IsModified(0));
}

TEST(StylePatterns, PieceNumbersSkipTwins) {
    auto style = MakeStyle(1);
    CGPattern* a = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGPattern* twin = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGPattern* b = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    twin->SetLinkedTwin(1, a);
    a->SetLinkedTwin(0, twin);
    EXPECT_EQ(style->GetPieceNumber(a), 0);
    EXPECT_EQ(style->GetPieceNumber(twin), 0);
    EXPECT_EQ(style->GetPieceNumber(b), 1);
    EXPECT_EQ(style->GetOriginalPatternCount(), 2);
    EXPECT_EQ(style->GetOriginalPatternAt(1), b);
    EXPECT_EQ(style->GetOriginalPatternAt(2), nullptr);
    EXPECT_EQ(style->GetPatternIdCounter(), 3);
}

TEST(StylePatterns, InsertOutOfRangeAndMove) {
    auto style = MakeStyle(1);
    CGPattern* a = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGPattern* b = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGPattern* first = style->InsertPatternAt(9, std::make_unique<CGPattern>(style.get()));
    CGPattern* last = style->InsertPatternAfter(9, std::make_unique<CGPattern>(style.get()));
    EXPECT_EQ(style->GetPatternAt(0), first);
    EXPECT_EQ(style->GetPatternAt(3), last);
    style->MovePattern(0, 2);   // first goes after b
    EXPECT_EQ(style->GetPatternAt(0), a);
    EXPECT_EQ(style->GetPatternAt(1), b);
    EXPECT_EQ(style->GetPatternAt(2), first);
    style->MovePattern(3, 0);   // last goes before a
    EXPECT_EQ(style->GetPatternAt(0), last);
    EXPECT_EQ(style->GetPatternAt(1), a);
}

TEST(StylePatterns, DeletePatternTakesItsLengthRecords) {
    auto style = MakeStyle(1);
    CGPattern* a = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    auto record = std::make_unique<CGLengthRecord>(style.get());
    CGLengthRecord::Item item;
    item.pattern = a;
    record->AddItem(item);
    style->AddMeasureRecord(std::move(record));
    style->AddMeasureRecord(std::make_unique<CGLengthRecord>(style.get()));
    EXPECT_EQ(style->DeletePattern(a), 1);
    EXPECT_EQ(style->GetMeasureRecordCount(), 1);
    EXPECT_EQ(style->DeletePattern(a), 0);
}

TEST(StyleSizeTable, RowOrderOperations) {
    auto style = MakeStyle(2);
    style->AddSizeTableRow("b");
    style->InsertSizeTableRowAt(-1, "a");
    style->InsertSizeTableRowAfter("b", "c");
    style->InsertSizeTableRowBefore("missing", "d");
    std::vector<std::string> names;
    for (int i = 0; i < style->GetSizeTableRowCount(); ++i) names.push_back(style->GetSizeTableRowAt(i)->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b", "c", "d"}));
    style->MoveSizeTableRow(9, 2);   // past the end: first
    EXPECT_EQ(style->GetSizeTableRowAt(0)->GetName(), "c");
    EXPECT_EQ(style->SetSizeTableValue("d", 1, 42), 1);
    int value = 0;
    EXPECT_EQ(style->GetSizeTableValue("d", 1, value), 1);
    EXPECT_EQ(value, 42);
    EXPECT_EQ(style->GetSizeTableValue("zz", 1, value), 0);
}

TEST(StylePicking, NearestPointWinsAndFarPointFails) {
    auto style = MakeStyle(1);
    CGDPoint* near = AddPoint(style.get(), CPoint(10, 0));
    AddPoint(style.get(), CPoint(3, 4));
    AddPoint(style.get(), CPoint(0, 1), 0);   // hidden points are not picked
    CGDPPrimitive* element = nullptr;
    CPoint hit;
    double distance = 0;
    EXPECT_EQ(style->FindDesignElementAt(CPoint(9, 0), 5.0, -1, element, hit, distance), 1);
    EXPECT_EQ(element, near);
    EXPECT_DOUBLE_EQ(distance, 1.0);
    EXPECT_EQ(style->FindDesignElementAt(CPoint(100, 100), 5.0, -1, element, hit, distance), 0);
    EXPECT_EQ(style->FindDesignElementAt(CPoint(9, 0), 5.0, kDesignCurve, element, hit, distance), 0);
}

}  // namespace

namespace {

TEST(PatternStructure, UsedElementsAreHiddenAndUnusedOnesPurged) {
    auto style = MakeStyle(2);
    CGPattern pattern(style.get());
    CGDPoint* hiddenOnly = AddPoint(&pattern, {0, 0}, 0);
    CGDPoint* shown = AddPoint(&pattern, {100, 0});
    CGDPoint* shared = AddPoint(&pattern, {200, 0}, 0);
    TestCurve* curve = AddCurve(&pattern, {hiddenOnly, shown, shared});
    AddCurve(&pattern, {shared, AddPoint(&pattern, {300, 0})});
    const int before = pattern.GetDesignElementCount();

    pattern.RemoveDesignElement(shown);   // the curve still passes through it
    EXPECT_EQ(shown->IsVisible(), 0);
    EXPECT_EQ(pattern.GetDesignElementCount(), before);

    shown->SetVisible(1);
    pattern.RemoveDesignElement(curve);   // takes the point only it used
    EXPECT_EQ(pattern.FindDesignElement(curve), -1);
    EXPECT_EQ(pattern.FindDesignElement(hiddenOnly), -1);
    EXPECT_GE(pattern.FindDesignElement(shown), 0);
    EXPECT_GE(pattern.FindDesignElement(shared), 0);
    EXPECT_EQ(pattern.GetDesignElementCount(), before - 2);
}

TEST(PatternStructure, SpecialReferencesAndRulesCountAsUses) {
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    pattern.GetAlignmentPoints(a1, a2);
    CGDPoint* axis = AddPoint(&pattern, {0, 0});
    CGDPoint* ruled = AddPoint(&pattern, {0, 0});
    pattern.SetSymmetryAxis(axis, a2);
    auto rule = std::make_unique<CGMTMRule>(kMTMStraight, &pattern);
    rule->Set(ruled, nullptr, nullptr, "");
    pattern.AddMTM(std::move(rule));
    for (CGDPoint* p : {a1, axis, ruled}) {
        pattern.RemoveDesignElement(p);
        EXPECT_GE(pattern.FindDesignElement(p), 0);
        EXPECT_EQ(p->IsVisible(), 0);
    }
}

}  // namespace
