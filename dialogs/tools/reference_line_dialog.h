// The reference-line dialog ("基准线"): the kind of a new or changed
// reference line ("水平", "垂直", "角度"), its angle for an angled line and its
// distance from the pressed line.
#pragma once

class QWidget;
class CReferenceLineRequest;

bool RunReferenceLineDialog(CReferenceLineRequest& request, QWidget* parent);
