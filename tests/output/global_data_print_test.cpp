#include <gtest/gtest.h>

#include <algorithm>

#include "every_kind_style.h"
#include "model/pattern.h"
#include "output/print/global_data_print.h"
#include "platform/recording_draw_context.h"
#include "platform/string_table.h"

namespace {

std::vector<std::string> SheetPageTexts(CPrintGlobalDataView& view, int page) {
    CRecordingDrawContext dc(DrawKind::Print);
    view.DrawPage(dc, page);
    std::vector<std::string> texts;
    for (const CDrawRecord& r : dc.records)
        if (r.call == DrawCall::DrawText) texts.push_back(r.text);
    return texts;
}

int SheetCount(const std::vector<std::string>& texts, const std::string& prefix) {
    return static_cast<int>(std::count_if(texts.begin(), texts.end(), [&](const std::string& t) { return t.rfind(prefix, 0) == 0; }));
}

}  // namespace

TEST(GlobalDataPrint, SectionsPagesAndFooter) {
    qmkvt::UseBuiltInStrings();
    auto style = MakeEveryKindStyle(0);
    CPatternMaterial cotton;
    cotton.name = "cotton";
    cotton.pieceCounts = {3, 3};
    style->GetPatternAt(0)->GetMaterials() = {cotton};
    CPrintGlobalDataView view(*style, "/docs/coat.kvt");
    view.title = "Sheet";
    view.materials = {"cotton", "silk"};   // silk: heading and zero totals
    view.BeginPrinting(2100, 2970, 50, 50);
    ASSERT_GE(view.PageCount(), 1);
    const auto texts = SheetPageTexts(view, 1);
    EXPECT_EQ(SheetCount(texts, "Sheet"), 1);
    EXPECT_EQ(SheetCount(texts, qmkvt::LoadString(20171)), 1);   // the style block on page 1
    // 2 materials x 2 sizes: four sections, each with its totals row.
    EXPECT_EQ(SheetCount(texts, "布料:"), 4);
    EXPECT_EQ(SheetCount(texts, qmkvt::LoadString(10012) + "cotton总计"), 2);
    EXPECT_EQ(SheetCount(texts, qmkvt::LoadString(10012) + "silk总计: 净样(面积=0"), 2);
    const std::string footer = qmkvt::LoadString(20168) + "1" + qmkvt::LoadString(20169) + qmkvt::LoadString(20376) +
                               std::to_string(view.PageCount()) + qmkvt::LoadString(20169);
    EXPECT_EQ(SheetCount(texts, footer), 1);
    // Drawn again (the preview going back), the page is the same.
    EXPECT_EQ(SheetPageTexts(view, 1), texts);
}

TEST(GlobalDataPrint, ManyPiecesRunOverPages) {
    auto style = MakeEveryKindStyle(0);
    CPatternMaterial cotton;
    cotton.name = "cotton";
    cotton.pieceCounts = {1, 1};
    style->GetPatternAt(0)->GetMaterials() = {cotton};
    CPrintGlobalDataView view(*style, "");
    view.materials = {"cotton"};
    view.allSizes = true;
    // A short page: 20 rows.
    view.BeginPrinting(2100, 20 * 65 + 2 * 50 + 45, 50, 50);
    EXPECT_GE(view.CountPages(), 1);
    int sections = 0;
    for (int page = 1; page <= view.PageCount() + 1; ++page) sections += SheetCount(SheetPageTexts(view, page), "布料:");
    EXPECT_GE(sections, 2);   // both sizes' sections drawn, a page repeating a heading may add one
}
