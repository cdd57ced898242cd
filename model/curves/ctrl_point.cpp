#include "model/curves/ctrl_point.h"

#include <algorithm>
#include <cstdlib>

#include "model/curves/pattern_curve.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "platform/archive.h"

CGPSeamRec::CGPSeamRec(const CGPSeamRec& o)
    : m_pCtrlPoint(o.m_pCtrlPoint), m_nWidthIn(o.m_nWidthIn), m_nWidthOut(o.m_nWidthOut), m_nType(o.m_nType),
      m_nExtend(o.m_nExtend), m_nLength1(o.m_nLength1), m_nLength2(o.m_nLength2), m_nReserved1(o.m_nReserved1),
      m_nReserved2(o.m_nReserved2), m_pLinkedRec(o.m_pLinkedRec) {}

CGPSeamRec::CGPSeamRec(CGPCtrlPoint* point, int widthIn, int widthOut, int type, int extend, int length1,
                       int length2, CGPSeamRec* linked)
    : m_pCtrlPoint(point), m_nWidthIn(widthIn), m_nWidthOut(widthOut), m_nType(type), m_nExtend(extend),
      m_nLength1(length1), m_nLength2(length2), m_pLinkedRec(linked) {}

int CGPSeamRec::UpdateLinkedWidth(int size) {
    m_nExtend = 0;
    if (m_nType >= 6 && m_nType <= 9 && m_pLinkedRec && m_pLinkedRec->m_pCtrlPoint &&
        m_pLinkedRec->m_pCtrlPoint->m_pCurve)
        m_nExtend = m_pLinkedRec->m_pCtrlPoint->m_pCurve->CalcLinkedSeamWidth(size, m_pLinkedRec);
    return m_nExtend;
}

CGPStitchRec::CGPStitchRec(CGPCtrlPoint* point, const std::array<int, 20>& v) : m_pCtrlPoint(point) {
    for (int h = 0; h < 2; ++h) {
        const int* x = v.data() + 10 * h;
        Half(h) = CStitchHalf{x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7], x[8], x[9], 0, 0, 0};
    }
}

int CGCtrlPointRec::IntCount(int kind) {
    static const int counts[] = {-1, 6, 2, 1, 2};
    return kind >= 1 && kind <= 4 ? counts[kind] : -1;
}

void CGPCtrlPoint::SetAttachRecord(const CGCtrlPointRec* record) {
    m_pAttachRec.reset();
    if (record && CGCtrlPointRec::IntCount(record->kind) >= 0) m_pAttachRec = std::make_unique<CGCtrlPointRec>(*record);
}

CGPSeamRec* CGPCtrlPoint::SetSeamRec(std::unique_ptr<CGPSeamRec> rec) {
    m_pSeamRec = std::move(rec);
    if (m_pSeamRec) m_pSeamRec->m_pCtrlPoint = this;
    return m_pSeamRec.get();
}

CGPStitchRec* CGPCtrlPoint::SetStitchRec(std::unique_ptr<CGPStitchRec> rec) {
    m_pStitchRec = std::move(rec);
    if (m_pStitchRec) m_pStitchRec->m_pCtrlPoint = this;
    return m_pStitchRec.get();
}

CPoint CGPCtrlPoint::GetPos(int size) const { return m_pPoint ? m_pPoint->GetPosition(size) : CPoint(); }

// ---- Stored form ----------------------------------------------------------

