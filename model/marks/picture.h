// A raster image placed on a pattern piece (a logo, a print motif, an
// embroidery preview): the decoded image and four structure points at its
// corners, so that the picture stretches, turns and moves with the piece in
// every size. Pictures are drawn after the other elements of a piece.
#pragma once

#include <memory>
#include <string>

#include "model/marks/picture_image.h"
#include "model/piece_element.h"

class CGPPicture : public CGPPrimitive {
public:
    explicit CGPPicture(CGPattern* pattern);
    // Corners: 1 top left, 2 bottom left, 3 top right, 4 bottom right.
    CGPPicture(CGPattern* pattern, const std::string& path, CGDPoint* c1, CGDPoint* c2, CGDPoint* c3, CGDPoint* c4);
    CGPPicture(CGPattern* pattern, std::unique_ptr<CPictureImage> image, CGDPoint* c1, CGDPoint* c2, CGDPoint* c3,
               CGDPoint* c4);

    void SetAll(std::unique_ptr<CPictureImage> image, CGDPoint* c1, CGDPoint* c2, CGDPoint* c3, CGDPoint* c4,
                int transparent, COLORREF key, int nativeWidth, int nativeHeight);
    void SetImage(std::unique_ptr<CPictureImage> image);
    const CPictureImage* GetImage() const { return m_pImage.get(); }
    void SetCorners(CGDPoint* c1, CGDPoint* c2, CGDPoint* c3, CGDPoint* c4);
    void GetCorners(CGDPoint*& c1, CGDPoint*& c2, CGDPoint*& c3, CGDPoint*& c4) const;
    // Through the program's image loader; 0 when no image could be made.
    int LoadImage(const std::string& path);
    void SetTransparent(int transparent) { m_bTransparent = transparent; }
    int IsTransparent() const { return m_bTransparent; }
    void SetKeyColor(COLORREF key) { m_clrKey = key; }
    COLORREF GetKeyColor() const { return m_clrKey; }
    void SetNativeSize(int width, int height);
    void GetNativeSize(int& width, int& height) const;
    // Where the last Write stored the image block in its file, -1 for none.
    int GetImageOffset() const { return m_nImageOffset; }
    // The corners of the size in the order 1, 3, 4, 2; false while a corner is missing.
    bool GetQuad(int size, CPointList& out) const;
    // The picture's frame, for the tools.
    void DrawOutline(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour);
    // Whether the per-size output section gets a record of the size.
    bool IsExportedInSize(int size) const;

    QMKVT_MARK_KIND_SLOTS;
    static int SkipRead(CArchive& ar, int version, int sizeCount);

protected:
    void ListDesignRefs(CDesignRefSlots& slots) override;

private:
    std::unique_ptr<CPictureImage> m_pImage;
    CGDPoint* m_pCorner[4] = {};
    int m_bTransparent = 0;
    COLORREF m_clrKey = 0xFFFFFF;
    int m_nNativeWidth = 0;
    int m_nNativeHeight = 0;
    int m_nCornerId[4] = {-1, -1, -1, -1};
    int m_nImageOffset = -1;
};
