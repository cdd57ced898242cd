#include "app/position_store_dialogs.h"

#include <QPushButton>
#include <QVBoxLayout>

#include <vector>

#include "model/pattern.h"
#include "model/style.h"

namespace {

struct CStoredPlacement {
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
};

CStoredPlacement CurrentPlacement(const CGPattern& p) {
    CStoredPlacement s;
    p.GetPlacement(s.inWorkArea, s.offset, s.centre, s.angle);
    return s;
}

// The pieces the stores keep: every piece but linked twins, which follow
// their partners.
std::vector<CGPattern*> StoredPieces(CGStyle& style) {
    std::vector<CGPattern*> pieces;
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* p = style.GetPatternAt(i);
        if (p && !p->IsLinkedTwin()) pieces.push_back(p);
    }
    return pieces;
}

}  // namespace

void SaveWorkAreaStore(CGStyle& style, int slot) {
    double scale = 0;
    CPoint origin;
    style.GetViewTransform(scale, origin);
    style.StoreViewMemory(slot, scale, origin, style.GetRulerOrigin());
    for (CGPattern* p : StoredPieces(style)) {
        const CStoredPlacement s = CurrentPlacement(*p);
        p->StorePlacementMemory(slot, s.inWorkArea, s.offset, s.centre, s.angle);
    }
}

bool RestoreWorkAreaStore(CGStyle& style, int slot, const std::function<void()>& saveUndo) {
    double scale = 0;
    CPoint origin, zero;
    if (!style.GetViewMemory(slot, scale, origin, zero)) return false;
    style.SetViewTransform(scale, origin);
    style.SetRulerOrigin(zero);
    if (saveUndo) saveUndo();
    for (CGPattern* p : StoredPieces(style)) {
        CStoredPlacement s;
        if (!p->GetPlacementMemory(slot, s.inWorkArea, s.offset, s.centre, s.angle)) {
            s = CurrentPlacement(*p);
            s.inWorkArea = 0;
        }
        p->SetPlacement(s.inWorkArea, s.offset, s.centre, s.angle);
    }
    return true;
}

bool HasWorkAreaStore(const CGStyle& style) {
    for (int slot = 0; slot < CPositionStoreDlg::kStores; ++slot) {
        double scale = 0;
        CPoint origin, zero;
        if (style.GetViewMemory(slot, scale, origin, zero)) return true;
    }
    return false;
}

CPositionStoreDlg::CPositionStoreDlg(const CGStyle& style, bool save, QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromUtf8(save ? "保存位置" : "恢复位置"));
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < kStores; ++i) {
        m_pButtons[i] = new QPushButton(QString::fromUtf8("存储区%1").arg(i + 1), this);
        double scale = 0;
        CPoint origin, zero;
        m_pButtons[i]->setEnabled(save || style.GetViewMemory(i, scale, origin, zero));
        connect(m_pButtons[i], &QPushButton::clicked, this, [this, i] {
            m_nChosen = i;
            accept();
        });
        layout->addWidget(m_pButtons[i]);
    }
    auto* close = new QPushButton(QString::fromUtf8("关闭"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    layout->addWidget(close);
}
