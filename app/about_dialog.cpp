#include "app/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/string_table.h"

namespace {
constexpr int kIdsAboutTitle = 10018;
// Product line, legal notice, maker and web line.
constexpr int kLineIds[] = {10019, 10020, 10021, 10023};
}  // namespace

CAboutDlg::CAboutDlg(const std::string& versionId, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromStdString(qmkvt::LoadString(kIdsAboutTitle)));
    auto* layout = new QVBoxLayout(this);
    auto addLine = [&](const std::string& text) {
        auto* label = new QLabel(QString::fromStdString(text), this);
        label->setVisible(!text.empty());
        layout->addWidget(label);
        m_lines.push_back(label);
    };
    for (int id : kLineIds) addLine(qmkvt::LoadString(id));
    addLine(versionId);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);
}

QStringList CAboutDlg::ShownLines() const {
    QStringList lines;
    for (const QLabel* label : m_lines)
        if (!label->text().isEmpty()) lines << label->text();
    return lines;
}
