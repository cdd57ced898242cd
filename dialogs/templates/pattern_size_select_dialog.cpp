#include "dialogs/templates/pattern_size_select_dialog.h"

#include "dialogs/templates/template_dialog_buttons.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

#include "model/pattern.h"
#include "model/style.h"
#include "model/style_records.h"

namespace {

QString SelectText(const char* utf8) { return QString::fromUtf8(utf8); }

// A multiple-selection list in a group with its "全选" button above.
QListWidget* SelectColumn(QDialog* dialog, QGridLayout* grid, int column, const char* title) {
    auto* box = new QGroupBox(SelectText(title), dialog);
    auto* layout = new QVBoxLayout(box);
    auto* all = new QPushButton(SelectText("全选"), box);
    auto* list = new QListWidget(box);
    list->setSelectionMode(QAbstractItemView::MultiSelection);
    layout->addWidget(all);
    layout->addWidget(list);
    QObject::connect(all, &QPushButton::clicked, list, &QListWidget::selectAll);
    grid->addWidget(box, 0, column);
    return list;
}

std::vector<int> SelectFlags(const QListWidget* list) {
    std::vector<int> flags;
    for (int i = 0; i < list->count(); ++i) flags.push_back(list->item(i)->isSelected() ? 1 : 0);
    return flags;
}

}  // namespace

CPatternSizeSelectDlg::CPatternSizeSelectDlg(CGStyle* style, QWidget* parent) : QDialog(parent) {
    setWindowTitle(SelectText("选择"));
    showMessage = [this](const std::string& text) {
        QMessageBox::information(this, windowTitle(), QString::fromStdString(text));
    };
    auto* layout = new QVBoxLayout(this);
    auto* grid = new QGridLayout;
    m_pieces = SelectColumn(this, grid, 0, "纸样");
    m_sizes = SelectColumn(this, grid, 1, "号型");
    layout->addLayout(grid);
    AddTemplateDialogButtons(this, layout);
    if (!style) return;
    int k = 0;
    for (int i = 0; i < style->GetPatternCount(); ++i) {
        const CGPattern* p = style->GetPatternAt(i);
        if (!p || p->IsLinkedTwin()) continue;
        auto* item = new QListWidgetItem(QString("%1  ").arg(++k) + QString::fromStdString(p->GetName()), m_pieces);
        item->setSelected(true);
        m_patternFlags.push_back(1);
    }
    for (int s = 0; s < style->GetSizeCount(); ++s) {
        const CGSizeItem* size = style->GetSize(s);
        auto* item = new QListWidgetItem(QString::fromStdString(size ? size->GetName() : std::string()), m_sizes);
        item->setSelected(true);
        m_sizeFlags.push_back(1);
    }
}

void CPatternSizeSelectDlg::accept() {
    m_patternFlags = SelectFlags(m_pieces);
    m_sizeFlags = SelectFlags(m_sizes);
    const auto none = [](const std::vector<int>& f) { return std::find(f.begin(), f.end(), 1) == f.end(); };
    if (none(m_patternFlags) || none(m_sizeFlags)) {
        showMessage("没有选择输出的纸样或者号型!");
        return;
    }
    QDialog::accept();
}
