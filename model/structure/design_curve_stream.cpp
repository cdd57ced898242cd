// The record of a structure curve in the design document, with the fields
// that older versions of the format did not have yet.
#include "model/structure/design_curve.h"
#include "platform/archive.h"

namespace {

using Int32 = std::int32_t;

constexpr int kVersionPieceParams = 116;
constexpr int kVersionMotifRecord = 118;
constexpr int kVersionStoredPolyline = 126;
// Least bytes of one control-point record (its six leading ints).
constexpr std::size_t kCtrlPointMinBytes = 24;

struct CurveFields {
    Int32 closed = 0, penStyle = 0, penWidth = 1, decorKind = 1, decorVariant = 0, amplitude = 0, pitch = 0;
    Int32 pieceLength = 0, pieceSpacing = 0;
};

void ReadCurveFields(CArchive& ar, int version, CurveFields& f) {
    ar >> f.closed >> f.penStyle >> f.penWidth >> f.decorKind >> f.decorVariant >> f.amplitude >> f.pitch;
    if (version >= kVersionPieceParams) ar >> f.pieceLength >> f.pieceSpacing;
}

}  // namespace

int CGDCurve::Read(CArchive& ar) {
    try {
        if (!CGDPPrimitive::Read(ar)) return 0;
        return ReadBody(ar, GetStreamVersion());
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGDCurve::ReadBody(CArchive& ar, int version) {
    CurveFields f;
    ReadCurveFields(ar, version, f);
    m_closed = f.closed;
    m_penStyle = f.penStyle;
    m_penWidth = f.penWidth;
    m_decorKind = f.decorKind;
    m_decorVariant = f.decorVariant;
    m_decorAmplitude = f.amplitude;
    m_decorPitch = f.pitch;
    m_pieceLength = f.pieceLength;
    m_pieceSpacing = f.pieceSpacing;
    if (version >= kVersionMotifRecord && !m_param.Read(ar, version)) return 0;
    // The count is checked against the bytes left before any point is made.
    const int n = ar.ReadCount(kCtrlPointMinBytes);
    for (int i = 0; i < n; ++i) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        const int ok = cp->Read(ar, version);
        m_ctrlPoints.push_back(std::move(cp));
        if (!ok) return 0;
    }
    m_storedPolyline.clear();
    if (version >= kVersionStoredPolyline) {
        m_storedPolyline.resize(ar.ReadCount(8));
        for (CPoint& p : m_storedPolyline) ar >> p;
    }
    SetModified(-1);
    return 1;
}

int CGDCurve::Write(CArchive& ar) {
    CGDPPrimitive::Write(ar);
    ar << Int32(m_closed) << Int32(m_penStyle) << Int32(m_penWidth) << Int32(m_decorKind) << Int32(m_decorVariant)
       << Int32(m_decorAmplitude) << Int32(m_decorPitch) << Int32(m_pieceLength) << Int32(m_pieceSpacing);
    m_param.Write(ar);
    ar << Int32(GetCtrlPointCount());
    // A reference not resolved yet keeps the number it came with.
    auto id = [&](const CGDPoint* p, int stored) { return p ? GetOwnerIndexOf(p) : stored; };
    for (const auto& cp : m_ctrlPoints)
        cp->Write(ar, id(cp->designPoint, cp->designPointId), id(cp->startTangentPoint, cp->startTangentId),
                  id(cp->endTangentPoint, cp->endTangentId));
    ar << Int32(static_cast<int>(m_storedPolyline.size()));
    for (const CPoint& p : m_storedPolyline) ar << p;
    return 1;
}

int CGDCurve::SkipRecord(CArchive& ar, int version) {
    try {
        if (!CGDPPrimitive::SkipRead(ar)) return 0;
        CurveFields f;
        ReadCurveFields(ar, version, f);
        if (version >= kVersionMotifRecord && !CGDCurveParam::SkipRead(ar, version)) return 0;
        const int n = ar.ReadCount(kCtrlPointMinBytes);
        for (int i = 0; i < n; ++i)
            if (!CGDCtrlPoint::SkipRead(ar, version)) return 0;
        if (version >= kVersionStoredPolyline) {
            const int m = ar.ReadCount(8);
            CPoint p;
            for (int i = 0; i < m; ++i) ar >> p;
        }
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}
