// The interval backup of the open design: every configured number of
// minutes a modified design with a ".kvt" path is copied to the same path
// with every ".kvt" replaced by ".bak". The path and the modified flag of
// the document stay as they are. In the mode that backs up every step the
// timer is off (the safety backup runs at each change instead).
#pragma once

#include <QObject>
#include <QTimer>

#include <string>

class CDesignDoc;
struct CConfigValues;

// The timer period in milliseconds, 0 when the timer is off.
int AutoSavePeriodMs(const CConfigValues& values);
// The copy's path; empty when the path holds no ".kvt" (an untitled design).
std::string AutoSavePath(const std::string& documentPath);

class CAutoSaveTimer : public QObject {
    Q_OBJECT
public:
    explicit CAutoSaveTimer(CDesignDoc& doc, QObject* parent = nullptr);

    // Restarts the period from zero with the current settings.
    void ResetAutoSaveTimer();
    bool IsActive() const { return m_timer.isActive(); }
    int Interval() const { return m_timer.interval(); }
    // What a tick does; true when a copy was written.
    bool OnTimer();

private:
    CDesignDoc& m_doc;
    QTimer m_timer;
};
