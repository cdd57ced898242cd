#include "app/picture_list_box.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>

#include "app/picture_window.h"

CPictureListBox::CPictureListBox(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setIconSize(QSize(kItemSide - 4, kItemSide - 22));
    setGridSize(QSize(kItemSide, kItemSide));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setSelectionMode(QAbstractItemView::SingleSelection);
}

QString CPictureListBox::CaptionOf(const QString& text) {
    const int cut = text.indexOf('\n');
    return cut < 0 ? QString() : QFileInfo(text.left(cut)).completeBaseName();
}

QString CPictureListBox::PictureOf(const QString& text) {
    const int cut = text.indexOf('\n');
    return cut < 0 ? text : text.mid(cut + 1);
}

QPixmap CPictureListBox::Thumbnail(const QString& picturePath, QSize area) {
    if (PictureFileType(picturePath) == -1 || area.isEmpty()) return {};
    QImageReader reader(picturePath);
    reader.setAutoTransform(true);
    // Decoded straight at the cell's size: a large picture costs no more
    // memory than the cell.
    const QSize full = reader.size();
    if (full.isValid() && !full.isEmpty()) reader.setScaledSize(FitPicture(full, area).drawn.size().expandedTo(QSize(1, 1)));
    const QImage image = reader.read();
    if (image.isNull()) return {};
    QPixmap cell(area);
    cell.fill(Qt::white);
    QPainter p(&cell);
    p.drawImage(FitPicture(image.size(), area).drawn, image);
    return cell;
}

void CPictureListBox::SetTexts(const QStringList& texts) {
    m_texts = texts;
    m_loaded.clear();
    clear();
    const QSize area = iconSize();
    for (const QString& text : texts) {
        QPixmap picture = Thumbnail(PictureOf(text), area);
        m_loaded.push_back(!picture.isNull());
        if (picture.isNull()) {
            picture = QPixmap(area);
            picture.fill(Qt::white);
            QPainter p(&picture);
            p.drawLine(0, 0, area.width() - 1, area.height() - 1);
            p.drawLine(area.width() - 1, 0, 0, area.height() - 1);
        }
        addItem(new QListWidgetItem(QIcon(picture), CaptionOf(text)));
    }
}

bool CPictureListBox::HasPicture(int index) const {
    return index >= 0 && index < static_cast<int>(m_loaded.size()) && m_loaded[static_cast<std::size_t>(index)];
}
