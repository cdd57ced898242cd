#include "dialogs/settings/setup_page_plot.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "dialogs/settings/setup_lengths.h"
#include "geometry/units.h"
#include "settings/config_values.h"

namespace {

QString PlotPageText(const char* utf8) { return QString::fromUtf8(utf8); }

// An edit named after its control number; digits-only edits take no point.
QLineEdit* PlotPageEdit(QWidget* owner, int id, bool digitsOnly) {
    auto* e = new QLineEdit(owner);
    e->setObjectName(QString::number(id));
    if (digitsOnly) e->setValidator(new QIntValidator(0, 99999999, e));
    return e;
}

QCheckBox* PlotPageCheck(QWidget* owner, int id, const char* text) {
    auto* c = new QCheckBox(PlotPageText(text), owner);
    c->setObjectName(QString::number(id));
    return c;
}

QButtonGroup* PlotPageRadios(QWidget* owner, QBoxLayout* box,
                             std::initializer_list<std::pair<int, const char*>> buttons) {
    auto* group = new QButtonGroup(owner);
    int choice = 0;
    for (auto [id, text] : buttons) {
        auto* b = new QRadioButton(PlotPageText(text), owner);
        b->setObjectName(QString::number(id));
        group->addButton(b, choice++);
        box->addWidget(b);
    }
    return group;
}

// An edit with its label before it and "mm" after it, as one row widget.
QWidget* PlotPageRow(QWidget* owner, const QString& label, QLineEdit* edit) {
    auto* row = new QWidget(owner);
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    if (!label.isEmpty()) h->addWidget(new QLabel(label, row));
    edit->setParent(row);
    h->addWidget(edit);
    h->addWidget(new QLabel(QStringLiteral("mm"), row));
    return row;
}

void CheckPlotPageRadio(QButtonGroup* group, int choice) {
    if (QAbstractButton* b = group->button(choice)) b->setChecked(true);
}

}  // namespace

// What the page shows, in the settings' own terms.
struct CSetupPagePlot::CPlotPageValues {
    int lineWidth, pointRadius, hold, type1, type2, type3, cut, dashLength, dashGap, markRadius;
    int dashMode, notchType, outerStyle, innerStyle;
    int sameNotch, netOutline, netNotches, grainLine, shadows, cutOutline, notchMarks, cutAfterPage;
};

