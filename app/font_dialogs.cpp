#include "app/font_dialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDialog>
#include <QFontInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>
#include <cstdlib>

#include "app/ui_helpers.h"
#include "geometry/units.h"
#include "output/print/qpainter_draw_context.h"
#include "settings/config_defaults.h"
#include "settings/config_values.h"

namespace {

const char* const kFontNames[kDisplayFontCount] = {"系统显示字体", "工具信息提示字体", "T 文字字体", "布纹线字体",
                                                   "尺寸变量字体", "缝份量显示字体", "档差标注显示字体"};
constexpr int kTenThousandthsPerMm = 10000;

}  // namespace

std::array<LOGFONT*, kDisplayFontCount> DisplayFonts() {
    CConfigValues& c = Config();
    return {&c.SystemDisplayFont, &c.ToolHintFont,           &c.TextElementFont,     &c.Display.GrainLineFont,
            &c.Display.SizeVariableFont, &c.Display.SeamAmountFont, &c.Display.GradeStepFont};
}

std::int32_t FontHeightFromEntry(int index, double typed) {
    if (IsPixelFont(index)) return -std::abs(RoundToInt(typed));
    return std::abs(RoundToInt(typed * kTenThousandthsPerMm));
}

double FontHeightShown(int index, const LOGFONT& font) {
    if (IsPixelFont(index)) return std::abs(font.lfHeight);
    return std::abs(font.lfHeight) / double(kTenThousandthsPerMm);
}

QString FontStyleText(const LOGFONT& font) {
    QString text;
    if (font.lfWeight == 700) text += QString::fromUtf8("粗体");
    if (font.lfItalic) text += QString::fromUtf8("斜体");
    return text.isEmpty() ? QString::fromUtf8("规则") : text;
}

LOGFONT LogFontFromQFont(const QFont& font) {
    LOGFONT lf;
    const int pixels = font.pixelSize() > 0 ? font.pixelSize() : QFontInfo(font).pixelSize();
    lf.lfHeight = -std::abs(pixels);
    lf.lfWeight = font.weight() >= QFont::Bold ? 700 : 400;
    lf.lfItalic = font.italic() ? 1 : 0;
    lf.lfUnderline = font.underline() ? 1 : 0;
    lf.lfStrikeOut = font.strikeOut() ? 1 : 0;
    lf.lfFaceName = font.family().toStdString().substr(0, LF_FACESIZE - 1);
    return lf;
}

CSelectFontDlg::CSelectFontDlg(QWidget* parent)
    : QDialog(parent),
      m_pList(new QListWidget(this)),
      m_pFace(new QLineEdit(this)),
      m_pStyle(new QLineEdit(this)),
      m_pHeight(new QLineEdit(this)),
      m_pUnit(new QLabel(this)) {
    setWindowTitle(QString::fromUtf8("选择字体"));
    const auto fonts = DisplayFonts();
    for (int i = 0; i < kDisplayFontCount; ++i) {
        m_pList->addItem(QString::fromUtf8(kFontNames[i]));
        m_fonts[static_cast<std::size_t>(i)] = *fonts[static_cast<std::size_t>(i)];
    }
    m_pFace->setReadOnly(true);
    m_pStyle->setReadOnly(true);
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_pList);
    auto* right = new QVBoxLayout;
    auto* form = new QFormLayout;
    form->addRow(QString::fromUtf8("字体"), m_pFace);
    form->addRow(QString::fromUtf8("式样"), m_pStyle);
    auto* height = new QHBoxLayout;
    height->addWidget(m_pHeight);
    height->addWidget(m_pUnit);
    form->addRow(QString::fromUtf8("高度"), height);
    right->addLayout(form);
    auto* choose = new QPushButton(QString::fromUtf8("设置字体"), this);
    auto* standard = new QPushButton(QString::fromUtf8("默认字体"), this);
    right->addWidget(choose);
    right->addWidget(standard);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    right->addWidget(buttons);
    layout->addLayout(right);
    connect(choose, &QPushButton::clicked, this, &CSelectFontDlg::OnChooseFont);
    connect(standard, &QPushButton::clicked, this, &CSelectFontDlg::OnDefaultFont);
    connect(buttons, &QDialogButtonBox::accepted, this, &CSelectFontDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pList, &QListWidget::currentRowChanged, this, &CSelectFontDlg::ShowEntry);
    connect(m_pHeight, &QLineEdit::textEdited, this, [this](const QString& text) {
        bool ok = false;
        const double typed = text.toDouble(&ok);
        if (ok) m_fonts[static_cast<std::size_t>(Current())].lfHeight = FontHeightFromEntry(Current(), typed);
    });
    m_pList->setCurrentRow(0);
    ShowEntry();
}

