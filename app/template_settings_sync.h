// The sewing-template tool's stored settings and the program's settings
// file: read once as the window opens, written back before the settings
// are saved, so that the values a template dialog confirmed are the
// presets of the next session.
#pragma once

void LoadTemplateDefaults();
void StoreTemplateDefaults();
