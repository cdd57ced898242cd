// Shadows: a kept copy of a piece, its linked twin, drawn over the piece
// while shown, deleted, or switched with the piece to take changes back.
#include <algorithm>

#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/pattern_list_bar.h"
#include "app/view_pattern_selection.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/notifier.h"
#include "platform/string_table.h"

namespace {

enum : int { IDS_CONFIRM_SHADOW_SWITCH = 21102 };

// The pattern's shadow, when it has one.
CGPattern* ShadowOf(const CGPattern* p) {
    int marker = 0;
    CGPattern* partner = nullptr;
    p->GetLinkedTwin(marker, partner);
    return marker == 0 ? partner : nullptr;
}

void DropShadow(CGStyle& style, CGPattern* p) {
    CGPattern* shadow = ShadowOf(p);
    if (!shadow) return;
    p->SetShadow(0);
    p->SetLinkedTwin(0, nullptr);
    shadow->SetLinkedTwin(0, nullptr);
    style.DeletePattern(shadow);
}

}  // namespace

bool CMainFrame::OnShadowCommand(int command) {
    CGStyle* style = m_pView->GetStyle();
    const std::vector<CGPattern*> selected = PatternSelection().GetList(CPatternSelection::kSelected);
    if (command != ID_SHADOW_CREATE && command != ID_SHADOW_SHOW && command != ID_SHADOW_DELETE &&
        command != ID_SHADOW_SWITCH)
        return false;
    if (!style || !m_pDocument || selected.empty()) return true;
    if (command == ID_SHADOW_SWITCH) {
        SwitchShadows(selected);
        return true;
    }
    m_pDocument->SaveUndoStep();
    for (CGPattern* p : selected) {
        if (command == ID_SHADOW_CREATE) {
            DropShadow(*style, p);
            CGPattern* shadow = style->DuplicatePattern(*p);
            shadow->SetLinkedTwin(1, p);
            p->SetLinkedTwin(0, shadow);
            p->SetShadow(1);
            int inWorkArea = 0;
            CPoint offset, centre;
            double angle = 0;
            p->GetPlacement(inWorkArea, offset, centre, angle);
            shadow->SetPlacement(0, offset, centre, angle);
        } else if (command == ID_SHADOW_SHOW) {
            if (ShadowOf(p)) p->SetShadow(p->GetShadow() ? 0 : 1);
        } else {
            DropShadow(*style, p);
        }
    }
    m_pView->InvalidateView();
    return true;
}

void CMainFrame::SwitchShadows(const std::vector<CGPattern*>& selected) {
    CGStyle* style = m_pView->GetStyle();
    if (NotifyUser(qmkvt::LoadString(IDS_CONFIRM_SHADOW_SWITCH), MB_YESNO | MB_ICONWARNING) != IDYES) return;
    CPatternListBox* list = m_pPatternList->GetListBox();
    for (CGPattern* p : selected) {
        CGPattern* s = ShadowOf(p);
        if (!s || !p->GetShadow()) continue;
        const int pi = style->GetPatternIndex(p), si = style->GetPatternIndex(s);
        const int line = list->FindLine(p);
        // The two change places in the style's list and in the pattern list.
        const int lo = std::min(pi, si), hi = std::max(pi, si);
        std::unique_ptr<CGPattern> later = style->RemovePatternAt(hi);
        std::unique_ptr<CGPattern> earlier = style->RemovePatternAt(lo);
        auto put = [style](int at, std::unique_ptr<CGPattern> q) {
            if (at < style->GetPatternCount()) style->InsertPatternAt(at, std::move(q));
            else style->AddPattern(std::move(q));
        };
        put(lo, std::move(later));
        put(hi, std::move(earlier));
        if (line >= 0) list->SetLinePattern(line, s);
        PatternSelection().Forget(p);
        PatternSelection().Add(CPatternSelection::kSelected, s);
        int inWorkArea = 0;
        CPoint offset, centre;
        double angle = 0;
        p->GetPlacement(inWorkArea, offset, centre, angle);
        s->SetPlacement(inWorkArea, offset, centre, angle);
        p->SetPlacement(0, offset, centre, angle);
        s->SetShadow(1);
        p->SetShadow(0);
        for (int slot = 0; slot < kPlacementMemorySlots; ++slot) {
            if (!p->GetPlacementMemory(slot, inWorkArea, offset, centre, angle)) continue;
            s->StorePlacementMemory(slot, inWorkArea, offset, centre, angle);
            p->StorePlacementMemory(slot, 0, offset, centre, angle);
        }
        p->SetLinkedTwin(1, s);
        s->SetLinkedTwin(0, p);
    }
    m_pView->OnCancel();
    RefreshRulersAndList();
}
