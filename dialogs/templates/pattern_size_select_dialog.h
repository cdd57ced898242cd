// "选择": which pieces (linked twins left out) and which sizes go into an
// export. Everything starts chosen; an empty choice on either side is
// refused with a message.
#pragma once

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QListWidget;
class CGStyle;

class CPatternSizeSelectDlg : public QDialog {
public:
    explicit CPatternSizeSelectDlg(CGStyle* style, QWidget* parent = nullptr);

    // One flag per listed piece and per size: 1 chosen.
    std::vector<int> m_patternFlags;
    std::vector<int> m_sizeFlags;
    // Shows a message (the window's message box; a test records it).
    std::function<void(const std::string&)> showMessage;

    QListWidget* PieceList() const { return m_pieces; }
    QListWidget* SizeList() const { return m_sizes; }
    void accept() override;

private:
    QListWidget* m_pieces;
    QListWidget* m_sizes;
};
