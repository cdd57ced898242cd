// The texts of commands as the string table holds them: a menu text with
// its shortcut after a tab ("新建(&N)\tCtrl+N"), or a status prompt with its
// tool tip after a line break ("加缝份\n加缝份").
#pragma once

#include <QKeySequence>
#include <QString>

// The string of an id in the current language.
QString StringText(int id);
// The menu part: before the tab and before the line break.
QString MenuText(int id);
// The shortcut after the tab; empty when none.
QKeySequence MenuShortcut(int id);
// The menu part without its mnemonic: "标尺(&R)" gives "标尺", "&File" "File".
QString PlainMenuText(int id);
// The tool tip: after the line break, else the menu part without "&".
QString TipText(int id);
// The tip of a button: the tip text, cut to 79 characters. With a shortcut
// scheme in use, a key the text gives in parentheses is replaced by the key
// the command has now (none when it has none).
QString ButtonToolTip(int id, bool schemeInUse, const QKeySequence& key);
// The status prompt: before the line break.
QString PromptText(int id);
// A filter of the file dialogs, "description|patterns|..." with patterns
// separated by ";", as Qt writes it: "description (p1 p2);;...".
QString QtFileFilter(const QString& filter);
