// Structure elements: the construction points, curves, texts and guide lines
// that the style and each pattern draft on. The kinds derive from
// CGDPPrimitive; this header holds the base and the structure point, which
// the pattern itself creates for its alignment and grain-line ends.
#pragma once

#include <memory>
#include <vector>

#include "model/draw_forward.h"
#include "model/mtm_primitive.h"
#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGPPrimitive;
class CGLengthRecord;
class CGMTMPrimitive;
struct CGMTMPointRecord;
struct CPlacementTurn;

// Type codes of structure elements.
enum : int {
    kDesignPoint = 1,
    kDesignCurve = 2,
    kDesignText = 4,
    kDesignGuideLine = 8,
};

class CGDPPrimitive {
public:
    // An element belongs to a style or to a pattern; it is not added to any
    // list here. Per-size data is sized to the owner's style.
    CGDPPrimitive(CGStyle* owner, int type, COLORREF colour, int shown);
    CGDPPrimitive(CGPattern* owner, int type, COLORREF colour, int shown);
    virtual ~CGDPPrimitive() = default;
    CGDPPrimitive(const CGDPPrimitive&) = delete;
    CGDPPrimitive& operator=(const CGDPPrimitive&) = delete;

    // ---- Slots, in the order the kinds override them ----
    virtual int RefersTo(const CGDPPrimitive* element) const;
    // Appends the structure elements this one refers to.
    virtual void GetRefs(std::vector<CGDPPrimitive*>& out) const;
    virtual void ReplaceRef(CGDPPrimitive* a, CGDPPrimitive* b);
    virtual void MarkRefsUsed();
    // Adds this element to the users list of each element it refers to.
    virtual void LinkUsers();
    virtual CRect GetBoundRect(int size);
    virtual void InsertSize(int index);
    virtual void RemoveSize(int index);
    virtual int HitTest(CPoint p, double tolerance, int size, CPoint& hit, double& distance);
    virtual int FindNearestPoint(CPoint p, double tolerance, int size, int& part, double& distance);
    // Recomputes what the kind derives from its own fields (a text's box;
    // a curve marks every size stale).
    virtual void Recalc();
    virtual void DrawAt(int size, CDrawContext* dc, double scale, CPoint origin);
    virtual void PlotAt(int size, CPlotDC* plot, double scale, CPoint origin);
    // Drawing inside a placed pattern: model points are turned first, and
    // the caller's colour is used. The full form adds a curve's point marks.
    virtual void DrawPlaced(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour);
    virtual void DrawPlacedFull(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour);
    virtual int Read(CArchive& ar);
    virtual int Write(CArchive& ar);
    virtual void CopyFrom(const CGDPPrimitive& source);
    // A copy in the same owner, added to it. Points copied once through the
    // parallel lists (with copy false a point stands for itself); curves ask
    // their points; texts and guide lines always make a new copy.
    virtual CGDPPrimitive* GetCopy(std::vector<CGDPPrimitive*>& originals, std::vector<CGDPPrimitive*>& copies,
                                   bool copy);
    virtual void ResolveNumbers();
    // The view transform changed: drop anything cached in screen units.
    virtual void OnViewChanged();
    virtual void Scale(double factor);
    virtual void AddPatternDependant(CGPPrimitive* element);
    virtual void AddDesignDependant(CGMTMPrimitive* object);
    virtual void CompleteAfterRead();

    // ---- What the style and the pattern ask of particular kinds ----
    // A curve's polyline in the size, computed afresh; false for other kinds.
    virtual bool CalcPoints(int size, CPointList& out);
    // A text's box holds the point.
    virtual bool ContainsPoint(int x, int y);
    // A curve rebuilds its base-size polyline from its control points.
    virtual void CalcBasePoints() {}
    // A curve's pen style (the design preview stores it); 0 for other kinds.
    virtual int GetLineStyle() const { return 0; }
    // A curve: its control points for made-to-measure placement and whether it is closed.
    virtual bool GetMTMCtrlPoints(std::vector<CMTMCtrlPoint>& /*out*/, bool& /*closed*/) const { return false; }

    int GetType() const { return m_type; }
    CGStyle* GetOwnerStyle() const { return m_ownerStyle; }
    // A style that takes over another style's contents re-points its elements.
    void SetOwnerStyle(CGStyle* style) { m_ownerStyle = style; }
    CGPattern* GetOwnerPattern() const { return m_ownerPattern; }
    // The style whose sizes the element follows (its own or its pattern's).
    CGStyle* GetStyle() const;
    int GetSizeCount() const { return static_cast<int>(m_modified.size()); }

    void SetId(int id) { m_id = id; }
    int GetId() const { return m_id; }
    void SetColor(COLORREF colour) { m_colour = colour; }
    COLORREF GetColor() const { return m_colour; }
    void SetVisible(int shown) { m_shown = shown; }
    int IsVisible() const { return m_shown; }
    void SetUsed(int used) { m_used = used; }
    int IsUsed() const { return m_used; }

