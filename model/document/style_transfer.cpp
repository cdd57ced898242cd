#include "model/document/style_transfer.h"

#include <string>

#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/length_record.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/records/library_part.h"
#include "model/structure/design_text.h"
#include "model/style.h"
#include "model/style_records.h"

namespace {

void InsertSizeLike(CGStyle& style, int index, const CGSizeItem& like) {
    style.InsertSize(index, like.GetName(), like.GetColor(), like.IsShown(), like.GetGroupName(), like.IsGroupBase());
}

void ShiftPointAllSizes(CGDPoint* p, int sizes, CPoint by) {
    for (int s = 0; s < sizes; ++s) p->SetPosition(s, p->GetPosition(s) + by);
}

void ShiftPatternContents(CGPattern* p, int sizes, CPoint by, CPoint originShift) {
    std::vector<CGDPPrimitive*> design;
    p->GetDesignElements(design);
    for (CGDPPrimitive* e : design) {
        if (e->GetType() == kDesignPoint) ShiftPointAllSizes(static_cast<CGDPoint*>(e), sizes, by);
        e->SetModified(-1);
    }
    for (int i = 0; i < p->GetElementCount(); ++i) {
        CGPPrimitive* e = p->GetElementAt(i);
        if (e->GetType() == kGroupWare) {
            std::vector<CGGroupWareItem*> items;
            static_cast<CGPGroupWare*>(e)->GetItems(items);
            for (CGGroupWareItem* item : items) {
                CGPGroupWare* owner = nullptr;
                int kind = 0, style = 0, width = 0, startTangent = 0, endTangent = 0;
                CPointList points;
                item->Get(owner, kind, style, width, points, startTangent, endTangent);
                for (CPoint& q : points) q = q + by;
                item->Set(owner, kind, style, width, points, startTangent, endTangent);
            }
        }
        e->SetModified(-1);
    }
    int inWorkArea = 0;
    CPoint offset, centre;
    double angle = 0;
    p->GetPlacement(inWorkArea, offset, centre, angle);
    p->SetPlacement(inWorkArea, offset + originShift, centre + by, angle);
}

}  // namespace

bool HaveSameSizeNames(const CGStyle& a, const CGStyle& b) {
    if (a.GetSizeCount() != b.GetSizeCount()) return false;
    for (int i = 0; i < a.GetSizeCount(); ++i) {
        if (a.GetSize(i)->GetName() != b.GetSize(i)->GetName()) return false;
    }
    return true;
}

ESizeMismatch CompareSizeLists(const CGStyle& current, const CGStyle& copied) {
    if (current.GetSizeCount() != copied.GetSizeCount()) return ESizeMismatch::Count;
    if (current.GetBaseSize() != copied.GetBaseSize()) return ESizeMismatch::BasePosition;
    return HaveSameSizeNames(current, copied) ? ESizeMismatch::None : ESizeMismatch::Names;
}

void AdoptSizeList(CGStyle& current, const CGStyle& copied) {
    const int sb = copied.GetBaseSize();
    const CGSizeItem* base = copied.GetSize(sb);
    if (current.GetSizeCount() != 1 || !base) return;
    CGSizeItem* only = current.GetSize(0);
    only->SetName(base->GetName());
    only->SetColor(base->GetColor());
    only->SetShown(base->IsShown());
    only->SetGroupName(base->GetGroupName());
    only->SetGroupBase(base->IsGroupBase());
    for (int i = 0; i < sb; ++i) InsertSizeLike(current, i, *copied.GetSize(i));
    for (int i = sb + 1; i < copied.GetSizeCount(); ++i) InsertSizeLike(current, i, *copied.GetSize(i));
    current.SetBaseSize(sb);
}

void MatchSizeList(CGStyle& copied, const CGStyle& current) {
    const int cb = current.GetBaseSize(), cn = current.GetSizeCount();
    const int sb = copied.GetBaseSize();
    for (int i = 0; i < sb - cb; ++i) copied.DeleteSize(0);
    for (int i = 0; i < cb - sb; ++i) InsertSizeLike(copied, i, *current.GetSize(i));
    copied.SetBaseSize(cb);
    for (int i = copied.GetSizeCount(); i < cn; ++i) InsertSizeLike(copied, i, *current.GetSize(i));
    while (copied.GetSizeCount() > cn) copied.DeleteSize(cn);
}

std::unique_ptr<CGPattern> TakeFirstPattern(CGStyle& style) {
    if (style.GetPatternCount() == 0) return nullptr;
    ForgetPatternErrors(style.GetPatternAt(0));
    std::unique_ptr<CGPattern> p = style.RemovePatternAt(0);
    if (p) p->SetStyle(nullptr);
    return p;
}

CGPattern* AdoptPattern(CGStyle& style, std::unique_ptr<CGPattern> pattern) {
    if (!pattern) return nullptr;
    pattern->SetStyle(&style);
    pattern->SetId(style.NewPatternId());
    pattern->SetModified(-1);
    return style.AddPattern(std::move(pattern));
}

std::vector<CGPattern*> InsertStyleAt(CGStyle& current, CGStyle& source, int dx, int dy) {
    const int sizes = source.GetSizeCount();
    const CPoint by(dx, dy);
    const CPoint originShift = current.GetViewOrigin() - source.GetViewOrigin();
    for (int i = 0; i < source.GetDesignElementCount(); ++i) {
        CGDPPrimitive* e = source.GetDesignElementAt(i);
        if (e->GetType() == kDesignPoint) ShiftPointAllSizes(static_cast<CGDPoint*>(e), sizes, by);
        if (e->GetType() == kDesignText) {
            auto* text = static_cast<CGDText*>(e);
            const CPoint at = text->GetPosition() + by;
            text->SetPosition(at.x, at.y);
        }
        e->SetModified(-1);
    }
    for (int i = 0; i < source.GetPatternCount(); ++i) ShiftPatternContents(source.GetPatternAt(i), sizes, by, originShift);
    CNamedColorList theirs;
    source.GetNamedValues(theirs);
    CNamedColorList ours;
    current.GetNamedValues(ours);
    for (const CNamedColor& pair : theirs) {
        bool known = false;
        for (const CNamedColor& mine : ours) known = known || mine.name == pair.name;
        if (!known) current.AddNamedValue(pair.name, pair.colour);
    }
    while (source.GetDesignElementCount() > 0) {
        std::unique_ptr<CGDPPrimitive> e = source.RemoveDesignElementAt(0);
        e->SetOwnerStyle(&current);
        current.AddDesignElement(std::move(e));
    }
    std::vector<CGPattern*> moved;
    ForgetStyleErrors(&source);
    while (source.GetPatternCount() > 0) {
        std::unique_ptr<CGPattern> p = source.RemovePatternAt(0);
        p->SetStyle(&current);
        moved.push_back(current.AddPattern(std::move(p)));
    }
    for (int i = 0; i < source.GetMeasureRecordCount();) {
        int index = -1;
        if (current.FindMeasureRecord(source.GetMeasureRecordAt(i)->GetName(), index)) {
            ++i;
            continue;
        }
        std::unique_ptr<CGLengthRecord> r = source.RemoveMeasureRecordAt(i);
        r->SetStyle(&current);
        current.AddMeasureRecord(std::move(r));
    }
    return moved;
}
