#include "controls/pickers/owner_drawn_lists.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyledItemDelegate>

#include "controls/grid/grid_painter.h"
#include "controls/pickers/color_palette.h"

namespace {

class SwatchPictureDelegate : public QStyledItemDelegate {
public:
    explicit SwatchPictureDelegate(const CSwatchListBox* list) : QStyledItemDelegate(const_cast<CSwatchListBox*>(list)), m_list(list) {}
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override {
        return {m_list->ColumnWidth(), m_list->ItemHeight()};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool disabled = !(index.flags() & Qt::ItemIsEnabled);
        const bool selected = option.state & QStyle::State_Selected;
        const QColor back = disabled ? QColor(192, 192, 192) : (selected ? QColor(0, 0, 128) : Qt::white);
        p->fillRect(option.rect, back);
        const QImage picture = index.data(kOwnerDrawPictureRole).value<QImage>();
        if (picture.isNull()) return;
        const QRect target(option.rect.left() + 2, option.rect.top() + 2, option.rect.width() - 3,
                           option.rect.height() - 3);
        p->save();
        // A disabled picture is combined with the silver background (AND).
        if (disabled) p->setCompositionMode(QPainter::RasterOp_SourceAndDestination);
        p->drawImage(target, picture);
        p->restore();
    }

private:
    const CSwatchListBox* m_list;
};

class PaletteEntryDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {20, 20}; }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QRect r1 = option.rect.adjusted(1, 1, -1, -1), r2 = option.rect.adjusted(2, 2, -2, -2),
                    r3 = option.rect.adjusted(3, 3, -3, -3);
        p->fillRect(r1, Qt::white);
        p->setPen(Qt::black);
        p->setBrush(GridQColor(theColorPalette[index.row()]));
        p->drawRect(r3.adjusted(0, 0, -1, -1));
        if (option.state & QStyle::State_Selected) {
            p->setBrush(Qt::NoBrush);
            p->setPen(QPen(Qt::black, 1, Qt::DotLine));
            p->drawRect(r1.adjusted(0, 0, -1, -1));
            p->drawRect(r2.adjusted(0, 0, -1, -1));
        }
    }
};

// A swatch of the item's colour and its name after it.
class ColorNameDelegate : public QStyledItemDelegate {
public:
    ColorNameDelegate(QObject* parent, int itemHeight, QColor selectedBack)
        : QStyledItemDelegate(parent), m_nHeight(itemHeight), m_selected(selectedBack) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
        return {option.rect.width() > 0 ? option.rect.width() : 120, m_nHeight};
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        const QRect r = option.rect;
        const int h = r.height();
        p->fillRect(r, selected ? m_selected : option.palette.color(QPalette::Base));
        p->setPen(option.palette.color(QPalette::Text));
        p->setBrush(GridQColor(index.data(kOwnerDrawColorRole).toUInt()));
        p->drawRect(QRect(QPoint(r.left() + 2, r.top() + 2), QPoint(r.left() + h - 3, r.bottom() - 2)));
        p->setPen(selected ? option.palette.color(QPalette::Base) : option.palette.color(QPalette::Text));
        p->drawText(QRect(r.left() + h + 6, r.top() + 2, r.width() - h - 6, h - 2), Qt::AlignLeft | Qt::AlignTop,
                    index.data(kOwnerDrawNameRole).toString());
    }

private:
    int m_nHeight;
    QColor m_selected;
};

}  // namespace

CSwatchListBox::CSwatchListBox(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setUniformItemSizes(true);
    setSpacing(0);
    setItemDelegate(new SwatchPictureDelegate(this));
}

void CSwatchListBox::SetItemHeight(int height) {
    m_nItemHeight = height;
    doItemsLayout();
}

void CSwatchListBox::SetColumnWidth(int width) {
    m_nColumnWidth = width;
    doItemsLayout();
}

int CSwatchListBox::AddPicture(const QImage& picture) {
    auto* item = new QListWidgetItem(this);
    item->setData(kOwnerDrawPictureRole, picture);
    return row(item);
}

CColorListBox::CColorListBox(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setUniformItemSizes(true);
    setSpacing(0);
    setItemDelegate(new PaletteEntryDelegate(this));
    for (int i = 0; i < kColorPaletteSize; ++i) new QListWidgetItem(this);
    connect(this, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) { EditEntry(row(item)); });
}

QColor CColorListBox::AskColor(const QColor& initial) { return QColorDialog::getColor(initial); }

void CColorListBox::EditEntry(int index) {
    if (index < 0 || index >= kColorPaletteSize) return;
    const QColor chosen = AskColor(GridQColor(theColorPalette[index]));
    if (chosen.isValid()) theColorPalette[index] = RGB(chosen.red(), chosen.green(), chosen.blue());
    viewport()->update();
}

CFontColorListBox::CFontColorListBox(QWidget* parent, int itemHeight) : QListWidget(parent) {
    setUniformItemSizes(true);
    setItemDelegate(new ColorNameDelegate(this, itemHeight, palette().color(QPalette::Highlight)));
}

int CFontColorListBox::AddColorItem(COLORREF color, const QString& name) {
    auto* item = new QListWidgetItem(this);
    item->setData(kOwnerDrawColorRole, static_cast<unsigned>(color));
    item->setData(kOwnerDrawNameRole, name);
    return row(item);
}

CColorComboBox::CColorComboBox(int swatchSize, QWidget* parent) : QComboBox(parent), m_nSwatchSize(swatchSize) {
    setItemDelegate(new ColorNameDelegate(this, swatchSize, QColor(0, 0, 128)));
}

int CColorComboBox::AddColorItem(COLORREF color, const QString& name) {
    addItem(name);
    const int index = count() - 1;
    setItemData(index, static_cast<unsigned>(color), kOwnerDrawColorRole);
    setItemData(index, name, kOwnerDrawNameRole);
    return index;
}
