// Sewing-template lines on the harness's pieces for the tests of the stitch,
// sewing-order and presser-line tools.
#pragma once

#include <memory>
#include <vector>

#include "model/pattern.h"
#include "model/sewing_template/sewing_template.h"

// A template of straight records through new structure points of the piece
// (a record per consecutive pair), in every size.
inline CGPLaserTemplate* AddStitchTemplateLine(CGPattern* pattern, const std::vector<CPoint>& points,
                                               CTemplateParams params = {}) {
    std::vector<CGDPoint*> design;
    for (CPoint at : points) {
        auto point = std::make_unique<CGDPoint>(pattern, RGB(0, 0, 0), 0);
        point->SetPosition(-1, at);
        design.push_back(point.get());
        pattern->AddDesignElement(std::move(point));
    }
    CGPLaserTemplate::SegmentList records;
    for (std::size_t i = 0; i + 1 < design.size(); ++i) {
        auto r = std::make_unique<CGQuiltSegment>();
        r->m_pStart = design[i];
        r->m_pEnd = design[i + 1];
        records.push_back(std::move(r));
    }
    auto t = std::make_unique<CGPLaserTemplate>(pattern);
    t->SetParameters(params, std::move(records));
    auto* raw = static_cast<CGPLaserTemplate*>(pattern->AddElement(std::move(t)));
    pattern->AddSizeElement(-1, raw);
    return raw;
}

inline CTemplateParams StitchLineParams(int order, int mode = kTemplateSewing) {
    CTemplateParams p;
    p.mode = mode;
    p.linkIndex = order;
    p.stitchLengths = {30};
    return p;
}
