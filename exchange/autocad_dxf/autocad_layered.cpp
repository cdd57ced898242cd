// Pieces of AutoCAD DXF files laid out on numbered layers (1 outline,
// 3 curve points, 4 notches, 7 grain line, 8 and 11 internal lines, 14 sew
// line), one piece per BLOCK or one after another; the records of one piece
// name in several sizes become one graded piece.
#include <algorithm>

#include "exchange/autocad_dxf/autocad_reader.h"
#include "exchange/dxf_common/import_text.h"
#include "exchange/dxf_common/piece_builder.h"
#include "geometry/bounds.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "model/curves/curve_kinds.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

bool LayeredHas(const CPointList& l, CPoint p) { return std::find(l.begin(), l.end(), p) != l.end(); }

// Kinds of a layered line: curve points kind 2; with curve points on a line
// of more than 5 points, or none on a line of at most 5, turn points are corners.
CImportVertexList LayeredVertices(const CPointList& points, const CDxfPieceRec& rec, bool outline) {
    CImportVertexList v;
    int curves = 0;
    for (CPoint p : points) {
        const bool curve = LayeredHas(rec.m_curvePoints, p);
        curves += curve ? 1 : 0;
        v.push_back({p, curve ? CPK_CURVE : CPK_CORNER, LayeredHas(rec.m_markPoints, p) ? 1 : 0, 0});
    }
    const int m = static_cast<int>(points.size());
    if ((curves > 0 && m > 5) || (curves == 0 && m <= 5))
        for (CImportVertex& x : v)
            if (x.kind == CPK_CORNER) {
                if (outline) x.kind = CPK_SEGMENT_END;
                x.graded = 1;
            }
    return v;
}

}  // namespace

void CAutoCADReader::StoreLayeredRec(CDxfPieceRec& rec) {
    // The outline: the layer-1 parts joined end to end, or their bounding rectangle.
    if (!rec.m_outlineParts.empty()) {
        CDxfBlockRec work;
        work.m_openLines = rec.m_outlineParts;
        CPointList outline;
        if (rec.m_outlineParts.size() == 1 && rec.m_outlineParts[0].size() > 3 &&
            rec.m_outlineParts[0].front() == rec.m_outlineParts[0].back()) {
            outline = rec.m_outlineParts[0];
        } else {
            JoinOpenLines(work);
            if (!work.m_closedLines.empty()) {
                outline = work.m_closedLines.front();
                rec.m_innerLines.insert(rec.m_innerLines.end(), work.m_openLines.begin(), work.m_openLines.end());
            } else {
                const CRect r = PointGroupRect(rec.m_outlineParts);
                if (!r.IsRectEmpty()) outline = RectCorners(r);
            }
        }
        rec.m_outlineParts = {outline};
    }
    m_pieceRecs.push_back(rec);
    if (m_bSampleFlag) {
        m_strSampleSize = rec.m_strSizeName;
        m_bSampleFlag = false;
    }
    rec.Clear();
}

