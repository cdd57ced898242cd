// The modeless error prompt window: the style's pattern error list, one
// line per error ("[n]纸样:name,号型:size,message"), with the switches that
// turn the check on and choose what it examines. It shows itself when the
// drawing finds errors and cannot be closed while any are listed.
#pragma once

#include <QDialog>

#include <string>
#include <vector>

#include "model/curves/curve_settings.h"

class CGPattern;
class CGStyle;
class QCheckBox;
class QListWidget;

// The lines for the style's error list, in list order; an entry whose
// pattern is not listed (a shadow, or gone) has none.
std::vector<std::string> PatternErrorLines(const CGStyle& style);

class CPatternErrorDlg : public QDialog {
    Q_OBJECT
public:
    explicit CPatternErrorDlg(QWidget* parent = nullptr);

    // Brings the window up to date with the style's error list: entries of
    // patterns the style no longer has are dropped, a non-empty list shows
    // the window, an unchanged list leaves the lines as they are.
    void UpdateErrors(CGStyle* style);
    QListWidget* GetList() const { return m_pList; }
    // The three switches: the check itself, outlines and seams, grain lines.
    void SetCheckErrors(bool on);
    void SetCheckOutlines(bool on);
    void SetCheckGrainLines(bool on);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void ApplySwitches();
    void MarkExamined(int typeMask);
    void SetCheckType(QCheckBox* box, bool on, int types, int othersWhenAll, bool grainErrors);

    CGStyle* m_pStyle = nullptr;
    CElementRefList m_shownErrors;
    std::vector<CGPattern*> m_shownPatterns;
    std::vector<std::string> m_shownLines;
    QListWidget* m_pList;
    QCheckBox* m_pCheckErrors;
    QCheckBox* m_pCheckOutlines;
    QCheckBox* m_pCheckGrain;
};
