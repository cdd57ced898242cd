// "选择字体": the seven display fonts of the program. The first two are
// screen fonts with heights in pixels; the other five are drawn on the
// pieces at their real size, with heights in 1/10000 mm.
#pragma once

#include <QDialog>

#include <array>
#include <functional>
#include <optional>

#include "platform/types.h"

class QCheckBox;
class QFont;
class QFontDialog;
class QLabel;
class QLineEdit;
class QListWidget;

inline constexpr int kDisplayFontCount = 7;

// The fonts in list order: screen display, tool tips, text elements, grain
// lines, size variables, seam amounts, grade-value annotations.
std::array<LOGFONT*, kDisplayFontCount> DisplayFonts();
inline bool IsPixelFont(int index) { return index < 2; }
// The stored height for a height typed in the entry's unit: a pixel
// character height (negative) or 1/10000 mm (positive).
std::int32_t FontHeightFromEntry(int index, double typed);
// The height shown for a stored font: pixels or millimetres.
double FontHeightShown(int index, const LOGFONT& font);
// "粗体" and "斜体", or "规则".
QString FontStyleText(const LOGFONT& font);
// The record of a Qt font; the height is the pixel character height.
LOGFONT LogFontFromQFont(const QFont& font);

class CSelectFontDlg : public QDialog {
    Q_OBJECT
public:
    explicit CSelectFontDlg(QWidget* parent = nullptr);

    // Answers the font dialog instead of the user (tests); none cancels.
    using FontChooser = std::function<std::optional<QFont>(const QFont& initial)>;
    void SetFontChooser(FontChooser chooser) { m_chooser = std::move(chooser); }

    QListWidget* GetFontList() const { return m_pList; }
    QLineEdit* GetHeightEdit() const { return m_pHeight; }
    QLineEdit* GetFaceEdit() const { return m_pFace; }
    QLineEdit* GetStyleEdit() const { return m_pStyle; }
    QLabel* GetUnitLabel() const { return m_pUnit; }
    const LOGFONT& GetWorkingFont(int index) const { return m_fonts[static_cast<std::size_t>(index)]; }

    // "设置字体" and "默认字体" for the current entry.
    void OnChooseFont();
    void OnDefaultFont();

public slots:
    // Copies the working fonts to the program's.
    void accept() override;

private:
    void ShowEntry();
    int Current() const;

    QListWidget* m_pList;
    QLineEdit* m_pFace;
    QLineEdit* m_pStyle;
    QLineEdit* m_pHeight;
    QLabel* m_pUnit;
    std::array<LOGFONT, kDisplayFontCount> m_fonts;
    FontChooser m_chooser;
    bool m_bShowing = false;
};

// The font dialog of text elements: the standard font chooser with two
// boxes asking whether the chosen font and the chosen height go to every
// text element of the style. The caller reads the font and both flags
// after OK; the height is a pixel character height, as given.
class CStringFontDialog : public QDialog {
    Q_OBJECT
public:
    explicit CStringFontDialog(const LOGFONT& initial, QWidget* parent = nullptr);

    QFontDialog* GetChooser() const { return m_pChooser; }
    QCheckBox* GetAllFontsBox() const { return m_pAllFonts; }
    QCheckBox* GetAllHeightsBox() const { return m_pAllHeights; }
    LOGFONT GetLogFont() const;
    int GetApplyFontToAll() const { return m_bAllFonts; }
    int GetApplyHeightToAll() const { return m_bAllHeights; }

public slots:
    void accept() override;

private:
    QFontDialog* m_pChooser;
    QCheckBox* m_pAllFonts;
    QCheckBox* m_pAllHeights;
    int m_bAllFonts = 0;
    int m_bAllHeights = 0;
};
