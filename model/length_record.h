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

    // Drawing and picking of shown records; the kinds of items that draw
    // themselves arrive with the measuring tools.
    CRect GetBoundRect() const { return {}; }
    bool HitTest(CPoint) const { return false; }
    bool FindNearest(CPoint, double, double&) const { return false; }

private:
    CGStyle* m_style;
    std::string m_name;
    int m_shown = 1;
    std::vector<Item> m_items;
};
