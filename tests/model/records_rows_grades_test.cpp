#include <gtest/gtest.h>

#include "model/grade_records.h"
#include "model/size_table_row.h"
#include "platform/archive.h"
#include "test_kinds.h"

namespace {

std::vector<int> Values(const CGSizeTableRow& row) {
    std::vector<int> out;
    for (int i = 0; i < row.GetSizeCount(); ++i) out.push_back(row.GetValue(i));
    return out;
}

CGSizeTableRow RowOf(const CGStyle* style, std::vector<int> values) {
    CGSizeTableRow row(style, "胸围");
    for (size_t i = 0; i < values.size(); ++i) row.SetValue(static_cast<int>(i), values[i]);
    return row;
}

// A style whose sizes fall into groups; group names give the grouping and
// bases mark each group's base size.
std::unique_ptr<CGStyle> GroupedStyle(std::vector<std::string> groups, std::vector<int> bases, int styleBase) {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, 100);
    for (size_t i = 0; i < groups.size(); ++i)
        style->InsertSize(static_cast<int>(i), "S" + std::to_string(i), 0, 1, groups[i], bases[i]);
    style->SetBaseSize(styleBase);
    return style;
}

}  // namespace

TEST(RecordsRows, ScaleRoundsHalvesAwayFromZero) {
    auto style = MakeStyle(3);
    CGSizeTableRow row = RowOf(style.get(), {3, -3, 4});
    row.Scale(0.5);
    EXPECT_EQ(Values(row), (std::vector<int>{2, -2, 2}));
}

TEST(RecordsRows, ValuesFollowTheStylesSizes) {
    auto style = MakeStyle(3);
    CGSizeTableRow* row = style->AddSizeTableRow("腰围");
    EXPECT_EQ(Values(*row), (std::vector<int>{0, 0, 0}));
    for (int i = 0; i < 3; ++i) row->SetValue(i, 10 * (i + 1));
    style->InsertSize(0, "XS", 0, 1, "", 0);
    EXPECT_EQ(row->GetSizeCount(), 4);
    EXPECT_EQ(row->GetValue(1), 10);
    style->DeleteSize(2);
    EXPECT_EQ(Values(*row).size(), 3u);
    EXPECT_EQ(row->GetValue(1), 10);
    EXPECT_EQ(row->GetValue(2), 30);
}

TEST(RecordsRows, CopyFromTakesOnlyAsManyValuesAsTheRowHolds) {
    auto three = MakeStyle(3);
    auto two = MakeStyle(2);
    CGSizeTableRow source = RowOf(three.get(), {1, 2, 3});
    CGSizeTableRow copy(two.get(), "");
    copy.CopyFrom(source);
    EXPECT_EQ(copy.GetName(), "胸围");
    EXPECT_EQ(Values(copy), (std::vector<int>{1, 2}));
}

TEST(RecordsRows, RecordRoundTripsSkipsExactlyAndFailsWhenShort) {
    auto style = MakeStyle(3);
    CGSizeTableRow row = RowOf(style.get(), {920, -1, 2147483647});
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        row.Write(ar);
        ar << std::int32_t(0x5A5A5A5A);
    }
    EXPECT_EQ(bytes.size(), 1 + 4 + 4 * 3 + 4u);   // the name (two characters), three values, the marker
    {
        CArchive ar(bytes.data(), bytes.size());
        CGSizeTableRow read(style.get(), "");
        ASSERT_EQ(read.Read(ar), 1);
        EXPECT_EQ(Values(read), Values(row));
        std::vector<std::uint8_t> again;
        CArchive out(again, CArchive::store);
        read.Write(out);
        out.Close();
        EXPECT_EQ(again, std::vector<std::uint8_t>(bytes.begin(), bytes.end() - 4));
    }
    {
        CArchive ar(bytes.data(), bytes.size());
        ASSERT_EQ(CGSizeTableRow::SkipRead(ar, 3), 1);
        std::int32_t marker = 0;
        ar >> marker;
        EXPECT_EQ(marker, 0x5A5A5A5A);
    }
    // Cut inside the values; and a size count far past the end.
    CArchive cut(bytes.data(), bytes.size() - 8);
    CGSizeTableRow read(style.get(), "");
    EXPECT_EQ(read.Read(cut), 0);
    CArchive huge(bytes.data(), bytes.size());
    EXPECT_EQ(CGSizeTableRow::SkipRead(huge, 1 << 30), 0);
}

