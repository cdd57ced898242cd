#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "model/size_table_row.h"
#include "model/style.h"
#include "output/print/qpainter_draw_context.h"
#include "output/print/size_table_print.h"
#include "platform/recording_draw_context.h"
#include "platform/string_table.h"

namespace {

std::unique_ptr<CGStyle> SizeTableStyle(int sizes, int rows, bool twoGroups = false) {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    style->SetStyleName("coat");
    for (int s = 0; s < sizes; ++s)
        style->InsertSize(s, "S" + std::to_string(s), 0, 1, twoGroups && s % 2 ? "B" : "A", s < 2);
    for (int r = 0; r < rows; ++r) {
        CGSizeTableRow* row = style->AddSizeTableRow("R" + std::to_string(r));
        for (int s = 0; s < sizes; ++s) row->SetValue(s, (r + 1) * 1000 + s * 100);
    }
    return style;
}

std::vector<std::string> PageTexts(CPrintSizeTableView& view, int page) {
    CRecordingDrawContext dc(DrawKind::Print);
    view.DrawPage(dc, page);
    std::vector<std::string> texts;
    for (const CDrawRecord& r : dc.records)
        if (r.call == DrawCall::DrawText) texts.push_back(r.text);
    return texts;
}

bool HasText(const std::vector<std::string>& texts, const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
}

}  // namespace

TEST(SizeTablePrint, PagesBlocksAndBands) {
    struct Case {
        int sizes, rows;
        int blocks, columnPages, pages;
    } cases[] = {
        {3, 29, 1, 1, 1}, {3, 30, 1, 1, 2}, {2, 40, 2, 1, 1}, {1, 90, 3, 1, 2}, {12, 20, 1, 3, 3}, {0, 5, 1, 1, 1},
    };
    for (const Case& c : cases) {
        auto style = SizeTableStyle(c.sizes, c.rows);
        CPrintSizeTableView view(*style, "");
        EXPECT_EQ(view.Blocks(), c.blocks) << c.sizes << "x" << c.rows;
        EXPECT_EQ(view.ColumnPages(), c.columnPages) << c.sizes << "x" << c.rows;
        EXPECT_EQ(view.PageCount(), c.pages) << c.sizes << "x" << c.rows;
    }
    auto style = SizeTableStyle(3, 30);
    CPrintSizeTableView view(*style, "");
    EXPECT_EQ(view.FirstRowOf(2), 29);   // the 30th row opens band 2
    auto wide = SizeTableStyle(12, 20);
    CPrintSizeTableView columns(*wide, "");
    EXPECT_EQ(columns.FirstSizeOf(2), 5);
    EXPECT_EQ(columns.FirstSizeOf(3), 10);
}

TEST(SizeTablePrint, HeaderOnThePageOneFooterOnEvery) {
    qmkvt::UseBuiltInStrings();
    auto style = SizeTableStyle(12, 20, true);
    CPrintSizeTableView view(*style, "/docs/coat.kvt");
    view.SetDate("2026-1-2");
    const auto first = PageTexts(view, 1);
    const auto second = PageTexts(view, 2);
    const auto third = PageTexts(view, 3);
    EXPECT_TRUE(HasText(first, qmkvt::LoadString(20221)));
    EXPECT_FALSE(HasText(second, qmkvt::LoadString(20221)));
    EXPECT_TRUE(HasText(first, qmkvt::LoadString(20171) + "coat"));
    EXPECT_TRUE(HasText(first, qmkvt::LoadString(20172) + "/docs/coat.kvt"));
    const std::string footer2 = qmkvt::LoadString(20223) + "3" + qmkvt::LoadString(20169) + "  " +
                                qmkvt::LoadString(20168) + "2" + qmkvt::LoadString(20169);
    EXPECT_TRUE(HasText(second, footer2));
    // Two groups: the group's name before each size's; page 2 holds S5..S9,
    // page 3 S10 and S11.
    EXPECT_TRUE(HasText(first, "A\\S0"));
    EXPECT_TRUE(HasText(second, "B\\S5"));
    EXPECT_TRUE(HasText(second, "A\\S8"));
    EXPECT_FALSE(HasText(second, "A\\S10"));
    EXPECT_TRUE(HasText(third, "B\\S11"));
    EXPECT_TRUE(HasText(third, "R19"));
}

TEST(SizeTablePrint, PdfOfSeveralColumnPages) {
    auto style = SizeTableStyle(12, 40);
    CPrintSizeTableView view(*style, "coat.kvt");
    const std::string path = testing::TempDir() + "size_table.pdf";
    std::string error;
    ASSERT_TRUE(PrintSizeTableToPdf(view, path, error)) << error;
    EXPECT_EQ(view.PageCount(), 6);
    // The first page drawn as the printer gets it: the form's grid and its
    // texts stand between the left edge at 28 mm and the right at 186 mm.
    QImage page(413, 585, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(50 / 254.0, 50 / 254.0);
    {
        CQPainterDrawContext dc(painter, DrawKind::Print);
        view.DrawPage(dc, 1);
    }
    painter.end();
    int left = page.width(), right = 0;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x)
            if (qGray(page.pixel(x, y)) < 200) left = std::min(left, x), right = std::max(right, x);
    EXPECT_NEAR(left, 28 * 50 / 25.4, 2);
    EXPECT_NEAR(right, 186 * 50 / 25.4, 2);
}
