#include "dialogs/tools/fraction_edit.h"

#include <QContextMenuEvent>
#include <QMenu>

#include "tools/base/tool_settings.h"

namespace {

const QString kInchMark = QStringLiteral("\"");

QStringList SixteenthItems() {
    QStringList items;
    for (int n = 1; n < 16; n += 2) items << QString("%1/16").arg(n);
    items << "1/8" << "3/8" << "5/8" << "7/8" << "1/4" << "3/4" << "1/2" << "1" << "2";
    return items;
}

QStringList EighthItems() { return {"1/8", "1/4", "3/8", "1/2", "5/8", "3/4", "7/8"}; }

QStringList ThirtySecondItems() {
    QStringList items;
    for (int n = 1; n < 32; ++n) items << QString("%1/32").arg(n);
    return items;
}

QStringList DecimalItems() {
    QStringList items;
    for (int i = 2; i <= 10; ++i) items << QString::number(i * 0.5, 'f', 1);
    items << "0.1" << "0.125" << "0.2" << "0.25" << "0.3" << "0.375" << "0.4" << "0.5" << "0.75" << "0.875";
    return items;
}

}  // namespace

QStringList FractionMenuItems(int unit, int precision, bool& decimal) {
    decimal = unit != 0;
    if (decimal) return DecimalItems();
    if (precision == 16) return SixteenthItems();
    if (precision == 2 || precision == 4 || precision == 8) return EighthItems();
    return ThirtySecondItems();
}

QString InsertFractionText(const QString& text, const QString& item, bool decimal) {
    if (decimal) return item;
    if (text.endsWith('"') || text.endsWith('\'')) return text + item;
    if (text.contains('.') && text.endsWith('.')) return text.left(text.size() - 1) + kInchMark + item;
    return item;
}

CFractionEdit::CFractionEdit(QWidget* parent) : QLineEdit(parent) {}

QString& CFractionEdit::SharedBuffer() {
    static QString buffer;
    return buffer;
}

void CFractionEdit::contextMenuEvent(QContextMenuEvent* event) {
    const CToolSettings& settings = ToolSettings();
    bool decimal = false;
    const QStringList items = FractionMenuItems(settings.lengthUnit, settings.lengthPrecision, decimal);
    QMenu menu(this);
    for (const QString& item : items) {
        menu.addAction(item, this, [this, item, decimal] { setText(InsertFractionText(text(), item, decimal)); });
    }
    menu.addSeparator();
    menu.addAction(QString::fromUtf8("复制"), this, [this] { SharedBuffer() = text(); });
    menu.addAction(QString::fromUtf8("粘贴"), this, [this] { setText(SharedBuffer()); });
    menu.exec(event->globalPos());
}
