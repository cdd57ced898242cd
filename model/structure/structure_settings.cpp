#include "model/structure/structure_settings.h"

CStructureSettings& StructureSettings() {
    static CStructureSettings settings;
    return settings;
}
