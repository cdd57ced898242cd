// The Gerber import as the user runs it: the source kind, then the style
// folder's style, the ".tmp" files' choice, or a ZIP archive unpacked into
// a private temporary folder and chosen from like ".tmp" files.
#pragma once

#include <QString>

class CGStyle;
class QWidget;

// True when a style was built into out (a new, empty style); false when the
// user cancelled (error empty) or nothing could be read (error says why).
bool RunGerberImport(QWidget* parent, CGStyle& out, QString& error);
