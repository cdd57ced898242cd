#include "app/pattern_error_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QListWidget>
#include <QVBoxLayout>

#include <algorithm>

#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "model/style_records.h"
#include "platform/string_table.h"
#include "settings/config_values.h"

namespace {

enum : int { IDS_ERROR_PATTERN = 20201, IDS_ERROR_SIZE = 20148, IDS_FIRST_ERROR_MESSAGE = 22057 };

// Error codes 1 to 5 have their messages at consecutive string ids.
std::string ErrorMessage(int code) {
    return code >= kErrOutlineCrossesItself && code <= kErrExtensionTooLong
               ? qmkvt::LoadString(IDS_FIRST_ERROR_MESSAGE + code - kErrOutlineCrossesItself)
               : std::string();
}

std::vector<CGPattern*> StylePatterns(const CGStyle& style) {
    std::vector<CGPattern*> list;
    for (int i = 0; i < style.GetPatternCount(); ++i) list.push_back(style.GetPatternAt(i));
    return list;
}

}  // namespace

std::vector<std::string> PatternErrorLines(const CGStyle& style) {
    std::vector<std::string> lines;
    for (const CElementRef& e : StyleErrorList(&style)) {
        const int number = style.GetPieceNumber(e.element);
        if (number < 0 || !e.element || e.element->IsLinkedTwin() || style.GetPatternIndex(e.element) < 0) continue;
        const CGSizeItem* size = style.GetSize(e.index);
        lines.push_back("[" + std::to_string(number + 1) + "]" + qmkvt::LoadString(IDS_ERROR_PATTERN) +
                        e.element->GetName() + "," + qmkvt::LoadString(IDS_ERROR_SIZE) + ":" +
                        (size ? size->GetName() : std::string()) + "," + ErrorMessage(e.value));
    }
    return lines;
}

CPatternErrorDlg::CPatternErrorDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("错误提示框"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);
    m_pList = new QListWidget(this);
    m_pList->setStyleSheet("color: rgb(255, 0, 0)");
    layout->addWidget(m_pList);
    m_pCheckErrors = new QCheckBox(QString::fromUtf8("检查纸样错误"), this);
    auto* types = new QGroupBox(QString::fromUtf8("检查类型"), this);
    auto* typeLayout = new QVBoxLayout(types);
    m_pCheckOutlines = new QCheckBox(QString::fromUtf8("边线及缝份"), types);
    m_pCheckGrain = new QCheckBox(QString::fromUtf8("布纹线"), types);
    typeLayout->addWidget(m_pCheckOutlines);
    typeLayout->addWidget(m_pCheckGrain);
    layout->addWidget(m_pCheckErrors);
    layout->addWidget(types);
    const CDisplaySettings& d = Config().Display;
    m_pCheckErrors->setChecked(d.CheckPatternErrors != 0);
    m_pCheckOutlines->setChecked(d.ErrorCheckTypes <= 0 || (d.ErrorCheckTypes & (kOutline | kInnerOutline)));
    m_pCheckGrain->setChecked(d.ErrorCheckTypes <= 0 || (d.ErrorCheckTypes & kGrainLine));
    ApplySwitches();
    connect(m_pCheckErrors, &QCheckBox::clicked, this, &CPatternErrorDlg::SetCheckErrors);
    connect(m_pCheckOutlines, &QCheckBox::clicked, this, &CPatternErrorDlg::SetCheckOutlines);
    connect(m_pCheckGrain, &QCheckBox::clicked, this, &CPatternErrorDlg::SetCheckGrainLines);
}

void CPatternErrorDlg::UpdateErrors(CGStyle* style) {
    m_pStyle = style;
    if (!style) return;
    const std::vector<CGPattern*> patterns = StylePatterns(*style);
    CElementRefList& errors = StyleErrorList(style);
    std::erase_if(errors, [&](const CElementRef& e) {
        return std::find(patterns.begin(), patterns.end(), e.element) == patterns.end();
    });
    if (errors.empty()) {
        m_pList->clear();
        m_shownLines.clear();
        m_shownErrors.clear();
        m_shownPatterns.clear();
        return;
    }
    if (!isVisible()) show();
    if (errors == m_shownErrors && patterns == m_shownPatterns) return;
    std::vector<std::string> lines = PatternErrorLines(*style);
    if (lines != m_shownLines) {
        m_pList->clear();
        for (const std::string& line : lines) m_pList->addItem(QString::fromStdString(line));
        m_pList->scrollToBottom();
        m_shownLines = std::move(lines);
    }
    m_shownErrors = errors;
    m_shownPatterns = patterns;
}

void CPatternErrorDlg::closeEvent(QCloseEvent* event) {
    // Listed errors keep the window open.
    if (m_pList->count() > 0) return event->ignore();
    QDialog::closeEvent(event);
}

void CPatternErrorDlg::ApplySwitches() {
    m_pCheckOutlines->setEnabled(m_pCheckErrors->isChecked());
    m_pCheckGrain->setEnabled(m_pCheckErrors->isChecked());
}

void CPatternErrorDlg::MarkExamined(int typeMask) {
    if (!m_pStyle) return;
    for (CGPattern* p : StylePatterns(*m_pStyle)) {
        if (p->IsLinkedTwin()) continue;
        for (int i = 0; i < p->GetElementCount(); ++i) {
            CGPPrimitive* e = p->GetElementAt(i);
            if (e->GetType() & typeMask) e->SetModified(-1);
        }
    }
    if (parentWidget()) parentWidget()->update();
}

void CPatternErrorDlg::SetCheckErrors(bool on) {
    m_pCheckErrors->setChecked(on);
    Config().Display.CheckPatternErrors = on ? 1 : 0;
    CurveSettings().checkPatternErrors = Config().Display.CheckPatternErrors;
    if (on) {
        MarkExamined((m_pCheckOutlines->isChecked() ? kAnyOutline : 0) | (m_pCheckGrain->isChecked() ? kGrainLine : 0));
    } else if (m_pStyle) {
        StyleErrorList(m_pStyle).clear();
        m_pList->clear();
        m_shownLines.clear();
        m_shownErrors.clear();
    }
    ApplySwitches();
}

void CPatternErrorDlg::SetCheckOutlines(bool on) {
    SetCheckType(m_pCheckOutlines, on, kAnyOutline, kGrainLine, false);
}

void CPatternErrorDlg::SetCheckGrainLines(bool on) {
    SetCheckType(m_pCheckGrain, on, kGrainLine, kAnyOutline, true);
}

// One of the two check types: its element types, what the set becomes when
// every type was checked before, and whether its errors are the grain-line ones.
void CPatternErrorDlg::SetCheckType(QCheckBox* box, bool on, int types, int othersWhenAll, bool grainErrors) {
    box->setChecked(on);
    int& checked = Config().Display.ErrorCheckTypes;
    if (on) {
        MarkExamined(types);
        if (checked >= 0) checked |= types;
    } else {
        if (m_pStyle) {
            std::erase_if(StyleErrorList(m_pStyle), [grainErrors](const CElementRef& e) {
                return (e.value == kErrGrainLineOutside) == grainErrors;
            });
        }
        checked = checked == -1 ? othersWhenAll : (checked & ~types);
    }
    CurveSettings().checkElementMask = checked;
    UpdateErrors(m_pStyle);
}
