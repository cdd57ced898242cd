// The sewing-template element: one line of a template sheet that an
// automatic template sewing machine works with (a sewing line, or a laser,
// knife or pen line), or a point mark on it. Its path is chained per size
// from line records along the piece's curves; from it the element computes,
// per size and on demand, the slot that is cut into the sheet, the stitch
// path, the guide line, the presser line and the box of its number in the
// sewing order, and the machine stitch sequences.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/curves/ctrl_point.h"
#include "model/piece_element.h"
#include "model/sewing_template/line_record.h"
#include "platform/drawing_context.h"
#include "platform/types.h"

class CGDPoint;

// Kinds of template line.
enum : int {
    kTemplateSewing = 1,
    kTemplateCircleMark = 2,
    kTemplateSquareMark = 3,
    kTemplateLaser = 4,
    kTemplateKnife = 5,
    kTemplatePen = 6,
};

// How a path end is extended: not, up to the seam-allowance line, by a length.
enum : int { kExtendNone = 0, kExtendToSeam = 1, kExtendByLength = 2 };

// Presser line: none, side chosen against the previous template, given angle.
enum : int { kPresserNone = 0, kPresserAuto = 1, kPresserGiven = 2 };

// Everything a tool sets on a template besides its line records. Lengths
// are internal units; the extension arrays hold one value per size.
struct CTemplateParams {
    int mode = kTemplateSewing;
    int slot = 1;                        // 0: no slot outline is cut
    int slotWidth = 0;
    int startBlank = 0;                  // the slot runs on beyond the stitching
    int endBlank = 0;
    int roundEnds = 0;
    std::vector<int> stitchLengths{2500};
    int startExtendMode = kExtendNone;
    int endExtendMode = kExtendNone;
    std::vector<int> startExtend;        // mode 2: the length; mode 1: what the last recalc added
    std::vector<int> endExtend;
    int startTackTimes = 0;
    int endTackTimes = 0;
    int startTackStitches = 3;
    int endTackStitches = 4;
    int startTackStep = 0;               // below 1: the stitch lengths are used
    int endTackStep = 0;
    int reversed = 0;
    int linkIndex = -1;                  // number in the sewing order, from 0; -1 unset
    CPointList motif;                    // motif stitch shape of a sewing line
    int slotOffset = 0;                  // guide line distance; the sign picks the side
    int needle = 0;
    int speed = 0;
    int presserMode = kPresserNone;
    int presserLength = 0;
    double presserAngle = 0.0;           // radians, against the first path segment
};

// What the element computes for one size.
struct CTemplateSizeCache {
    CPointList centre;        // slot centre line: the path with the blanks
    CPointList slot;          // closed slot outline (the mark's circle or square)
    CPointList mirrorSlot;
    CPointList stitch;        // stitch path (or motif stitches, or the mark's strokes)
    CPointList mirrorStitch;
    CPointList guide;
    CPointList mirrorGuide;
    CPoint label[4];          // corners of the sewing-order label box
    CPoint presserEnd, presserStart, mirrorPresserEnd, mirrorPresserStart;
    int viewValid = 0;        // the view lists below belong to the stored transform
    CDPointList viewSlot, viewMirrorSlot, viewStitch, viewMirrorStitch, viewGuide, viewMirrorGuide;
};

class CGPLaserTemplate : public CGPPrimitive {
public:
    using SegmentList = std::vector<std::unique_ptr<CGQuiltSegment>>;

    explicit CGPLaserTemplate(CGPattern* pattern);
    ~CGPLaserTemplate() override;

    // ---- Parameters and accessors ----
    int GetMode() const { return m_p.mode; }
    void SetMode(int mode);
    const CTemplateParams& GetParams() const { return m_p; }
    void GetParameters(CTemplateParams& out) const { out = m_p; }
    // Stores every value, takes the records (dropping the old ones), numbers
    // the element last in the sewing order when its number is -1, and marks
    // every size stale.
    void SetParameters(const CTemplateParams& params, SegmentList segments);
    void GetLineList(std::vector<CGQuiltSegment*>& out) const;
    // Takes ownership; marks nothing stale.
    void SetLineList(SegmentList segments);
    int IsReversed() const { return m_p.reversed; }
    // Swaps the two ends' extensions and the guide side, so that what was
    // set at one physical end stays there.
    void SetReversed(int flag);
    int GetLinkIndex() const override { return m_p.linkIndex; }
    void SetLinkIndex(int index) override;
    int GetNeedle() const { return m_p.needle; }
    void SetNeedle(int needle) { m_p.needle = needle; }
    void GetMotif(CPointList& out) const { out = m_p.motif; }
    void SetMotif(const CPointList& motif);
    void GetPresserLine(int& mode, int& length, double& angle) const;
    void SetPresserLine(int mode, int length, double angle);
    std::uint32_t GetReserved() const { return m_dwReserved; }

