#include "app/about_dialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/string_table.h"
#include "settings/config_values.h"

namespace {
constexpr int kIdsAboutTitle = 10018;
constexpr int kIdsProductLine = 10019;
constexpr int kIdsLegalLine = 10020;
constexpr int kIdsMakerLine = 10021;
constexpr int kIdsContactLine = 10022;
constexpr int kIdsWebLine = 10023;

// Simplified and traditional Chinese and Brazilian Portuguese carry a
// contact line.
bool HasContactLine(int languageIndex) { return languageIndex == 0 || languageIndex == 1 || languageIndex == 11; }
}  // namespace

CAboutDlg::CAboutDlg(const std::string& versionId, QWidget* parent, int languageIndex) : CTimerDialog(parent) {
    if (languageIndex < 0) languageIndex = Config().LanguageIndex;
    setWindowTitle(QString::fromStdString(qmkvt::LoadString(kIdsAboutTitle)));
    auto* layout = new QVBoxLayout(this);
    auto addLine = [&](const std::string& text) {
        auto* label = new QLabel(QString::fromStdString(text), this);
        label->setVisible(!text.empty());
        layout->addWidget(label);
        m_lines.push_back(label);
    };
    using qmkvt::LoadString;
    addLine(LoadString(kIdsProductLine));
    addLine(LoadString(kIdsLegalLine));
    addLine(versionId);
    addLine(LoadString(kIdsMakerLine));
    addLine(HasContactLine(languageIndex) ? LoadString(kIdsContactLine) : std::string());
    addLine(LoadString(kIdsWebLine));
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
