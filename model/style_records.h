// Small value records that a style keeps: its sizes, its materials with
// their display colours, its accessories and the preview drawing that the
// file-open dialog shows.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

class CArchive;

// One size of the style. Its position in the style's size list is the size
// index that every per-size array of the model uses.
class CGSizeItem {
public:
    CGSizeItem(std::string name, COLORREF colour, int shown, std::string groupName, int groupBase)
        : m_name(std::move(name)), m_colour(colour), m_shown(shown),
          m_groupName(std::move(groupName)), m_groupBase(groupBase) {}

    void SetName(const std::string& name) { m_name = name; }
    std::string GetName() const { return m_name; }
    void SetColor(COLORREF colour) { m_colour = colour; }
    COLORREF GetColor() const { return m_colour; }
    void SetShown(int shown) { m_shown = shown; }
    int IsShown() const { return m_shown; }
    void SetGroupName(const std::string& name) { m_groupName = name; }
    std::string GetGroupName() const { return m_groupName; }
    void SetGroupBase(int groupBase) { m_groupBase = groupBase; }
    int IsGroupBase() const { return m_groupBase; }

private:
    std::string m_name;
    COLORREF m_colour;
    int m_shown;
    std::string m_groupName;
    int m_groupBase;   // 1: the size the rest of its group is graded from
};

// A material (fabric) name with the colour the pieces of that material show.
struct CNamedColor {
    std::string name;
    COLORREF colour = 0;
    friend bool operator==(const CNamedColor&, const CNamedColor&) = default;
};
using CNamedColorList = std::vector<CNamedColor>;

// One polyline of the preview drawing, in preview pixels.
struct CPolylineRec {
    COLORREF colour = 0;
    int kind = 0;        // 0 a structure curve, 1 a piece outline
    int lineStyle = 0;   // the curve's line style; 0 for piece outlines
    CPointList points;
    friend bool operator==(const CPolylineRec&, const CPolylineRec&) = default;
};
using CPolylineRecList = std::vector<CPolylineRec>;

// An accessory as the style database stores it.
struct CAccessoryItem {
    std::string code, name, spec, colour, unit;
    double quantity = 0.0;
    std::string categoryName;
    friend bool operator==(const CAccessoryItem&, const CAccessoryItem&) = default;

    // Record: the five texts, the quantity, the category name.
    int Read(CArchive& ar);
    int Write(CArchive& ar) const;
    static int SkipRead(CArchive& ar);
};

// One accessory entry of a style.
struct CStyleAccessory {
    CAccessoryItem item;
    friend bool operator==(const CStyleAccessory&, const CStyleAccessory&) = default;
};
using CAccessoryList = std::vector<CStyleAccessory>;
