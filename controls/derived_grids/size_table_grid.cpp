#include "controls/derived_grids/size_table_grid.h"

#include <QMenu>

QMenu* CSizeTableGrid::CreateCellMenu(QWidget* parent) {
    int r = -1, c = -1, l = -1;
    if (GetRowCount() < 2 || !GetCurrentCell(&r, &c, &l)) return nullptr;
    auto add = [this](QMenu* menu, const QString& text, int command) {
        QAction* a = menu->addAction(text);
        a->setData(command);
        connect(a, &QAction::triggered, this, [this, command] { emit menuCommand(command); });
        return a;
    };
    if (r > 0 && c >= 2) {
        auto* menu = new QMenu(parent);
        // "计算尺寸" computes nothing: shown disabled.
        add(menu, QString::fromUtf8("计算尺寸"), kSizeTableCompute)->setEnabled(false);
        const std::vector<std::string> texts = stepTexts ? stepTexts() : std::vector<std::string>();
        for (int k = 0; k < 10; ++k)
            add(menu, k < static_cast<int>(texts.size()) ? QString::fromStdString(texts[k]) : QString::number((k + 1) * 0.5),
                kSizeTableFirstStep + k);
        return menu;
    }
    if ((r > 0 && (c == 0 || c == 1)) || (r == 0 && c >= 2)) {
        auto* menu = new QMenu(parent);
        add(menu, QString::fromUtf8(c == 0 ? "插入一组" : "插入"), kSizeTableInsert);
        add(menu, QString::fromUtf8(c == 0 ? "删除一组" : "删除"), kSizeTableDelete);
        if (r > 0) add(menu, QString::fromUtf8("基码"), kSizeTableBase);
        return menu;
    }
    return nullptr;
}

void CSizeTableGrid::ShowContextMenu(int x, int y) {
    QMenu* menu = CreateCellMenu(this);
    if (!menu) return;
    menu->exec(viewport()->mapToGlobal(QPoint(x, y)));
    delete menu;
}

void CSizeTableGrid::paintEvent(QPaintEvent* event) {
    for (int r = 1; r < GetRowCount(); ++r)
        for (int l = 0; l < GetLineCount(r); ++l) {
            const bool base = l == GetMarkedLine(r);
            const COLORREF back = !base ? 0xFFFFFF : r == GetMarkedRow() ? 0xD8E9EC : 0xFFF0F0;
            for (int c = 1; c < GetColumnCount(); ++c) SetCellColors(r, c, l, 0, back);
        }
    CGridCtrl::paintEvent(event);
}
