#include "model/model_state.h"

CModelSettings& ModelSettings() {
    static CModelSettings settings;
    return settings;
}
