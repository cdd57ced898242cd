// Thumbnails of files: each item is a text of the file's path, a line
// break and the path of the picture that stands for it. The item shows the
// picture fitted into its cell (the diagonals when there is none or it
// does not load) with the file's title below.
#pragma once

#include <QListWidget>
#include <QPixmap>
#include <QStringList>

class CPictureListBox : public QListWidget {
    Q_OBJECT
public:
    static constexpr int kItemSide = 80;

    explicit CPictureListBox(QWidget* parent = nullptr);
    // One item per text, in order; a text without a line break is taken
    // whole as the picture, with an empty caption.
    void SetTexts(const QStringList& texts);
    const QStringList& GetTexts() const { return m_texts; }
    // Whether the item's picture loaded (false: the diagonals are shown).
    bool HasPicture(int index) const;

    // The caption and the picture path of a text.
    static QString CaptionOf(const QString& text);
    static QString PictureOf(const QString& text);
    // The picture of a text fitted into the picture area of a cell; a null
    // pixmap when it does not load.
    static QPixmap Thumbnail(const QString& picturePath, QSize area);

private:
    QStringList m_texts;
    std::vector<bool> m_loaded;
};
