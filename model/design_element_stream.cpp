// Stream records of structure elements: the common fields of every kind and
// the structure point's record.
#include "model/design_element.h"
#include <algorithm>

#include "platform/archive.h"

int CGDPPrimitive::Read(CArchive& ar) {
    std::uint32_t colour = 0;
    std::int32_t shown = 0;
    ar >> colour >> shown;
    m_colour = colour;
    m_shown = shown;
    return 1;
}

int CGDPPrimitive::Write(CArchive& ar) {
    ar << static_cast<std::int32_t>(m_type) << static_cast<std::uint32_t>(m_colour) << static_cast<std::int32_t>(m_shown);
    return 1;
}

int CGDPPrimitive::SkipRead(CArchive& ar) {
    try {
        std::uint32_t colour = 0;
        std::int32_t shown = 0;
        ar >> colour >> shown;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGDPoint::Read(CArchive& ar) {
    try {
        std::uint32_t colour = 0;
        std::int32_t shown = 0;
        ar >> colour >> shown;
        // The positions are read whole before any is kept: a short record
        // leaves the point as it was.
        std::vector<CPoint> positions(m_positions.size());
        for (CPoint& p : positions) ar >> p;
        double angle = 0.0;
        ar >> angle;
        SetColor(colour);
        SetVisible(shown);
        m_positions = std::move(positions);
        m_gradeAngle = angle;
        // The stored positions stand for every size just read.
        std::fill(m_modified.begin(), m_modified.end(), 0);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGDPoint::Write(CArchive& ar) {
    CGDPPrimitive::Write(ar);
    for (int i = 0; i < static_cast<int>(m_positions.size()); ++i) ar << GetPosition(i);
    ar << m_gradeAngle;
    return 1;
}

int CGDPoint::SkipRead(CArchive& ar, int sizeCount) {
    try {
        if (sizeCount < 0 || static_cast<std::uint64_t>(sizeCount) > ar.BytesLeft() / 8) return 0;
        if (!CGDPPrimitive::SkipRead(ar)) return 0;
        CPoint p;
        for (int i = 0; i < sizeCount; ++i) ar >> p;
        double angle = 0.0;
        ar >> angle;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

void CGDPoint::CopyFrom(const CGDPPrimitive& source) {
    CGDPPrimitive::CopyFrom(source);
    if (const auto* point = dynamic_cast<const CGDPoint*>(&source)) {
        // Sizes of the copy's style decide the length; both styles have the same sizes.
        for (size_t i = 0; i < m_positions.size() && i < point->m_positions.size(); ++i)
            m_positions[i] = point->GetPosition(static_cast<int>(i));
        m_gradeAngle = point->m_gradeAngle;
        std::fill(m_modified.begin(), m_modified.end(), 0);
    }
}
