// Deleting piece elements: per size or everywhere, with what hangs on them.
#include <gtest/gtest.h>

#include "test_kinds.h"

namespace {

struct DeletionFixture {
    std::unique_ptr<CGStyle> style = MakeStyle(2);
    CGPattern* pattern = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGDPoint* onlyUsedByOutline = AddPoint(pattern, {0, 0}, 0);
    TestElement* outline = AddElement(pattern, kOutline);
    TestElement* notch = AddElement(pattern, kNotch);
    TestElement* follower = AddElement(pattern, kOutlineEx);
    TestElement* line = AddElement(pattern, kAssistantLine);
    TestElement* watcher = AddElement(pattern, kText);   // refers to the outline
    CGLengthRecord* record = nullptr;

    DeletionFixture() {
        outline->refs = {onlyUsedByOutline};
        notch->hosts = {outline};
        follower->source = outline;
        line->lineStart = {2, outline, nullptr, nullptr};
        watcher->pieceRefs = {outline};
        auto measure = std::make_unique<CGLengthRecord>(style.get());
        CGLengthRecord::Item item;
        item.pattern = pattern;
        item.element = outline;
        measure->AddItem(item);
        record = measure.get();
        style->AddMeasureRecord(std::move(measure));
    }
};

TEST(ElementDeletion, FromOneSizeKeepsTheElementButClearsWhatLiesOnItThere) {
    DeletionFixture f;
    f.pattern->DeleteElement(0, f.outline);
    EXPECT_GE(f.pattern->GetElementIndex(f.outline), 0);
    for (TestElement* e : {f.outline, f.notch, f.follower}) {
        EXPECT_FALSE(f.pattern->IsSizeElement(0, e));
        EXPECT_TRUE(f.pattern->IsSizeElement(1, e));
    }
    EXPECT_EQ(f.line->lineStart.kind, 2);
    EXPECT_EQ(f.style->FindMeasureRecordIndex(f.record), 0);
    EXPECT_GE(f.pattern->FindDesignElement(f.onlyUsedByOutline), 0);
}

TEST(ElementDeletion, EverywhereTakesDependantsLinksAndRecords) {
    DeletionFixture f;
    f.pattern->DeleteElement(-1, f.outline);
    for (TestElement* e : {f.outline, f.notch, f.follower}) EXPECT_EQ(f.pattern->GetElementIndex(e), -1);
    EXPECT_EQ(f.line->lineStart, CLineEnd());   // freed
    EXPECT_EQ(f.style->GetMeasureRecordCount(), 0);
    EXPECT_TRUE(f.watcher->pieceRefs.empty());
    EXPECT_EQ(f.pattern->FindDesignElement(f.onlyUsedByOutline), -1);
    CGDPoint *a1 = nullptr, *a2 = nullptr;
    f.pattern->GetAlignmentPoints(a1, a2);
    EXPECT_GE(f.pattern->FindDesignElement(a1), 0);   // never collected
    EXPECT_GE(f.pattern->FindDesignElement(a2), 0);
}

TEST(ElementDeletion, AnOrphanedAlignmentReferenceBecomesNull) {
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    CGDPoint* ref = AddPoint(&pattern, {5, 5}, 0);
    TestElement* user = AddElement(&pattern, kText);
    user->refs = {ref};
    pattern.SetSizeAlignment(1, ref, ref);
    pattern.DeleteElement(-1, user);
    int mode = 0;
    CGDPPrimitive *r1 = nullptr, *r2 = nullptr;
    pattern.GetSizeAlignment(mode, r1, r2);
    EXPECT_EQ(r1, nullptr);
    EXPECT_EQ(r2, nullptr);
    EXPECT_EQ(pattern.FindDesignElement(ref), -1);
}

TEST(ElementDeletion, DeletingADartRecomputesTheOutlines) {
    auto style = MakeStyle(2);
    CGPattern pattern(style.get());
    TestElement* outline = AddElement(&pattern, kOutline);
    TestElement* dart = AddElement(&pattern, kDart, 1);
    const int before = outline->changeCount;
    pattern.DeleteElement(1, dart);
    EXPECT_GT(outline->changeCount, before);
    EXPECT_EQ(pattern.GetElementIndex(dart), -1);
}

TEST(ElementDeletion, LaserTemplatesAreRenumberedInOrder) {
    struct Case { int deleted; std::vector<int> remaining; };
    const Case cases[] = {{2, {0, 1}}, {0, {1, 2}}, {1, {0, 2}}};
    for (const Case& c : cases) {
        auto style = MakeStyle(1);
        CGPattern pattern(style.get());
        std::vector<TestElement*> templates;
        for (int i = 0; i < 3; ++i) {
            templates.push_back(AddElement(&pattern, kLaserTemplate));
            templates.back()->linkIndex = i;
        }
        pattern.DeleteElement(-1, templates[c.deleted]);
        // The survivors keep their order and are numbered from 0.
        EXPECT_EQ(templates[c.remaining[0]]->linkIndex, 0) << c.deleted;
        EXPECT_EQ(templates[c.remaining[1]]->linkIndex, 1) << c.deleted;
    }
}

TEST(SizeElementLists, DoubleEntriesAndTypeSearches) {
    auto style = MakeStyle(1);
    CGPattern pattern(style.get());
    TestElement* a = AddElement(&pattern, kNotch);
    TestElement* b = AddElement(&pattern, kNotch);
    pattern.AddSizeElement(0, a);
    EXPECT_EQ(pattern.GetSizeElementCount(0), 3);
    pattern.RemoveSizeElement(0, a);
    EXPECT_EQ(pattern.GetSizeElementCount(0), 2);
    EXPECT_TRUE(pattern.IsSizeElement(0, a));
    // The first entry went: the list is b, a.
    EXPECT_EQ(pattern.GetFirstSizeElement(0), b);
    CGPPrimitive* found = b;
    EXPECT_TRUE(pattern.FindNextSizeElementByType(0, kNotch, found));
    EXPECT_EQ(found, a);
    EXPECT_FALSE(pattern.FindNextSizeElementByType(0, kNotch, found));   // a was the last
    TestElement stranger(&pattern, kNotch);
    CGPPrimitive* outside = &stranger;
    EXPECT_FALSE(pattern.FindNextSizeElementByType(0, kNotch, outside));
}

}  // namespace
