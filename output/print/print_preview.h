// The print preview window of the print views: the pages a print routine
// draws, shown on screen; the window's own print button sends the same
// pages to the printer.
#pragma once

#include <functional>

class QPagedPaintDevice;
class QWidget;

// Shows the preview modally. print draws every page on the device it is
// given and answers false when it cannot; the result is false when a
// drawing of the pages failed.
bool ShowPrintPreview(QWidget* parent, const std::function<bool(QPagedPaintDevice&)>& print);
