#include "app/line_combos.h"

#include <QPainter>

#include "app/line_combo_rules.h"
#include "app/qpainter_draw_context.h"
#include "settings/config_values.h"

namespace {

void FillItem(QPainter& p, const QRect& rect, bool selected, const QPalette& pal) {
    p.fillRect(rect, pal.color(selected ? QPalette::Highlight : QPalette::Base));
    p.setPen(QPen(pal.color(selected ? QPalette::HighlightedText : QPalette::Text), 1));
}

void MiddleLine(QPainter& p, const QRect& rect, Qt::PenStyle style, int width) {
    QPen pen = p.pen();
    pen.setStyle(style);
    pen.setWidth(width);
    p.setPen(pen);
    const int y = rect.center().y();
    p.drawLine(rect.left() + 4, y, rect.right() - 4, y);
}

}  // namespace

CToolbarColorCombo::CToolbarColorCombo(QWidget* parent) : COwnerDrawCombo(kPaletteSize, 260, parent) {
    setCurrentIndex(LineColorSelection(Config().Palette, Config().CurrentLineColor));
    connect(this, &QComboBox::currentIndexChanged, this, [](int item) {
        if (item >= 0 && item < kPaletteSize) Config().CurrentLineColor = Config().Palette[static_cast<std::size_t>(item)];
    });
}

void CToolbarColorCombo::DrawItem(QPainter& p, const QRect& rect, int item, bool selected) const {
    FillItem(p, rect, selected, palette());
    if (item < 0 || item >= kPaletteSize) return;
    QRect swatch = rect.adjusted(3, 3, -3, -3);
    p.fillRect(swatch, ToQColor(Config().Palette[static_cast<std::size_t>(item)]));
    p.drawRect(swatch.adjusted(0, 0, -1, -1));
}

CToolbarTextCombo::CToolbarTextCombo(int recentStyles, QWidget* parent)
    : COwnerDrawCombo(kLineStyleFixedItems + recentStyles, 360, parent), m_nRecent(recentStyles) {
    CLineStyleChoice choice = LineStyleSelection(Config().CurrentLineStyle, Config().CurrentLineWidth, recentStyles);
    Config().CurrentLineStyle = choice.style;
    Config().CurrentLineWidth = choice.width;
    setCurrentIndex(choice.item);
    connect(this, &QComboBox::currentIndexChanged, this, [this](int item) {
        CLineStyleChoice chosen = LineStyleOfItem(item, m_nRecent);
        if (chosen.style < 0) return;   // opening a curve-library file is not offered yet
        Config().CurrentLineStyle = chosen.style;
        Config().CurrentLineWidth = chosen.width;
    });
}

void CToolbarTextCombo::DrawItem(QPainter& p, const QRect& rect, int item, bool selected) const {
    FillItem(p, rect, selected, palette());
    constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine};
    if (item >= 0 && item < 4) return MiddleLine(p, rect, kStyles[item], 1);
    if (item == 4) return MiddleLine(p, rect, Qt::SolidLine, 3);
    if (item == 5 || item == 6) {
        // The two double-line styles: plain, and with a dashed second line.
        MiddleLine(p, rect.translated(0, -2), Qt::SolidLine, 1);
        return MiddleLine(p, rect.translated(0, 2), item == 5 ? Qt::SolidLine : Qt::DashLine, 1);
    }
    const bool fileItem = item == count() - 1;
    p.drawText(rect, Qt::AlignCenter, fileItem ? QStringLiteral("...") : QString::number(item - 6));
}

CToolbarBitmapCombo::CToolbarBitmapCombo(QWidget* parent) : COwnerDrawCombo(3, 260, parent) {
    setCurrentIndex(AuxLineOutputSelection(Config().AuxLineOutputType));
    connect(this, &QComboBox::currentIndexChanged, this, [](int item) {
        if (item >= 0) Config().AuxLineOutputType = item;
    });
}

void CToolbarBitmapCombo::DrawItem(QPainter& p, const QRect& rect, int item, bool selected) const {
    FillItem(p, rect, selected, palette());
    constexpr Qt::PenStyle kStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine};
    if (item >= 0 && item < 3) MiddleLine(p, rect, kStyles[item], 1);
}
