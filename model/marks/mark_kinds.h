// Registers the piece marks (notches, points, grain lines) by type code.
#pragma once

void RegisterMarkKinds();
