// The element part that drill holes and button holes share.
#pragma once

#include <vector>

#include "model/marks/hole_layout.h"
#include "model/piece_element.h"

// The layout, its references and the per-size bookkeeping; the kinds add
// what each hole is.
class CGPHoleMark : public CGPPrimitive {
public:
    CGPHoleMark(CGPattern* pattern, int type);

    const CHoleLayout& GetLayout() const { return m_layout; }
    CGDPPrimitive* GetAnchor() const override { return m_layout.m_pAnchor; }
    CGDPoint* GetStartPoint() const { return m_layout.m_pStartPoint; }
    CGDPoint* GetEndPoint() const { return m_layout.m_pEndPoint; }
    void GetRefElements(CGDPoint*& startPoint, CGDPoint*& endPoint) const;
    int GetGroupCount(int size) const;
    int GetHolesPerGroup() const { return m_layout.m_nPerGroup; }

    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    void ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b) override;
    bool RefersToDesign(const CGDPPrimitive* element) const override { return m_layout.RefersTo(element); }
    void GetDesignRefs(std::vector<CGDPPrimitive*>& out) const override { m_layout.GetRefs(out); }
    void ResolveReferences() override;
    void MarkRefsUsed() override { m_layout.MarkRefsUsed(); }
    void RegisterWithRefs() override { m_layout.RegisterWith(this); }

protected:
    int UnitsPerMM() const;
    int Version() const;
    // Recomputes the size when it is stale; false for a size index out of range.
    bool Fresh(int size);
    // The layout with the copy's references mapped and sized to this element.
    CHoleLayout MappedLayout(const CDesignMap& mapDesign) const;
    void SetLayout(const CHoleLayout& layout);
    // The kind's per-size cache follows the sizes too.
    virtual void InsertCache(int index) = 0;
    virtual void RemoveCache(int index) = 0;

    CHoleLayout m_layout;
};
