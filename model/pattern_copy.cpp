// Pattern copying with positional re-linking, and the passes over a
// pattern's elements after copying or reading.
#include "model/element_registry.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/style.h"

namespace {

CGDPoint* AsCopiedPoint(CGDPPrimitive* e) { return dynamic_cast<CGDPoint*>(e); }

}  // namespace

void CGPattern::CopyFrom(const CGPattern& source) {
    DiscardDefaultAlignmentPoints();
    m_number = source.m_number;
    m_name = source.m_name;
    m_description = source.m_description;
    m_code = source.m_code;
    m_xRatio = source.m_xRatio;
    m_yRatio = source.m_yRatio;
    m_fold = source.m_fold;
    m_grainDirection = source.m_grainDirection;
    m_allowFlip = source.m_allowFlip;
    m_positioning = source.m_positioning;
    m_maxTilt = source.m_maxTilt;
    m_knifeLoss = source.m_knifeLoss;
    m_weftShrinkage = source.m_weftShrinkage;
    m_warpShrinkage = source.m_warpShrinkage;
    m_mirrored = source.m_mirrored;
    m_materials = source.m_materials;

    // Structure elements: the n-th of the source becomes the n-th here.
    m_designElements.clear();
    std::vector<CGDPPrimitive*> index(source.m_designElements.size(), nullptr);
    for (size_t i = 0; i < source.m_designElements.size(); ++i) {
        const CGDPPrimitive& s = *source.m_designElements[i];
        std::unique_ptr<CGDPPrimitive> e =
            s.GetType() == kDesignPoint || s.GetType() == kDesignCurve ? MakeDesignElement(this, s.GetType()) : nullptr;
        if (!e) continue;
        e->CopyFrom(s);
        index[i] = e.get();
        m_designElements.push_back(std::move(e));
    }
    SetElementIndexArray(index);
    for (const auto& e : m_designElements) e->ResolveNumbers();

    // Piece elements, built by kind with the source's construction values.
    m_elements.clear();
    std::vector<CGPPrimitive*> pieces(source.m_elements.size(), nullptr);
    for (size_t i = 0; i < source.m_elements.size(); ++i) {
        const CGPPrimitive& s = *source.m_elements[i];
        int subtype = 0, value = 0;
        GetPieceParams(s, subtype, value);
        std::unique_ptr<CGPPrimitive> e =
            MakePieceElement(this, s.GetType(), PieceCodeHasSubtype(s.GetType()) ? subtype : kAnySubtype, value);
        if (!e) continue;
        e->CopyFrom(s);
        pieces[i] = e.get();
        m_elements.push_back(std::move(e));
    }
    for (size_t size = 0; size < m_sizeLists.size() && size < source.m_sizeLists.size(); ++size) {
        m_sizeLists[size].clear();
        for (const CGPPrimitive* e : source.m_sizeLists[size]) {
            const int at = source.GetElementIndex(e);
            if (at >= 0 && pieces[at]) m_sizeLists[size].push_back(pieces[at]);
        }
    }

    ClearMTMPointRecords();
    m_mtm.clear();
    for (const auto& s : source.m_mtm) {
        std::unique_ptr<CGMTMPrimitive> m = MakeMTMObject(this, s->GetKind());
        if (!m) continue;
        m->CopyFrom(*s);
        m_mtm.push_back(std::move(m));
    }
    for (const auto& s : source.m_gradePoints) {
        m_gradePoints.push_back(std::make_unique<CGGradePoint>(this));
        m_gradePoints.back()->CopyFrom(*s);
    }
    for (const auto& s : source.m_lineGrades) {
        m_lineGrades.push_back(std::make_unique<CGLineGrade>(this));
        m_lineGrades.back()->CopyFrom(*s);
    }

    m_alignMode = source.m_alignMode;
    auto same = [&](const CGDPPrimitive* e) { return e ? GetDesignElementAt(source.GetDesignElementIndex(e)) : nullptr; };
    m_alignRef1 = same(source.m_alignRef1);
    m_alignRef2 = same(source.m_alignRef2);
    m_alignPoint1 = AsCopiedPoint(same(source.m_alignPoint1));
    m_alignPoint2 = AsCopiedPoint(same(source.m_alignPoint2));
    m_gradeReferenceLine = same(source.m_gradeReferenceLine);
    m_axis1 = AsCopiedPoint(same(source.m_axis1));
    m_axis2 = AsCopiedPoint(same(source.m_axis2));

    m_unfolded = source.m_unfolded;
    m_markShown = source.m_markShown;
    m_markSize = source.m_markSize;
    m_linkedTwin = source.m_linkedTwin;
    m_partner = nullptr;
    m_twinIndex = source.m_partner && source.m_style ? source.m_style->GetPatternIndex(source.m_partner) : -1;
    m_shadowShown = source.m_shadowShown;
    m_inWorkArea = source.m_inWorkArea;
    m_offset = source.m_offset;
    m_centre = source.m_centre;
    m_angle = source.m_angle;
    for (int slot = 0; slot < kPlacementMemorySlots; ++slot)
        if (source.m_memory[slot].stored) m_memory[slot] = source.m_memory[slot];
    ClearElementIndexArray();
}

void CGPattern::MarkUsedDesignElements() {
    for (const auto& e : m_elements) e->MarkRefsUsed();
    for (const auto& g : m_gradePoints) g->MarkRefsUsed();
    for (const auto& m : m_mtm) m->MarkRefsUsed();
    for (CGDPPrimitive* e : {m_alignRef1, m_alignRef2, static_cast<CGDPPrimitive*>(m_alignPoint1),
                             static_cast<CGDPPrimitive*>(m_alignPoint2), m_gradeReferenceLine,
                             static_cast<CGDPPrimitive*>(m_axis1), static_cast<CGDPPrimitive*>(m_axis2)})
        if (e) e->SetUsed(1);
}

void CGPattern::LinkElementDependants() {
    for (const auto& e : m_elements) e->RegisterWithRefs();
}

void CGPattern::ResolveAfterRead() {
    for (const auto& e : m_designElements) e->CompleteAfterRead();
    for (const auto& e : m_elements) e->CompleteAfterRead();
    if (!m_style || m_style->GetVersion() >= kvt::kVersionLaserLinks) return;
    int n = 0;
    for (const auto& e : m_elements)
        if (e->GetType() == kLaserTemplate) e->SetLinkIndex(n++);
}
