#include "model/marks/hole_mark.h"

#include "model/design_element.h"
#include "model/marks/hole_text_common.h"
#include "model/pattern.h"
#include "model/style.h"

CGPHoleMark::CGPHoleMark(CGPattern* pattern, int type) : CGPPrimitive(pattern, type), m_layout(GetSizeCount()) {}

void CGPHoleMark::GetRefElements(CGDPoint*& startPoint, CGDPoint*& endPoint) const {
    startPoint = m_layout.m_pStartPoint;
    endPoint = m_layout.m_pEndPoint;
}

int CGPHoleMark::GetGroupCount(int size) const { return ValidSize(size) ? m_layout.m_aGroupCount[size] : 0; }

void CGPHoleMark::InsertSize(int index) {
    CGPPrimitive::InsertSize(index);
    m_layout.InsertSize(index);
    InsertCache(index);
}

void CGPHoleMark::RemoveSize(int index) {
    CGPPrimitive::RemoveSize(index);
    m_layout.RemoveSize(index);
    RemoveCache(index);
}

void CGPHoleMark::ReplaceDesignRef(CGDPPrimitive* a, CGDPPrimitive* b) {
    if (m_layout.ReplaceRef(a, b)) SetModified(-1);
}

void CGPHoleMark::ResolveReferences() {
    m_layout.ResolveRefs(GetPattern());
    SetModified(-1);
}

int CGPHoleMark::UnitsPerMM() const {
    const CGStyle* style = GetStyle();
    return style ? style->GetUnitsPerMM() : kDefaultUnitsPerMM;
}

int CGPHoleMark::Version() const {
    const CGStyle* style = GetStyle();
    return style ? style->GetVersion() : kStyleVersion;
}

bool CGPHoleMark::Fresh(int size) {
    if (!ValidSize(size)) return false;
    if (IsModified(size)) Recalc(size);
    return true;
}

CHoleLayout CGPHoleMark::MappedLayout(const CDesignMap& mapDesign) const {
    CHoleLayout layout = m_layout;
    auto map = [&](CGDPPrimitive* e) { return e && mapDesign ? mapDesign(e) : e; };
    layout.m_pAnchor = map(layout.m_pAnchor);
    layout.m_pStartPoint = dynamic_cast<CGDPoint*>(map(layout.m_pStartPoint));
    layout.m_pEndPoint = dynamic_cast<CGDPoint*>(map(layout.m_pEndPoint));
    return layout;
}

void CGPHoleMark::SetLayout(const CHoleLayout& layout) {
    m_layout = layout;
    m_layout.FitSizes(GetSizeCount());
}