TEST(RecordsGrades, ConstantRuleGivesTwoLevelOffsets) {
    struct Case {
        std::vector<std::string> groups;
        std::vector<int> bases;
        int styleBase;
        double value;
        std::vector<int> expected;
    };
    const Case cases[] = {
        // One group, base in the middle: each step away adds the value.
        {{"", "", "", "", ""}, {0, 0, 1, 0, 0}, 2, 5, {-10, -5, 0, 5, 10}},
        // Two groups: group 1's base holds the group step from the style
        // base, its other sizes their step from that base.
        {{"A", "A", "A", "B", "B", "B"}, {0, 1, 0, 0, 1, 0}, 1, 4, {-4, 0, 4, -4, 4, 4}},
        // An empty formula evaluates to 0 everywhere.
        {{"", "", ""}, {0, 1, 0}, 1, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        auto style = GroupedStyle(c.groups, c.bases, c.styleBase);
        CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
        CGGradePoint record(p);
        std::vector<int> offsets;
        const CGGradeRuleList rules = c.value ? CGGradeRuleList{{4, 1, c.value, ""}} : CGGradeRuleList{};
        record.ComputeOffsets(rules, offsets);
        EXPECT_EQ(offsets, c.expected) << c.value;
    }
}

TEST(RecordsGrades, RowFormulaGivesTwoLevelOffsets) {
    auto style = GroupedStyle({"A", "A", "A", "B", "B"}, {0, 1, 0, 1, 0}, 1);
    CGSizeTableRow* row = style->AddSizeTableRow("胸围");
    const int chest[] = {80, 84, 88, 100, 104};
    for (int i = 0; i < 5; ++i) row->SetValue(i, chest[i]);
    CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGGradePoint record(p);
    const CGGradeRuleList rules = {{2, 1, 0, "胸围"}, {1, 8, 0, "/"}, {8, 1, 4.0, ""}};
    EXPECT_FALSE(CGGradePoint::IsConstant(rules));
    EXPECT_TRUE(CGGradePoint::IsConstant({}));
    EXPECT_EQ(record.ValueForSize(4, rules), 26);
    // A name without a row keeps its rule's value.
    EXPECT_EQ(record.ValueForSize(4, {{2, 1, 12.0, "臀围"}}), 12);
    std::vector<int> offsets;
    record.ComputeOffsets(rules, offsets);
    EXPECT_EQ(offsets, (std::vector<int>{-1, 0, 1, 4, 1}));
}

TEST(RecordsGrades, FormatRulesHidesTheZeroOfANegativeConstant) {
    auto style = MakeStyle(1);
    CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGGradePoint record(p);
    const std::string minus = "-";
    const std::string seven = record.FormatRules({{4, 1, 700.0, ""}});
    const std::string zero = record.FormatRules({{4, 1, 0.0, ""}});
    EXPECT_EQ(record.FormatRules({{4, 1, 0.0, ""}, {1, 2, 0, minus}, {4, 1, 700.0, ""}}), minus + seven);
    EXPECT_EQ(record.FormatRules({{4, 1, 0.0, ""}, {1, 2, 0, minus}}), zero + minus);
    EXPECT_EQ(record.FormatRules({}), "");
    EXPECT_EQ(record.FormatRules({{2, 1, 0, "胸围"}, {1, 8, 0, "/"}, {8, 1, 4, "4"}}), "胸围/4");
}

TEST(RecordsGrades, LineGradeSizeRecordsFollowInsertAndRemove) {
    struct Case {
        std::vector<CPointKind> before;
        int index;
        CPointKind inserted;
    };
    const std::vector<CPointKind> two = {{{10, 20}, 0}, {{14, 26}, 0}};
    const Case cases[] = {
        {two, 0, {{6, 14}, 0}},      // the first step repeated before the start
        {two, 1, {{12, 23}, 0}},     // the mean, halves away from zero
        {two, 2, {{18, 32}, 0}},     // the last step repeated after the end
        {{{{3, 4}, 1}}, 1, {{3, 4}, 1}},   // a single record is copied
        {{}, 0, {}},
    };
    for (const Case& c : cases) {
        CGLineGrade line(nullptr);
        line.Set({}, c.before, 1);
        line.InsertSize(c.index);
        ASSERT_EQ(line.GetSizeValues().size(), c.before.size() + 1);
        EXPECT_EQ(line.GetSizeValues()[c.index], c.inserted) << c.index;
    }
    CGLineGrade line(nullptr);
    line.Set({}, two, 1);
    line.InsertSize(4);   // past the end: zeros up to it
    EXPECT_EQ(line.GetSizeValues().size(), 5u);
    EXPECT_EQ(line.GetSizeValues()[4], CPointKind());
    line.InsertSize(-1);  // refused
    line.RemoveSize(9);   // nothing there
    line.RemoveSize(0);
    EXPECT_EQ(line.GetSizeValues().size(), 4u);
    EXPECT_EQ(line.GetSizeValues()[0], two[1]);
}

TEST(RecordsGrades, PatternSizesReachTheLineGrades) {
    auto style = MakeStyle(2);
    CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    auto grade = std::make_unique<CGLineGrade>(p);
    grade->Set({}, {{{10, 20}, 0}, {{14, 26}, 0}}, 1);
    CGLineGrade* raw = grade.get();
    p->AddLineGrade(std::move(grade));
    style->InsertSize(2, "L", 0, 1, "", 0);
    ASSERT_EQ(raw->GetSizeValues().size(), 3u);
    EXPECT_EQ(raw->GetSizeValues()[2], (CPointKind{{18, 32}, 0}));
    style->DeleteSize(0);
    EXPECT_EQ(raw->GetSizeValues().size(), 2u);
}

TEST(RecordsGrades, DamagedGradePointStopsAtTheFailingRule) {
    auto style = MakeStyle(1);
    CGPattern* p = style->AddPattern(std::make_unique<CGPattern>(style.get()));
    CGGradePoint source(p);
    source.Set(nullptr, {{4, 1, 1, "a"}, {4, 1, 2, "b"}, {4, 1, 3, "c"}}, {{8, 1, 5, "y"}}, 0.5);
    std::vector<std::uint8_t> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        source.Write(ar);
    }
    // The third X rule's text claims more bytes than there are: the first
    // two rules stay, the Y rules are unread.
    const std::size_t text = 4 + 4 + 2 * (4 + 4 + 8 + 2) + 4 + 4 + 8;
    ASSERT_EQ(bytes[text], 1);
    bytes[text] = 0xFF;
    bytes[text + 1] = 0xF0;
    bytes[text + 2] = 0xF0;
    CArchive ar(bytes.data(), bytes.size());
    CGGradePoint read(p);
    EXPECT_EQ(read.Read(ar), 0);
    CGDPPrimitive* point = nullptr;
    CGGradeRuleList x, y;
    double angle = 0;
    read.Get(point, x, y, angle);
    EXPECT_EQ(x.size(), 2u);
    EXPECT_TRUE(y.empty());
    // A rule count far past the end is refused before anything is allocated.
    std::vector<std::uint8_t> huge = {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F};
    CArchive hugeAr(huge.data(), huge.size());
    EXPECT_EQ(CGGradePoint::SkipRead(hugeAr), 0);
    CArchive lineAr(huge.data(), huge.size());
    CGLineGrade line(p);
    EXPECT_EQ(line.Read(lineAr), 0);
}
