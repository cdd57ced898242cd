#include "app/import_choices_settings.h"

CImportDialogChoices ImportChoicesFromConfig(const CConfigValues& config) {
    CImportDialogChoices c;
    c.aamaReadTexts = config.AstmImportTexts != 0;
    c.aamaGrainDirection = config.AstmImportGrainDirection;
    c.aamaSeamAllowance = config.AstmImportSeams != 0;
    c.aamaBaseSizeOnly = config.AstmImportBaseOnly != 0;
    c.tiipReadTexts = config.TiipImportTexts != 0;
    c.tiipGrainDirection = config.TiipImportGrainDirection;
    c.acadReadTexts = config.DxfImportTexts != 0;
    c.acadUnit = config.DxfImportUnit;
    c.acadImportKind = config.DxfImportType;
    return c;
}

void StoreImportChoices(const CImportDialogChoices& c, CConfigValues& config) {
    config.AstmImportTexts = c.aamaReadTexts ? 1 : 0;
    config.AstmImportGrainDirection = c.aamaGrainDirection;
    config.AstmImportSeams = c.aamaSeamAllowance ? 1 : 0;
    config.AstmImportBaseOnly = c.aamaBaseSizeOnly ? 1 : 0;
    config.TiipImportTexts = c.tiipReadTexts ? 1 : 0;
    config.TiipImportGrainDirection = c.tiipGrainDirection;
    config.DxfImportTexts = c.acadReadTexts ? 1 : 0;
    config.DxfImportUnit = c.acadUnit;
    config.DxfImportType = c.acadImportKind;
}
