// The pattern's structure elements: adding with the owner check, hiding or
// deleting, numbering, dependency links, change propagation and reference
// replacement.
#include <algorithm>

#include "model/pattern.h"
#include "model/style.h"
#include "platform/notifier.h"

namespace {

const char* const kForeignElementWarning =
    "This element is not a structure element of this pattern. Please note which tool you "
    "were using and report this fault.";

template <class T>
bool PatternListHolds(const std::vector<T*>& list, const T* e) {
    return std::find(list.begin(), list.end(), e) != list.end();
}

template <class T>
void AppendOnce(std::vector<T*>& list, T* e) {
    if (!PatternListHolds(list, static_cast<const T*>(e))) list.push_back(e);
}

}  // namespace

void CGPattern::AddDesignElement(std::unique_ptr<CGDPPrimitive> element) {
    if (!element) return;
    if (element->GetOwnerPattern() == this) {
        m_designElements.push_back(std::move(element));
        return;
    }
    NotifyUser(kForeignElementWarning, MB_OK | MB_ICONWARNING);
    // The element goes to the list of whoever owns it; one owned by nobody
    // is destroyed rather than left behind.
    if (CGPattern* owner = element->GetOwnerPattern()) owner->AddDesignElement(std::move(element));
    else if (CGStyle* style = element->GetOwnerStyle()) style->AddDesignElement(std::move(element));
}

void CGPattern::AddDesignElementFirst(std::unique_ptr<CGDPPrimitive> element) {
    if (!element) return;
    if (element->GetOwnerPattern() == this) {
        m_designElements.insert(m_designElements.begin(), std::move(element));
        return;
    }
    NotifyUser(kForeignElementWarning, MB_OK | MB_ICONWARNING);
    if (CGPattern* owner = element->GetOwnerPattern()) owner->AddDesignElementFirst(std::move(element));
    else if (CGStyle* style = element->GetOwnerStyle()) style->AddDesignElementFirst(std::move(element));
}

int CGPattern::DesignIndexOf(const CGDPPrimitive* e) const {
    for (size_t i = 0; i < m_designElements.size(); ++i)
        if (m_designElements[i].get() == e) return static_cast<int>(i);
    return -1;
}

int CGPattern::FindDesignElement(const CGDPPrimitive* element) const { return DesignIndexOf(element); }

std::unique_ptr<CGDPPrimitive> CGPattern::RemoveDesignElementAt(int index) {
    if (index < 0 || index >= GetDesignElementCount()) return nullptr;
    std::unique_ptr<CGDPPrimitive> e = std::move(m_designElements[index]);
    m_designElements.erase(m_designElements.begin() + index);
    return e;
}

bool CGPattern::IsSpecialReference(const CGDPPrimitive* e) const {
    return e && (e == m_alignRef1 || e == m_alignRef2 || e == m_alignPoint1 || e == m_alignPoint2 ||
                 e == m_gradeReferenceLine || e == m_axis1 || e == m_axis2);
}

int CGPattern::IsDesignElementUsed(const CGDPPrimitive* element) const {
    return IsDesignElementUsedExcept(nullptr, element);
}

int CGPattern::IsDesignElementUsedExcept(const CGDPPrimitive* exclude, const CGDPPrimitive* element) const {
    if (!element) return 0;
    for (const auto& d : m_designElements)
        if (d.get() != exclude && d->RefersTo(element)) return 1;
    for (const auto& e : m_elements)
        if (e->RefersToDesign(element)) return 1;
    for (const auto& m : m_mtm)
        if (m->RefersTo(element)) return 1;
    return element != exclude && IsSpecialReference(element);
}

// Drops the records that name a point that is about to go.
void CGPattern::ForgetPointRecords(CGDPPrimitive* e) {
    if (e->GetType() != kDesignPoint) return;
    if (CGGradePoint* g = FindGradePoint(e)) DeleteGradePoint(g);
    if (CGMTMPointRecord* r = static_cast<CGDPoint*>(e)->GetMTMRecord()) DeleteMTMPointRecord(r);
}

// Takes the element out of the list and destroys it with its records.
void CGPattern::DeleteDesignElementObject(CGDPPrimitive* e) {
    std::unique_ptr<CGDPPrimitive> owned = RemoveDesignElementAt(DesignIndexOf(e));
    if (owned) ForgetPointRecords(owned.get());
}

