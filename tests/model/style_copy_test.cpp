#include <gtest/gtest.h>

#include "platform/archive.h"
#include "stream_fixtures.h"

TEST(StyleCopy, DeepCopyWritesTheSameBytesAndKeepsTheCounter) {
    auto source = MakeFixtureStyle(3);
    source->SetPatternIdCounter(7);
    CGStyle copy;
    copy.CopyFrom(*source);
    EXPECT_EQ(copy.GetPatternIdCounter(), 7);
    EXPECT_EQ(WriteStyle(copy), WriteStyle(*source));
}

TEST(StyleCopy, DeepCopySharesNothingWithItsSource) {
    auto source = MakeFixtureStyle(3);
    CGStyle copy;
    copy.CopyFrom(*source);
    const auto copied = WriteStyle(copy);
    CGPattern* sp = source->GetPatternAt(0);
    CGPattern* cp = copy.GetPatternAt(0);
    CGDPoint *s1 = nullptr, *s2 = nullptr, *c1 = nullptr, *c2 = nullptr;
    sp->GetSymmetryAxis(s1, s2);
    cp->GetSymmetryAxis(c1, c2);
    ASSERT_TRUE(c1 && c2);
    EXPECT_NE(c2, s2);
    EXPECT_EQ(static_cast<StreamPiece*>(cp->GetElementAt(1))->anchor, c2);
    EXPECT_EQ(copy.GetMeasureRecordAt(0)->GetItem(1).pattern, cp);
    int flag = 0;
    CGPattern* partner = nullptr;
    copy.GetPatternAt(2)->GetLinkedTwin(flag, partner);
    EXPECT_EQ(partner, cp);
    // Changing the source changes nothing in the copy.
    s2->SetPosition(-1, 9999, 9999);
    source->GetSizeTableRowAt(0)->SetValue(0, 1);
    sp->SetName("changed");
    source->DeletePatternAt(1);
    EXPECT_EQ(WriteStyle(copy), copied);
    // Nor the other way round.
    const auto sourceBytes = WriteStyle(*source);
    c1->SetPosition(-1, 1, 1);
    copy.DeleteAllPatterns();
    EXPECT_EQ(WriteStyle(*source), sourceBytes);
}

TEST(StyleCopy, APatternWithoutMaterialsCopiesWithout) {
    auto source = MakeFixtureStyle(1);
    source->GetPatternAt(0)->GetMaterials().clear();
    CGStyle copy;
    copy.CopyFrom(*source);
    EXPECT_TRUE(copy.GetPatternAt(0)->GetMaterials().empty());
}

TEST(StyleCopy, UnstoredViewSlotsStayUnstored) {
    auto source = MakeFixtureStyle(1);
    CGStyle copy;
    copy.CopyFrom(*source);
    double scale = 0;
    CPoint origin, ruler;
    EXPECT_EQ(copy.GetViewMemory(2, scale, origin, ruler), 1);
    EXPECT_EQ(origin, CPoint(5, 6));
    EXPECT_EQ(copy.GetViewMemory(0, scale, origin, ruler), 0);
}

TEST(StyleCopy, SelectionOfAShadowCopiesThePair) {
    auto source = MakeFixtureStyle(3);
    std::vector<CGPattern*> list{source->GetPatternAt(2)};
    CGStyle copy;
    copy.CopySelection(*source, list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1], source->GetPatternAt(0));
    ASSERT_EQ(copy.GetPatternCount(), 2);
    int flag = -1;
    CGPattern* partner = nullptr;
    copy.GetPatternAt(0)->GetLinkedTwin(flag, partner);
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(partner, copy.GetPatternAt(1));
    copy.GetPatternAt(1)->GetLinkedTwin(flag, partner);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(partner, copy.GetPatternAt(0));
    EXPECT_EQ(copy.GetDesignElementCount(), 0);
    EXPECT_EQ(copy.GetMeasureRecordCount(), 0);
    EXPECT_EQ(copy.GetDatabaseIds(), ~0ull);
    EXPECT_EQ(copy.GetPatternIdCounter(), 2);
    // The selection writes and reads back as a style of its own.
    CGStyle read;
    const auto bytes = WriteStyle(copy);
    CArchive ar(bytes.data(), bytes.size());
    int code = 0;
    EXPECT_EQ(read.Read(ar, code), 1) << code;
}
