#include "model/marks/picture.h"

#include <cstdint>

#include "geometry/bounds.h"
#include "geometry/draw_primitives.h"
#include "geometry/point_in_outline.h"
#include "geometry/polylines.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/curves/curve_settings.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/plot_dc.h"
#include "platform/archive.h"
#include "platform/drawing_context.h"

namespace {

constexpr int kVersionNativeSize = 123;
constexpr int kVersionZippedPixels = 132;

int StreamVersion(const CGPPrimitive& e) {
    const CGStyle* style = e.GetStyle();
    return style ? style->GetVersion() : kStyleVersion;
}

std::int32_t ReadPictureInt(CArchive& ar) {
    std::int32_t v = 0;
    ar >> v;
    return v;
}

}  // namespace

CGPPicture::CGPPicture(CGPattern* pattern) : CGPPrimitive(pattern, kPicture) {}

CGPPicture::CGPPicture(CGPattern* pattern, const std::string& path, CGDPoint* c1, CGDPoint* c2, CGDPoint* c3,
                       CGDPoint* c4)
    : CGPPicture(pattern) {
    LoadImage(path);
    SetCorners(c1, c2, c3, c4);
}

CGPPicture::CGPPicture(CGPattern* pattern, std::unique_ptr<CPictureImage> image, CGDPoint* c1, CGDPoint* c2,
                       CGDPoint* c3, CGDPoint* c4)
    : CGPPicture(pattern) {
    m_pImage = std::move(image);
    SetCorners(c1, c2, c3, c4);
}

void CGPPicture::SetAll(std::unique_ptr<CPictureImage> image, CGDPoint* c1, CGDPoint* c2, CGDPoint* c3, CGDPoint* c4,
                        int transparent, COLORREF key, int nativeWidth, int nativeHeight) {
    m_pImage = std::move(image);
    m_pCorner[0] = c1;
    m_pCorner[1] = c2;
    m_pCorner[2] = c3;
    m_pCorner[3] = c4;
    m_bTransparent = transparent;
    m_clrKey = key;
    m_nNativeWidth = nativeWidth;
    m_nNativeHeight = nativeHeight;
    SetModified(-1);
}

void CGPPicture::SetImage(std::unique_ptr<CPictureImage> image) {
    m_pImage = std::move(image);
    SetModified(-1);
}

void CGPPicture::SetCorners(CGDPoint* c1, CGDPoint* c2, CGDPoint* c3, CGDPoint* c4) {
    m_pCorner[0] = c1;
    m_pCorner[1] = c2;
    m_pCorner[2] = c3;
    m_pCorner[3] = c4;
    SetModified(-1);
}

void CGPPicture::GetCorners(CGDPoint*& c1, CGDPoint*& c2, CGDPoint*& c3, CGDPoint*& c4) const {
    c1 = m_pCorner[0];
    c2 = m_pCorner[1];
    c3 = m_pCorner[2];
    c4 = m_pCorner[3];
}

int CGPPicture::LoadImage(const std::string& path) {
    m_pImage.reset();
    auto image = std::make_unique<CPictureImage>();
    PictureImageLoader loader = GetPictureImageLoader();
    if (!loader || !loader(path, *image) || !image->IsValid()) return 0;
    m_pImage = std::move(image);
    SetModified(-1);
    return 1;
}

void CGPPicture::SetNativeSize(int width, int height) {
    m_nNativeWidth = width;
    m_nNativeHeight = height;
    SetModified(-1);
}

void CGPPicture::GetNativeSize(int& width, int& height) const {
    width = m_nNativeWidth;
    height = m_nNativeHeight;
}

bool CGPPicture::GetQuad(int size, CPointList& out) const {
    out.clear();
    for (int i : {0, 2, 3, 1}) {
        if (!m_pCorner[i]) {
            out.clear();
            return false;
        }
        out.push_back(m_pCorner[i]->GetPosition(size));
    }
    return true;
}

