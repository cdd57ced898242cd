// The kernel's basic geometry in one include: units and rounding, lines,
// circles, splines, polylines, arcs, bounds, point-in-polygon tests and text
// extents. The offsetting, clipping, locating and expression headers are
// included on their own.
#pragma once

#include "geometry/arcs.h"
#include "geometry/bounds.h"
#include "geometry/circles.h"
#include "geometry/ctrl_point_rec.h"
#include "geometry/double_point.h"
#include "geometry/lines.h"
#include "geometry/min_area_rect.h"
#include "geometry/normals.h"
#include "geometry/point_helpers.h"
#include "geometry/point_in_outline.h"
#include "geometry/point_in_polygon.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_arrays.h"
#include "geometry/polyline_distances.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/segment_primitives.h"
#include "geometry/splines.h"
#include "geometry/text_extents.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