    // Marks the size (every size for -1) stale.
    void SetModified(int size);
    // The size's stale flag; for -1 whether any size is stale.
    bool IsModified(int size) const;
    // Every size stale (true for a style without sizes).
    bool IsAllModified() const;
    void ClearModified(int size);

    // Derived dependency links, rebuilt by the owner's RebuildElementLinks.
    const std::vector<CGDPPrimitive*>& GetUsers() const { return m_users; }
    const std::vector<CGLengthRecord*>& GetDesignDependants() const { return m_measuringRecords; }
    const std::vector<CGPPrimitive*>& GetPatternDependants() const { return m_patternDependants; }
    const std::vector<CGMTMPrimitive*>& GetMTMDependants() const { return m_mtmDependants; }
    // A user is listed once however often it refers to this element, so
    // that a missed rebuild cannot make the list grow.
    void AddUser(CGDPPrimitive* user);
    void AddMeasuringRecord(CGLengthRecord* record);
    void ClearUsers() { m_users.clear(); }
    void ClearMeasuringRecords() { m_measuringRecords.clear(); }
    void ClearPatternDependants() { m_patternDependants.clear(); }
    void ClearDesignDependants() { m_mtmDependants.clear(); }
    void ClearLinks();

    // Passes over the common part of a record (colour, visible flag).
    static int SkipRead(CArchive& ar);
    // The owner's number of an element (its list position while unnumbered),
    // and the owner's element of a number (null for -1 or one out of range).
    int GetOwnerIndexOf(const CGDPPrimitive* element) const;
    CGDPPrimitive* GetOwnerElementAt(int index) const;
    // Adds a new element to this element's owner; returns it.
    CGDPPrimitive* AddToOwner(std::unique_ptr<CGDPPrimitive> element) const;

protected:
    std::vector<int> m_modified;   // one stale flag per size

private:
    CGStyle* m_ownerStyle = nullptr;
    CGPattern* m_ownerPattern = nullptr;
    int m_type;
    COLORREF m_colour;
    int m_shown;
    int m_id = -1;
    int m_used = 0;
    std::vector<CGDPPrimitive*> m_users;   // one entry per reference
    std::vector<CGLengthRecord*> m_measuringRecords;
    std::vector<CGPPrimitive*> m_patternDependants;
    std::vector<CGMTMPrimitive*> m_mtmDependants;
};

// A structure point: one stored position per size.
class CGDPoint : public CGDPPrimitive {
public:
    CGDPoint(CGStyle* owner, COLORREF colour, int shown);
    CGDPoint(CGPattern* owner, COLORREF colour, int shown);

    // Every size for size -1; an index outside the sizes is ignored.
    void SetPosition(int size, int x, int y);
    void SetPosition(int size, CPoint p) { SetPosition(size, p.x, p.y); }
    // The point's position in the size; (0, 0) for an index outside the sizes.
    CPoint GetPosition(int size) const;
    CPoint GetStoredPosition(int size) const { return GetPosition(size); }
    // Angle in degrees of the point's grading frame.
    void SetParam(double angle) { m_gradeAngle = angle; }
    double GetParam() const { return m_gradeAngle; }

    void SetMTMRecord(CGMTMPointRecord* record) { m_mtmRecord = record; }
    CGMTMPointRecord* GetMTMRecord() const { return m_mtmRecord; }
    // Whether this point is placed, through made-to-measure records, from
    // the given point (false for null or for itself).
    bool DependsOn(const CGDPoint* point) const;

    CRect GetBoundRect(int size) override;
    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    int HitTest(CPoint p, double tolerance, int size, CPoint& hit, double& distance) override;
    int FindNearestPoint(CPoint p, double tolerance, int size, int& part, double& distance) override;
    void DrawAt(int size, CDrawContext* dc, double scale, CPoint origin) override;
    void PlotAt(int size, CPlotDC* plot, double scale, CPoint origin) override;
    void DrawPlaced(int size, CDrawContext* dc, const CPlacement& place, COLORREF colour) override;
    CGDPPrimitive* GetCopy(std::vector<CGDPPrimitive*>& originals, std::vector<CGDPPrimitive*>& copies,
                           bool copy) override;
    void Scale(double factor) override;
    // Record: the common fields, one position per size of the style, the
    // grade angle.
    int Read(CArchive& ar) override;
    int Write(CArchive& ar) override;
    void CopyFrom(const CGDPPrimitive& source) override;
    static int SkipRead(CArchive& ar, int sizeCount);

private:
    std::vector<CPoint> m_positions;
    double m_gradeAngle = 0.0;
    CGMTMPointRecord* m_mtmRecord = nullptr;
};