void CGPPicture::DrawOutline(CDrawContext* dc, const CPlacement& place, int size, COLORREF colour) {
    CPointList quad;
    if (!GetQuad(size, quad)) return;
    quad.push_back(quad.front());
    DrawPlacedPolyline(dc, quad, PS_SOLID, 1.0f + CurveSettings().extraLineWidth, colour, place.turn, place.scale,
                       place.origin.x, place.origin.y);
}

bool CGPPicture::IsExportedInSize(int size) const {
    CPointList quad;
    if (!m_pImage || m_nImageOffset == -1 || !GetQuad(size, quad)) return false;
    const CGStyle* style = GetStyle();
    const double mm = style ? style->GetUnitsPerMM() : kDefaultUnitsPerMM;
    double d2 = 0, d3 = 0;
    DistanceD(quad[0], quad[3], d2);   // corner 1 to corner 2
    DistanceD(quad[0], quad[1], d3);   // corner 1 to corner 3
    return d2 > mm && d3 > mm;
}

void CGPPicture::Recalc(int size) {
    if (!ValidSize(size)) return;
    CPointList quad;
    m_rects[size] = GetQuad(size, quad) ? GetPolylineRect(quad) : CRect();
    m_modified[size] = 0;
}

bool CGPPicture::HitTestPoint(int size, CPoint p, double, CPoint& hit, double& distance) {
    if (!ValidSize(size)) return false;
    if (IsModified(size)) Recalc(size);
    CPointList quad;
    if (!GetQuad(size, quad) || !IsPointInPolygon(p.x, p.y, quad)) return false;
    hit = p;
    distance = 0.0;
    return true;
}

void CGPPicture::Draw(CDrawContext* dc, const CPlacement& place, int size, COLORREF) {
    if (!dc || !m_pImage || !ValidSize(size) || place.scale <= 0) return;
    if (IsModified(size)) Recalc(size);
    CPointList quad;
    if (!GetQuad(size, quad)) return;
    const CPlacementTurn& turn = place.turn;
    CPointList view;
    for (CPoint c : quad) view.push_back(ModelToViewRotatedPt(c, place.scale, place.origin.x, place.origin.y, turn));
    m_placedRects[size] = GetPolylineRect(view);
    m_placedModified[size] = 0;
    auto d = [](CPoint p) { return CDPoint(p.x, p.y); };
    // The quadrilateral holds corners 1, 3, 4, 2.
    dc->DrawImage(d(view[0]), d(view[1]), d(view[3]), m_pImage->width, m_pImage->height, m_pImage->Stride(),
                  m_pImage->pixels.data(), m_bTransparent != 0, m_clrKey);
}

void CGPPicture::Plot(CPlotDC* plot, const CPlacement& place, int size, COLORREF) {
    if (!plot || !m_pImage || !m_pImage->IsValid() || !ValidSize(size) || place.scale <= 0) return;
    CPointList quad;
    if (!GetQuad(size, quad)) return;
    // The quadrilateral holds corners 1, 3, 4, 2; a picture folded flat on
    // either side has no area to plot.
    if (quad[0] == quad[1] || quad[0] == quad[3]) return;
    const CPlacementTurn& turn = place.turn;
    CPoint plotted[4];
    for (int i = 0; i < 4; ++i)
        plotted[i] = ModelToViewRotatedPt(quad[i], place.scale, place.origin.x, place.origin.y, turn);
    const COLORREF key = m_bTransparent ? m_clrKey : 0;
    plot->DrawBitmap(plotted[0], plotted[3], plotted[1], plotted[2], m_bTransparent != 0, key, m_pImage->width,
                     m_pImage->height, m_pImage->Stride(), kPixelFormat32bppARGB, m_pImage->pixels.data());
}

int CGPPicture::Read(CArchive& ar) {
    const int version = StreamVersion(*this);
    try {
        for (int& id : m_nCornerId) id = ReadPictureInt(ar);
        m_bTransparent = ReadPictureInt(ar);
        std::uint32_t key = 0;
        ar >> key;
        m_clrKey = key;
        if (version >= kVersionNativeSize) {
            m_nNativeWidth = ReadPictureInt(ar);
            m_nNativeHeight = ReadPictureInt(ar);
        }
        // Rows that do not make an image leave the picture without one; the
        // record still ends where it should.
        m_pImage = ReadImageBlock(ar, version >= kVersionZippedPixels);
    } catch (const CArchiveException&) {
        return 0;
    }
    SetModified(-1);
    return 1;
}

