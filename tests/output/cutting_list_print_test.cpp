#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <algorithm>

#include "every_kind_style.h"
#include "model/pattern.h"
#include "output/print/cutting_list_print.h"
#include "output/print/qpainter_draw_context.h"
#include "platform/recording_draw_context.h"
#include "platform/string_table.h"

namespace {

CPatternMaterial CutListMaterial(const std::string& name, int count) {
    CPatternMaterial m;
    m.name = name;
    m.pieceCounts = {count};
    return m;
}

bool CutListHas(const CRecordingDrawContext& dc, const std::string& text) {
    return std::any_of(dc.records.begin(), dc.records.end(),
                       [&](const CDrawRecord& r) { return r.call == DrawCall::DrawText && r.text == text; });
}

}  // namespace

TEST(CuttingListPrint, OnePageAPieceWithItsData) {
    qmkvt::UseBuiltInStrings();
    auto style = MakeEveryKindStyle(0);
    CGPattern* p = style->GetPatternAt(0);
    p->SetName("FRONT");
    p->SetRatios(1.5, 0);
    p->GetMaterials() = {CutListMaterial("A", 2), CutListMaterial("B", 1)};
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    p->GetPlacement(inWorkArea, offset, centre, angle);
    p->SetPlacement(inWorkArea, offset, centre, 0.5);   // turned in the work area
    CPrintPatternInfoView view(*style, true, "/docs/coat.kvt");
    ASSERT_GE(view.PageCount(), 1);
    EXPECT_EQ(view.PatternOfPage(1), p);
    CRecordingDrawContext dc(DrawKind::Print);
    view.DrawPage(dc, 1);
    EXPECT_TRUE(CutListHas(dc, qmkvt::LoadString(20201) + "FRONT"));
    EXPECT_TRUE(CutListHas(dc, qmkvt::LoadString(20203) + "A;B;"));
    EXPECT_TRUE(CutListHas(dc, qmkvt::LoadString(20207) + "2;1;"));
    EXPECT_TRUE(CutListHas(dc, qmkvt::LoadString(20204) + "1.50%"));
    EXPECT_TRUE(CutListHas(dc, qmkvt::LoadString(20205) + "0.00%"));
    EXPECT_TRUE(CutListHas(dc, qmkvt::LoadString(20216) + "/docs/coat.kvt"));
    // The piece is drawn inside the picture area (as the printer gets the
    // page, at 50 dots per inch) and keeps its turn afterwards.
    QImage page(413, 585, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.scale(50 / 254.0, 50 / 254.0);
    {
        CQPainterDrawContext qdc(painter, DrawKind::Print);
        view.DrawPage(qdc, 1);
    }
    painter.end();
    if (std::getenv("QMKVT_SHOW_PAGE")) page.save("/tmp/cutting_list_page.png");
    auto px = [](int tenths) { return tenths * 50 / 254; };
    int inside = 0, outside = 0;
    for (int y = px(140 + 640) + 2; y < px(140 + 1570) - 2; ++y)
        for (int x = 0; x < page.width(); ++x) {
            if (qGray(page.pixel(x, y)) > 200) continue;
            const bool in = x >= px(280 + 100) - 1 && x <= px(280 + 1480) + 1 && y >= px(140 + 740) - 1 &&
                            y <= px(140 + 1470) + 1;
            const bool rule = x <= px(280) + 1 || x >= px(280 + 1580) - 1;
            (in ? inside : rule ? inside : outside)++;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
    double after = 0;
    p->GetPlacement(inWorkArea, offset, centre, after);
    EXPECT_DOUBLE_EQ(after, 0.5);
}

TEST(CuttingListPrint, LogoAndPdf) {
    auto style = MakeEveryKindStyle(0);
    const std::string logo = testing::TempDir() + "logo.bmp";
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(logo)));
    CPrintPatternInfoView view(*style, false, "", logo);
    CRecordingDrawContext dc(DrawKind::Print);
    view.DrawPage(dc, 1);
    EXPECT_TRUE(std::any_of(dc.records.begin(), dc.records.end(), [](const CDrawRecord& r) { return r.call == DrawCall::Image; }));
    std::string error;
    EXPECT_TRUE(PrintCuttingListToPdf(view, testing::TempDir() + "cutting_list.pdf", error)) << error;
    CGStyle empty;
    CPrintPatternInfoView none(empty, true, "");
    EXPECT_EQ(none.PageCount(), 0);
    EXPECT_FALSE(PrintCuttingListToPdf(none, testing::TempDir() + "none.pdf", error));
}
