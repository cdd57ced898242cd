// The dialog tests need one QApplication for their widgets; each test may be
// run alone (CTest starts one process per test), so every test that makes a
// widget asks for it first. An application another test made is reused.
#pragma once

#include <QApplication>

inline QApplication& DialogTestApp() {
    if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
    static int argc = 1;
    static char name[] = "dialogs_tests";
    static char* argv[] = {name, nullptr};
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication* app = new QApplication(argc, argv);
    return *app;
}