int CGPPicture::SkipRead(CArchive& ar, int version, int) {
    try {
        for (int i = 0; i < 6; ++i) ReadPictureInt(ar);
        if (version >= kVersionNativeSize) {
            ReadPictureInt(ar);
            ReadPictureInt(ar);
        }
        ReadImageBlock(ar, version >= kVersionZippedPixels);
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPPicture::Write(CArchive& ar) {
    CGPPrimitive::Write(ar);
    const CGPattern* p = GetPattern();
    for (const CGDPoint* corner : m_pCorner)
        ar << std::int32_t(!corner ? -1 : p ? p->GetDesignElementIndex(corner) : corner->GetId());
    ar << std::int32_t(m_bTransparent) << std::uint32_t(m_clrKey) << std::int32_t(m_nNativeWidth)
       << std::int32_t(m_nNativeHeight);
    m_nImageOffset = -1;
    if (m_pImage && m_pImage->IsValid()) {
        ar.Flush();
        ar.SeekToEnd();
        m_nImageOffset = static_cast<int>(ar.GetPosition());
    }
    WriteImageBlock(ar, m_pImage.get(), true);
    return 1;
}

// A picture has no mirrored copy in the section.
int CGPPicture::WriteRecord(int size, CArchive& ar, int) {
    if (ValidSize(size) && IsModified(size)) Recalc(size);
    WriteRecordTypeCode(ar);
    for (const CGDPoint* corner : m_pCorner) ar << (corner ? corner->GetPosition(size) : CPoint());
    ar << std::int32_t(m_bTransparent) << std::uint32_t(m_clrKey) << std::int32_t(m_nImageOffset);
    return 1;
}

void CGPPicture::CopyFrom(const CGPPrimitive& source) {
    const auto* s = dynamic_cast<const CGPPicture*>(&source);
    if (!s) return;
    m_pImage = s->m_pImage ? std::make_unique<CPictureImage>(*s->m_pImage) : nullptr;
    const CGPattern* sp = s->GetPattern();
    for (int i = 0; i < 4; ++i) {
        const CGDPoint* c = s->m_pCorner[i];
        m_nCornerId[i] = !c ? -1 : sp ? sp->GetDesignElementIndex(c) : c->GetId();
        m_pCorner[i] = nullptr;
    }
    m_bTransparent = s->m_bTransparent;
    m_clrKey = s->m_clrKey;
    m_nNativeWidth = s->m_nNativeWidth;
    m_nNativeHeight = s->m_nNativeHeight;
    SetModified(-1);
}

CGPPrimitive* CGPPicture::Clone(const CDesignMap& mapDesign) {
    CGPattern* pattern = GetPattern();
    if (!pattern) return nullptr;
    auto map = [&](CGDPoint* c) { return c && mapDesign ? dynamic_cast<CGDPoint*>(mapDesign(c)) : c; };
    auto copy = std::make_unique<CGPPicture>(pattern);
    copy->SetAll(m_pImage ? std::make_unique<CPictureImage>(*m_pImage) : nullptr, map(m_pCorner[0]),
                 map(m_pCorner[1]), map(m_pCorner[2]), map(m_pCorner[3]), m_bTransparent, m_clrKey, m_nNativeWidth,
                 m_nNativeHeight);
    return pattern->AddElement(std::move(copy));
}

void CGPPicture::Scale(double factor) {
    m_nNativeWidth = RoundToInt(m_nNativeWidth * factor);
    m_nNativeHeight = RoundToInt(m_nNativeHeight * factor);
}

void CGPPicture::ListDesignRefs(CDesignRefSlots& slots) {
    for (int i = 0; i < 4; ++i) slots.Add(m_pCorner[i], m_nCornerId[i]);
}
