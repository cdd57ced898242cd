// The desktop entry and the MIME type that installation hands to the desktop.
#include <QFile>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

TEST(InstallFiles, DesignDocumentsAreOneMimeTypeThatTheProgramOpens) {
    QFile mime(QMKVT_SOURCE_DIR "/app/qm-kvt-mime.xml");
    ASSERT_TRUE(mime.open(QIODevice::ReadOnly));
    QXmlStreamReader xml(&mime);
    QString type;
    QStringList globs, magic;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const auto a = xml.attributes();
        if (xml.name() == QStringLiteral("mime-type")) type = a.value("type").toString();
        if (xml.name() == QStringLiteral("glob")) globs << a.value("pattern").toString();
        if (xml.name() == QStringLiteral("match")) magic << a.value("value").toString();
    }
    ASSERT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(globs, (QStringList{"*.kvt", "*.ptn"}));
    EXPECT_EQ(magic, (QStringList{"TGMQ", "EGMQ"}));

    QFile desktop(QMKVT_SOURCE_DIR "/app/qm-kvt.desktop");
    ASSERT_TRUE(desktop.open(QIODevice::ReadOnly | QIODevice::Text));
    const QStringList lines = QString::fromUtf8(desktop.readAll()).split('\n');
    EXPECT_EQ(lines.value(0), "[Desktop Entry]");
    EXPECT_TRUE(lines.contains("MimeType=" + type + ";"));
    EXPECT_TRUE(lines.contains("Exec=qmkvt %f"));
}

}  // namespace
