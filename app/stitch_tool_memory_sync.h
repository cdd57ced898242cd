// The remembered values of the presser-line and stitch adjustment tools
// live in the program settings between runs.
#pragma once

struct CConfigValues;

void LoadStitchToolMemory(const CConfigValues& config);
void StoreStitchToolMemory(CConfigValues& config);