    // ---- Per-size results (a stale size is recomputed first) ----
    void GetLinePoints(int size, CPointList& out) const;
    bool GetSizeFirstPath(int size, CPointList& out) override;
    bool GetSizeSecondPath(int size, CPointList& out) override;
    void GetStitchPath(int size, CPointList& out);
    void GetMirrorStitchPath(int size, CPointList& out);
    void GetCentrePath(int size, CPointList& out);
    void GetGuidePath(int size, CPointList& out, bool mirror = false);
    void GetPresserLinePoints(int size, CPoint& end, CPoint& start, CPoint& mirrorEnd, CPoint& mirrorStart);
    void GetLabelBox(int size, CPoint corners[4]);
    void GetResampledGuidePath(int size, CPointList& out);
    void GetResampledMirrorGuidePath(int size, CPointList& out);
    // The stored extension of a size (0 outside the array).
    int GetStartExtend(int size) const { return At(m_p.startExtend, size); }
    int GetEndExtend(int size) const { return At(m_p.endExtend, size); }
    // The motif stitches of a sewing line into the size's stitch lists.
    void CalcStitchPoints(int size);

    // ---- Machine stitch sequences (each tag a sewing speed) ----
    void CalcMachineStitches(int size, const std::vector<int>& lengths, CTaggedPointList& out,
                             CTaggedPointList& mirrorOut);
    void CalcStartBackTack(int size, int times, int stitches, const std::vector<int>& lengths, CTaggedPointList& out,
                           CTaggedPointList& mirrorOut);
    void CalcEndBackTack(int size, int times, int stitches, const std::vector<int>& lengths, CTaggedPointList& out,
                         CTaggedPointList& mirrorOut);
    // The automatic presser line of the size for the presser-line dialog:
    // 1 when its side was chosen against the previous template.
    int CalcPresserLinePreview(int size, int length, double& angle, CPoint& end, CPoint& start);

    // Passes over a stored record; 1, or 0 when the stream is short or damaged.
    static int SkipRead(CArchive& ar, int version);

    // ---- Element slots ----
    CRect CalcPlacedRect(int size, int cx, int cy, double sinA, double cosA, int shiftX, int shiftY) override;
    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    void SetModified(int size) override;
    void OnElementChanged(int size, CGPPrimitive* changed) override;
    void ReplaceDesignRef(CGDPPrimitive* oldRef, CGDPPrimitive* newRef) override;
    void GetDesignRefs(std::vector<CGDPPrimitive*>& out) const override;
    bool RefersToDesign(const CGDPPrimitive* element) const override;
    void ReplacePatternRef(CGPPrimitive* oldElement, CGPPrimitive* newElement) override;
    void GetPatternRefs(std::vector<CGPPrimitive*>& out) const override;
    bool RefersToPattern(const CGPPrimitive* element) const override;
    QMKVT_MARK_KIND_SLOTS;
    void DrawDefault(CDrawContext* dc, const CPlacement& place, int size) override;
    void ResolveReferences() override;
    void MarkRefsUsed() override;
    void RegisterWithRefs() override;
    void SetPlacedModified(int size) override;

    // The colour DrawDefault gives Draw.
    COLORREF TemplateColour(int size) const;
    // How often Draw has mapped the view lists anew (the view cache's use).
    int GetViewRebuildCount() const { return m_viewRebuilds; }

private:
    static int At(const std::vector<int>& list, int index) {
        return index >= 0 && index < static_cast<int>(list.size()) ? list[index] : 0;
    }
    int Upm() const;
    int Version() const;
    // A stale size is recomputed; false for a size outside the arrays.
    bool Fresh(int size);
    // Whether the pattern's symmetry axis is usable in the size, and its ends.
    bool SymmetryAxis(int size, CPoint& a1, CPoint& a2) const;
    // The first template of the pattern numbered one before this one.
    CGPLaserTemplate* PreviousTemplate() const;
    // The far end of the presser line on the stitch path s; false for none.
    // The automatic mode stores the angle it chose.
    bool PresserEnd(int size, const CPointList& s, CPoint& end);
    // The label box of the text at the path start, one text height before it.
    void PlaceLabel(int size, const CPointList& path, const std::string& text, int height);
    CRect LabelledBounds(int size) const;
    void RecalcMark(int size, CTemplateSizeCache& c);
    void RecalcLine(int size, CTemplateSizeCache& c);
    void FillViewCaches(int size, int cx, int cy, double sinA, double cosA, double scale, int ox, int oy);

    CTemplateParams m_p;
    SegmentList m_segments;
    std::uint32_t m_dwReserved = 0;   // kept in the file only
    std::vector<CTemplateSizeCache> m_cache;
    double m_dViewScale = 1.0;
    CPoint m_viewOrigin;
    CPoint m_viewCentre;
    double m_dViewSin = 0.0;
    double m_dViewCos = 1.0;
    int m_viewRebuilds = 0;
};
