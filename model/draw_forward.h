// Output devices the elements draw and plot on; declared by the platform
// and output layers.
#pragma once

class CDrawContext;
class CPlotDC;
class CArchive;
struct CPlacement;   // model/placement.h
