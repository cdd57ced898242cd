// Small steps the board operations share: new hidden design points with a
// position per size, new design curves shown by an assistant line, the
// template elements of a piece, and copies of a template's line records.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "model/sewing_template/sewing_template.h"
#include "platform/types.h"

class CGDCurve;
class CGDCtrlPoint;
class CGDPoint;
class CGPAssistantLine;
class CGPattern;

// A new design point of the piece, placed in every size by at(size).
CGDPoint* AddBoardPoint(CGPattern* pattern, COLORREF colour, int shown, const std::function<CPoint(int)>& at);
// The same point in every size.
CGDPoint* AddBoardPointAt(CGPattern* pattern, COLORREF colour, int shown, CPoint at);

// A new design curve of the piece with the control points (refused lists
// give null), and an assistant line that shows it in the sizes for which
// inSize answers true (every size without a test).
CGDCurve* AddBoardCurve(CGPattern* pattern, COLORREF colour, int shown, int closed,
                        std::vector<std::unique_ptr<CGDCtrlPoint>> points);
CGPAssistantLine* ShowAsAssistantLine(CGPattern* pattern, CGDCurve* curve,
                                      const std::function<bool(int)>& inSize = nullptr);

// The piece's template elements in element-list order; their number.
int GetTemplateElements(const CGPattern* pattern, std::vector<CGPLaserTemplate*>& out);

// Fresh copies of the template's line records (the same references).
CGPLaserTemplate::SegmentList CopyLineRecords(const CGPLaserTemplate* t);

// A new template element of the piece with the parameters and records,
// added to the piece's element list and to the sizes inSize accepts (every
// size without a test).
CGPLaserTemplate* AddTemplateElement(CGPattern* pattern, const CTemplateParams& params,
                                     CGPLaserTemplate::SegmentList records,
                                     const std::function<bool(int)>& inSize = nullptr);

class CGPCurve;
// Whether the curve carries a seam allowance, brought up to date in the size first.
bool CurveCarriesSeam(CGPCurve* curve, int size);
