#include "dialogs/measure/compare_length_dialog.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

#include "controls/grid/grid_ctrl.h"
#include "dialogs/grading/size_group_grid.h"
#include "geometry/units.h"
#include "model/style.h"
#include "settings/config_values.h"
#include "tools/measure/compare_length_record.h"
#include "tools/measure/compare_length_tool.h"

namespace {

constexpr int kCompareGridId = 201;

QString CompareQt(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

CCompareLengthDlg::CCompareLengthDlg(Host host, QWidget* parent) : QDialog(parent), m_host(std::move(host)) {
    setWindowTitle(QStringLiteral("长度比较"));
    setModal(false);
    m_pGrid = new CGridCtrl(this, kCompareGridId);
    m_pGrid->setMinimumSize(360, 160);
    static const char* const kModeTexts[3] = {"长度", "水平X", "垂直Y"};
    auto* buttons = new QHBoxLayout;
    for (int m = 0; m < 3; ++m) {
        m_pModes[m] = new QRadioButton(QString::fromUtf8(kModeTexts[m]), this);
        m_pModes[m]->setChecked(m == 0);
        buttons->addWidget(m_pModes[m]);
        connect(m_pModes[m], &QRadioButton::toggled, this, [this, m](bool on) {
            if (on) SetMode(m);
        });
    }
    m_pClear = new QPushButton(QStringLiteral("清除"), this);
    m_pRecord = new QPushButton(QStringLiteral("记录"), this);
    m_pPrint = new QPushButton(QStringLiteral("打印"), this);
    m_pExcel = new QPushButton(QStringLiteral("输出Excel"), this);
    for (QPushButton* b : {m_pClear, m_pRecord, m_pPrint, m_pExcel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    connect(m_pClear, &QPushButton::clicked, this, &CCompareLengthDlg::Clear);
    connect(m_pRecord, &QPushButton::clicked, this, &CCompareLengthDlg::Record);
    connect(m_pPrint, &QPushButton::clicked, this, &CCompareLengthDlg::OnPrint);
    connect(m_pExcel, &QPushButton::clicked, this, &CCompareLengthDlg::OnExportExcel);
    // The grid takes the room; the buttons stay along the bottom edge.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(5, 5, 5, 5);
    layout->addWidget(m_pGrid, 1);
    layout->addLayout(buttons);
    m_state.Clear(m_host.style ? m_host.style() : nullptr);
    ResetTable();
    m_pRecord->setEnabled(false);
}

CCompareLengthDlg::~CCompareLengthDlg() = default;

CCompareTextFormat CCompareLengthDlg::TextFormat() const {
    CCompareTextFormat format;
    format.unitsPerMM = m_state.m_pStyle ? m_state.m_pStyle->GetUnitsPerMM() : 10;
    format.unit = Config().Display.DisplayUnit;
    format.precision = Config().Display.DisplayPrecision;
    format.exactInch = Config().ExactInchComparison;
    return format;
}

void CCompareLengthDlg::ForgetStyle() {
    m_state.Clear(nullptr);
    m_table = CCompareTable();
    m_pGrid->DeleteAllRows();
    m_pGrid->viewport()->update();
    UpdateRecordButton();
}

// ---- The table ----

void CCompareLengthDlg::WriteGrid() {
    const int groups = static_cast<int>(m_table.rows.size());
    const int defaultWidth = groups <= 1 ? 68 : 52;
    // The widths the user gave columns 1 to 6 survive.
    int widths[7];
    for (int c = 1; c < 7; ++c) {
        int w = -1;
        if (c < m_pGrid->GetColumnCount()) m_pGrid->GetColumnWidth(c, &w);
        widths[c] = w > 0 ? w : defaultWidth;
    }
    CSizeGridShape shape;
    shape.columns = 7;
    for (const CCompareTableRow& row : m_table.rows) {
        shape.lines.push_back(static_cast<int>(row.lines.size()));
        shape.markedLines.push_back(row.markedLine);
    }
    if (shape.lines.empty()) shape.lines.push_back(1);
    shape.markedGroup = m_table.markedRow - 1;
    LayOutSizeGroups(*m_pGrid, shape, groups <= 1 ? 107 : 105);
    while (m_pGrid->GetColumnCount() < m_table.ColumnCount()) m_pGrid->AppendColumn();
    for (int c = 0; c < m_table.ColumnCount(); ++c) {
        m_pGrid->SetCellText(0, c, 0, m_table.headers[static_cast<size_t>(c)]);
        m_pGrid->SetHeaderEditType(c, kGridEditNone);
        m_pGrid->SetColumnEditType(c, kGridEditNone);
    }
    for (int r = 0; r < groups; ++r) {
        const CCompareTableRow& row = m_table.rows[static_cast<size_t>(r)];
        for (int l = 0; l < static_cast<int>(row.lines.size()); ++l) {
            const CCompareTableLine& line = row.lines[static_cast<size_t>(l)];
            if (l == 0) m_pGrid->SetCellText(r + 1, 0, 0, row.groupName);
            m_pGrid->SetCellText(r + 1, 1, l, line.sizeName);
            m_pGrid->SetLineData(r + 1, l, line.colour);
            for (int c = 0; c < static_cast<int>(line.cells.size()); ++c)
                m_pGrid->SetCellText(r + 1, c + kCompareDiffColumn, l, line.cells[static_cast<size_t>(c)]);
            for (int c = kCompareDiffColumn; c < m_table.ColumnCount(); ++c) {
                const COLORREF back = c == kCompareDiffColumn        ? kCompareDiffColour
                                      : c == kCompareStepColumn      ? kCompareStepColour
                                      : c == kCompareNeighbourColumn ? kCompareNeighbourColour
                                                                     : RGB(255, 255, 255);
                m_pGrid->SetCellColors(r + 1, c, l, RGB(0, 0, 0), back);
            }
        }
    }
    m_pGrid->SetColumnWidth(0, widths[1]);
    for (int c = 1; c < 7; ++c) m_pGrid->SetColumnWidth(c, widths[c]);
    for (int c = 7; c < m_table.ColumnCount(); ++c) m_pGrid->SetColumnWidth(c, defaultWidth);
    m_pGrid->HideEditors();
    m_pGrid->RecalcLayout();
    m_pGrid->viewport()->update();
}

void CCompareLengthDlg::UpdateRecordButton() {
    const bool recordable = m_state.m_nMeasureMode == kCompareLength && m_state.m_bMeasurable &&
                            !m_state.m_plus.IsEmpty() && !m_state.m_bRecorded && m_pTool;
    m_pRecord->setEnabled(recordable);
}

void CCompareLengthDlg::ResetTable() {
    const int mode = m_state.m_nMeasureMode;
    m_state.Clear(m_host.style ? m_host.style() : nullptr);
    m_state.m_nMeasureMode = mode;
    if (m_state.m_pStyle) m_table = BuildCompareLayout(*m_state.m_pStyle, mode);
    else m_table = CCompareTable();
    WriteGrid();
    UpdateRecordButton();
}

void CCompareLengthDlg::FillTable() {
    if (!m_state.m_pStyle) return;
    m_table = BuildCompareLayout(*m_state.m_pStyle, m_state.m_nMeasureMode);
    FillCompareTable(m_state, TextFormat(), m_table);
    WriteGrid();
    UpdateRecordButton();
}

void CCompareLengthDlg::Recalculate(CGStyle* style) {
    CGStyle* current = m_host.style ? m_host.style() : nullptr;
    if (!style) style = current;
    if (style && style == m_state.m_pStyle && style == current && m_state.ValidatePicks(style)) {
        FillTable();
        return;
    }
    ResetTable();
}

void CCompareLengthDlg::ShowWindow() {
    show();
    raise();
}

void CCompareLengthDlg::SetCompareTool(CKRVTool* tool) {
    m_pTool = dynamic_cast<CTCompareLength*>(tool);
    UpdateRecordButton();
}

void CCompareLengthDlg::showEvent(QShowEvent* event) {
    if (m_bFirstShow) {
        m_bFirstShow = false;
        if (m_host.placeFirstTime) m_host.placeFirstTime(this);
    }
    QDialog::showEvent(event);
}

// ---- Commands ----

void CCompareLengthDlg::SetMode(int mode) {
    if (mode < kCompareLength || mode > kCompareHeight) return;
    if (!m_pModes[mode]->isChecked()) {
        m_pModes[mode]->setChecked(true);   // comes back here through the toggle
        return;
    }
    m_state.m_nMeasureMode = mode;
    Recalculate(m_state.m_pStyle);
}

void CCompareLengthDlg::Clear() {
    ResetTable();
    if (m_pTool) m_pTool->Reset();
    m_pRecord->setEnabled(false);
}

void CCompareLengthDlg::Record() {
    if (!m_pTool) return;
    bool single = false;
    if (m_pTool->RecordWindowComparison(CompareRecordSymbols(), single) && m_host.repaintView) m_host.repaintView();
    m_pTool->Reset();
    UpdateRecordButton();
}

bool CCompareLengthDlg::ExportExcel(const QString& path) { return m_pGrid->ExportToExcelFile(path) != 0; }

void CCompareLengthDlg::OnExportExcel() {
    if (!m_host.askExcelPath) return;
    const QString path = m_host.askExcelPath();
    if (!path.isEmpty()) ExportExcel(path);
}

void CCompareLengthDlg::OnPrint() {
    if (!m_state.m_pStyle || !m_host.print) return;
    QString title = QStringLiteral("长度比较表");
    if (m_host.askTableName && !m_host.askTableName(title)) return;
    m_host.print([&](QPagedPaintDevice& device) { return PrintTo(device, title); });
}

// The printout: the title, the date and unit, a box of the style's
// information and the table, in tenths of a millimetre.
bool CCompareLengthDlg::PrintTo(QPagedPaintDevice& device, const QString& title) {
    const CGStyle* style = m_state.m_pStyle;
    if (!style || m_table.rows.empty()) return false;
    QPainter painter(&device);
    if (!painter.isActive()) return false;
    const double perTenth = device.logicalDpiX() / 254.0;
    painter.scale(perTenth, device.logicalDpiY() / 254.0);
    const int pageWidth = static_cast<int>(device.width() / perTenth);
    const int left = 60, h = 80;
    const int w = pageWidth - 2 * left - 20;
    int top = 60;
    painter.setPen(QPen(Qt::black, 2));
    QFont font = painter.font();
    font.setPixelSize(55);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(left, top, w, h * 3 / 2), Qt::AlignCenter, title);
    top += h * 3 / 2;
    font.setPixelSize(35);
    font.setBold(false);
    painter.setFont(font);
    const QDate today = QDate::currentDate();
    const QString date = QStringLiteral("%1-%2-%3   单位:%4")
                             .arg(today.year())
                             .arg(today.month())
                             .arg(today.day())
                             .arg(CompareQt(GetUnitName(Config().Display.DisplayUnit)));
    painter.drawText(QRect(left, top, w - h / 2, h), Qt::AlignRight | Qt::AlignBottom, date);
    top += h;
    // The style box.
    for (int k = 0; k <= 3; ++k) painter.drawLine(left, top + k * h, left + w, top + k * h);
    painter.drawLine(left, top, left, top + 3 * h);
    painter.drawLine(left + w, top, left + w, top + 3 * h);
    painter.drawLine(left + w / 3, top, left + w / 3, top + 2 * h);
    const QString path = m_host.documentPath ? m_host.documentPath() : QString();
    auto boxText = [&](int x, int y, int width, const QString& text) {
        painter.drawText(QRect(x + 8, y, width - 8, h), Qt::AlignLeft | Qt::AlignVCenter, text);
    };
    boxText(left, top, w / 3, QStringLiteral("款式:  ") + CompareQt(style->GetStyleName()));
    boxText(left + w / 3, top, w - w / 3, QStringLiteral("电脑档案名:  ") + path);
    boxText(left, top + h, w / 3, QStringLiteral("客户:  ") + CompareQt(style->GetCustomerName()));
    boxText(left + w / 3, top + h, w - w / 3, QStringLiteral("定单号:  ") + CompareQt(style->GetOrderNumber()));
    boxText(left, top + 2 * h, w, QStringLiteral("简述:  ") + CompareQt(style->GetDescription()));
    top += 3 * h;
    // The table, its columns spread over the printable width.
    const int columns = m_table.ColumnCount();
    std::vector<int> x(static_cast<size_t>(columns) + 1, left);
    for (int c = 0; c < columns; ++c) x[static_cast<size_t>(c) + 1] = left + w * (c + 1) / columns;
    int lines = 0;
    for (const CCompareTableRow& row : m_table.rows) lines += static_cast<int>(row.lines.size());
    const int bottom = top + (lines + 1) * h;
    painter.drawLine(left, top, left + w, top);
    painter.drawLine(left, bottom, left + w, bottom);
    for (int c = 0; c <= columns; ++c)
        painter.drawLine(x[static_cast<size_t>(c)], c == 1 ? top + h : top, x[static_cast<size_t>(c)], bottom);
    for (int c = 1; c < columns; ++c)
        painter.drawText(QRect(x[c], top, x[c + 1] - x[c], h), Qt::AlignCenter, CompareQt(m_table.headers[c]));
    int y = top + h;
    for (const CCompareTableRow& row : m_table.rows) {
        for (size_t l = 0; l < row.lines.size(); ++l, y += h) {
            painter.drawLine(l == 0 ? left : x[1], y, left + w, y);
            const int third = (x[2] - x[1]) / 3;
            if (l == 0) painter.drawText(QRect(x[0] + third, y, x[1] - x[0] - third, h), Qt::AlignLeft | Qt::AlignVCenter, CompareQt(row.groupName));
            if (static_cast<int>(l) == row.markedLine) {
                painter.drawEllipse(QPoint(x[1] + third / 2, y + h / 2), 15, 15);
                painter.setBrush(Qt::black);
                painter.drawEllipse(QPoint(x[1] + third / 2, y + h / 2), 4, 4);
                painter.setBrush(Qt::NoBrush);
            }
            painter.drawText(QRect(x[1] + third, y, x[2] - x[1] - third, h), Qt::AlignLeft | Qt::AlignVCenter,
                             CompareQt(row.lines[l].sizeName));
            const auto& cells = row.lines[l].cells;
            for (size_t c = 0; c < cells.size() && c + 2 < static_cast<size_t>(columns); ++c)
                painter.drawText(QRect(x[c + 2], y, x[c + 3] - x[c + 2], h), Qt::AlignCenter, CompareQt(cells[c]));
        }
    }
    return true;
}