bool CAutoCADReader::ReadLayered() {
    m_pieceRecs.clear();
    m_inserts.clear();
    CDxfPieceRec current;
    int separator = -1;
    bool nameExpected = false;
    m_reader.Rewind();
    auto separate = [&](int state) {
        if (separator == state) StoreLayeredRec(current);
        else if (separator == -1 && !m_bHasBlocks) separator = state;
    };
    int code = 0;
    std::string value, layer;
    CPointList list, extras;
    std::size_t points = 0;
    while (NextPair(code, value)) {
        if (nameExpected && code == 2) {
            current.m_strBlockName = value;
            nameExpected = false;
        }
        const std::string key = ToUpperAscii(value);
        if (key != "BLOCK" && key != "INSERT" && !key.empty()) nameExpected = nameExpected && key.size() > 12;
        list.clear();
        if (key == "CIRCLE") {
            ReadCircle(list, layer);
            if (list.size() == 3 && AtoiSafe(layer) == 8) current.m_innerCircles.push_back(list);
        } else if (key == "LINE") {
            ReadLineEntity(list, layer);
            if (list.size() != 2) continue;
            const int l = AtoiSafe(layer);
            if (l == 7) {
                separate(7);
                current.m_grainPoints.insert(current.m_grainPoints.end(), list.begin(), list.end());
            } else if (l == 8 || l == 11) {
                current.m_innerLines.push_back(list);
            } else if (l == 14) {
                separate(15);
                current.m_sewLines.push_back(list);
            }
        } else if (key == "POLYLINE") {
            CPointList flagged;
            ReadPolyline(list, extras, layer, &flagged);
            const int l = AtoiSafe(layer);
            if (l == 1) {
                separate(1);
                current.m_outlineParts.push_back(list);
            } else if (l == 8 || l == 11) {
                current.m_innerLines.push_back(list);
            } else if (l == 14) {
                separate(14);
                current.m_sewLines.push_back(list);
            } else {
                continue;
            }
            current.m_curvePoints.insert(current.m_curvePoints.end(), flagged.begin(), flagged.end());
        } else if (key == "TEXT") {
            CDxfTextRec text;
            ReadText(text);
            text.m_dHeight = 0;
            text.m_dAngle = 0;
            std::string k, v;
            if (SplitKeyValue(text.m_strText, k, v)) {
                if (k.find("PIECE") != std::string::npos) {
                    separate(2);
                    current.m_strPieceName = v;
                } else if (k.find("SAMPLE") != std::string::npos) {
                    m_strSampleSize = v;
                } else if (k.find("SIZE") != std::string::npos) {
                    separate(3);
                    current.m_strSizeName = v;
                    if (std::find(m_sizeNames.begin(), m_sizeNames.end(), v) == m_sizeNames.end()) m_sizeNames.push_back(v);
                } else if (k.find("STYLE") != std::string::npos) {
                    m_strStyleName = v;
                } else {
                    current.m_texts.push_back(text);
                }
            } else if (text.m_strText.find('#') != std::string::npos) {
                current.m_markPoints.push_back(text.m_pt);
            } else if (ToUpperAscii(text.m_strText).find("SAMPLE") != std::string::npos) {
                m_bSampleFlag = true;
            } else if (!text.m_strText.empty()) {
                current.m_texts.push_back(text);
            }
        } else if (key == "POINT") {
            CPoint p;
            ReadPoint(p, layer);
            if (AtoiSafe(layer) == 3) current.m_curvePoints.push_back(p);
            if (AtoiSafe(layer) == 4) current.m_notchPoints.push_back(p);
        } else if (key == "ENDBLK") {
            StoreLayeredRec(current);
        } else if (key == "BLOCK") {
            nameExpected = true;
            m_bHasBlocks = true;
        } else if (key == "INSERT") {
            CDxfInsertRec insert;
            ReadInsert(insert);
            m_inserts.push_back(insert);
        } else {
            continue;
        }
        points += list.size() + 1;
        if (points > autocad_import::kMaxEntityPoints || m_pieceRecs.size() > autocad_import::kMaxEntityPoints / 64) {
            m_strError = "文件数据太多";
            return false;
        }
    }
    StoreLayeredRec(current);
    return true;
}

CGPattern* CAutoCADReader::BuildLayeredPiece(const CDxfPieceRec& rec, int size, const std::string& name) {
    CGPattern* pattern = m_pStyle->AddPattern(std::make_unique<CGPattern>(m_pStyle.get()));
    pattern->SetName(name);
    if (!AddLayeredElements(pattern, rec, size)) {
        m_pStyle->DeletePattern(pattern);
        return nullptr;
    }
    return pattern;
}