CSetupPagePlot::CSetupPagePlot(QWidget* parent) : CSetupPage(parent) {
    setWindowTitle(PlotPageText("绘图 "));
    m_lineWidth = PlotPageEdit(this, 2226, false);
    m_pointSize = PlotPageEdit(this, 2302, true);
    m_hold = PlotPageEdit(this, 2386, false);
    m_type1 = PlotPageEdit(this, 2367, false);
    m_type2 = PlotPageEdit(this, 2369, false);
    m_type3 = PlotPageEdit(this, 2371, false);
    m_cut = PlotPageEdit(this, 2387, false);
    m_dashLength = PlotPageEdit(this, 2247, true);
    m_dashGap = PlotPageEdit(this, 2079, true);
    m_markRadius = PlotPageEdit(this, 3094, true);

    auto* layout = new QVBoxLayout(this);
    auto* lengths = new QGridLayout;
    lengths->addWidget(PlotPageRow(this, PlotPageText("线条宽度"), m_lineWidth), 0, 0);
    lengths->addWidget(PlotPageRow(this, PlotPageText("点大小(直径)"), m_pointSize), 0, 1);
    lengths->addWidget(PlotPageRow(this, PlotPageText("固定段长度"), m_hold), 1, 0);
    lengths->addWidget(PlotPageRow(this, PlotPageText("切割段长度"), m_cut), 1, 1);
    layout->addLayout(lengths);

    auto* dashes = new QGroupBox(this);
    auto* dashBox = new QVBoxLayout(dashes);
    auto* modes = new QHBoxLayout;
    m_dashMode = PlotPageRadios(dashes, modes, {{3048, "绘图仪线型"}, {3049, "软件虚线"}, {3050, "圆圈虚线"}});
    dashBox->addLayout(modes);
    // Mode 0: the pattern lengths of the three plotter line types.
    m_type1Row = new QWidget(dashes);
    auto* types = new QHBoxLayout(m_type1Row);
    types->setContentsMargins(0, 0, 0, 0);
    types->addWidget(PlotPageRow(m_type1Row, QStringLiteral("— —"), m_type1));
    types->addWidget(PlotPageRow(m_type1Row, QStringLiteral("- - -"), m_type2));
    types->addWidget(PlotPageRow(m_type1Row, QStringLiteral("—·—"), m_type3));
    dashBox->addWidget(m_type1Row);
    // Modes 1 and 2: a stroke (or circle) and the gap between two of them.
    m_dashRow = new QWidget(dashes);
    auto* dashRow = new QHBoxLayout(m_dashRow);
    dashRow->setContentsMargins(0, 0, 0, 0);
    m_strokePictures = new QLabel(QStringLiteral("— ␣"), m_dashRow);
    m_circlePictures = new QLabel(QStringLiteral("○ ␣"), m_dashRow);
    dashRow->addWidget(m_strokePictures);
    dashRow->addWidget(m_circlePictures);
    dashRow->addWidget(PlotPageRow(m_dashRow, QString(), m_dashLength));
    dashRow->addWidget(PlotPageRow(m_dashRow, QString(), m_dashGap));
    dashBox->addWidget(m_dashRow);
    layout->addWidget(dashes);

    auto* notches = new QGroupBox(PlotPageText("外轮廓的剪口类型"), this);
    auto* notchBox = new QVBoxLayout(notches);
    m_sameNotch = PlotPageCheck(notches, 2391, "外轮廓的剪口使用同一种剪口类型");
    notchBox->addWidget(m_sameNotch);
    auto* notchTypes = new QHBoxLayout;
    m_notchType = PlotPageRadios(notches, notchTypes, {{2392, "T"}, {2393, "V"}, {2396, "U"}, {2394, "I"}, {2395, "Box"}});
    notchBox->addLayout(notchTypes);
    layout->addWidget(notches);

    auto* styles = new QHBoxLayout;
    auto* outer = new QGroupBox(PlotPageText("外轮廓线"), this);
    auto* outerBox = new QHBoxLayout(outer);
    m_outerStyle = PlotPageRadios(outer, outerBox, {{2333, "实线"}, {2334, "虚线"}});
    styles->addWidget(outer);
    auto* inner = new QGroupBox(PlotPageText("内轮廓线"), this);
    auto* innerBox = new QHBoxLayout(inner);
    m_innerStyle = PlotPageRadios(inner, innerBox, {{2336, "实线"}, {2337, "虚线"}});
    styles->addWidget(inner);
    layout->addLayout(styles);

    m_netOutline = PlotPageCheck(this, 2338, "绘制净样轮廓线");
    m_netNotches = PlotPageCheck(this, 2339, "绘制净样轮廓线剪口");
    m_grainLine = PlotPageCheck(this, 2351, "绘制布纹线");
    m_shadows = PlotPageCheck(this, 3297, "绘制影子纸样");
    m_cutOutline = PlotPageCheck(this, 2321, "切割轮廓线");
    m_notchMarks = PlotPageCheck(this, 3093, "切割纸样时在剪口处做标记");
    m_cutAfterPage = PlotPageCheck(this, 3042, "绘完一页内的所有线后再切割纸样");
    for (QCheckBox* c : {m_netOutline, m_netNotches, m_grainLine, m_shadows, m_cutOutline, m_notchMarks})
        layout->addWidget(c);
    layout->addWidget(PlotPageRow(this, PlotPageText("标记半径"), m_markRadius));
    layout->addWidget(m_cutAfterPage);

    Load();
    auto changed = [this] {
        ApplyRules();
        emit Modified();
    };
    for (QLineEdit* e : findChildren<QLineEdit*>()) connect(e, &QLineEdit::textEdited, this, changed);
    for (QCheckBox* c : findChildren<QCheckBox*>()) connect(c, &QCheckBox::clicked, this, changed);
    for (QButtonGroup* g : {m_dashMode, m_notchType, m_outerStyle, m_innerStyle})
        connect(g, &QButtonGroup::idClicked, this, changed);
    connect(m_notchMarks, &QCheckBox::clicked, this, [this](bool on) {
        if (!on) return;
        m_markRadius->setFocus();
        m_markRadius->selectAll();
    });
}

