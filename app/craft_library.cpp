#include "app/craft_library.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "app/command_text.h"
#include "app/file_name_dialog.h"
#include "controls/pickers/drive_tree_ctrl.h"
#include "platform/archive.h"

namespace {

enum : int { IDS_CRAFT_FILE_TYPES = 20231 };
constexpr std::int32_t kCraftVersionWithPassword = 163;
constexpr std::int32_t kCraftVersionWithReserved = 400;

QPixmap CraftThumbnail(const QString& path, int documentPassword) {
    const int side = CCraftLibListBox::kItemSide;
    QPixmap picture(side, side - 20);
    picture.fill(Qt::white);
    QPainter p(&picture);
    p.setPen(Qt::black);
    std::vector<CPointList> shapes;
    const bool whole = ReadCraftLibraryShapes(path.toStdString(), documentPassword, shapes);
    // Shapes are drawn unscaled from the corner, shifted one pixel down.
    for (const CPointList& shape : shapes) {
        if (shape.size() == 1) {
            p.drawLine(shape[0].x, shape[0].y + 1, shape[0].x, shape[0].y + 2);
            continue;
        }
        QPolygon polygon;
        for (const CPoint& point : shape) polygon << QPoint(point.x, point.y + 1);
        p.drawPolyline(polygon);
    }
    if (!whole) {
        const QRect r = picture.rect().adjusted(5, 5, -5, -5);
        p.drawLine(r.topLeft(), r.bottomRight());
        p.drawLine(r.topRight(), r.bottomLeft());
    }
    return picture;
}

}  // namespace

bool ReadCraftLibraryShapes(const std::string& path, int documentPassword, std::vector<CPointList>& shapes) {
    shapes.clear();
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen()) return false;
    try {
        if (ar.GetLength() == 0) return false;
        std::uint32_t tag = 0;
        std::int32_t version = 0, count = 0;
        ar >> tag >> version;
        if (tag != kCraftLibraryTag) return false;
        if (version >= kCraftVersionWithPassword) {
            std::int32_t password = 0;
            ar >> password;
            if (password != documentPassword) return false;
        }
        if (version >= kCraftVersionWithReserved) {
            std::int32_t reserved = 0;
            ar >> reserved;
        }
        std::int32_t bounds[4];
        for (std::int32_t& b : bounds) ar >> b;
        ar >> count;
        bool whole = true;
        // Each shape takes at least its point count.
        if (count < 0 || static_cast<std::uint64_t>(count) > ar.BytesLeft() / 4) return false;
        for (std::int32_t i = 0; i < count; ++i) {
            std::int32_t n = 0;
            ar >> n;
            if (n <= 0) {
                whole = false;
                continue;
            }
            if (static_cast<std::uint64_t>(n) > ar.BytesLeft() / 8) return false;
            CPointList shape(static_cast<std::size_t>(n));
            for (CPoint& point : shape) ar >> point;
            shapes.push_back(std::move(shape));
        }
        return whole;
    } catch (const CArchiveException&) {
        return false;
    }
}

CCraftLibListBox::CCraftLibListBox(QWidget* parent) : QListWidget(parent) {
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(true);
    setIconSize(QSize(kItemSide, kItemSide - 20));
    setGridSize(QSize(kItemSide, kItemSide));
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
}

void CCraftLibListBox::SetFiles(const QStringList& paths) {
    m_files = paths;
    clear();
    for (const QString& path : paths) addItem(new QListWidgetItem(QIcon(CraftThumbnail(path, m_nDocumentPassword)), QFileInfo(path).completeBaseName()));
}

bool CCraftLibListBox::RenameSelected() {
    const int index = currentRow();
    if (index < 0 || index >= m_files.size() || !currentItem()->isSelected()) return false;
    const QFileInfo current(m_files[index]);
    QStringList taken;
    for (const QString& f : m_files) taken << QFileInfo(f).completeBaseName();
    CFileNameDlg dialog(current.completeBaseName(), taken, this);
    const int result = dialogRunner ? dialogRunner(dialog) : dialog.exec();
    if (result != QDialog::Accepted) return false;
    const QString suffix = current.suffix().isEmpty() ? QString() : "." + current.suffix();
    const QString renamed = current.dir().filePath(dialog.GetName() + suffix);
    // A file that cannot be renamed keeps its name in the list too.
    if (!QFile::rename(current.filePath(), renamed)) return false;
    m_files[index] = renamed;
    SetFiles(m_files);
    setCurrentRow(index);
    return true;
}

void CCraftLibListBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::RightButton) RenameSelected();
    QListWidget::mouseReleaseEvent(event);
}

CCraftLibraryDlg::CCraftLibraryDlg(const QString& startPath, QWidget* parent)
    : QDialog(parent), m_pList(new CCraftLibListBox(this)), m_pType(new QComboBox(this)), m_pTree(new CDriveTreeCtrl(this)) {
    setWindowTitle(QString::fromUtf8("工艺图库"));
    const QFileInfo start(startPath);
    m_folder = start.isDir() ? QDir(startPath).absolutePath() : start.absolutePath();
    // The display names of the "name|patterns|" pairs.
    const QStringList parts = StringText(IDS_CRAFT_FILE_TYPES).split('|');
    for (int i = 0; i + 1 < parts.size(); i += 2) m_pType->addItem(parts[i]);
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(m_pTree);
    left->addWidget(m_pType);
    row->addLayout(left);
    row->addWidget(m_pList, 1);
    layout->addLayout(row);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CCraftLibraryDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    m_pTree->m_strStartPath = m_folder;
    m_pTree->FillDrives();
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) SetCurrentFolder(m_pTree->GetItemPath(item));
    });
    connect(m_pType, &QComboBox::currentIndexChanged, this, &CCraftLibraryDlg::FillFileList);
    connect(m_pList, &QListWidget::itemDoubleClicked, this, &CCraftLibraryDlg::accept);
    FillFileList();
}

void CCraftLibraryDlg::SetCurrentFolder(const QString& folder) {
    m_folder = folder;
    FillFileList();
}

void CCraftLibraryDlg::FillFileList() {
    QStringList files;
    const QString type = m_pType->currentText();
    const int open = type.indexOf('('), close = type.indexOf(')');
    if (open >= 0 && close > open) {
        const QStringList patterns = type.mid(open + 1, close - open - 1).split(';', Qt::SkipEmptyParts);
        const QDir dir(m_folder);
        for (const QString& pattern : patterns) {
            for (const QFileInfo& f : dir.entryInfoList({pattern}, QDir::Files | QDir::Hidden, QDir::Name)) files << f.filePath();
        }
    }
    m_pList->SetFiles(files);
}

void CCraftLibraryDlg::accept() {
    const int index = m_pList->currentRow();
    const QListWidgetItem* item = m_pList->currentItem();
    m_chosen = index >= 0 && index < m_pList->GetFiles().size() && item && item->isSelected() ? m_pList->GetFiles()[index] : QString();
    if (!m_chosen.isEmpty()) QDialog::accept();
}
