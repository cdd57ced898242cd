#include "model/marks/mark_settings.h"

CMarkSettings& MarkSettings() {
    static CMarkSettings settings;
    return settings;
}
