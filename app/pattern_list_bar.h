// The pattern list bar: a bar beside the view listing the style's patterns
// (linked twins are never listed), one line per pattern, the line's data
// being the pattern. It docks on the side the settings name.
#pragma once

#include <QDockWidget>
#include <QListWidget>

#include "app/pattern_list_sync.h"

class CGPattern;
class CGStyle;
class CPatternSelection;

class CPatternListBox : public QListWidget, public IPatternListLines {
    Q_OBJECT
public:
    explicit CPatternListBox(QWidget* parent = nullptr);

    CGPattern* GetLinePattern(int line) const;
    // The line of a pattern; -1 when it has none.
    int FindLine(const CGPattern* pattern) const;
    // Empties the list and lists the style's patterns.
    void ResetContent(const CGStyle* style);

    // Selecting lines selects their patterns in `selection` and unselecting
    // them takes them out; null lets the lines' selection be.
    void FollowSelection(CPatternSelection* selection) { m_pSelection = selection; }
    // Selects the lines of the selected patterns, the others not; the
    // current line becomes the first selected pattern's.
    void ShowSelection();

    // ---- IPatternListLines ----
    void SetLinePattern(int line, CGPattern* pattern) override;
    void DeleteLine(int line) override;
    void AppendLine(CGPattern* pattern) override;

private:
    void TakeSelection();

    CPatternSelection* m_pSelection = nullptr;
    bool m_bSyncing = false;   // the lines and the selection are being matched
};

// The dock side of a PatternListSide setting: 0 left, 1 right, 2 top,
// 3 bottom; any other value the right side.
Qt::DockWidgetArea PatternListArea(int side);

class CPatternListBar : public QDockWidget {
    Q_OBJECT
public:
    static constexpr int kId = 24001;

    explicit CPatternListBar(QWidget* parent = nullptr);

    CPatternListBox* GetListBox() const { return m_pList; }
    // The pattern on the current line; null when none.
    CGPattern* GetCurrentPattern() const;

private:
    CPatternListBox* m_pList;
};
