#include "dialogs/settings/setup_lengths.h"

#include <charconv>
#include <string>

#include "geometry/units.h"

QString SetupLengthText(int tenThousandths) {
    // "%f" without the locale's decimal mark.
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, tenThousandths / 10000.0,
                                   std::chars_format::fixed, 6).ptr;
    std::string text(buffer, end);
    TrimTrailingZeros(text);
    return QString::fromStdString(text);
}

double SetupLeadingNumber(const QString& text) { return LeadingDecimalNumber(text.toStdString()); }

int SetupLengthValue(const QString& text) { return RoundToInt(SetupLeadingNumber(text) * 10000.0); }
