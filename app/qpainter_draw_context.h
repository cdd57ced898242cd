// The QPainter drawing context lives with the print views in output/; the
// view and the pictures of the program include it from here as before.
#pragma once

#include "output/print/qpainter_draw_context.h"
