// The last values confirmed in the stitch-line and quilting dialogs and the
// program's settings file: read once as the window opens, written back
// before the settings are saved, so that the next session starts from them.
// Both tools share one custom-dash setting: the tool whose dashes changed
// this session writes it (the stitch lines when both did).
#pragma once

void LoadSeamToolDefaults();
void StoreSeamToolDefaults();
