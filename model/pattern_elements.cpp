// The pattern's piece elements: the owning element list, the per-size
// element lists, deletion with everything that hangs on an element, and the
// propagation of a change to the elements that depend on it.
#include <algorithm>

#include "model/owned_lists.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

template <class T>
bool Contains(const std::vector<T*>& list, const T* e) {
    return std::find(list.begin(), list.end(), e) != list.end();
}

void RemoveFirst(std::vector<CGPPrimitive*>& list, const CGPPrimitive* e) {
    auto it = std::find(list.begin(), list.end(), e);
    if (it != list.end()) list.erase(it);
}

// Elements already reached by the running change propagation; an outer call
// (reset flag 1) starts it afresh, nested calls share it.
std::vector<const CGPPrimitive*>& Visited() {
    static std::vector<const CGPPrimitive*> visited;
    return visited;
}

constexpr int kLiesOnCurve = kNotch | kLinkedNotch | kDart | kLinkedDart | kPleat | kLinkedPleat;
constexpr int kFollowingCurve = kOutlineEx | kInnerOutlineEx;
constexpr int kLinkedKinds = kLinkedNotch | kOutlineEx | kInnerOutlineEx | kLinkedDart | kLinkedPleat;

}  // namespace

// ---- Element list ----

CGPPrimitive* CGPattern::AddElement(std::unique_ptr<CGPPrimitive> element) {
    return AddOwned(m_elements, std::move(element));
}

CGPPrimitive* CGPattern::AddElementFirst(std::unique_ptr<CGPPrimitive> element) {
    return AddOwned(m_elements, std::move(element), true);
}

int CGPattern::GetElementIndex(const CGPPrimitive* element) const {
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i].get() == element) return static_cast<int>(i);
    return -1;
}

CGPPrimitive* CGPattern::GetElementAt(int index) const {
    return index >= 0 && index < GetElementCount() ? m_elements[index].get() : nullptr;
}

std::unique_ptr<CGPPrimitive> CGPattern::TakeElement(const CGPPrimitive* element) {
    const int index = GetElementIndex(element);
    if (index < 0) return nullptr;
    std::unique_ptr<CGPPrimitive> e = std::move(m_elements[index]);
    m_elements.erase(m_elements.begin() + index);
    return e;
}

void CGPattern::MoveElementToHead(CGPPrimitive* element) {
    if (auto e = TakeElement(element)) m_elements.insert(m_elements.begin(), std::move(e));
}

void CGPattern::MoveElementToTail(CGPPrimitive* element) {
    if (auto e = TakeElement(element)) m_elements.push_back(std::move(e));
}

void CGPattern::MoveElementBefore(int position, CGPPrimitive* element) {
    const CGPPrimitive* target = GetElementAt(position);
    if (!target || target == element || GetElementIndex(element) < 0) return;
    auto e = TakeElement(element);
    m_elements.insert(m_elements.begin() + GetElementIndex(target), std::move(e));
}

void CGPattern::MoveElementAfter(int position, CGPPrimitive* element) {
    const CGPPrimitive* target = GetElementAt(position);
    if (!target || target == element || GetElementIndex(element) < 0) return;
    auto e = TakeElement(element);
    m_elements.insert(m_elements.begin() + GetElementIndex(target) + 1, std::move(e));
}

void CGPattern::GetElementsUsingElement(const CGPPrimitive* element, std::vector<CGPPrimitive*>& list) const {
    list.clear();
    if (!element) return;
    for (const auto& e : m_elements)
        if (e.get() != element && e->RefersToPattern(element)) list.push_back(e.get());
}

void CGPattern::GetMeasureRecordsUsingElement(const CGPPrimitive* element, std::vector<CGLengthRecord*>& list) const {
    list.clear();
    if (!element || !m_style) return;
    for (int i = 0; i < m_style->GetMeasureRecordCount(); ++i) {
        CGLengthRecord* r = m_style->GetMeasureRecordAt(i);
        if (r->RefersToElement(element)) list.push_back(r);
    }
}

void CGPattern::ReplacePatternElementRefs(CGPPrimitive* oldElement, CGPPrimitive* newElement) {
    for (const auto& e : m_elements)
        if (e.get() != oldElement && e.get() != newElement) e->ReplacePatternRef(oldElement, newElement);
    if (m_style)
        for (int i = 0; i < m_style->GetMeasureRecordCount(); ++i)
            m_style->GetMeasureRecordAt(i)->ReplacePatternElement(oldElement, newElement);
}

