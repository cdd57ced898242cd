#include "model/structure/design_ctrl_point.h"

#include <algorithm>

#include "geometry/draw_primitives.h"
#include "geometry/mark_primitives.h"
#include "geometry/point_transforms.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/structure/design_curve.h"
#include "model/structure/structure_settings.h"
#include "model/style.h"
#include "model/style_records.h"
#include "model/plot_helpers.h"
#include "platform/archive.h"

namespace {

using Int32 = std::int32_t;

// Versions from which a control-point record holds each further field.
constexpr int kVersionGradeLabel = 112;
constexpr int kVersionTag = 137;
constexpr int kVersionSpeed = 139;
constexpr int kVersionAttachRecord = 140;

Int32 ReadCtrlInt(CArchive& ar) {
    Int32 v = 0;
    ar >> v;
    return v;
}

}  // namespace

void ReverseAttachRecord(CGCtrlPointRec& r) {
    auto flip01 = [](int& v) {
        if (v == 0 || v == 1) v = 1 - v;
    };
    if (r.kind == 1 && r.ints.size() == 6) std::swap_ranges(r.ints.begin(), r.ints.begin() + 3, r.ints.begin() + 3);
    else if ((r.kind == 2 || r.kind == 3) && !r.ints.empty()) flip01(r.ints[0]);
}

bool ReadAttachRecord(CArchive& ar, CGCtrlPointRec& r) {
    r.kind = ReadCtrlInt(ar);
    const int n = CGCtrlPointRec::IntCount(r.kind);
    if (n < 0) return false;
    r.ints.assign(n, 0);
    for (int& v : r.ints) v = ReadCtrlInt(ar);
    r.value = 0.0;
    if (r.kind == 3) ar >> r.value;
    return true;
}

void WriteAttachRecord(CArchive& ar, const CGCtrlPointRec& r) {
    ar << Int32(r.kind);
    // The body always has its kind's length, whatever the record holds.
    for (int i = 0; i < CGCtrlPointRec::IntCount(r.kind); ++i)
        ar << Int32(i < static_cast<int>(r.ints.size()) ? r.ints[i] : 0);
    if (r.kind == 3) ar << r.value;
}

CGDCtrlPoint::CGDCtrlPoint(const CGDCtrlPoint& o) { *this = o; }

CGDCtrlPoint& CGDCtrlPoint::operator=(const CGDCtrlPoint& o) {
    if (this == &o) return *this;
    kind = o.kind;
    designPoint = o.designPoint;
    startTangentPoint = o.startTangentPoint;
    endTangentPoint = o.endTangentPoint;
    isGradePoint = o.isGradePoint;
    extraFlag = o.extraFlag;
    speed = o.speed;
    tag = o.tag;
    designPointId = o.designPointId;
    startTangentId = o.startTangentId;
    endTangentId = o.endTangentId;
    SetAttachRecord(o.attachRecord.get());
    return *this;
}

void CGDCtrlPoint::SetAttachRecord(const CGCtrlPointRec* record) {
    attachRecord.reset();
    if (record && CGCtrlPointRec::IntCount(record->kind) >= 0) attachRecord = std::make_unique<CGCtrlPointRec>(*record);
}

CGDCurve* CGDCtrlPoint::FindOwnerCurve() const {
    if (!designPoint) return nullptr;
    std::vector<CGDPPrimitive*> elements;
    if (CGPattern* pattern = designPoint->GetOwnerPattern()) pattern->GetDesignElements(elements);
    else if (CGStyle* style = designPoint->GetStyle()) style->GetDesignElements(elements);
    for (CGDPPrimitive* e : elements) {
        auto* curve = e && e->GetType() == kDesignCurve ? dynamic_cast<CGDCurve*>(e) : nullptr;
        if (curve && curve->FindCtrlPoint(this) >= 0) return curve;
    }
    return nullptr;
}

void CGDCtrlPoint::DrawMark(CDrawContext* dc, int size, const CPlacementTurn& turn, COLORREF colour, double scale,
                            CPoint origin) const {
    if (!designPoint) return;
    const CPoint p = designPoint->GetPosition(size);
    const CCurveSettings& s = CurveSettings();
    if (isGradePoint) DrawSquareDot(dc, p.x, p.y, colour, turn, scale, origin.x, origin.y, s.squareMarkerSize);
    else DrawRoundDotRotated(dc, p.x, p.y, colour, turn, scale, origin.x, origin.y, s.dotMarkerSize);
    DrawLabel(dc, size, turn, colour, scale, origin);
}

