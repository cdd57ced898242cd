#include "app/open_file_preview.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/command_text.h"
#include "app/qpainter_draw_context.h"
#include "app/search_file_page.h"
#include "model/style.h"
#include "model/style_file_stream.h"
#include "platform/archive.h"

namespace {

constexpr int kIdsPreview = 46001;   // "预览" (the preview switch)
constexpr int kIdsFindFile = 20020;  // "查找档案"

}  // namespace

std::optional<CDesignPreview> ReadDesignPreview(const std::string& path) {
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen()) return std::nullopt;
    try {
        if (ar.GetLength() < 4) return std::nullopt;
        std::uint32_t tag = 0;
        ar >> tag;
        if (!kvt::IsOwnDesignTag(tag)) return std::nullopt;
        ar.Seek(0);
        CGStyle style;
        if (ReadStyleStream(style, ar) != 1) return std::nullopt;
        CDesignPreview preview;
        style.GetPreview(preview.background, preview.lines);
        preview.styleName = style.GetStyleName();
        return preview;
    } catch (const CArchiveException&) {
        return std::nullopt;
    }
}

QImage RenderDesignPreview(const CDesignPreview& preview) {
    QImage image(kDesignPreviewWidth, kDesignPreviewHeight, QImage::Format_RGB32);
    image.fill(ToQColor(preview.background));
    QPainter p(&image);
    for (const CPolylineRec& line : preview.lines) {
        p.setPen(QPen(ToQColor(line.colour), 1));
        QPolygon polygon;
        for (const CPoint& point : line.points) polygon << QPoint(point.x, point.y);
        p.drawPolyline(polygon);
    }
    return image;
}

CPreviewFileDlg::CPreviewFileDlg(QWidget* parent, const QString& initialName, const QString& filter, bool previewOn)
    : QFileDialog(parent), m_pPreview(new QLabel), m_pSwitch(new QCheckBox(PlainMenuText(kIdsPreview))) {
    setOption(QFileDialog::DontUseNativeDialog);
    setFileMode(QFileDialog::ExistingFile);
    setAcceptMode(QFileDialog::AcceptOpen);
    setOption(QFileDialog::ReadOnly, false);
    setNameFilters(QtFileFilter(filter).split(";;"));
    QFileInfo initial(initialName);
    if (initial.isDir()) {
        setDirectory(initialName);
    } else {
        setDirectory(initial.absolutePath());
        if (!initial.fileName().contains('*')) selectFile(initial.fileName());
    }
    m_pPreview->setFixedSize(kDesignPreviewWidth, kDesignPreviewHeight);
    m_pPreview->setFrameShape(QFrame::Box);
    m_pSwitch->setChecked(previewOn);
    auto* side = new QWidget;
    auto* column = new QVBoxLayout(side);
    column->addWidget(m_pPreview);
    column->addWidget(m_pSwitch);
    // The find-file sheet looks for a design below the folder shown.
    auto* find = new QPushButton(StringText(kIdsFindFile));
    find->setObjectName("FindFile");
    connect(find, &QPushButton::clicked, this, [this] {
        CFindFileSheet sheet(directory().absolutePath(), this);
        if (sheet.exec() != QDialog::Accepted || sheet.GetChosenFile().isEmpty()) return;
        const QFileInfo chosen(sheet.GetChosenFile());
        setDirectory(chosen.absolutePath());
        selectFile(chosen.fileName());
        accept();
    });
    column->addWidget(find);
    column->addStretch();
    if (auto* grid = qobject_cast<QGridLayout*>(layout())) grid->addWidget(side, 0, grid->columnCount(), grid->rowCount(), 1);
    connect(this, &QFileDialog::currentChanged, this, [this](const QString& path) { ShowPreviewOf(path); });
    connect(m_pSwitch, &QCheckBox::toggled, this, [this] { ShowPreviewOf(m_current); });
}

bool CPreviewFileDlg::IsPreviewOn() const { return m_pSwitch->isChecked(); }

bool CPreviewFileDlg::ShowPreviewOf(const QString& path) {
    m_current = path;
    m_pPreview->clear();
    if (!IsPreviewOn() || path.isEmpty() || QFileInfo(path).isDir()) return false;
    std::optional<CDesignPreview> preview = ReadDesignPreview(path.toStdString());
    if (!preview) return false;
    m_pPreview->setPixmap(QPixmap::fromImage(RenderDesignPreview(*preview)));
    m_pPreview->setToolTip(QString::fromStdString(preview->styleName));
    return true;
}
