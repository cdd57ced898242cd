#include "dialogs/seam/linked_seam_dialog.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include "tools/seam/seam_dialog_requests.h"

namespace {

// The picture of a link kind: two corners joined by an arrow from the corner
// that leads to the one that follows (both ways for the smaller-follows kind).
QPixmap LinkedSeamKindPicture(int kind) {
    QPixmap picture(34, 24);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(Qt::black, 1.5));
    p.drawPolyline(QPolygon({QPoint(2, 20), QPoint(8, 6), QPoint(14, 20)}));
    p.drawPolyline(QPolygon({QPoint(20, 20), QPoint(26, 6), QPoint(32, 20)}));
    p.setPen(QPen(Qt::red, 1.5));
    p.drawLine(QPoint(9, 3), QPoint(25, 3));
    auto head = [&p](QPoint tip, int dir) {
        p.drawLine(tip, tip + QPoint(-4 * dir, -2));
        p.drawLine(tip, tip + QPoint(-4 * dir, 2));
    };
    if (kind != 2) head(QPoint(25, 3), 1);
    if (kind != 1) head(QPoint(9, 3), -1);
    return picture;
}

}  // namespace

CLinkedSeamDlg::CLinkedSeamDlg(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8("关联缝份"));
    setModal(false);
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    auto* layout = new QVBoxLayout(this);
    auto* box = new QGroupBox(QString::fromUtf8("类型"), this);
    auto* row = new QHBoxLayout(box);
    m_pKinds = new QButtonGroup(this);
    for (int kind = 0; kind < 3; ++kind) {
        auto* radio = new QRadioButton(box);
        radio->setObjectName(QString("KindRadio%1").arg(kind));
        radio->setIcon(QIcon(LinkedSeamKindPicture(kind)));
        radio->setIconSize(QSize(34, 24));
        m_pKinds->addButton(radio, kind);
        row->addWidget(radio);
    }
    m_pKinds->button(0)->setChecked(true);
    layout->addWidget(box);
    connect(m_pKinds, &QButtonGroup::idClicked, this, [this](int kind) {
        if (onModeChanged) onModeChanged(kind);
    });
}

void CLinkedSeamDlg::SetMode(int kind) {
    if (QAbstractButton* b = m_pKinds->button(kind < 0 || kind > 2 ? 0 : kind)) b->setChecked(true);
}

int CLinkedSeamDlg::GetMode() const { return m_pKinds->checkedId() < 0 ? 0 : m_pKinds->checkedId(); }

std::function<void(int, bool, int, std::function<void(int)>)> MakeToolPanelRunner(QWidget* parent) {
    return [parent, linked = static_cast<CLinkedSeamDlg*>(nullptr)](int panelId, bool shown, int choice,
                                                                      std::function<void(int)> onChoose) mutable {
        if (panelId != kLinkedSeamDialog) return;
        if (!linked) {
            if (!shown) return;
            linked = new CLinkedSeamDlg(parent);
        }
        linked->onModeChanged = std::move(onChoose);
        linked->SetMode(choice);
        linked->setVisible(shown);
    };
}