void CGPattern::RemoveDesignElement(CGDPPrimitive* element) {
    if (!element) return;
    if (IsDesignElementUsed(element) || (m_style && m_style->IsElementMeasured(element))) {
        element->SetVisible(0);
        return;
    }
    EraseDesignElement(element);
}

void CGPattern::RemoveDesignElementExcept(CGDPPrimitive* exclude, CGDPPrimitive* element) {
    if (!element || IsDesignElementUsedExcept(exclude, element) ||
        (m_style && m_style->IsElementMeasured(element)))
        return;
    EraseDesignElement(element);
}

void CGPattern::EraseDesignElement(CGDPPrimitive* element) {
    const int index = DesignIndexOf(element);
    if (index < 0) return;
    std::vector<CGDPPrimitive*> refs;
    element->GetRefs(refs);
    std::unique_ptr<CGDPPrimitive> owned = RemoveDesignElementAt(index);
    if (!refs.empty()) DeleteUnusedDesignElements(refs);
    ForgetPointRecords(owned.get());
}

void CGPattern::DeleteUnusedDesignElements(std::vector<CGDPPrimitive*>& candidates) {
    RebuildElementLinks();
    auto keeps = [&](CGDPPrimitive* c) {
        if (c->IsVisible() || !c->GetDesignDependants().empty() || !c->GetPatternDependants().empty() ||
            IsSpecialReference(c))
            return true;
        return std::any_of(c->GetUsers().begin(), c->GetUsers().end(),
                           [&](const CGDPPrimitive* u) { return !PatternListHolds(candidates, u); });
    };
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < candidates.size(); ++i)
            if (keeps(candidates[i])) {
                candidates.erase(candidates.begin() + i);
                changed = true;
                break;
            }
    }
    // A candidate may stand in the list twice (a curve through a point twice).
    std::vector<CGDPPrimitive*> unique;
    for (CGDPPrimitive* c : candidates) AppendOnce(unique, c);
    for (CGDPPrimitive* c : unique) DeleteDesignElementObject(c);
    candidates.clear();
}

void CGPattern::GetDesignElements(std::vector<CGDPPrimitive*>& list) const {
    list.clear();
    for (const auto& e : m_designElements) list.push_back(e.get());
}

void CGPattern::NumberDesignElements() {
    for (size_t i = 0; i < m_designElements.size(); ++i) m_designElements[i]->SetId(static_cast<int>(i));
    m_numbered = 1;
}

int CGPattern::GetDesignElementIndex(const CGDPPrimitive* element) const {
    if (m_numbered) return element ? element->GetId() : -1;
    return DesignIndexOf(element);
}

CGDPPrimitive* CGPattern::GetDesignElementAt(int index) const {
    if (index < 0 || index >= GetDesignElementCount()) return nullptr;
    if (m_elementIndexValid) return index < static_cast<int>(m_elementIndex.size()) ? m_elementIndex[index] : nullptr;
    return m_designElements[index].get();
}

void CGPattern::SetElementIndexArray(std::vector<CGDPPrimitive*> array) {
    m_elementIndex = std::move(array);
    m_elementIndexValid = 1;
}

void CGPattern::ClearElementIndexArray() {
    m_elementIndex.clear();
    m_elementIndexValid = 0;
}

void CGPattern::RebuildElementLinks() {
    for (const auto& d : m_designElements) d->ClearLinks();
    for (const auto& d : m_designElements) d->LinkUsers();
    if (m_style)
        for (int i = 0; i < m_style->GetMeasureRecordCount(); ++i) m_style->GetMeasureRecordAt(i)->RegisterWithRefs();
    for (const auto& e : m_elements) e->RegisterWithRefs();
    for (const auto& m : m_mtm) m->LinkRefs();
}

void CGPattern::CollectDependents(CGDPPrimitive* element, std::vector<CGDPPrimitive*>& design,
                                  std::vector<CGPPrimitive*>& pieces, std::vector<CGLengthRecord*>& records) {
    design = element->GetUsers();
    pieces = element->GetPatternDependants();
    records = element->GetDesignDependants();
    for (size_t i = 0; i < design.size(); ++i) {
        CGDPPrimitive* f = design[i];
        for (CGDPPrimitive* u : f->GetUsers()) AppendOnce(design, u);
        for (CGPPrimitive* p : f->GetPatternDependants()) AppendOnce(pieces, p);
        for (CGLengthRecord* r : f->GetDesignDependants()) AppendOnce(records, r);
    }
}

void CGPattern::OnDesignElementChangedForSize(int size, CGDPPrimitive* element) {
    if (element) OnDesignElementsChangedForSize(size, {element});
}

