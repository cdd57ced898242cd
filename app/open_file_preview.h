// The open dialog with a preview: beside the file list it draws the preview
// that a design file carries (the outlines of its pieces, drawn when it was
// saved), so that the user sees which style a file holds before opening it.
// A switch below the preview turns it off.
#pragma once

#include <QFileDialog>
#include <QImage>

#include <optional>
#include <string>

#include "model/style_records.h"
#include "platform/types.h"

class QCheckBox;
class QLabel;

// The preview stored in a design file, in preview pixels.
struct CDesignPreview {
    COLORREF background = 0xFFFFFF;
    CPolylineRecList lines;
    std::string styleName;
};

// Reads the preview of an own design file; nothing for a file that is
// missing, damaged or of another kind.
std::optional<CDesignPreview> ReadDesignPreview(const std::string& path);
// The preview drawn on a picture of the size it was made for.
QImage RenderDesignPreview(const CDesignPreview& preview);
inline constexpr int kDesignPreviewWidth = 166, kDesignPreviewHeight = 130;

class CPreviewFileDlg : public QFileDialog {
    Q_OBJECT
public:
    // initialName: a file or a folder with a pattern; filter in the string
    // table's "description|patterns|" form; previewOn: the switch at start.
    CPreviewFileDlg(QWidget* parent, const QString& initialName, const QString& filter, bool previewOn);

    bool IsPreviewOn() const;
    // Shows the preview of a file (nothing when the switch is off); true
    // when a preview is shown.
    bool ShowPreviewOf(const QString& path);

private:
    QLabel* m_pPreview;
    QCheckBox* m_pSwitch;
    QString m_current;
};
