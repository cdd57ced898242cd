// Stream records of structure elements: the common fields of every kind and
// the structure point's record.
#include "model/design_element.h"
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

int CGDPoint::Read(CArchive& ar) {
    std::uint32_t colour = 0;
    std::int32_t shown = 0;
    ar >> colour >> shown;
    std::vector<CPoint> positions(m_positions.size());
    for (CPoint& p : positions) ar >> p;
    SetColor(colour);
    SetVisible(shown);
    m_positions = std::move(positions);
    SetModified(-1);
    return 1;
}

int CGDPoint::Write(CArchive& ar) {
    CGDPPrimitive::Write(ar);
    for (const CPoint& p : m_positions) ar << p;
    return 1;
}

int CGDPoint::SkipRead(CArchive& ar, int sizeCount) {
    std::uint32_t colour = 0;
    std::int32_t shown = 0;
    ar >> colour >> shown;
    CPoint p;
    for (int i = 0; i < sizeCount; ++i) ar >> p;
    return 1;
}

void CGDPoint::CopyFrom(const CGDPPrimitive& source) {
    CGDPPrimitive::CopyFrom(source);
    if (const auto* point = dynamic_cast<const CGDPoint*>(&source)) {
        // Sizes of the copy's style decide the length; both styles have the same sizes.
        for (size_t i = 0; i < m_positions.size() && i < point->m_positions.size(); ++i)
            m_positions[i] = point->m_positions[i];
        SetModified(-1);
    }
}
