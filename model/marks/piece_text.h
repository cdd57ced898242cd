// A text written on a pattern piece (a piece name, an instruction): hung on
// a structure point, one text per size ("各码不同" lets them differ), one
// font and the flag "在对称边显示" (show on the symmetric side). Per size it
// keeps the turned box the text takes, for picking, bounds and the copy on
// the mirrored half of a symmetric piece. Font heights and widths are
// internal units; the escapement is the text angle in tenths of a degree.
#pragma once

#include <string>
#include <vector>

#include "model/marks/shape_point_records.h"
#include "model/piece_element.h"

class CGPText : public CGPPrimitive {
public:
    explicit CGPText(CGPattern* pattern);
    CGPText(CGPattern* pattern, CGDPoint* anchor, const std::vector<std::string>& texts, const LOGFONT& font);
    CGPText(CGPattern* pattern, CGDPoint* anchor, const LOGFONT& font, const std::string& text);

    CGDPPrimitive* GetAnchor() const override;
    CGDPoint* GetAnchorPoint() const { return m_pAnchor; }
    const std::vector<std::string>& GetTexts() const { return m_arrText; }
    const LOGFONT& GetFont() const { return m_font; }
    // The box of the size: corner 1 at the anchor, corner 2 a text height
    // down, corner 3 a text width along, corner 4 both.
    CGPQuad GetFrame(int size);
    CGPQuad GetMirroredFrame(int size);
    // Corner 1, 3, 4, 2.
    void GetFramePolygon(int size, CPointList& out);
    void GetMirroredFramePolygon(int size, CPointList& out);
    // Every size's text is empty once its leading and trailing line breaks go.
    bool IsEmpty() const;
    int GetShowOnMirror() const { return m_bShowOnMirror; }
    void SetShowOnMirror(int show);

    void InsertSize(int index) override;
    void RemoveSize(int index) override;
    QMKVT_MARK_KIND_SLOTS;
    static int SkipRead(CArchive& ar, int version, int sizeCount);

protected:
    void ListDesignRefs(CDesignRefSlots& slots) override;

private:
    bool Fresh(int size);
    bool ShowsMirror() const;
    // The text angle in a view of the placed piece (tenths of a degree, 0 to 3599).
    int ViewAngle() const;
    int MirroredAngle(int size) const;

    CGDPoint* m_pAnchor = nullptr;
    std::vector<std::string> m_arrText;
    LOGFONT m_font;
    int m_bShowOnMirror = 1;
    std::vector<CGPQuad> m_arrFrame;
    std::vector<CGPQuad> m_arrMirrorFrame;
    int m_nAnchorId = -1;
};
