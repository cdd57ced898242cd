// The main frame's length comparison window: made with the frame's
// windows, reached by the comparison tool through the view, measured again
// when the grading bars refresh and emptied when the style is replaced.
#include <QFileDialog>
#include <QInputDialog>

#include "app/design_doc.h"
#include "app/design_view.h"
#include "app/main_frame.h"
#include "dialogs/measure/compare_length_dialog.h"
#include "tools/base/command_ids.h"

void CMainFrame::CreateCompareLengthWindow() {
    CCompareLengthDlg::Host host;
    host.style = [this] { return m_pView->GetStyle(); };
    host.repaintView = [this] { m_pView->InvalidateView(); };
    host.askExcelPath = [this]() -> QString {
        if (m_pathChooser) {
            const std::optional<std::string> path = m_pathChooser(ID_TOOL_COMPARE_LENGTH);
            return path ? QString::fromStdString(*path) : QString();
        }
        return QFileDialog::getSaveFileName(this, QString(), QStringLiteral("长度比较表.xlsx"),
                                            QStringLiteral("Excel 2007 (*.xlsx)"));
    };
    host.askTableName = [this](QString& name) {
        bool ok = false;
        const QString typed =
            QInputDialog::getText(this, QStringLiteral("长度比较表名"), QStringLiteral("表名"), QLineEdit::Normal, name, &ok);
        if (ok) name = typed;
        return ok;
    };
    host.print = [this](const std::function<bool(QPagedPaintDevice&)>& print) {
        return PrintToChosenDevice(ID_TOOL_COMPARE_LENGTH, true, print);
    };
    host.documentPath = [this] { return m_pDocument ? QString::fromStdString(m_pDocument->GetPathName()) : QString(); };
    // The first time beside the design view, at its top right corner.
    host.placeFirstTime = [this](QDialog* dialog) {
        const QPoint corner = m_pView->mapToGlobal(QPoint(m_pView->width(), 0));
        dialog->move(corner.x() - dialog->width(), corner.y());
    };
    m_pCompareLength = new CCompareLengthDlg(std::move(host), this);
    m_pView->SetCompareLengthWindow(m_pCompareLength);
}

void CMainFrame::RecalculateCompareLength() {
    if (m_pCompareLength) m_pCompareLength->Recalculate(nullptr);
}

void CMainFrame::ReloadCompareLength() {
    if (m_pCompareLength) m_pCompareLength->Reload();
}

void CMainFrame::ForgetCompareLengthStyle() {
    if (m_pCompareLength) m_pCompareLength->ForgetStyle();
}
