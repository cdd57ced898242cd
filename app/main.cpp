#include <QApplication>

#include "app/design_app.h"

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    if (!theApp.InitInstance(QApplication::arguments())) return 1;
    return theApp.ExitInstance(application.exec());
}
