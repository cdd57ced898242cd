// The app tests need a QApplication for widgets, fonts and message boxes.
// They draw off screen unless told otherwise, also while CTest lists them.
// The shipped language libraries come from the source tree, and the data
// root is a folder of the test run unless the caller chose one; the
// language is simplified Chinese.
#include <QApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "settings/config_values.h"

int main(int argc, char* argv[]) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsSet("QMKVT_SHARE")) qputenv("QMKVT_SHARE", QMKVT_SOURCE_DIR "/resources/lang");
    // The texts the tests expect are the Chinese ones.
    if (qEnvironmentVariableIsEmpty("LC_ALL")) qputenv("LANG", "zh_CN.UTF-8");
    QTemporaryDir home;
    if (!qEnvironmentVariableIsSet("QMKVT_HOME")) qputenv("QMKVT_HOME", home.path().toUtf8());
    QApplication application(argc, argv);
    Config().LanguageIndex = 0;
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
