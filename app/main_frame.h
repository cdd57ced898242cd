// The main window: the design view in the middle; the bars around it come
// with the commands that use them.
#pragma once

#include <QMainWindow>

class CDesignView;

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CMainFrame(QWidget* parent = nullptr);

    CDesignView* GetDesignView() const { return m_pView; }

private:
    CDesignView* m_pView;
};