int CSelectFontDlg::Current() const { return std::clamp(m_pList->currentRow(), 0, kDisplayFontCount - 1); }

void CSelectFontDlg::ShowEntry() {
    const int index = Current();
    const LOGFONT& font = m_fonts[static_cast<std::size_t>(index)];
    m_pFace->setText(QString::fromStdString(font.lfFaceName));
    m_pHeight->setText(QString::number(FontHeightShown(index, font), 'g', 6));
    m_pStyle->setText(FontStyleText(font));
    m_pUnit->setText(QString::fromUtf8(IsPixelFont(index) ? "像素" : "mm"));
}

void CSelectFontDlg::OnChooseFont() {
    const int index = Current();
    LOGFONT start = m_fonts[static_cast<std::size_t>(index)];
    // The font dialog works in pixels.
    if (!IsPixelFont(index)) start.lfHeight = -TenThousandthsToPixels(start.lfHeight, false);
    const QFont initial = FontFromLogFont(start, nullptr);
    std::optional<QFont> chosen;
    if (m_chooser) {
        chosen = m_chooser(initial);
    } else {
        bool ok = false;
        const QFont font = QFontDialog::getFont(&ok, initial, this);
        if (ok) chosen = font;
    }
    if (!chosen) return;
    LOGFONT result = LogFontFromQFont(*chosen);
    if (!IsPixelFont(index)) result.lfHeight = std::abs(PixelsToTenThousandths(result.lfHeight, false));
    m_fonts[static_cast<std::size_t>(index)] = result;
    ShowEntry();
}

void CSelectFontDlg::OnDefaultFont() {
    const int index = Current();
    // The desktop's general font, its height in 1/10000 mm.
    LOGFONT font = QuerySystemDefaults().GuiFont;
    font.lfHeight = std::abs(PixelsToTenThousandths(font.lfHeight, false));
    if (IsPixelFont(index)) font.lfHeight = -TenThousandthsToPixels(font.lfHeight, false);
    m_fonts[static_cast<std::size_t>(index)] = font;
    ShowEntry();
}

void CSelectFontDlg::accept() {
    const auto fonts = DisplayFonts();
    for (int i = 0; i < kDisplayFontCount; ++i) *fonts[static_cast<std::size_t>(i)] = m_fonts[static_cast<std::size_t>(i)];
    QDialog::accept();
}

CStringFontDialog::CStringFontDialog(const LOGFONT& initial, QWidget* parent)
    : QDialog(parent),
      m_pChooser(new QFontDialog(FontFromLogFont(initial, nullptr), this)),
      m_pAllFonts(new QCheckBox(QString::fromUtf8("修改款式中所有T文字的字体"), this)),
      m_pAllHeights(new QCheckBox(QString::fromUtf8("修改款式中所有T文字的高度"), this)) {
    setWindowTitle(m_pChooser->windowTitle());
    // The chooser is a part of this dialog: its own buttons give way to ours.
    m_pChooser->setWindowFlags(Qt::Widget);
    m_pChooser->setOptions(QFontDialog::DontUseNativeDialog | QFontDialog::NoButtons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_pChooser, 1);
    auto* boxes = new QHBoxLayout;
    boxes->addWidget(m_pAllFonts);
    boxes->addWidget(m_pAllHeights);
    layout->addLayout(boxes);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CStringFontDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

LOGFONT CStringFontDialog::GetLogFont() const { return LogFontFromQFont(m_pChooser->currentFont()); }

void CStringFontDialog::accept() {
    // A box in its third state leaves its flag as it was.
    if (m_pAllFonts->checkState() != Qt::PartiallyChecked) m_bAllFonts = m_pAllFonts->isChecked() ? 1 : 0;
    if (m_pAllHeights->checkState() != Qt::PartiallyChecked) m_bAllHeights = m_pAllHeights->isChecked() ? 1 : 0;
    QDialog::accept();
}
