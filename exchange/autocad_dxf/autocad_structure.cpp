// Structure lines of the style from the block records of an AutoCAD DXF
// file: every block placed at its insertion point, nested INSERTs followed
// to a bounded depth.
#include "exchange/autocad_dxf/autocad_reader.h"
#include "exchange/dxf_common/import_text.h"
#include "model/curves/ctrl_point.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/structure/design_text.h"
#include "model/style.h"

namespace {

CPoint Shifted(CPoint p, CPoint by) { return CPoint(TruncToInt(double(p.x) + by.x), TruncToInt(double(p.y) + by.y)); }

void AddStructureCurve(CGStyle& style, const CPointList& points, CPoint offset, bool closed, int curveKind,
                       const CPointList& arcMids) {
    if (points.size() < 2) return;
    auto curve = std::make_unique<CGDCurve>(&style, 0, 1);
    CtrlPointOwnedList list;
    for (std::size_t i = 0; i < points.size(); ++i) {
        auto point = std::make_unique<CGDPoint>(&style, 0, 0);
        point->SetPosition(-1, Shifted(points[i], offset));
        auto c = std::make_unique<CGDCtrlPoint>();
        c->kind = curveKind;
        for (CPoint m : arcMids)
            if (m == points[i]) c->kind = CPK_ARC;
        c->designPoint = point.get();
        style.AddDesignElement(std::move(point));
        list.push_back(std::move(c));
    }
    if (!closed) {
        list.front()->kind = 1;
        list.back()->kind = 1;
    }
    CGDCurve* raw = curve.get();
    style.AddDesignElement(std::move(curve));
    raw->SetCtrlPoints(std::move(list));
    raw->SetClosed(closed ? 1 : 0);
}

}  // namespace

bool CAutoCADReader::AddBlockAsStructure(const CDxfBlockRec& rec, CPoint offset, int depth,
                                         std::vector<std::string>& stack) {
    if (depth > autocad_import::kMaxInsertDepth) {
        m_strError = "图块嵌套太深";
        return false;
    }
    // Blocks inserted several times on several levels multiply; the total is bounded.
    std::size_t points = rec.m_texts.size();
    for (const CPointGroup* g : {&rec.m_openLines, &rec.m_closedLines, &rec.m_splines, &rec.m_arcs, &rec.m_circles,
                                 &rec.m_ellipses})
        for (const CPointList& l : *g) points += l.size();
    m_nPlacedPoints += points;
    if (m_nPlacedPoints > autocad_import::kMaxEntityPoints) {
        m_strError = "文件数据太多";
        return false;
    }
    CGStyle& style = *m_pStyle;
    for (const CPointList& l : rec.m_openLines) AddStructureCurve(style, l, offset, false, 1, rec.m_arcMidPoints);
    for (const CPointList& l : rec.m_closedLines) AddStructureCurve(style, l, offset, true, 1, rec.m_arcMidPoints);
    for (const CPointList& l : rec.m_splines) AddStructureCurve(style, l, offset, false, 2, {});
    for (const CPointList& l : rec.m_arcs) AddStructureCurve(style, l, offset, false, CPK_ARC, {});
    for (const CPointList& l : rec.m_circles) AddStructureCurve(style, l, offset, true, CPK_ARC, {});
    for (const CPointList& l : rec.m_ellipses) AddStructureCurve(style, l, offset, l.size() == 28, 2, {});
    if (m_options.readTexts)
        for (const CDxfTextRec& t : rec.m_texts) {
            auto text = std::make_unique<CGDText>(&style, 0, 1);
            LOGFONT font;
            font.lfHeight = t.m_dHeight > 0 ? RoundImport(t.m_dHeight) : 5 * m_nUnitsPerMM;
            font.lfEscapement = RoundImport(t.m_dAngle * 10.0);
            font.lfCharSet = GB2312_CHARSET;
            font.lfFaceName = "Sans";
            text->SetText(Shifted(t.m_pt, offset), t.m_strText, font);
            style.AddDesignElement(std::move(text));
        }
    for (const CDxfInsertRec& insert : rec.m_blockInserts) {
        for (const std::string& open : stack)
            if (open == insert.m_strBlockName) {
                m_strError = "图块\"" + open + "\"插入了自身";
                return false;
            }
        for (const CDxfBlockRec& inner : m_blockRecs)
            if (inner.m_strBlockName == insert.m_strBlockName) {
                stack.push_back(inner.m_strBlockName);
                const bool ok = AddBlockAsStructure(inner, Shifted(insert.m_ptInsert, offset), depth + 1, stack);
                stack.pop_back();
                if (!ok) return false;
                break;
            }
    }
    return true;
}

bool CAutoCADReader::BuildStructureLines() {
    CreateSizes();
    std::vector<char> placed(m_blockRecs.size(), 0);
    std::vector<std::string> stack;
    for (const CDxfInsertRec& insert : m_inserts)
        for (std::size_t i = 0; i < m_blockRecs.size(); ++i)
            if (!placed[i] && m_blockRecs[i].m_strBlockName == insert.m_strBlockName) {
                placed[i] = 1;
                stack = {m_blockRecs[i].m_strBlockName};
                if (!AddBlockAsStructure(m_blockRecs[i], insert.m_ptInsert, 0, stack)) return false;
                break;
            }
    for (std::size_t i = 0; i < m_blockRecs.size(); ++i)
        if (!placed[i]) {
            stack = {m_blockRecs[i].m_strBlockName};
            if (!AddBlockAsStructure(m_blockRecs[i], CPoint(0, 0), 0, stack)) return false;
        }
    stack.clear();
    return AddBlockAsStructure(m_entitiesRec, CPoint(0, 0), 0, stack);
}
