// Lengths on the settings pages: typed in millimetres whatever the display
// unit, kept as ints in 1/10000 mm.
#pragma once

#include <QString>

// 35000 -> "3.5", 100000 -> "10".
QString SetupLengthText(int tenThousandths);
// The leading number of the text (0 when it has none) times 10000, rounded
// half away from zero; " 2.5mm" -> 25000.
int SetupLengthValue(const QString& text);
// The leading number of the text, 0 when it has none.
double SetupLeadingNumber(const QString& text);
