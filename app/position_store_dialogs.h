// The five work-area position stores: the view's scale and origin, the
// rulers' zero and every listed piece's placement, kept in the style and its
// pieces, saved and restored from two small dialogs of store buttons.
#pragma once

#include <QDialog>

#include <functional>

class CGStyle;
class QPushButton;

// Saves the view and every listed piece's placement into store `slot`
// (0 to 4). No undo step.
void SaveWorkAreaStore(CGStyle& style, int slot);
// Applies store `slot`: the view's scale, origin and ruler zero, then
// `saveUndo` (the step holds the pieces as they were), then every listed
// piece's stored placement; a piece with nothing stored in the slot keeps
// its place but leaves the work area. False for a slot never filled.
bool RestoreWorkAreaStore(CGStyle& style, int slot, const std::function<void()>& saveUndo);
// Whether any of the style's stores is filled.
bool HasWorkAreaStore(const CGStyle& style);

// "保存位置" (save true) or "恢复位置": five store buttons and "关闭". A
// button ends the dialog with its store; the restore dialog enables only
// the filled stores.
class CPositionStoreDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kStores = 5;

    CPositionStoreDlg(const CGStyle& style, bool save, QWidget* parent = nullptr);
    // The store chosen (0 to 4); -1 after "关闭".
    int GetChosenStore() const { return m_nChosen; }
    QPushButton* GetStoreButton(int store) const { return m_pButtons[store]; }

private:
    QPushButton* m_pButtons[kStores] = {};
    int m_nChosen = -1;
};
