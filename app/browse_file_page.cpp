#include "app/browse_file_page.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/command_text.h"
#include "app/picture_list_box.h"
#include "controls/pickers/drive_tree_ctrl.h"
#include "platform/archive.h"

namespace {

enum : int { IDS_BROWSE_FILE_TYPES = 20019 };
constexpr std::uint32_t kOlderDesignTag = 0xB5686E9D;
constexpr std::int32_t kFirstVersionWithPicture = 109;

}  // namespace

std::optional<std::string> ReadBrowsePicturePath(const std::string& path) {
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen()) return std::nullopt;
    try {
        std::uint32_t tag = 0;
        ar >> tag;
        if (tag != kOlderDesignTag) return std::string();
        std::int32_t version = 0, skipped = 0;
        ar >> version;
        if (version < kFirstVersionWithPicture) return std::string();
        ar >> skipped;
        std::uint8_t shortField[2];
        ar.ReadExact(shortField, 2);
        for (int i = 0; i < 17; ++i) ar >> skipped;
        const std::int32_t n = ar.ReadCount(1);
        ar.Seek(ar.GetPosition() + static_cast<std::uint64_t>(n));
        ar >> skipped;
        std::string text;
        for (int i = 0; i < 4; ++i) ar >> text;
        std::string picture;
        ar >> picture;
        return picture;
    } catch (const CArchiveException&) {
        return std::nullopt;
    }
}

CBrowseFilePage::CBrowseFilePage(const QString& startPath, QWidget* parent)
    : QWidget(parent),
      m_pFiles(new CPictureListBox(this)),
      m_pType(new QComboBox(this)),
      m_pTree(new CDriveTreeCtrl(this)),
      m_pFolder(new QLineEdit(this)) {
    auto* layout = new QHBoxLayout(this);
    auto* left = new QVBoxLayout;
    left->addWidget(m_pTree, 1);
    left->addWidget(m_pType);
    layout->addLayout(left, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(m_pFolder);
    right->addWidget(m_pFiles, 1);
    auto* buttons = new QHBoxLayout;
    auto* open = new QPushButton(QString::fromUtf8("打开(&O)"), this);
    open->setObjectName("open");
    open->setDefault(true);
    auto* exit = new QPushButton(QString::fromUtf8("退出(&X)"), this);
    exit->setObjectName("exit");
    buttons->addStretch(1);
    buttons->addWidget(open);
    buttons->addWidget(exit);
    right->addLayout(buttons);
    layout->addLayout(right, 2);
    m_pFolder->setEnabled(false);

    // The display texts of the "name|patterns|" pairs.
    const QStringList parts = StringText(IDS_BROWSE_FILE_TYPES).split('|');
    for (int i = 0; i < parts.size(); i += 2)
        if (!parts[i].isEmpty()) m_pType->addItem(parts[i]);
    m_pType->setCurrentIndex(0);

    // The start file's folder; none without a start file.
    m_folder = startPath.isEmpty() ? QString() : QFileInfo(startPath).isDir() ? startPath : QFileInfo(startPath).path();
    m_pFolder->setText(m_folder.isEmpty() ? QString() : QDir::toNativeSeparators(m_folder + "/"));
    m_pTree->FillDrives();

    connect(open, &QPushButton::clicked, this, &CBrowseFilePage::OnOpen);
    connect(exit, &QPushButton::clicked, this, &CBrowseFilePage::exitRequested);
    connect(m_pFiles, &QListWidget::itemDoubleClicked, this, &CBrowseFilePage::OnOpen);
    connect(m_pType, &QComboBox::currentIndexChanged, this, &CBrowseFilePage::RefreshFileList);
    connect(m_pTree, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        if (item) SetFolder(m_pTree->GetItemPath(item));
    });
    RefreshFileList();
}

void CBrowseFilePage::SetFolder(const QString& folder) {
    m_folder = folder;
    m_pFolder->setText(folder.isEmpty() || folder.endsWith('/') ? folder : folder + "/");
    RefreshFileList();
}

void CBrowseFilePage::RefreshFileList() {
    const QString type = m_pType->currentText();
    const int open = type.indexOf('('), close = type.indexOf(')');
    if (open < 0 || close < 0) return;
    const QStringList patterns = type.mid(open + 1, close - open - 1).split(';', Qt::SkipEmptyParts);
    // Without a folder the patterns are searched in the working folder.
    const QDir dir(m_folder.isEmpty() ? QDir::currentPath() : m_folder);
    m_files.clear();
    for (const QString& pattern : patterns) {
        // A file matched by two patterns is listed twice.
        const QStringList names = dir.entryList({pattern.trimmed()}, QDir::Files | QDir::Hidden, QDir::Name);
        for (const QString& name : names) {
            const QString path = dir.filePath(name);
            const std::optional<std::string> picture = ReadBrowsePicturePath(path.toStdString());
            if (!picture) continue;
            m_files.push_back(path + "\n" + QString::fromStdString(*picture));
        }
    }
    m_pFiles->SetTexts(m_files);
}

void CBrowseFilePage::OnOpen() {
    const int row = m_pFiles->currentRow();
    const bool chosen = row >= 0 && row < m_files.size() && m_pFiles->item(row)->isSelected();
    emit fileChosen(chosen ? m_files[row].section('\n', 0, 0) : QString());
}
