// Design files dropped on the main window open like a file given on the
// command line.
#pragma once

#include <QObject>

#include <functional>
#include <string>

class CFileDropFilter : public QObject {
    Q_OBJECT
public:
    // `open` receives the path of the first local file dropped.
    CFileDropFilter(QWidget& window, std::function<void(const std::string&)> open);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<void(const std::string&)> m_open;
};
