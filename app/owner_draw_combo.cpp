#include "app/owner_draw_combo.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

namespace {

class CItemPainter : public QStyledItemDelegate {
public:
    explicit CItemPainter(const COwnerDrawCombo& combo) : QStyledItemDelegate(const_cast<COwnerDrawCombo*>(&combo)), m_combo(combo) {}

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        p->save();
        m_combo.DrawItem(*p, option.rect, index.row(), (option.state & QStyle::State_Selected) != 0);
        p->restore();
        if (option.state & QStyle::State_HasFocus) {
            p->save();
            p->setPen(QPen(Qt::black, 1, Qt::DotLine));
            p->setBrush(Qt::NoBrush);
            p->drawRect(option.rect.adjusted(0, 0, -1, -1));
            p->restore();
        }
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return QSize(QStyledItemDelegate::sizeHint(option, index).width(), COwnerDrawCombo::kItemHeight);
    }

private:
    const COwnerDrawCombo& m_combo;
};

}  // namespace

COwnerDrawCombo::COwnerDrawCombo(int count, int dropHeight, QWidget* parent) : QComboBox(parent) {
    for (int i = 0; i < count; ++i) addItem(QString());
    setItemDelegate(new CItemPainter(*this));
    setMaxVisibleItems(qMax(1, dropHeight / kItemHeight));
    view()->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

QImage COwnerDrawCombo::ItemImage(int item, bool selected, QSize size) const {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    DrawItem(p, QRect(QPoint(0, 0), size), item, selected);
    return image;
}

void COwnerDrawCombo::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.currentText.clear();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    if (currentIndex() >= 0) DrawItem(painter, field, currentIndex(), false);
}