// ---- Per-size element lists ----

const std::vector<CGPPrimitive*>& CGPattern::GetSizeElements(int size) const {
    static const std::vector<CGPPrimitive*> none;
    return ValidSize(size) ? m_sizeLists[size] : none;
}

CGPPrimitive* CGPattern::GetFirstSizeElement(int size) const {
    const auto& list = GetSizeElements(size);
    return list.empty() ? nullptr : list.front();
}

CGPPrimitive* CGPattern::GetLastSizeElement(int size) const {
    const auto& list = GetSizeElements(size);
    return list.empty() ? nullptr : list.back();
}

int CGPattern::GetSizeElementCount(int size) const { return static_cast<int>(GetSizeElements(size).size()); }

void CGPattern::AddSizeElement(int size, CGPPrimitive* element) {
    if (size == -1) {
        for (auto& list : m_sizeLists) list.push_back(element);
    } else if (ValidSize(size)) {
        m_sizeLists[size].push_back(element);
    }
}

void CGPattern::AddSizeElementFirst(int size, CGPPrimitive* element) {
    if (size == -1) {
        for (auto& list : m_sizeLists) list.insert(list.begin(), element);
    } else if (ValidSize(size)) {
        m_sizeLists[size].insert(m_sizeLists[size].begin(), element);
    }
}

void CGPattern::RemoveSizeElement(int size, CGPPrimitive* element) {
    if (size == -1) {
        for (auto& list : m_sizeLists) RemoveFirst(list, element);
    } else if (ValidSize(size)) {
        RemoveFirst(m_sizeLists[size], element);
    }
}

bool CGPattern::IsSizeElement(int size, const CGPPrimitive* element) const {
    return Contains(GetSizeElements(size), element);
}

bool CGPattern::IsOnlyInSize(int size, const CGPPrimitive* element) const {
    if (!IsSizeElement(size, element)) return false;
    for (int s = 0; s < GetSizeCount(); ++s)
        if (s != size && Contains(m_sizeLists[s], element)) return false;
    return true;
}

bool CGPattern::FindSizeElementByType(int size, int typeMask, CGPPrimitive*& element) const {
    int position = 0;
    return FindSizeElementByTypeFrom(size, typeMask, position, element);
}

bool CGPattern::FindNextSizeElementByType(int size, int typeMask, CGPPrimitive*& element) const {
    if (!element) return FindSizeElementByType(size, typeMask, element);
    const auto& list = GetSizeElements(size);
    auto it = std::find(list.begin(), list.end(), element);
    if (it == list.end()) return false;
    int position = static_cast<int>(it - list.begin()) + 1;
    return FindSizeElementByTypeFrom(size, typeMask, position, element);
}

bool CGPattern::FindSizeElementByTypeFrom(int size, int typeMask, int& position, CGPPrimitive*& element) const {
    const auto& list = GetSizeElements(size);
    if (position < 0) return false;
    for (int i = position; i < static_cast<int>(list.size()); ++i)
        if (list[i]->GetType() & typeMask) {
            element = list[i];
            position = i + 1 < static_cast<int>(list.size()) ? i + 1 : -1;
            return true;
        }
    return false;
}

// ---- Deletion ----

bool CGPattern::IsStillInAnySize(const CGPPrimitive* element) const {
    return std::any_of(m_sizeLists.begin(), m_sizeLists.end(),
                       [&](const auto& list) { return Contains(list, element); });
}

void CGPattern::DeleteElement(int size, CGPPrimitive* element) {
    if (!element || GetElementIndex(element) < 0) return;
    const CGPPrimitive* gone = element;   // compared only, never read once taken out
    const int type = element->GetType();
    RemoveSizeElement(size, element);
    std::unique_ptr<CGPPrimitive> doomed;
    if (size == -1 || !IsStillInAnySize(element)) {
        if (type & kOutlineOrInner) {
            DetachLinesFromCurve(element);
            if (m_style)
                for (int i = m_style->GetMeasureRecordCount() - 1; i >= 0; --i)
                    if (m_style->GetMeasureRecordAt(i)->RefersToElement(element))
                        m_style->DeleteMeasureRecord(m_style->GetMeasureRecordAt(i));
        }
        doomed = TakeElement(element);
        CollectOrphanedDesignElements();
    }
    if (type == kDart || type == kPleat) {
        // The outlines that carried the dart or pleat are recomputed.
        for (int s = 0; s < GetSizeCount(); ++s) {
            if (size != -1 && s != size) continue;
            const std::vector<CGPPrimitive*> list = m_sizeLists[s];
            for (CGPPrimitive* e : list)
                if (e->GetType() == kOutline || e->GetType() == kInnerOutline) NotifyElementChanged(e, 1);
        }
    }
    if (type & kAnyOutline) DeleteElementsLyingOn(size, gone, false);
    if (type & kOutlineOrInner) DeleteElementsLyingOn(size, gone, true);
    if (doomed) ReplacePatternElementRefs(doomed.get(), nullptr);
    if (type == kLaserTemplate) RenumberLaserTemplates();
}