CSetupPagePlot::CPlotPageValues CSetupPagePlot::Stored() {
    const CDisplaySettings& d = Config().Display;
    return {d.PlotLineWidth, d.PlotPointRadius, d.FixedSegmentLength, d.PlotDash1, d.PlotDash2, d.PlotDash3,
            d.CutSegmentLength, d.PlotPictureLength1, d.PlotPictureLength2, d.CutNotchMarkRadius,
            d.PlotLineStyle, d.OuterNotchType, d.OuterOutlineDashed, d.InnerOutlineDashed,
            d.OuterNotchesOneType, d.PlotNetOutline, d.PlotNetNotches, d.PlotGrainLine, d.PlotShadowPatterns,
            d.CutOutline, d.CutNotchMarks, Config().PlotPageBeforeCut};
}

CSetupPagePlot::CPlotPageValues CSetupPagePlot::Read() const {
    // The point size is a diameter: halved before it is stored as a radius.
    const int pointRadius = RoundToInt(SetupLeadingNumber(m_pointSize->text()) / 2 * 10000.0);
    return {SetupLengthValue(m_lineWidth->text()), pointRadius, SetupLengthValue(m_hold->text()),
            SetupLengthValue(m_type1->text()), SetupLengthValue(m_type2->text()), SetupLengthValue(m_type3->text()),
            SetupLengthValue(m_cut->text()), SetupLengthValue(m_dashLength->text()),
            SetupLengthValue(m_dashGap->text()), SetupLengthValue(m_markRadius->text()),
            m_dashMode->checkedId(), m_notchType->checkedId() + 1, m_outerStyle->checkedId(),
            m_innerStyle->checkedId(), int(m_sameNotch->isChecked()), int(m_netOutline->isChecked()),
            int(m_netNotches->isChecked()), int(m_grainLine->isChecked()), int(m_shadows->isChecked()),
            int(m_cutOutline->isChecked()), int(m_notchMarks->isChecked()), int(m_cutAfterPage->isChecked())};
}

void CSetupPagePlot::Load() {
    const CPlotPageValues v = Stored();
    m_lineWidth->setText(SetupLengthText(v.lineWidth));
    m_pointSize->setText(SetupLengthText(v.pointRadius * 2));
    m_hold->setText(SetupLengthText(v.hold));
    m_type1->setText(SetupLengthText(v.type1));
    m_type2->setText(SetupLengthText(v.type2));
    m_type3->setText(SetupLengthText(v.type3));
    m_cut->setText(SetupLengthText(v.cut));
    m_dashLength->setText(SetupLengthText(v.dashLength));
    m_dashGap->setText(SetupLengthText(v.dashGap));
    m_markRadius->setText(SetupLengthText(v.markRadius));
    CheckPlotPageRadio(m_dashMode, v.dashMode);
    CheckPlotPageRadio(m_notchType, v.notchType - 1);
    CheckPlotPageRadio(m_outerStyle, v.outerStyle);
    CheckPlotPageRadio(m_innerStyle, v.innerStyle);
    m_sameNotch->setChecked(v.sameNotch);
    m_netOutline->setChecked(v.netOutline);
    m_netNotches->setChecked(v.netNotches);
    m_grainLine->setChecked(v.grainLine);
    m_shadows->setChecked(v.shadows);
    m_cutOutline->setChecked(v.cutOutline);
    m_notchMarks->setChecked(v.notchMarks);
    m_cutAfterPage->setChecked(v.cutAfterPage);
    ApplyRules();
}

