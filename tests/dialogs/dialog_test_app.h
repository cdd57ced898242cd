// The dialog tests need one QApplication for their widgets; each test may be
// run alone (CTest starts one process per test), so every test that makes a
// widget asks for it first.
#pragma once

#include <QApplication>

inline QApplication& DialogTestApp() {
    static int argc = 1;
    static char name[] = "dialogs_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
