// The display switches kept twice: in the configuration, which the user
// changes and which is saved, and in the model-side settings that the
// drawing of pieces and curves reads.
#pragma once

struct CDisplaySettings;

// Copies every switch of the configuration into the model-side settings;
// called at start-up and after each change of the configuration.
void ApplyDisplaySettingsToModel(const CDisplaySettings& display);

// A design document carries its own assistant-line switches; after one is
// read they become the configuration's too, so that a later copy into the
// model does not undo them.
void TakeDocumentDisplaySwitches(CDisplaySettings& display);
