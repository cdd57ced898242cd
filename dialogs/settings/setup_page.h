// A page of the system settings sheet: it shows copies of its settings and
// writes them in OnOK, which the sheet runs on OK and on Apply.
#pragma once

#include <QWidget>

class CSetupPage : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void OnOK() = 0;
    // Whether some value on the page differs from its setting.
    virtual bool IsModified() const = 0;
    // Whether every value can be taken; a page that refuses one says so and
    // keeps the user on it.
    virtual bool Validate() { return true; }

signals:
    // A control of the page changed.
    void Modified();
};
