#include "app/command_text.h"

#include "tools/base/command_ids.h"

#include <QRegularExpression>
#include <QStringList>

#include "platform/string_table.h"

QString StringText(int id) { return QString::fromStdString(qmkvt::LoadString(id)); }

QString MenuText(int id) {
    QString text = StringText(id);
    return text.section('\n', 0, 0).section('\t', 0, 0);
}

QString PlainMenuText(int id) {
    QString text = MenuText(id);
    text.remove(QRegularExpression("\\(&.\\)$"));
    return text.remove('&');
}

QKeySequence MenuShortcut(int id) {
    QString text = StringText(id).section('\n', 0, 0);
    int tab = text.indexOf('\t');
    return tab < 0 ? QKeySequence() : QKeySequence(text.mid(tab + 1).trimmed());
}

QString TipText(int id) {
    QString text = StringText(id);
    int lineBreak = text.indexOf('\n');
    if (lineBreak >= 0) return text.mid(lineBreak + 1);
    return MenuText(id).remove('&');
}

QString ButtonToolTip(int id, bool schemeInUse, const QKeySequence& key) {
    constexpr int kTipBuffer = 80;   // characters, the terminator included
    if (id == 0 || id == ID_CANCEL_KVT) return QString();
    QString text = TipText(id);
    if (schemeInUse) {
        const int bracket = text.indexOf('(');
        if (bracket > 0) text = text.left(bracket).trimmed();
        if (!key.isEmpty()) text += "(" + key.toString(QKeySequence::NativeText) + ")";
    }
    return text.left(kTipBuffer - 1);
}

QString PromptText(int id) { return StringText(id).section('\n', 0, 0); }

QString QtFileFilter(const QString& filter) {
    QStringList parts = filter.split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        if (parts[i].isEmpty()) continue;
        QString patterns = parts[i + 1];
        out << parts[i] + " (" + patterns.replace(';', ' ') + ")";
    }
    return out.join(";;");
}
