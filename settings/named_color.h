// A colour chosen for a name: a size of the size range or a material of a
// style. The style keeps its material list in the same record, so the
// colour tables and the style share one definition.
#pragma once

#include "model/style_records.h"