// Deletes, in the size (every size for -1), the notches, darts and pleats on
// the gone curve, or with followers set the curves that follow it.
void CGPattern::DeleteElementsLyingOn(int size, const CGPPrimitive* gone, bool followers) {
    for (bool restart = true; restart;) {
        restart = false;
        std::vector<CGPPrimitive*> walk;
        if (size == -1) {
            for (const auto& e : m_elements) walk.push_back(e.get());
        } else {
            walk = GetSizeElements(size);
        }
        for (CGPPrimitive* e : walk) {
            bool hit = false;
            if (followers) {
                hit = (e->GetType() & kFollowingCurve) && e->GetSource() == gone;
            } else if (e->GetType() & kLiesOnCurve) {
                std::vector<CGPPrimitive*> hosts;
                e->GetHostCurves(hosts);
                hit = Contains(hosts, gone);
            }
            if (hit && GetElementIndex(e) >= 0) {
                DeleteElement(size, e);
                restart = true;
                break;
            }
        }
    }
}

void CGPattern::CollectOrphanedDesignElements() {
    for (const auto& d : m_designElements) d->SetUsed(0);
    for (const auto& d : m_designElements) d->MarkRefsUsed();
    if (m_style)
        for (int i = 0; i < m_style->GetMeasureRecordCount(); ++i) m_style->GetMeasureRecordAt(i)->MarkRefsUsed();
    for (const auto& e : m_elements) e->MarkRefsUsed();
    for (const auto& m : m_mtm) m->MarkRefsUsed();
    std::vector<CGDPPrimitive*> orphans;
    for (const auto& d : m_designElements) {
        const CGDPPrimitive* e = d.get();
        // The symmetry axis points stay too: the pattern holds them as its fold.
        if (e == m_alignPoint1 || e == m_alignPoint2 || e == m_gradeReferenceLine || e == m_axis1 || e == m_axis2)
            continue;
        if (!d->IsUsed()) orphans.push_back(d.get());
    }
    for (CGDPPrimitive* d : orphans) {
        if (d == m_alignRef1) m_alignRef1 = nullptr;
        if (d == m_alignRef2) m_alignRef2 = nullptr;
        DeleteDesignElementObject(d);
    }
}

void CGPattern::RemoveCurveDependents(CGPPrimitive* curve) {
    if (!curve || !(curve->GetType() & kOutlineOrInner) || !curve->GetPartner()) return;
    auto standsFor = [](CGPPrimitive* c) { return c && (c->GetType() & kFollowingCurve) ? c->GetSource() : c; };
    for (int s = 0; s < GetSizeCount(); ++s) {
        const std::vector<CGPPrimitive*> list = m_sizeLists[s];
        for (CGPPrimitive* e : list) {
            std::vector<CGPPrimitive*> hosts;
            const int type = e->GetType();
            if (type & (kLinkedDart | kLinkedPleat | kLinkedNotch)) e->GetHostCurves(hosts);
            else if (type & kFollowingCurve) hosts.push_back(e->GetSource());
            if (std::any_of(hosts.begin(), hosts.end(), [&](CGPPrimitive* h) { return standsFor(h) == curve; }))
                RemoveSizeElement(s, e);
        }
    }
    std::vector<std::unique_ptr<CGPPrimitive>> removed;
    for (size_t i = 0; i < m_elements.size();) {
        if ((m_elements[i]->GetType() & kLinkedKinds) && !IsStillInAnySize(m_elements[i].get())) {
            removed.push_back(std::move(m_elements[i]));
            m_elements.erase(m_elements.begin() + i);
        } else {
            ++i;
        }
    }
    CollectOrphanedDesignElements();
    curve->SetPartner(nullptr);
    for (const auto& e : removed) ReplacePatternElementRefs(e.get(), nullptr);
}

