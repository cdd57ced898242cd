#include <gtest/gtest.h>

#include <memory>

#include "grading/size_mapping.h"
#include "model/style.h"

namespace {

std::unique_ptr<CGStyle> MappingStyle(const std::vector<std::string>& names, int base) {
    auto style = std::make_unique<CGStyle>();
    for (const auto& n : names) style->InsertSize(style->GetSizeCount(), n, 0, 1, "", 0);
    style->SetBaseSize(base);
    // A size table row records which old size each size's data came from.
    CGSizeTableRow* row = style->AddSizeTableRow("tag");
    for (int i = 0; i < style->GetSizeCount(); ++i) row->SetValue(i, 100 + i);
    return style;
}

std::vector<CSizeGroupEntry> OneGroup(const std::vector<std::pair<std::string, int>>& entries) {
    CSizeGroupEntry g;
    g.baseGroup = 1;
    for (const auto& [name, source] : entries) {
        CSizeEntry e;
        e.name = name;
        e.sourceIndex = source;
        e.shown = 1;
        g.sizes.push_back(e);
    }
    return {g};
}

std::vector<int> Tags(const CGStyle& style) {
    std::vector<int> tags;
    for (int i = 0; i < style.GetSizeCount(); ++i) tags.push_back(style.GetSizeTableRowAt(0)->GetValue(i));
    return tags;
}

std::vector<std::string> Names(const CGStyle& style) {
    std::vector<std::string> names;
    for (int i = 0; i < style.GetSizeCount(); ++i) names.push_back(style.GetSize(i)->GetName());
    return names;
}

}  // namespace

TEST(SizeMapping, NormaliseRules) {
    struct Case {
        std::vector<int> in;
        int K;
        std::vector<int> out;
    };
    const Case cases[] = {
        {{-1, 0, 1, 2}, 4, {0, 1, 2, 3}},      // XS S M L over S M L XL: shift to front, fill
        {{1, 2, 3, -1}, 4, {0, 1, 2, 3}},      // M L XL XXL: shift to back, fill
        {{0, -1, 2, 3}, 4, {0, 1, 2, 3}},      // a new size where one was removed
        {{0, 0, 1}, 2, {0, -1, 1}},            // duplicate source becomes new
        {{-1, -1, 1, -1, -1}, 3, {-1, 0, 1, 2, -1}},
        {{0, 1, 2}, 3, {0, 1, 2}},
        {{7, -1}, 3, {-1, -1}},                // a source the style lacks
    };
    for (const auto& c : cases) {
        std::vector<int> o = c.in;
        NormaliseSizeMapping(o, c.K);
        EXPECT_EQ(o, c.out);
    }
}

TEST(SizeMapping, RenamingShiftKeepsEveryOldSize) {
    auto style = MappingStyle({"S", "M", "L", "XL"}, 1);
    auto groups = OneGroup({{"XS", -1}, {"S", 0}, {"M", 1}, {"L", 2}});
    ApplySizesToStyle(style.get(), groups, 0);
    EXPECT_EQ(Names(*style), (std::vector<std::string>{"XS", "S", "M", "L"}));
    EXPECT_EQ(Tags(*style), (std::vector<int>{100, 101, 102, 103}));
}

TEST(SizeMapping, InsertDeleteRenameAndBase) {
    // Keep S, M; insert a new size between; drop L and XL.
    auto style = MappingStyle({"S", "M", "L", "XL"}, 2);
    auto groups = OneGroup({{"S", 0}, {"M", 1}});
    ApplySizesToStyle(style.get(), groups, 0);
    EXPECT_EQ(Names(*style), (std::vector<std::string>{"S", "M"}));
    EXPECT_EQ(Tags(*style), (std::vector<int>{100, 101}));
    EXPECT_EQ(style->GetBaseSize(), 1);   // the deleted base passes to the size before it

    auto grown = MappingStyle({"S", "M"}, 0);
    auto more = OneGroup({{"S", 0}, {"M", 1}, {"L", -1}, {"XL", -1}});
    ApplySizesToStyle(grown.get(), more, 0);
    EXPECT_EQ(Names(*grown), (std::vector<std::string>{"S", "M", "L", "XL"}));
    EXPECT_EQ(Tags(*grown)[0], 100);
    EXPECT_EQ(Tags(*grown)[1], 101);
    EXPECT_EQ(grown->GetBaseSize(), 0);
    EXPECT_EQ(grown->GetSize(0)->IsGroupBase(), 1);
}

TEST(SizeMapping, GroupsAndChosenBase) {
    auto style = MappingStyle({"S", "M", "L"}, 1);
    std::vector<CSizeGroupEntry> groups(2);
    groups[0].name = "A";
    groups[0].sizes = {{"S", 0, 0, 0, 0, 1}, {"M", 0, 0, 1, 1, 1}};
    groups[1].name = "B";
    groups[1].baseGroup = 1;
    groups[1].sizes = {{"L", 0, 0, 2, 0, 1}, {"XL", 0, 1, -1, 1, 1}};
    ApplySizesToStyle(style.get(), groups, 1);
    EXPECT_EQ(Names(*style), (std::vector<std::string>{"S", "M", "L", "XL"}));
    EXPECT_EQ(style->GetSizeGroupCount(), 2);
    EXPECT_EQ(style->GetSize(2)->GetGroupName(), "B");
    EXPECT_EQ(style->GetBaseSize(), 3);
    EXPECT_EQ(style->GetGroupBaseSize(0), 1);
    EXPECT_EQ(Tags(*style)[2], 102);
}