bool CAutoCADReader::AddLayeredElements(CGPattern* pattern, const CDxfPieceRec& rec, int size) {
    CPointList outline = rec.m_outlineParts.empty() ? CPointList() : rec.m_outlineParts.front();
    if (rec.m_outlineParts.empty()) {
        CPointGroup all = rec.m_sewLines;
        all.insert(all.end(), rec.m_innerLines.begin(), rec.m_innerLines.end());
        all.insert(all.end(), rec.m_innerCircles.begin(), rec.m_innerCircles.end());
        const CRect r = PointGroupRect(all);
        if (!r.IsRectEmpty() && r.Width() >= 10 * m_nUnitsPerMM && r.Height() >= 10 * m_nUnitsPerMM)
            outline = RectCorners(r);
    }
    RemoveDuplicatePointsClosed(outline);
    if (outline.size() < 3) return false;
    if (IsClockwise(outline)) std::reverse(outline.begin() + 1, outline.end());
    CGPOutline* curve = AddPieceOutline(pattern, LayeredVertices(outline, rec, true), size);
    if (!curve) return false;
    const int at = size < 0 ? m_pStyle->GetBaseSize() : size;
    for (CPoint n : rec.m_notchPoints) {
        CGPCtrlPoint* on = CtrlPointForMark(pattern, curve, at, n, 0.1 * m_nUnitsPerMM);
        if (on)
            AddPieceNotch(pattern, curve, on->m_pPoint, 1, ImportUnits(kImportNotchDepth, m_nUnitsPerMM),
                          ImportUnits(kImportNotchWidth, m_nUnitsPerMM), 0.0, size);
    }
    for (const CPointGroup* g : {&rec.m_sewLines, &rec.m_innerLines})
        for (CPointList l : *g) {
            RemoveDuplicatePoints(l);
            bool closed = false;
            if (l.size() > 2 && l.front() == l.back()) {
                l.pop_back();
                closed = true;
            }
            if (l.size() >= 2) AddPieceLine(pattern, LayeredVertices(l, rec, false), closed && l.size() > 2, size);
        }
    for (const CPointList& c : rec.m_innerCircles)
        AddPieceLine(pattern, {{c[0], CPK_ARC, 1, 0}, {c[1], CPK_ARC, 1, 0}, {c[2], CPK_ARC, 1, 0}}, true, size);
    if (rec.m_grainPoints.size() == 2 && rec.m_grainPoints[0] != rec.m_grainPoints[1])
        AddPieceGrainLine(pattern, rec.m_grainPoints[0], rec.m_grainPoints[1], size);
    else if (size < 0 || size == m_pStyle->GetBaseSize())
        pattern->ResetGrainLine(0, 0.618);
    if (m_options.readTexts)
        for (const CDxfTextRec& t : rec.m_texts)
            AddPieceText(pattern, t.m_pt, t.m_strText, ImportUnits(kImportTextHeight, m_nUnitsPerMM),
                         RoundImport(t.m_dAngle * 10.0), size);
    return true;
}

bool CAutoCADReader::BuildLayeredPieces() {
    if (m_pieceRecs.empty()) return false;
    CreateSizes();
    const int base = m_pStyle->GetBaseSize();
    auto placementOf = [&](const CDxfPieceRec& rec) {
        if (!rec.m_strBlockName.empty())
            for (const CDxfInsertRec& insert : m_inserts)
                if (insert.m_strBlockName == rec.m_strBlockName) return insert.m_ptInsert;
        return CPoint(0, 0);
    };
    std::vector<CDxfPieceRec> left = m_pieceRecs;
    std::vector<CGPattern*> graded;
    while (!left.empty()) {
        auto sample = std::find_if(left.begin(), left.end(),
                                   [&](const CDxfPieceRec& r) { return r.m_strSizeName == m_strSampleSize; });
        CGPattern* basePiece = nullptr;
        if (sample != left.end()) {
            const CDxfPieceRec rec = *sample;
            left.erase(sample);
            basePiece = BuildLayeredPiece(rec, base, rec.m_strPieceName);
            if (basePiece) {
                basePiece->SetPlacement(1, placementOf(rec), CPoint(0, 0), 0.0);
                // The same piece in the other sizes grades it, one record per size.
                for (auto it = left.begin(); it != left.end();) {
                    const int s = FindImportSize(m_sizeNames, it->m_strSizeName);
                    if (it->m_strPieceName != rec.m_strPieceName || s < 0 || s == base ||
                        basePiece->GetSizeElementCount(s) > 0) {
                        ++it;
                        continue;
                    }
                    AddLayeredElements(basePiece, *it, s);
                    it = left.erase(it);
                }
                graded.push_back(basePiece);
                continue;
            }
        }
        // No record of the sample size (or its piece failed): the rest are pieces of their own.
        for (const CDxfPieceRec& rec : left) {
            const std::string name = rec.m_strPieceName + "-" + rec.m_strSizeName;
            if (CGPattern* p = BuildLayeredPiece(rec, -1, name)) p->SetPlacement(1, placementOf(rec), CPoint(0, 0), 0.0);
        }
        left.clear();
    }
    for (CGPattern* p : graded) MergePerSizeElements(p, base);
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) MarkImportedPieceStale(m_pStyle->GetPatternAt(i));
    return m_pStyle->GetPatternCount() > 0;
}
