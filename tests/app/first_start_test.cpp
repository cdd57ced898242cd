// A newcomer's first start: an empty data root, the shipped files only where
// the build tree or the install keeps them, any locale. The main window
// comes up and no modal box opens.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdlib>

#include "app/design_app.h"
#include "app/main_frame.h"
#include "platform/data_root.h"
#include "platform/string_table.h"
#include "settings/config_values.h"

namespace {

// Keeps an environment variable and puts it back.
class CKeptEnv {
public:
    explicit CKeptEnv(const char* name) : m_name(name), m_set(qEnvironmentVariableIsSet(name)), m_value(qgetenv(name)) {}
    ~CKeptEnv() {
        if (m_set) {
            qputenv(m_name, m_value);
        } else {
            qunsetenv(m_name);
        }
    }
    CKeptEnv(const CKeptEnv&) = delete;
    CKeptEnv& operator=(const CKeptEnv&) = delete;

private:
    const char* m_name;
    bool m_set;
    QByteArray m_value;
};

TEST(FirstStart, NoModalBoxOpensUnderAnyLocaleWithAnEmptyDataRoot) {
    CKeptEnv home("QMKVT_HOME"), share("QMKVT_SHARE"), lang("LANG"), all("LC_ALL"), messages("LC_MESSAGES");
    const CConfigValues saved = Config();
    // The program as `make run` starts it from the build tree.
    qmkvt::SetProgramFolder(QMKVT_BINARY_DIR "/app");
    qunsetenv("QMKVT_SHARE");
    qunsetenv("LC_ALL");
    qunsetenv("LC_MESSAGES");
    for (const char* locale : {"en_US.UTF-8", "zh_CN.UTF-8", "de_DE.UTF-8", "C"}) {
        QTemporaryDir root;
        ASSERT_TRUE(root.isValid());
        qputenv("QMKVT_HOME", root.path().toUtf8());
        qputenv("LANG", locale);
        QStringList boxes;
        QTimer watcher;
        QObject::connect(&watcher, &QTimer::timeout, [&] {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                boxes << (box ? box->text() : modal->metaObject()->className());
                modal->close();
            }
        });
        watcher.start(20);
        {
            CDesignApp app;
            ASSERT_TRUE(app.InitInstance({"qmkvt"})) << locale;
            QTest::qWait(300);   // the start-up messages would come now
            EXPECT_TRUE(app.GetMainFrame()->isVisible()) << locale;
            EXPECT_FALSE(qmkvt::CurrentLanguageName().empty()) << locale << ": no language library";
            app.ExitInstance(0);
        }
        EXPECT_TRUE(boxes.isEmpty()) << locale << ": " << boxes.join(" | ").toStdString();
    }
    qmkvt::SetProgramFolder({});
    qmkvt::UseBuiltInStrings();
    Config() = saved;
}

}  // namespace