namespace {

int ReadInt(CArchive& ar) {
    std::int32_t v = 0;
    ar >> v;
    return v;
}

void ReadInts(CArchive& ar, std::initializer_list<int*> fields) {
    for (int* f : fields) *f = ReadInt(ar);
}

// Widths, offsets, periods and dash lengths are lengths in the drawing: held
// within the drawing range, so that geometry laid with them cannot overflow.
void BoundLengths(std::initializer_list<int*> fields) {
    for (int* f : fields) *f = std::clamp(*f, -kvt::kMaxCoordinate, kvt::kMaxCoordinate);
}

void WriteInts(CArchive& ar, std::initializer_list<int> values) {
    for (int v : values) ar << static_cast<std::int32_t>(v);
}

// The stitch record with its version gates; the older layout lacks the line
// type, decoration and dash fields.
void ReadStitch(CArchive& ar, int version, CGPStitchRec& s) {
    CStitchHalf& i = s.m_in;
    CStitchHalf& o = s.m_out;
    ReadInts(ar, {&i.use, &i.mode});
    if (version >= 109) ReadInts(ar, {&i.lineType, &i.decor});
    ReadInts(ar, {&i.offset, &i.spacing1, &i.spacing2});
    if (version >= 109) ReadInts(ar, {&i.decor1, &i.decor2, &i.length});
    ReadInts(ar, {&o.use, &o.mode, &o.lineType, &o.decor, &o.offset, &o.spacing1, &o.spacing2, &o.decor1, &o.decor2,
                  &o.length});
    if (version >= 115) ReadInts(ar, {&i.dashOn, &i.dash, &i.gap, &o.dashOn, &o.dash, &o.gap});
    for (CStitchHalf* h : {&i, &o})
        BoundLengths({&h->offset, &h->spacing1, &h->spacing2, &h->decor1, &h->decor2, &h->length, &h->dash, &h->gap});
    if (version < 109 && o.length < 0) {
        // Older documents kept a backward stitch in the out half.
        i.use = 1;
        i.lineType = o.lineType;
        i.decor = o.decor;
        i.decor1 = o.decor1;
        i.decor2 = o.decor2;
        i.length = std::abs(o.length);
    }
}

void WriteStitch(CArchive& ar, const CGPStitchRec& s) {
    const CStitchHalf& i = s.m_in;
    const CStitchHalf& o = s.m_out;
    WriteInts(ar, {i.use, i.mode, i.lineType, i.decor, i.offset, i.spacing1, i.spacing2, i.decor1, i.decor2,
                   i.length});
    WriteInts(ar, {o.use, o.mode, o.lineType, o.decor, o.offset, o.spacing1, o.spacing2, o.decor1, o.decor2,
                   o.length});
    WriteInts(ar, {i.dashOn, i.dash, i.gap, o.dashOn, o.dash, o.gap});
}

void ReadSeam(CArchive& ar, int version, CGPSeamRec& r) {
    ReadInts(ar, {&r.m_nWidthIn, &r.m_nWidthOut, &r.m_nType, &r.m_nExtend});
    if (version >= 133) ReadInts(ar, {&r.m_nLength1, &r.m_nLength2, &r.m_nReserved1, &r.m_nReserved2});
    BoundLengths({&r.m_nWidthIn, &r.m_nWidthOut, &r.m_nLength1, &r.m_nLength2});
    r.m_nVersion = version >= 124 ? ReadInt(ar) : 100;
    if (ReadInt(ar)) ReadInts(ar, {&r.m_nLinkPattern, &r.m_nLinkElement, &r.m_nLinkCtrlPoint});
}

// The attachment body of a kind; false for a kind without a known layout.
bool ReadAttachBody(CArchive& ar, CGCtrlPointRec& rec) {
    const int n = CGCtrlPointRec::IntCount(rec.kind);
    if (n < 0) return false;
    rec.ints.assign(n, 0);
    for (int& v : rec.ints) v = ReadInt(ar);
    if (rec.kind == 3) ar >> rec.value;
    return true;
}

// Index of the linked record's pattern, curve and control point.
void LinkIndices(const CGPSeamRec& r, int& pattern, int& element, int& point) {
    pattern = element = point = -1;
    const CGPCtrlPoint* lp = r.m_pLinkedRec ? r.m_pLinkedRec->m_pCtrlPoint : nullptr;
    const CGPCurve* lc = lp ? lp->m_pCurve : nullptr;
    if (!lc || !lc->GetPattern() || !lc->GetPattern()->GetStyle()) return;
    pattern = lc->GetPattern()->GetStyle()->GetPatternIndex(lc->GetPattern());
    element = lc->GetPattern()->GetElementIndex(lc);
    point = lc->GetCtrlPointIndex(lp);
}

int DesignIndex(const CGPCurve* curve, const CGDPoint* p) {
    if (!p || !curve || !curve->GetPattern()) return -1;
    return curve->GetPattern()->GetDesignElementIndex(p);
}

}  // namespace

