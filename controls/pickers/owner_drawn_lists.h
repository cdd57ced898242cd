// Lists and a combo box whose items carry no text of their own: each item is
// painted from its index or its data. A picture grid (corner types), the
// program palette with its editing, coloured names (sizes, materials), and a
// combo box of coloured size names.
#pragma once

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QListWidget>

#include "platform/types.h"

// Item data roles of the coloured-name lists.
inline constexpr int kOwnerDrawColorRole = Qt::UserRole + 10;
inline constexpr int kOwnerDrawNameRole = Qt::UserRole + 11;
inline constexpr int kOwnerDrawPictureRole = Qt::UserRole + 12;

class CSwatchListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CSwatchListBox(QWidget* parent = nullptr);
    void SetItemHeight(int height);
    void SetColumnWidth(int width);
    int AddPicture(const QImage& picture);
    int ItemHeight() const { return m_nItemHeight; }
    int ColumnWidth() const { return m_nColumnWidth; }

private:
    int m_nItemHeight = 35;
    int m_nColumnWidth = 35;
};

// The 64 entries of theColorPalette; a double click edits one.
class CColorListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CColorListBox(QWidget* parent = nullptr);
    void EditEntry(int index);

protected:
    // The colour dialog, fully open; an invalid colour when cancelled.
    virtual QColor AskColor(const QColor& initial);
};

class CFontColorListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CFontColorListBox(QWidget* parent = nullptr, int itemHeight = 20);
    int AddColorItem(COLORREF color, const QString& name);
};

// Sizes with their colours, as the pattern-information dialogs list them.
class CColorComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CColorComboBox(int swatchSize = 20, QWidget* parent = nullptr);
    int AddColorItem(COLORREF color, const QString& name);
    int SwatchSize() const { return m_nSwatchSize; }

private:
    int m_nSwatchSize;
};
