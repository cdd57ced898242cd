// Registers the structure curve, text and guide line kinds by type code.
#pragma once

void RegisterStructureKinds();
