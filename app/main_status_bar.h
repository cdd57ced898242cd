// The status bar of the main window: pane 0 shows the tools' prompts, a
// prompt longer than the pane page by page (a click on the pane shows the
// next page); panes can be added and removed at run time and may carry a
// child widget (the match-one-size picture).
#pragma once

#include <QLabel>
#include <QStatusBar>

#include <string>
#include <vector>

class QFontMetrics;

// Ids of the status bar's panes (each also the string id of its text).
enum : int {
    ID_MATCH_ONE_SIZE_PANE = 21001, ID_PANE_21106 = 21106, ID_INDICATOR_CAPS = 59137, ID_INDICATOR_NUM = 59138,
};

// Page `page` of a prompt for a pane `width` pixels wide. Each page but the
// last ends with "..."; *shownPage is the page actually shown (the last one
// when the text ends before `page`). A text that fits is page 0, whole.
QString PromptPage(const QString& text, int page, int width, const QFontMetrics& metrics, int* shownPage);

class CMainStatusBar : public QStatusBar {
    Q_OBJECT
public:
    explicit CMainStatusBar(QWidget* parent = nullptr);

    // The panes' ids in order; pane 0 (id 0) is the prompt.
    std::vector<int> GetPaneIds() const;
    int CommandToIndex(int id) const;
    // Inserts a pane with a label at index (at the end for the pane count);
    // false for an id that exists or a bad index.
    bool AddPane(int id, int index);
    // False for an absent id or the last remaining pane.
    bool RemovePane(int id);
    bool SetPaneWidth(int index, int width);
    // Pane 0: the prompt, from its first page; other panes: their text.
    bool SetPaneTextEx(int index, const QString& text);
    QString GetPaneText(int index) const;
    // Puts a widget over a pane; the pane owns it from then on.
    bool AddControl(int id, QWidget* widget);
    // The full prompt for id 0, else the string of that id.
    QString GetPromptText(int id) const;
    int GetPromptPage() const { return m_nPromptPage; }
    // Shows the current page; returns the page shown.
    int ShowPromptPage();
    // The next page; after the last page the first again.
    void NextPromptPage();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    struct Pane {
        int id;
        QWidget* widget;
    };
    QLabel* PaneLabel(int index) const;

    QLabel* m_prompt;
    QString m_promptText;
    int m_nPromptPage = 0;
    std::vector<Pane> m_panes;   // panes 1.. in order
};