int CGPCtrlPoint::Read(CArchive& ar, int version) {
    try {
        ReadInts(ar, {&m_nKind, &m_nPointIndex, &m_nTangentOutIndex, &m_nTangentInIndex, &m_bGraded, &m_nAttr1,
                      &m_nAttr2});
        if (ReadInt(ar)) {
            auto rec = std::make_unique<CGPSeamRec>();
            ReadSeam(ar, version, *rec);
            SetSeamRec(std::move(rec));
        }
        if (ReadInt(ar)) {
            auto rec = std::make_unique<CGPStitchRec>();
            ReadStitch(ar, version, *rec);
            SetStitchRec(std::move(rec));
        }
        if (version >= 112 && ReadInt(ar)) {
            m_pGradeNote = std::make_unique<CGGradeNote>();
            ar >> m_pGradeNote->pt;
        }
        if (version >= 137) m_nTag = ReadInt(ar);
        if (version >= 139) m_nAttr3 = ReadInt(ar);
        if (version >= 140 && ReadInt(ar)) {
            CGCtrlPointRec rec;
            rec.kind = ReadInt(ar);
            if (!ReadAttachBody(ar, rec)) return 0;
            m_pAttachRec = std::make_unique<CGCtrlPointRec>(rec);
        }
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPCtrlPoint::SkipArchive(CArchive& ar, int version) {
    CGPCtrlPoint scratch;
    return scratch.Read(ar, version);
}

int CGPCtrlPoint::Write(CArchive& ar) const {
    WriteInts(ar, {m_nKind, DesignIndex(m_pCurve, m_pPoint), DesignIndex(m_pCurve, m_pTangentOut),
                   DesignIndex(m_pCurve, m_pTangentIn), m_bGraded, m_nAttr1, m_nAttr2});
    WriteInts(ar, {m_pSeamRec ? 1 : 0});
    if (const CGPSeamRec* r = m_pSeamRec.get()) {
        WriteInts(ar, {r->m_nWidthIn, r->m_nWidthOut, r->m_nType, r->m_nExtend, r->m_nLength1, r->m_nLength2,
                       r->m_nReserved1, r->m_nReserved2, r->m_nVersion});
        int pattern, element, point;
        LinkIndices(*r, pattern, element, point);
        if (pattern < 0 && r->m_nLinkPattern >= 0) {
            // Not resolved yet (a copy on its way): keep the indices it came with.
            pattern = r->m_nLinkPattern;
            element = r->m_nLinkElement;
            point = r->m_nLinkCtrlPoint;
        }
        WriteInts(ar, {pattern >= 0 ? 1 : 0});
        if (pattern >= 0) WriteInts(ar, {pattern, element, point});
    }
    WriteInts(ar, {m_pStitchRec ? 1 : 0});
    if (m_pStitchRec) WriteStitch(ar, *m_pStitchRec);
    WriteInts(ar, {m_pGradeNote ? 1 : 0});
    if (m_pGradeNote) ar << m_pGradeNote->pt;
    WriteInts(ar, {m_nTag, m_nAttr3, m_pAttachRec ? 1 : 0});
    if (m_pAttachRec) {
        WriteInts(ar, {m_pAttachRec->kind});
        for (int v : m_pAttachRec->ints) WriteInts(ar, {v});
        if (m_pAttachRec->kind == 3) ar << m_pAttachRec->value;
    }
    return 1;
}

// ---- Copies and references ------------------------------------------------

void CGPCtrlPoint::CopyFrom(const CGPCtrlPoint& s) {
    m_nKind = s.m_nKind;
    m_bGraded = s.m_bGraded;
    m_nAttr1 = s.m_nAttr1;
    m_nAttr2 = s.m_nAttr2;
    m_nPointIndex = DesignIndex(s.m_pCurve, s.m_pPoint);
    m_nTangentOutIndex = DesignIndex(s.m_pCurve, s.m_pTangentOut);
    m_nTangentInIndex = DesignIndex(s.m_pCurve, s.m_pTangentIn);
    m_pSeamRec.reset();
    if (const CGPSeamRec* r = s.m_pSeamRec.get()) {
        auto rec = std::make_unique<CGPSeamRec>(*r);
        rec->m_nVersion = r->m_nVersion;
        rec->m_nTypeOverride = r->m_nTypeOverride;
        rec->m_nExtendOverride = r->m_nExtendOverride;
        rec->m_pLinkedRec = nullptr;
        LinkIndices(*r, rec->m_nLinkPattern, rec->m_nLinkElement, rec->m_nLinkCtrlPoint);
        SetSeamRec(std::move(rec));
    }
    m_pStitchRec.reset();
    if (s.m_pStitchRec) SetStitchRec(std::make_unique<CGPStitchRec>(*s.m_pStitchRec));
    m_pGradeNote = s.m_pGradeNote ? std::make_unique<CGGradeNote>(*s.m_pGradeNote) : nullptr;
    m_nTag = s.m_nTag;
    m_nAttr3 = s.m_nAttr3;
    SetAttachRecord(s.m_pAttachRec.get());
}

std::unique_ptr<CGPCtrlPoint> CGPCtrlPoint::Clone(CGPCurve* curve, CGDPoint* point, CGDPoint* tangentOut,
                                                  CGDPoint* tangentIn) const {
    auto c = std::make_unique<CGPCtrlPoint>(curve);
    c->m_nKind = m_nKind;
    c->m_bGraded = m_bGraded;
    c->m_nAttr1 = m_nAttr1;
    c->m_nAttr2 = m_nAttr2;
    c->m_pPoint = point;
    c->m_pTangentOut = tangentOut;
    c->m_pTangentIn = tangentIn;
    if (const CGPSeamRec* r = m_pSeamRec.get())
        c->SetSeamRec(std::make_unique<CGPSeamRec>(c.get(), r->m_nWidthIn, r->m_nWidthOut, r->m_nType, r->m_nExtend,
                                                   0, 0, nullptr));
    if (m_pStitchRec) c->SetStitchRec(std::make_unique<CGPStitchRec>(*m_pStitchRec));
    if (m_pGradeNote) c->m_pGradeNote = std::make_unique<CGGradeNote>(*m_pGradeNote);
    c->m_nTag = m_nTag;
    c->m_nAttr3 = m_nAttr3;
    c->SetAttachRecord(m_pAttachRec.get());
    return c;
}

void CGPCtrlPoint::ResolveReferences() {
    CGPattern* pattern = m_pCurve ? m_pCurve->GetPattern() : nullptr;
    if (!pattern) return;
    auto at = [&](int i) { return dynamic_cast<CGDPoint*>(i >= 0 ? pattern->GetDesignElementAt(i) : nullptr); };
    m_pPoint = at(m_nPointIndex);
    m_pTangentOut = at(m_nTangentOutIndex);
    m_pTangentIn = at(m_nTangentInIndex);
    CGPSeamRec* r = m_pSeamRec.get();
    if (!r || r->m_nLinkPattern == -1 || !pattern->GetStyle()) return;
    r->m_pLinkedRec = nullptr;
    CGPattern* lp = pattern->GetStyle()->GetPatternAt(r->m_nLinkPattern);
    auto* lc = dynamic_cast<CGPCurve*>(lp ? lp->GetElementAt(r->m_nLinkElement) : nullptr);
    CGPCtrlPoint* point = lc ? lc->GetCtrlPointByIndex(r->m_nLinkCtrlPoint) : nullptr;
    if (point) r->m_pLinkedRec = point->m_pSeamRec.get();
}