void CGPattern::OnDesignElementsChangedForSize(int size, const std::vector<CGDPPrimitive*>& list) {
    RebuildElementLinks();
    for (CGDPPrimitive* element : list) {
        if (!element) continue;
        element->SetModified(size);
        std::vector<CGDPPrimitive*> design;
        std::vector<CGPPrimitive*> pieces;
        std::vector<CGLengthRecord*> records;
        CollectDependents(element, design, pieces, records);
        for (CGDPPrimitive* d : design) d->SetModified(size);
        for (CGPPrimitive* p : pieces) NotifyElementChangedForSize(size, p, 1);
        for (CGLengthRecord* r : records) r->Invalidate();
        if (element == m_axis1 || element == m_axis2) RefreshSize(size);
    }
}

void CGPattern::ReplaceElementReferences(CGDPPrimitive* a, CGDPPrimitive* b) {
    for (const auto& d : m_designElements) d->ReplaceRef(a, b);
    for (const auto& e : m_elements) e->ReplaceDesignRef(a, b);
    if (m_style)
        for (int i = 0; i < m_style->GetMeasureRecordCount(); ++i) m_style->GetMeasureRecordAt(i)->ReplaceElement(a, b);
    for (const auto& g : m_gradePoints) g->ReplaceElement(a, b);
    for (CGDPPrimitive** ref : {&m_alignRef1, &m_alignRef2, &m_gradeReferenceLine})
        if (*ref == a) *ref = b;
    // The alignment and axis points are points; only a point can stand in for them.
    auto* bPoint = dynamic_cast<CGDPoint*>(b);
    for (CGDPoint** ref : {&m_alignPoint1, &m_alignPoint2, &m_axis1, &m_axis2})
        if (*ref == a && (bPoint || !b)) *ref = bPoint;
}

void CGPattern::ReplaceRefsInUsersOfDesignElement(CGDPPrimitive* x, CGDPPrimitive* a, CGDPPrimitive* b) {
    if (!x || !a || !b || a == b) return;
    if (m_style)
        for (int i = 0; i < m_style->GetMeasureRecordCount(); ++i) {
            CGLengthRecord* r = m_style->GetMeasureRecordAt(i);
            if (r->RefersToDesignElement(x) && r->RefersToDesignElement(a)) r->ReplaceElement(a, b);
        }
    for (const auto& e : m_elements)
        if (e->RefersToDesign(x) && e->RefersToDesign(a)) e->ReplaceDesignRef(a, b);
}

void CGPattern::ReplaceRefsInUsersOfElement(CGPPrimitive* x, CGPPrimitive* a, CGPPrimitive* b) {
    if (!x || !a || !b || a == b) return;
    std::vector<CGPPrimitive*> users;
    GetElementsUsingElement(x, users);
    for (CGPPrimitive* e : users)
        if (e->RefersToPattern(a)) e->ReplacePatternRef(a, b);
    std::vector<CGLengthRecord*> records;
    GetMeasureRecordsUsingElement(x, records);
    for (CGLengthRecord* r : records)
        if (r->RefersToElement(a)) r->ReplacePatternElement(a, b);
}

void CGPattern::GetDesignElementsUsing(const CGDPPrimitive* element, std::vector<CGDPPrimitive*>& list) const {
    list.clear();
    if (!element) return;
    for (const auto& d : m_designElements)
        if (d.get() != element && d->RefersTo(element)) list.push_back(d.get());
}

void CGPattern::GetMeasureRecordsUsing(const CGDPPrimitive* element, std::vector<CGLengthRecord*>& list) const {
    list.clear();
    if (!element || !m_style) return;
    for (int i = 0; i < m_style->GetMeasureRecordCount(); ++i) {
        CGLengthRecord* r = m_style->GetMeasureRecordAt(i);
        if (r->RefersToDesignElement(element)) list.push_back(r);
    }
}

void CGPattern::GetElementsUsing(const CGDPPrimitive* element, std::vector<CGPPrimitive*>& list) const {
    list.clear();
    if (!element) return;
    for (const auto& e : m_elements)
        if (e->RefersToDesign(element)) list.push_back(e.get());
}

void CGPattern::RecalcBasePoints() {
    for (const auto& d : m_designElements)
        if (d->GetType() == kDesignCurve) d->CalcBasePoints();
    for (const auto& e : m_elements)
        if (e->GetType() == kOutline || e->GetType() == kInnerOutline) e->CalcBasePoints();
}
