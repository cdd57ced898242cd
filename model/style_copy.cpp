// Style copying: the deep copy that undo steps and the clipboard paste keep,
// and the copy of a chosen set of patterns for the pattern clipboard. A copy
// shares no object with its source; references are re-linked through the
// source's element numbers, as a read re-links stored numbers.
#include <algorithm>

#include "model/element_registry.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

constexpr int kCurveKinds = kOutline | kInnerOutline | kOutlineEx | kInnerOutlineEx;

void ResolvePatternCopy(CGPattern* p) {
    for (int i = 0; i < p->GetElementCount(); ++i) p->GetElementAt(i)->ResolveReferences();
    for (int i = 0; i < p->GetGradePointCount(); ++i) p->GetGradePointAt(i)->ResolvePoint();
    for (int i = 0; i < p->GetMTMCount(); ++i) p->GetMTMAt(i)->ResolveReferences();
}

}  // namespace

void CGStyle::CopySizesAndIdentity(const CGStyle& source) {
    m_version = source.m_version;
    m_unitsPerMM = source.m_unitsPerMM;
    m_orderNumber = source.m_orderNumber;
    m_styleName = source.m_styleName;
    m_customerName = source.m_customerName;
    m_description = source.m_description;
    m_picturePath = source.m_picturePath;
    m_previewBackground = source.m_previewBackground;
    m_preview = source.m_preview;
    m_materials = source.m_materials;
    m_sizes.clear();
    for (const auto& s : source.m_sizes)
        m_sizes.push_back(std::make_unique<CGSizeItem>(s->GetName(), s->GetColor(), s->IsShown(), s->GetGroupName(),
                                                       s->IsGroupBase()));
    m_baseSize = source.m_baseSize;
    m_seamFont = source.m_seamFont;
}

void CGStyle::CopyFrom(CGStyle& source) {
    source.NumberDesignElements();
    for (const auto& p : source.m_patterns) p->NumberDesignElements();
    CopySizesAndIdentity(source);
    m_databaseIds[0] = source.m_databaseIds[0];
    m_databaseIds[1] = source.m_databaseIds[1];
    m_accessories = source.m_accessories;
    m_sizeTableRows.clear();
    for (const auto& row : source.m_sizeTableRows) {
        m_sizeTableRows.push_back(std::make_unique<CGSizeTableRow>(this, ""));
        m_sizeTableRows.back()->CopyFrom(*row);
    }
    m_lengthRecords.clear();
    for (const auto& record : source.m_lengthRecords) {
        m_lengthRecords.push_back(std::make_unique<CGLengthRecord>(this));
        m_lengthRecords.back()->CopyFrom(*record);
    }

    m_designElements.clear();
    std::vector<CGDPPrimitive*> index(source.m_designElements.size(), nullptr);
    for (size_t i = 0; i < source.m_designElements.size(); ++i) {
        std::unique_ptr<CGDPPrimitive> e = MakeDesignElement(this, source.m_designElements[i]->GetType());
        if (!e) continue;
        e->CopyFrom(*source.m_designElements[i]);
        index[i] = e.get();
        m_designElements.push_back(std::move(e));
    }
    SetElementIndexArray(index);
    for (const auto& e : m_designElements) e->ResolveNumbers();
    for (const auto& e : m_designElements) e->SetModified(-1);

    m_patterns.clear();
    for (const auto& p : source.m_patterns) AddPattern(std::make_unique<CGPattern>(this))->CopyFrom(*p);
    m_patternIdCounter = source.m_patternIdCounter;
    for (const auto& p : m_patterns) {
        ResolvePatternCopy(p.get());
        p->ResolveLinkedTwin();
    }
    for (const auto& r : m_lengthRecords) r->ResolveAfterRead();

    m_viewScale = source.m_viewScale;
    m_viewOrigin = source.m_viewOrigin;
    m_rulerOrigin = source.m_rulerOrigin;
    for (int slot = 0; slot < kViewMemorySlots; ++slot)
        if (source.m_viewMemory[slot].stored) m_viewMemory[slot] = source.m_viewMemory[slot];
    ClearElementIndexArray();
    for (const auto& p : source.m_patterns) p->ClearDesignElementNumbers();
    source.ClearDesignElementNumbers();
}

void CGStyle::CopySelection(CGStyle& source, std::vector<CGPattern*>& patterns) {
    bool twins = false;
    const size_t entry = patterns.size();
    for (size_t i = 0; i < entry; ++i) {
        int flag = 0;
        CGPattern* partner = nullptr;
        patterns[i]->GetLinkedTwin(flag, partner);
        if (!partner) continue;
        twins = true;
        if (std::find(patterns.begin(), patterns.end(), partner) == patterns.end()) patterns.push_back(partner);
    }
    CopySizesAndIdentity(source);

    m_patterns.clear();
    for (CGPattern* p : patterns) {
        p->NumberDesignElements();
        CGPattern* copy = AddPattern(std::make_unique<CGPattern>(this));
        copy->CopyFrom(*p);
        // The copy leaves the source style's structure behind.
        for (int i = 0; i < copy->GetElementCount(); ++i) {
            CGPPrimitive* e = copy->GetElementAt(i);
            if (e->GetType() & kCurveKinds) e->DetachFromStyleStructure();
        }
        ResolvePatternCopy(copy);
        ClearElementIndexArray();
        p->ClearDesignElementNumbers();
    }

    if (twins)
        for (size_t i = 0; i < patterns.size(); ++i) {
            int flag = 0;
            CGPattern* partner = nullptr;
            patterns[i]->GetLinkedTwin(flag, partner);
            const auto j = std::find(patterns.begin(), patterns.end(), partner) - patterns.begin();
            if (flag != 0 || !partner || j >= static_cast<long>(patterns.size())) continue;
            m_patterns[j]->SetLinkedTwinIndex(static_cast<int>(i));
            m_patterns[j]->SetLinkedTwin(1, m_patterns[i].get());
            m_patterns[i]->SetLinkedTwinIndex(static_cast<int>(j));
            m_patterns[i]->SetLinkedTwin(0, m_patterns[j].get());
        }
    m_viewScale = source.m_viewScale;
    m_viewOrigin = source.m_viewOrigin;
    m_rulerOrigin = source.m_rulerOrigin;
}

CGPattern* CGStyle::DuplicatePattern(CGPattern& source) {
    source.NumberDesignElements();
    CGPattern* copy = AddPattern(std::make_unique<CGPattern>(this));
    const int number = copy->GetId();
    copy->CopyFrom(source);
    copy->SetId(number);
    copy->SetLinkedTwin(0, nullptr);
    // As a copy into another style: the copy keeps its own structure only.
    for (int i = 0; i < copy->GetElementCount(); ++i) {
        CGPPrimitive* e = copy->GetElementAt(i);
        if (e->GetType() & kCurveKinds) e->DetachFromStyleStructure();
    }
    ResolvePatternCopy(copy);
    ClearElementIndexArray();
    source.ClearDesignElementNumbers();
    return copy;
}
