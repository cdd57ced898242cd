// A recorded length measurement of the style. Each item measures a
// structure element, a piece element or a piece part; the record caches its
// per-size lengths and can be shown in the work area.
#pragma once

#include <string>
#include <vector>

#include "model/draw_forward.h"
#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGDPPrimitive;
class CGPPrimitive;

class CGLengthRecord {
public:
    struct Item {
        int kind = 0;
        CGDPPrimitive* design[3] = {nullptr, nullptr, nullptr};
        CGPattern* pattern = nullptr;
        CGPPrimitive* element = nullptr;
        CPointList points;      // stored coordinates of the measurement
        bool stale = true;
        // Stored references between a read or copy and ResolveAfterRead:
        // the pattern's index in the style, the piece element's index in the
        // pattern, and structure element numbers (of the pattern when there
        // is one, else of the style); -1 for none.
        int storedPattern = -1;
        int storedElement = -1;
        int storedDesign[3] = {-1, -1, -1};
    };

    explicit CGLengthRecord(CGStyle* style) : m_style(style) {}

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    int GetItemCount() const { return static_cast<int>(m_items.size()); }
    void AddItem(const Item& item) { m_items.push_back(item); }
    const Item& GetItem(int i) const { return m_items[i]; }
    void SetShown(int shown) { m_shown = shown; }
    int IsShown() const { return m_shown; }

    void Invalidate();
    void InvalidateElement(const CGPPrimitive* element);
    bool IsStale() const;
    bool RefersToDesignElement(const CGDPPrimitive* element) const;
    bool RefersToElement(const CGPPrimitive* element) const;
    bool RefersToPattern(const CGPattern* pattern) const;
    void ReplaceElement(CGDPPrimitive* a, CGDPPrimitive* b);
    void ReplacePatternElement(CGPPrimitive* oldElement, CGPPrimitive* newElement);
    // Adds the record to the measuring-record list of every element it measures.
    void RegisterWithRefs();
    void MarkRefsUsed();
    void Scale(double factor);

    // Record: the name, the shown flag, the item count and the items, which
    // refer to elements by number (the style and its patterns are numbered).
    int Read(CArchive& ar);
    int Write(CArchive& ar) const;
    static int SkipRead(CArchive& ar);
    // Takes the name, the shown flag and the items; the items keep the
    // source's numbers for ResolveAfterRead.
    void CopyFrom(const CGLengthRecord& source);
    void ResolveAfterRead();
    void SetStyle(CGStyle* style) { m_style = style; }

    // Drawing and picking of shown records; the kinds of items that draw
    // themselves arrive with the measuring tools.
    CRect GetBoundRect() const { return {}; }
    bool HitTest(CPoint) const { return false; }
    bool FindNearest(CPoint, double, double&) const { return false; }
    void Draw(CDrawContext*, double, CPoint) const {}
    void Plot(CPlotDC*, double, CPoint) const {}

private:
    CGStyle* m_style;
    std::string m_name;
    int m_shown = 1;
    std::vector<Item> m_items;
};
