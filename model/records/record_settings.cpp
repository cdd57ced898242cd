#include "model/records/record_settings.h"

CRecordSettings& RecordSettings() {
    static CRecordSettings settings;
    return settings;
}
