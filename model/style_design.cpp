// The style's structure elements: adding with the owner check, hiding or
// deleting, numbering, dependency links and change propagation.
#include <algorithm>

#include "model/pattern.h"
#include "model/style.h"
#include "platform/notifier.h"

namespace {

const char* const kStyleForeignElementWarning =
    "This element is not a structure element of this style. Please note which tool you "
    "were using and report this fault.";

bool StyleListHolds(const std::vector<CGDPPrimitive*>& list, const CGDPPrimitive* e) {
    return std::find(list.begin(), list.end(), e) != list.end();
}

}  // namespace

void CGStyle::AddDesignElement(std::unique_ptr<CGDPPrimitive> element) {
    if (!element) return;
    if (element->GetOwnerStyle() == this) {
        m_designElements.push_back(std::move(element));
        return;
    }
    NotifyUser(kStyleForeignElementWarning, MB_OK | MB_ICONWARNING);
    // The element goes to the list of whoever owns it; one owned by nobody
    // is destroyed rather than left behind.
    if (CGStyle* owner = element->GetOwnerStyle()) owner->AddDesignElement(std::move(element));
    else if (CGPattern* pattern = element->GetOwnerPattern()) pattern->AddDesignElement(std::move(element));
}

void CGStyle::AddDesignElementFirst(std::unique_ptr<CGDPPrimitive> element) {
    if (!element) return;
    if (element->GetOwnerStyle() == this) {
        m_designElements.insert(m_designElements.begin(), std::move(element));
        return;
    }
    NotifyUser(kStyleForeignElementWarning, MB_OK | MB_ICONWARNING);
    if (CGStyle* owner = element->GetOwnerStyle()) owner->AddDesignElementFirst(std::move(element));
    else if (CGPattern* pattern = element->GetOwnerPattern()) pattern->AddDesignElementFirst(std::move(element));
}

int CGStyle::DesignIndexOf(const CGDPPrimitive* e) const {
    for (size_t i = 0; i < m_designElements.size(); ++i)
        if (m_designElements[i].get() == e) return static_cast<int>(i);
    return -1;
}

std::unique_ptr<CGDPPrimitive> CGStyle::RemoveDesignElementAt(int index) {
    if (index < 0 || index >= GetDesignElementCount()) return nullptr;
    std::unique_ptr<CGDPPrimitive> e = std::move(m_designElements[index]);
    m_designElements.erase(m_designElements.begin() + index);
    return e;
}

void CGStyle::DeleteListedElement(CGDPPrimitive* e) { RemoveDesignElementAt(DesignIndexOf(e)); }

void CGStyle::RemoveDesignElement(CGDPPrimitive* element) {
    if (!element) return;
    if (IsDesignElementUsed(element) || IsElementMeasured(element)) {
        element->SetVisible(0);
        return;
    }
    std::unique_ptr<CGDPPrimitive> owned = RemoveDesignElementAt(DesignIndexOf(element));
    if (!owned) return;
    std::vector<CGDPPrimitive*> refs;
    owned->GetRefs(refs);
    // The element is out of the list, so it no longer counts as a user.
    if (!refs.empty()) DeleteDesignElements(refs);
}

void CGStyle::RemoveDesignElementExcept(CGDPPrimitive* exclude, CGDPPrimitive* element) {
    if (!element || IsDesignElementUsedByOthers(exclude, element) || IsElementMeasured(element)) return;
    std::unique_ptr<CGDPPrimitive> owned = RemoveDesignElementAt(DesignIndexOf(element));
    if (!owned) return;
    std::vector<CGDPPrimitive*> refs;
    owned->GetRefs(refs);
    if (!refs.empty()) DeleteDesignElements(refs);
}

// A hidden candidate that no record measures and whose users are all candidates too.
bool CGStyle::IsDeletableCandidate(CGDPPrimitive* e, const std::vector<CGDPPrimitive*>& candidates) const {
    if (e->IsVisible() || IsElementMeasured(e)) return false;
    return std::all_of(e->GetUsers().begin(), e->GetUsers().end(),
                       [&](const CGDPPrimitive* u) { return StyleListHolds(candidates, u); });
}

void CGStyle::DeleteDesignElements(std::vector<CGDPPrimitive*>& candidates) {
    RebuildElementLinks();
    // Curves first, then points: deleting a curve frees the points it passed through.
    for (int type : {kDesignCurve, kDesignPoint}) {
        std::vector<CGDPPrimitive*> doomed;
        std::erase_if(candidates, [&](CGDPPrimitive* c) {
            if (c->GetType() != type || c->IsVisible() || !c->GetUsers().empty() || IsElementMeasured(c))
                return false;
            doomed.push_back(c);
            return true;
        });
        bool deleted = false;
        for (CGDPPrimitive* c : doomed)
            if (DesignIndexOf(c) >= 0) {
                DeleteListedElement(c);
                deleted = true;
            }
        if (deleted) RebuildElementLinks();
    }
    // The rest, to a fixed point: drop every candidate that something outside keeps.
    for (bool changed = true; changed;) {
        changed = false;
        for (size_t i = 0; i < candidates.size(); ++i)
            if (!IsDeletableCandidate(candidates[i], candidates)) {
                candidates.erase(candidates.begin() + i);
                changed = true;
                break;
            }
    }
    for (CGDPPrimitive* c : candidates)
        if (DesignIndexOf(c) >= 0) DeleteListedElement(c);
    candidates.clear();
}

