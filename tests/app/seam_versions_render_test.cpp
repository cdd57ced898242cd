#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdlib>
#include <memory>

#include "app/qpainter_draw_context.h"
#include "model/curves/curve_kinds.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// A 22-pointed piece whose corner k carries corner type k + 1, drawn by the
// seam builder of one version at 1 mm per pixel. The golden images were
// checked by eye when they were made (QMKVT_WRITE_GOLDEN=1 writes them anew).
QImage RenderCornerTypes(int version) {
    CGStyle style{"", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM};
    style.InsertSize(0, "M", RGB(0, 0, 0), 1, "", 1);
    style.SetBaseSize(0);
    CGPattern* pattern = style.AddPattern(std::make_unique<CGPattern>(&style));
    auto c = std::make_unique<CGPOutline>(pattern);
    for (int k = 0; k < 22; ++k) {
        const double a = 2 * 3.14159265358979 * k / 22;
        const double r = k % 2 == 0 ? 15000 : 10500;
        auto point = std::make_unique<CGDPoint>(pattern, 0, 1);
        point->SetPosition(-1, CPoint(static_cast<int>(std::lround(r * std::cos(a))), static_cast<int>(std::lround(r * std::sin(a)))));
        auto cp = std::make_unique<CGPCtrlPoint>();
        cp->m_nKind = CPK_CORNER;
        cp->m_pPoint = point.get();
        pattern->AddDesignElement(std::move(point));
        CGPCtrlPoint* raw = c->AddCtrlPointTail(std::move(cp));
        // Version 100 knows the types 1 to 13 only.
        const int type = version == 100 ? k % 13 + 1 : k + 1;
        const bool step = type >= 20 && version > 100;
        CGPSeamRec* rec = raw->SetSeamRec(
            std::make_unique<CGPSeamRec>(raw, step ? 1000 : 800, step ? 600 : 800, type, 600, 400, 800, nullptr));
        rec->m_nVersion = version;
    }
    // Each width step narrows; the corner after it starts at the narrower width.
    if (version > 100)
        for (int k = 19; k < 22; ++k) c->GetCtrlPointByIndex((k + 1) % 22)->m_pSeamRec->m_nWidthIn = 600;
    CGPOutline* curve = c.get();
    pattern->AddElement(std::move(c));
    QImage image(360, 360, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        CQPainterDrawContext dc(painter, DrawKind::Plain);
        curve->DrawDefault(&dc, CPlacement{{}, 100.0, {-18000, -18000}}, 0);
    }
    ForgetStyleErrors(&style);
    return image;
}

// Pixels whose grey differs by more than a quarter of the range.
int DifferingPixels(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) n += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64;
    return n;
}

TEST(SeamVersionsRender, EveryCornerTypeMatchesItsGoldenImage) {
    for (int version : {100, 101, 102, 103}) {
        const QImage image = RenderCornerTypes(version);
        const QString golden = QString(QMKVT_TEST_DATA) + "/seam_corner_types_v" + QString::number(version) + ".png";
        if (std::getenv("QMKVT_WRITE_GOLDEN")) ASSERT_TRUE(image.save(golden));
        const QImage expected(golden);
        ASSERT_FALSE(expected.isNull()) << golden.toStdString();
        ASSERT_EQ(expected.size(), image.size());
        // A small tolerance for anti-aliasing and rounding of other platforms.
        EXPECT_LT(DifferingPixels(expected.convertToFormat(QImage::Format_RGB32), image), 60) << version;
    }
}

TEST(SeamVersionsRender, VersionsDrawTheirOwnCorners) {
    // Width steps are built from version 102 on: the pictures of 101 and 102 differ.
    EXPECT_GT(DifferingPixels(RenderCornerTypes(101), RenderCornerTypes(102)), 20);
}

}  // namespace
