// The import dialogs' remembered choices as the program settings keep them
// (saved with the configuration file, so that they outlive the program).
#pragma once

#include "dialogs/exchange/import_file_dialogs.h"
#include "settings/config_values.h"

CImportDialogChoices ImportChoicesFromConfig(const CConfigValues& config);
void StoreImportChoices(const CImportDialogChoices& choices, CConfigValues& config);