void CGStyle::NumberDesignElements() {
    for (size_t i = 0; i < m_designElements.size(); ++i) m_designElements[i]->SetId(static_cast<int>(i));
    m_numbered = 1;
}

int CGStyle::GetDesignElementIndex(const CGDPPrimitive* element) const {
    if (m_numbered) return element ? element->GetId() : -1;
    return DesignIndexOf(element);
}

CGDPPrimitive* CGStyle::GetDesignElementAt(int i) const {
    if (i < 0 || i >= GetDesignElementCount()) return nullptr;
    if (m_elementIndexValid) return i < static_cast<int>(m_elementIndex.size()) ? m_elementIndex[i] : nullptr;
    return m_designElements[i].get();
}

void CGStyle::SetElementIndexArray(std::vector<CGDPPrimitive*> array) {
    m_elementIndex = std::move(array);
    m_elementIndexValid = 1;
}

void CGStyle::ClearElementIndexArray() {
    m_elementIndex.clear();
    m_elementIndexValid = 0;
}

int CGStyle::FindDesignElement(const CGDPPrimitive* element) const { return DesignIndexOf(element); }

int CGStyle::IsDesignElementUsed(const CGDPPrimitive* element) const {
    return IsDesignElementUsedByOthers(nullptr, element);
}

int CGStyle::IsDesignElementUsedByOthers(const CGDPPrimitive* exclude, const CGDPPrimitive* element) const {
    return std::any_of(m_designElements.begin(), m_designElements.end(), [&](const auto& e) {
        return e.get() != exclude && e->RefersTo(element);
    });
}

void CGStyle::RebuildElementLinks() {
    for (const auto& e : m_designElements) {
        e->ClearUsers();
        e->ClearMeasuringRecords();
    }
    for (const auto& e : m_designElements) e->LinkUsers();
    for (const auto& r : m_lengthRecords) r->RegisterWithRefs();
}

void CGStyle::CollectDependents(CGDPPrimitive* element, std::vector<CGDPPrimitive*>& elements,
                                std::vector<CGLengthRecord*>& records) {
    elements = element->GetUsers();
    records = element->GetDesignDependants();
    for (size_t i = 0; i < elements.size(); ++i) {
        CGDPPrimitive* e = elements[i];
        for (CGDPPrimitive* u : e->GetUsers())
            if (!StyleListHolds(elements, u)) elements.push_back(u);
        for (CGLengthRecord* r : e->GetDesignDependants())
            if (std::find(records.begin(), records.end(), r) == records.end()) records.push_back(r);
    }
}

void CGStyle::OnDesignElementChanged(CGDPPrimitive* element) {
    if (element) OnDesignElementsChanged({element});
}

void CGStyle::OnDesignElementsChanged(const std::vector<CGDPPrimitive*>& list) {
    RebuildElementLinks();
    for (CGDPPrimitive* element : list) {
        element->SetModified(-1);
        std::vector<CGDPPrimitive*> elements;
        std::vector<CGLengthRecord*> records;
        CollectDependents(element, elements, records);
        for (CGDPPrimitive* e : elements) e->SetModified(-1);
        for (CGLengthRecord* r : records) r->Invalidate();
    }
}

void CGStyle::ReplaceElementReferences(CGDPPrimitive* a, CGDPPrimitive* b) {
    for (const auto& e : m_designElements) e->ReplaceRef(a, b);
    for (const auto& r : m_lengthRecords) r->ReplaceElement(a, b);
}

void CGStyle::ReplaceReferencesOfUsers(CGDPPrimitive* element, CGDPPrimitive* a, CGDPPrimitive* b) {
    if (!element || !a || !b || a == b) return;
    for (const auto& e : m_designElements)
        if (e.get() != element && e->RefersTo(element) && e->RefersTo(a)) e->ReplaceRef(a, b);
    for (const auto& r : m_lengthRecords)
        if (r->RefersToDesignElement(element) && r->RefersToDesignElement(a)) r->ReplaceElement(a, b);
}

void CGStyle::GetElementUsers(const CGDPPrimitive* element, std::vector<CGDPPrimitive*>& list) const {
    list.clear();
    if (!element) return;
    for (const auto& e : m_designElements)
        if (e.get() != element && e->RefersTo(element)) list.push_back(e.get());
}

void CGStyle::GetElementMeasureRecords(const CGDPPrimitive* element, std::vector<CGLengthRecord*>& list) const {
    list.clear();
    if (!element) return;
    for (const auto& r : m_lengthRecords)
        if (r->RefersToDesignElement(element)) list.push_back(r.get());
}

void CGStyle::GetDesignElements(std::vector<CGDPPrimitive*>& list) const {
    list.clear();
    for (const auto& e : m_designElements) list.push_back(e.get());
}

CRect CGStyle::GetDesignBoundRect(int size) const {
    CRect rect;
    for (const auto& e : m_designElements)
        if (e->IsVisible()) rect.UnionRect(rect, e->GetBoundRect(size));
    return rect;
}
