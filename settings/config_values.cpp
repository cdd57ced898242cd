#include "settings/config_values.h"

CConfigValues& Config() {
    static CConfigValues values;
    return values;
}
