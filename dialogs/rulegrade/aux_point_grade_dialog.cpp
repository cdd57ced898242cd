#include "dialogs/rulegrade/aux_point_grade_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <cmath>

#include "dialogs/tools/length_dialogs.h"
#include "geometry/units.h"
#include "tools/grading/grading_dialog_requests.h"

CAuxPointGradeDlg::CAuxPointGradeDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("辅助线点放码"));
    setModal(false);
    auto* layout = new QHBoxLayout(this);
    m_pTable = new QTableWidget(0, 1, this);
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(m_pTable);
    auto* side = new QVBoxLayout;
    auto* group = new QGroupBox(QString::fromUtf8("定位方式"), this);
    auto* groupLayout = new QVBoxLayout(group);
    const char* modes[] = {"距离某边线点距离", "两边线点间比例"};
    for (int mode = 0; mode < 2; ++mode) {
        m_pMode[mode] = new QRadioButton(QString::fromUtf8(modes[mode]), group);
        groupLayout->addWidget(m_pMode[mode]);
        connect(m_pMode[mode], &QRadioButton::clicked, this, [this, mode] {
            if (!m_pState) return;
            m_pState->mode = mode;
            if (m_pState->refill) m_pState->refill();
            WriteValues();
        });
    }
    side->addWidget(group);
    m_pPick = new QPushButton(QString::fromUtf8("更改定位点"), this);
    side->addWidget(m_pPick);
    // Steps, all groups, equal and even sizes are not offered yet.
    for (const char* text : {"档差", "所有组"}) {
        auto* box = new QCheckBox(QString::fromUtf8(text), this);
        box->setEnabled(false);
        side->addWidget(box);
    }
    for (const char* text : {"各码相等", "均码"}) {
        auto* button = new QPushButton(QString::fromUtf8(text), this);
        button->setEnabled(false);
        side->addWidget(button);
    }
    m_pApply = new QPushButton(QString::fromUtf8("应用"), this);
    m_pApply->setDefault(true);
    m_pClose = new QPushButton(QString::fromUtf8("关闭"), this);
    side->addWidget(m_pApply);
    side->addWidget(m_pClose);
    layout->addLayout(side);
    connect(m_pPick, &QPushButton::clicked, this, [this] {
        if (m_pState) m_pState->anchorPicking = 1;
        if (parentWidget()) parentWidget()->update();
    });
    connect(m_pApply, &QPushButton::clicked, this, [this] {
        std::vector<double> values;
        if (m_pState && m_pState->apply && ReadValues(values)) m_pState->apply(values);
        WriteValues();
    });
    connect(m_pClose, &QPushButton::clicked, this, [this] {
        if (m_pState) m_pState->open = 0;
        hide();
    });
}

void CAuxPointGradeDlg::Load(CAuxPointGradeDialogRequest& request) {
    m_pState = request.state;
    m_nUnitsPerMM = request.unitsPerMM > 0 ? request.unitsPerMM : 10;
    m_pTable->setRowCount(static_cast<int>(request.sizeNames.size()));
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        m_pTable->setVerticalHeaderItem(r, new QTableWidgetItem(QString::fromStdString(request.sizeNames[r])));
        m_pTable->setItem(r, 0, new QTableWidgetItem);
    }
    WriteValues();
}

void CAuxPointGradeDlg::WriteValues() {
    if (!m_pState) return;
    const int mode = m_pState->mode == 1 ? 1 : 0;
    m_pMode[mode]->setChecked(true);
    m_pTable->setHorizontalHeaderItem(0, new QTableWidgetItem(QString::fromUtf8(mode ? "比例" : "长度")));
    const bool filled = static_cast<int>(m_pState->values.size()) == m_pTable->rowCount();
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        const double v = filled ? m_pState->values[static_cast<std::size_t>(r)] : 0.0;
        m_pTable->item(r, 0)->setText(mode ? QString::number(std::fabs(v), 'f', 2)
                                           : LengthToText(RoundToInt(v), m_nUnitsPerMM));
    }
}

bool CAuxPointGradeDlg::ReadValues(std::vector<double>& out) const {
    out.clear();
    if (!m_pState) return false;
    for (int r = 0; r < m_pTable->rowCount(); ++r) {
        const QString text = m_pTable->item(r, 0)->text();
        out.push_back(m_pState->mode == 1 ? text.toDouble() : TextToLength(text, m_nUnitsPerMM));
    }
    return !out.empty();
}

bool RunAuxPointGradeDialog(CAuxPointGradeDialogRequest& request, QWidget* parent) {
    if (!request.state) return false;
    auto* dialog = parent ? parent->findChild<CAuxPointGradeDlg*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
    if (!request.show) {
        if (dialog) dialog->hide();
        return true;
    }
    if (!dialog) dialog = new CAuxPointGradeDlg(parent);
    dialog->Load(request);
    dialog->show();
    return true;
}