void CSetupPagePlot::ApplyRules() {
    const bool cutting = m_cutOutline->isChecked();
    m_hold->setEnabled(cutting);
    m_cut->setEnabled(cutting);
    m_cutAfterPage->setEnabled(cutting);
    const bool net = m_netOutline->isChecked();
    m_netNotches->setEnabled(net);
    for (QAbstractButton* b : m_innerStyle->buttons()) b->setEnabled(net);
    for (QAbstractButton* b : m_notchType->buttons()) b->setEnabled(m_sameNotch->isChecked());
    m_markRadius->setEnabled(m_notchMarks->isChecked());
    // The dash mode picks which lengths show; the edits keep their texts.
    const int mode = m_dashMode->checkedId();
    m_type1Row->setVisible(mode == 0);
    m_dashRow->setVisible(mode != 0);
    m_strokePictures->setVisible(mode == 1);
    m_circlePictures->setVisible(mode == 2);
}

bool CSetupPagePlot::IsModified() const {
    const CPlotPageValues shown = Read();
    const CPlotPageValues stored = Stored();
    auto differs = [](int a, int b) { return a != b; };
    auto flag = [](int a, int b) { return bool(a) != bool(b); };
    const bool net = m_netOutline->isChecked();
    return differs(shown.dashMode, stored.dashMode) || differs(shown.lineWidth, stored.lineWidth) ||
           differs(shown.pointRadius, stored.pointRadius) || differs(shown.type1, stored.type1) ||
           differs(shown.type2, stored.type2) || differs(shown.type3, stored.type3) ||
           differs(shown.hold, stored.hold) || differs(shown.cut, stored.cut) ||
           differs(shown.dashLength, stored.dashLength) || differs(shown.dashGap, stored.dashGap) ||
           differs(shown.outerStyle, stored.outerStyle) || differs(shown.markRadius, stored.markRadius) ||
           flag(shown.cutOutline, stored.cutOutline) || flag(shown.grainLine, stored.grainLine) ||
           flag(shown.netOutline, stored.netOutline) || flag(shown.sameNotch, stored.sameNotch) ||
           flag(shown.cutAfterPage, stored.cutAfterPage) || flag(shown.notchMarks, stored.notchMarks) ||
           flag(shown.shadows, stored.shadows) ||
           (net && (differs(shown.innerStyle, stored.innerStyle) || flag(shown.netNotches, stored.netNotches))) ||
           (shown.sameNotch && differs(shown.notchType, stored.notchType));
}

void CSetupPagePlot::OnOK() {
    const CPlotPageValues v = Read();
    CDisplaySettings& d = Config().Display;
    d.PlotLineWidth = v.lineWidth;
    d.PlotPointRadius = v.pointRadius;
    d.PlotDash1 = v.type1;
    d.PlotDash2 = v.type2;
    d.PlotDash3 = v.type3;
    d.PlotLineStyle = v.dashMode;
    d.OuterNotchType = v.notchType;
    d.OuterOutlineDashed = v.outerStyle;
    d.InnerOutlineDashed = v.innerStyle;
    d.OuterNotchesOneType = v.sameNotch;
    d.PlotNetOutline = v.netOutline;
    d.PlotNetNotches = v.netNotches;
    d.PlotGrainLine = v.grainLine;
    d.PlotShadowPatterns = v.shadows;
    d.CutOutline = v.cutOutline;
    d.CutNotchMarks = v.notchMarks;
    d.CutNotchMarkRadius = v.markRadius;
    Config().PlotPageBeforeCut = v.cutAfterPage;
    // A holding length under 0.025 mm leaves no bridge; the knife's cut and
    // the software dashes need at least 0.1 mm.
    d.FixedSegmentLength = v.hold < 250 ? 0 : v.hold;
    d.CutSegmentLength = std::max(v.cut, 1000);
    d.PlotPictureLength1 = std::max(v.dashLength, 1000);
    d.PlotPictureLength2 = std::max(v.dashGap, 1000);
    Load();
}
