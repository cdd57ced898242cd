// The one QApplication of the dialog tests.
#pragma once

#include <QApplication>

inline QApplication& DialogTestApp() {
    static int argc = 1;
    static char name[] = "dialogs_tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}
