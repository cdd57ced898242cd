// The whole geometry kernel in one include.
#pragma once

#include "geometry/arcs.h"
#include "geometry/bounds.h"
#include "geometry/circles.h"
#include "geometry/double_point.h"
#include "geometry/lines.h"
#include "geometry/normals.h"
#include "geometry/point_in_polygon.h"
#include "geometry/point_lists.h"
#include "geometry/point_transforms.h"
#include "geometry/polyline_intersections.h"
#include "geometry/polyline_parts.h"
#include "geometry/polylines.h"
#include "geometry/splines.h"
#include "geometry/transforms.h"
#include "geometry/units.h"