void CGPattern::DeleteNotchesAtCtrlPoint(CGPPrimitive*, CGDPPrimitive* point) {
    for (bool restart = true; restart;) {
        restart = false;
        for (const auto& e : m_elements)
            if (e->GetType() == kNotch && e->RefersToDesign(point)) {
                DeleteElement(-1, e.get());
                restart = true;
                break;
            }
    }
}

void CGPattern::DeleteQuiltsAtCtrlPoint(CGPPrimitive*, CGDPPrimitive* point) {
    for (bool restart = true; restart;) {
        restart = false;
        for (const auto& e : m_elements)
            if ((e->GetType() == kQuilt || e->GetType() == kLaserTemplate) && e->RefersToDesign(point)) {
                DeleteElement(-1, e.get());
                restart = true;
                break;
            }
    }
}

void CGPattern::DetachLinesFromCtrlPoint(CGPPrimitive* curve, CGDPPrimitive* point) {
    for (const auto& e : m_elements) {
        if (e->GetType() != kAssistantLine || !e->RefersToDesign(point)) continue;
        CLineEnd ends[2];
        if (!e->GetLineParams(ends[0], ends[1])) continue;
        bool freed = false;
        for (CLineEnd& end : ends)
            if ((end.kind & (4 | 8)) && end.element == curve && (end.refA == point || end.refB == point)) {
                end = CLineEnd();
                freed = true;
            }
        if (freed) e->SetLineParams(ends[0], ends[1]);
    }
}

void CGPattern::DetachLinesFromCurve(CGPPrimitive* curve) {
    for (const auto& e : m_elements) {
        if (e->GetType() != kAssistantLine) continue;
        CLineEnd ends[2];
        if (!e->GetLineParams(ends[0], ends[1])) continue;
        bool freed = false;
        for (CLineEnd& end : ends)
            if ((end.kind & (2 | 4 | 8)) && end.element == curve) {
                end = CLineEnd();
                freed = true;
            }
        if (freed) e->SetLineParams(ends[0], ends[1]);
    }
}

void CGPattern::RenumberLaserTemplates() {
    // Sorted by link index; a template whose index is already taken keeps it.
    std::vector<CGPPrimitive*> sorted;
    for (const auto& e : m_elements) {
        if (e->GetType() != kLaserTemplate) continue;
        const int k = e->GetLinkIndex();
        auto it = std::lower_bound(sorted.begin(), sorted.end(), k,
                                   [](const CGPPrimitive* t, int v) { return t->GetLinkIndex() < v; });
        if (it != sorted.end() && (*it)->GetLinkIndex() == k) continue;
        sorted.insert(it, e.get());
    }
    for (size_t i = 0; i < sorted.size(); ++i) sorted[i]->SetLinkIndex(static_cast<int>(i));
}

// ---- Change propagation ----

void CGPattern::NotifyElementChangedForSize(int size, CGPPrimitive* element, int reset) {
    if (!element) return;
    auto& visited = Visited();
    if (reset) visited.clear();
    if (std::find(visited.begin(), visited.end(), element) != visited.end()) return;
    visited.push_back(element);
    element->SetModified(size);
    for (size_t i = 0; i < m_elements.size(); ++i) m_elements[i]->OnElementChanged(size, element);
    const int type = element->GetType();
    if (type & kOutlineOrEx)
        for (const auto& e : m_elements)
            if (e->GetType() == kAssistantLine && e->HasEndRefs()) e->SetModified(size);
    if ((type & kAnyOutline) && m_style)
        for (int i = 0; i < m_style->GetMeasureRecordCount(); ++i)
            m_style->GetMeasureRecordAt(i)->InvalidateElement(element);
}

void CGPattern::SetSizeModified(int size) {
    for (const auto& d : m_designElements) d->SetModified(size);
    const std::vector<CGPPrimitive*> list = GetSizeElements(size);
    for (CGPPrimitive* e : list) e->Recalc(size);
}

void CGPattern::SetModified(int size) {
    for (const auto& d : m_designElements) d->SetModified(size);
    for (int s = 0; s < GetSizeCount(); ++s) {
        if (size != -1 && s != size) continue;
        const std::vector<CGPPrimitive*> list = m_sizeLists[s];
        for (CGPPrimitive* e : list) e->SetModified(s);
    }
}