void CGDCtrlPoint::DrawLabel(CDrawContext* dc, int size, const CPlacementTurn& turn, COLORREF colour, double scale,
                             CPoint origin) const {
    if (LabelShown(size)) gradeLabel->Draw(dc, turn, colour, scale, origin);
}

bool CGDCtrlPoint::LabelShown(int size) const {
    // Labels show in the base size only, while the view shows them.
    const CGStyle* style = designPoint ? designPoint->GetStyle() : nullptr;
    return gradeLabel && CurveSettings().showGradeNotes && style && size == style->GetBaseSize();
}

void CGDCtrlPoint::PlotLabel(CPlotDC* plot, int size, const CPlacementTurn& turn, double scale,
                             CPoint origin) const {
    if (plot && LabelShown(size)) gradeLabel->Plot(plot, turn, scale, origin);
}

bool PlotCtrlPointMark(CPlotDC* plot, const CGDPoint* point, int size, const CPlacementTurn& turn, double scale,
                       CPoint origin) {
    const CGStyle* style = point ? point->GetStyle() : nullptr;
    if (!plot || !style || size < 0 || size >= style->GetSizeCount()) return false;
    plot->SetPen(1, 0, ModelSettings().plotLineWidth / 10000.0, 3.0);
    if (const CGSizeItem* item = style->GetSize(size)) plot->SetPenColor(1, item->GetColor());
    CPoint p = point->GetPosition(size);
    RotatePoint(p, turn.centreX, turn.centreY, turn.sinA, turn.cosA);
    const double mark = StructureSettings().plotPointRadius / 10000.0 * style->GetUnitsPerMM();
    PlotPointMark(plot, p, mark, scale, origin.x, origin.y);
    return true;
}

void CGDCtrlPoint::Plot(CPlotDC* plot, int size, const CPlacementTurn& turn, double scale, CPoint origin) const {
    if (PlotCtrlPointMark(plot, designPoint, size, turn, scale, origin)) PlotLabel(plot, size, turn, scale, origin);
}

void CGDCtrlPoint::Draw(CDrawContext* dc, int size, const CPlacementTurn& turn, COLORREF colour, double scale,
                        CPoint origin) const {
    if (!designPoint) return;
    const CCurveSettings& s = CurveSettings();
    const CDPoint v = ModelToViewRotatedPtD(designPoint->GetPosition(size), scale, origin.x, origin.y, turn);
    const float width = 1.0f + s.extraLineWidth;
    if (isGradePoint) {
        const double h = SquareDotHalf(s.squareMarkerSize + 4);
        const CDPointList square = {{v.x - h, v.y - h}, {v.x + h, v.y - h}, {v.x + h, v.y + h}, {v.x - h, v.y + h}};
        DrawClosedPolyline(dc, square, 0, width, colour);
    } else {
        DrawCircleOutline(dc, v, s.dotMarkerSize + 2.0, 0, width, colour, true);
    }
    DrawLabel(dc, size, turn, colour, scale, origin);
}

int CGDCtrlPoint::Read(CArchive& ar, int version) {
    try {
        kind = ReadCtrlInt(ar);
        designPointId = ReadCtrlInt(ar);
        startTangentId = ReadCtrlInt(ar);
        endTangentId = ReadCtrlInt(ar);
        isGradePoint = ReadCtrlInt(ar);
        extraFlag = ReadCtrlInt(ar);
        if (version >= kVersionGradeLabel && ReadCtrlInt(ar)) {
            CPoint offset;
            ar >> offset;
            gradeLabel = std::make_unique<CGGradeDataLabel>(this, offset);
        }
        if (version >= kVersionTag) tag = ReadCtrlInt(ar);
        if (version >= kVersionSpeed) speed = ReadCtrlInt(ar);
        if (version >= kVersionAttachRecord && ReadCtrlInt(ar)) {
            CGCtrlPointRec record;
            if (!ReadAttachRecord(ar, record)) return 0;
            attachRecord = std::make_unique<CGCtrlPointRec>(record);
        }
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGDCtrlPoint::SkipRead(CArchive& ar, int version) {
    CGDCtrlPoint scratch;
    return scratch.Read(ar, version);
}

int CGDCtrlPoint::Write(CArchive& ar, int pointId, int startId, int endId) const {
    ar << Int32(kind) << Int32(pointId) << Int32(startId) << Int32(endId) << Int32(isGradePoint) << Int32(extraFlag);
    ar << Int32(gradeLabel ? 1 : 0);
    if (gradeLabel) ar << gradeLabel->offset;
    ar << Int32(tag) << Int32(speed) << Int32(attachRecord ? 1 : 0);
    if (attachRecord) WriteAttachRecord(ar, *attachRecord);
    return 1;
}
