#include "exchange/tiip/tiip_reader.h"

#include <algorithm>
#include <cmath>

#include "exchange/dxf_common/import_text.h"
#include "exchange/dxf_common/piece_builder.h"
#include "geometry/point_lists.h"
#include "geometry/polylines.h"
#include "model/curves/curve_kinds.h"
#include "model/document/grade_spans.h"
#include "model/marks/assistant_line.h"
#include "model/structure/design_curve.h"
#include "model/pattern.h"
#include "model/style.h"

namespace {

// Sizes a file may name before it counts as damaged.
constexpr std::size_t kTiipMaxSizes = 100;
constexpr std::size_t kTiipMaxVertices = 5000000;

int TiipPenStyle(int type) { return type == 1 ? 2 : type == 2 ? 1 : type == 3 ? 3 : 0; }

// After the sizes were merged only the grade points carry each size's own
// positions: the points between them follow by their span rules. Outlines,
// drill holes and internal lines that more than one size shows are
// regenerated for every size.
void RegradeTiipPiece(CGPattern* pattern) {
    CGStyle* style = pattern->GetStyle();
    if (!style || style->GetSizeCount() < 2) return;
    std::vector<CGPPrimitive*> elements;
    for (int i = 0; i < pattern->GetElementCount(); ++i) elements.push_back(pattern->GetElementAt(i));
    for (CGPPrimitive* e : elements) {
        int shownIn = 0;
        for (int s = 0; s < style->GetSizeCount(); ++s) shownIn += pattern->IsSizeElement(s, e) ? 1 : 0;
        if (shownIn < 2) continue;
        CGradeSelection none;
        if (e->GetType() & kAnyOutline) {
            UpdateCurveElement(-1, dynamic_cast<CGPCurve*>(e), none);
        } else if (e->GetType() == kAssistantLine) {
            UpdateDesignElement(-1, dynamic_cast<CGDCurve*>(e->GetDesignElement()), none);
        } else if (e->GetType() == kDrill) {
            CGDPPrimitive* anchor = e->GetAnchor();
            if (auto* line = dynamic_cast<CGDCurve*>(anchor)) {
                UpdateDesignElement(-1, line, none);
            } else if (auto* point = dynamic_cast<CGDPoint*>(anchor)) {
                point->SetModified(-1);
                pattern->OnDesignElementChangedForSize(-1, point);
            }
        }
    }
    pattern->SetModified(-1);
}

}  // namespace

CTiipComment ParseTiipComment(const std::string& raw) {
    CTiipComment c;
    std::string text = TrimBlanks(raw);
    for (int i = 0; i < 3; ++i) {
        const std::size_t comma = text.find(',');
        c.part[i] = AtoiSafe(text.substr(0, comma));
        if (comma == std::string::npos) return c;
        text = text.substr(comma + 1);
        if (i == 2) c.fourth = !text.empty();
    }
    return c;
}

bool ProbeTiip(const std::string& head) {
    CDxfLineReader reader;
    reader.OpenBytes(head);
    bool sawSection = false;
    for (int i = 0; i < 400 && !reader.AtEnd(); ++i) {
        const std::string line = TrimBlanks(reader.ReadLine());
        if (EqualsNoCase(line, "SECTION")) sawSection = true;
        if (sawSection && EqualsNoCase(line, "POLYLINE")) return AtoiSafe(TrimBlanks(reader.ReadLine())) == 999;
    }
    return false;
}

bool ReadTiip(const std::string& path, const TiipImportOptions& options, CGStyle& out, std::string& error) {
    return ImportInto<CTiipReader>(path, options, out, error);
}

CTiipReader::CTiipReader(const TiipImportOptions& options) : m_options(options) {}
CTiipReader::~CTiipReader() = default;

std::unique_ptr<CGStyle> CTiipReader::TakeStyle() { return std::move(m_pStyle); }

std::string CTiipReader::ReadLine() {
    std::string line = m_reader.ReadLine(1023);
    if (!m_reader.IsLineMode()) TrimBlanksInPlace(line);
    return line;
}

bool CTiipReader::SkipToCode(int code) {
    while (!m_reader.AtEnd())
        if (AtoiSafe(ReadLine()) == code) return true;
    return false;
}

CPoint CTiipReader::ToModelPoint(double x, double y) const { return FileToModelPoint(x, y, m_dScale); }

bool CTiipReader::Read(const std::string& path) {
    if (!m_reader.Open(path, m_strError)) return false;
    return Run();
}

bool CTiipReader::ReadBytes(std::string bytes) {
    m_reader.OpenBytes(std::move(bytes));
    return Run();
}

bool CTiipReader::Run() {
    m_pStyle = NewImportStyle();
    m_nUnitsPerMM = m_pStyle->GetUnitsPerMM();
    m_dScale = m_nUnitsPerMM;
    bool ok = ScanBlocks();
    if (ok && std::all_of(m_blocks.begin(), m_blocks.end(), [](const BlockInfo& b) {
            return TrimBlanks(b.pieceName).empty() && TrimBlanks(b.size).empty();
        })) {
        m_strError = "非TIIP格式文件";
        ok = false;
    }
    if (ok) {
        if (m_astrSizes.empty()) m_astrSizes.push_back("M");
        if (m_nBaseSize >= static_cast<int>(m_astrSizes.size())) m_nBaseSize = 0;
        for (int i = 0; i < static_cast<int>(m_astrSizes.size()); ++i)
            m_pStyle->InsertSize(i, m_astrSizes[i], i == m_nBaseSize ? 0 : (i < 22 ? ImportSizeColour(i) : RGB(255, 0, 0)),
                                 1, "", i == m_nBaseSize ? 1 : 0);
        m_pStyle->SetBaseSize(m_nBaseSize);
        if (!EqualsNoCase(TrimBlanks(m_options.scale), "1.0"))
            m_dScale = m_nUnitsPerMM * ImportScaleFactor(m_options.scale);
        m_reader.Rewind();
        BuildPieces();
        if (m_pStyle->GetPatternCount() == 0) {
            m_strError = "非TIIP格式文件";
            ok = false;
        }
    }
    if (!ok) m_pStyle.reset();
    return ok;
}

bool CTiipReader::ScanBlocks() {
    m_blocks.clear();
    while (!m_reader.AtEnd()) {
        const std::string line = ReadLine();
        if (EqualsNoCase(line, "BLOCK")) {
            // Each block keeps its own name and size (" " when it names none),
            // so that a block without them shifts nothing after it.
            m_blocks.emplace_back();
            bool ended = false;
            while (!m_reader.AtEnd()) {
                const std::string l = ReadLine();
                if (EqualsNoCase(l, "ENDBLK")) {
                    ended = true;
                    break;
                }
                if (EqualsNoCase(l, "TEXT")) {
                    ReadBlockText(m_blocks.back());
                } else if (EqualsNoCase(l, "POLYLINE") && AtoiSafe(ReadLine()) != 999) {
                    m_strError = "非TIIP格式文件";
                    return false;
                }
            }
            if (!ended) {
                m_strError = "文件数据不全";
                return false;
            }
        } else if (EqualsNoCase(line, "ENTITIES")) {
            while (!m_reader.AtEnd()) {
                if (!EqualsNoCase(ReadLine(), "TEXT")) continue;
                if (!SkipToCode(10)) break;
                while (!m_reader.AtEnd() && !EqualsNoCase(ReadLine(), "1")) {
                }
                ParseHeaderText(FileTextToUtf8(ReadLine()));
            }
        }
    }
    if (m_blocks.empty()) {
        m_strError = "非TIIP格式文件";
        return false;
    }
    return true;
}

void CTiipReader::ReadBlockText(BlockInfo& block) {
    if (!SkipToCode(10)) return;
    while (!m_reader.AtEnd() && !EqualsNoCase(ReadLine(), "1")) {
    }
    std::string key, value;
    if (!SplitKeyValue(FileTextToUtf8(ReadLine()), key, value)) return;
    if (key.find("PIECE") != std::string::npos) block.pieceName = value;
    if (key.find("SIZE") != std::string::npos) {
        block.size = value;
        if (std::none_of(m_astrSizes.begin(), m_astrSizes.end(), [&](const std::string& s) { return EqualsNoCase(s, value); }) &&
            m_astrSizes.size() < kTiipMaxSizes)
            m_astrSizes.push_back(value);
    }
}

void CTiipReader::ParseHeaderText(const std::string& text) {
    std::string key, value;
    if (!SplitKeyValue(TrimBlanks(text), key, value)) return;
    if (key.find("DESIGN") != std::string::npos) m_pStyle->SetStyleName(value);
    if (key.find("UNITS") != std::string::npos) {
        if (EqualsNoCase(value, "METRIC")) m_dScale = m_nUnitsPerMM;
        else if (EqualsNoCase(value, "ENGLISH")) m_dScale = m_nUnitsPerMM * 25.4;
    }
    if (key.find("SIZE") != std::string::npos)
        for (int i = 0; i < static_cast<int>(m_astrSizes.size()); ++i)
            if (EqualsNoCase(m_astrSizes[i], value)) {
                m_nBaseSize = i;
                break;
            }
    if (key.find("AUTHOR") != std::string::npos) m_strAuthor = value;
}

void CTiipReader::BuildPieces() {
    int block = -1;
    std::string previousSize;
    while (!m_reader.AtEnd()) {
        const std::string line = ReadLine();
        if (EqualsNoCase(line, "ENTITIES")) break;
        if (!EqualsNoCase(line, "BLOCK")) continue;
        ++block;
        if (block >= static_cast<int>(m_blocks.size())) break;
        m_bGrainLineRead = false;
        m_nQuantityIndex = m_nMaterialIndex = 0;
        const BlockInfo& info = m_blocks[block];
        CGPattern* target = nullptr;
        if (m_astrSizes.size() < 2) {
            m_nCurSize = m_nBaseSize;
        } else {
            const int size = FindImportSize(m_astrSizes, info.size);
            if (size >= 0) m_nCurSize = size;
            target = FindPieceForBlock(*m_pStyle, info.pieceName, m_nCurSize, block > 0 && info.size == previousSize);
        }
        previousSize = info.size;
        if (!target) {
            auto pattern = std::make_unique<CGPattern>(m_pStyle.get());
            pattern->SetGrainDirection(m_options.grainDirection);
            pattern->SetName(info.pieceName);
            target = m_pStyle->AddPattern(std::move(pattern));
        }
        m_pPattern = target;
        ParseBlock();
        if (!m_bGrainLineRead) target->ResetGrainLine(0.0, 0.618);
    }
    FixNotchAngles();
    for (int i = m_pStyle->GetPatternCount() - 1; i >= 0; --i) {
        CGPattern* p = m_pStyle->GetPatternAt(i);
        if (m_pStyle->GetSizeCount() > 1) MergePerSizeElements(p, m_nBaseSize);
        CGPPrimitive* outline = nullptr;
        if (!p->FindSizeElementByType(m_nBaseSize, kOutline, outline)) {
            m_pStyle->DeletePattern(p);
            continue;
        }
        MarkImportedPieceStale(p);
        RegradeTiipPiece(p);
    }
}

void CTiipReader::ParseBlock() {
    while (!m_reader.AtEnd()) {
        const std::string line = ReadLine();
        if (EqualsNoCase(line, "ENDBLK")) break;
        if (EqualsNoCase(line, "POLYLINE")) {
            const CTiipComment c = ReadComment();
            CGPPrimitive* outline = nullptr;
            if (c.part[0] == 1 && !m_pPattern->FindSizeElementByType(m_nCurSize, kOutline, outline)) ReadOutline();
            else ReadInternalPolyline();
        } else if (EqualsNoCase(line, "LINE")) {
            ReadLineEntity();
        } else if (EqualsNoCase(line, "POINT")) {
            ReadPointEntity();
        } else if (EqualsNoCase(line, "TEXT")) {
            ReadText();
        }
    }
}

CTiipComment CTiipReader::ReadComment() {
    if (!SkipToCode(999)) return {};
    return ParseTiipComment(ReadLine());
}

void CTiipReader::ReadOutline() {
    struct Notch {
        std::size_t vertex;
        bool group38;
        double width, angle;
    };
    CImportVertexList vertices;
    std::vector<Notch> notches;
    while (!m_reader.AtEnd()) {
        const std::string line = ReadLine();
        if (line == "SEQEND") break;
        if (line != "VERTEX") continue;
        const CTiipComment c = ReadComment();
        if (!SkipToCode(10)) break;
        const double x = AtofSafe(ReadLine());
        ReadLine();
        const double y = AtofSafe(ReadLine());
        bool group38 = false;
        double width = 0.5, angle = 0.0;
        if (c.part[2] == 1) {
            for (int rounds = 0; rounds < 16 && !m_reader.AtEnd(); ++rounds) {
                std::string l = ReadLine();
                if (AtoiSafe(l) == 38) {
                    l = ReadLine();
                    group38 = true;
                }
                if (AtoiSafe(l) == 39) {
                    l = ReadLine();
                    width = AtofSafe(l);
                }
                if (AtoiSafe(l) == 50) {
                    l = ReadLine();
                    angle = AtofSafe(l);
                }
                if (AtoiSafe(l) == 0) break;
            }
        }
        const CPoint p = ToModelPoint(x, y);
        if (vertices.empty() || p != vertices.front().pt) {
            vertices.push_back({p, c.part[1] == 2 ? 2 : 1, c.fourth ? 1 : 0, 0});
            if (c.part[2] == 1) notches.push_back({vertices.size() - 1, group38, width, angle});
        }
        if (vertices.size() > kTiipMaxVertices) break;
    }
    if (vertices.size() < 3) return;
    CPointList points;
    for (const CImportVertex& v : vertices) points.push_back(v.pt);
    std::vector<std::size_t> order(vertices.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    if (IsClockwise(points)) std::reverse(order.begin() + 1, order.end());
    CImportVertexList oriented;
    for (std::size_t i : order) oriented.push_back(vertices[i]);
    std::vector<CGPCtrlPoint*> made;
    CGPPrimitive* outline = AddPieceOutline(m_pPattern, oriented, m_nCurSize, &made);
    if (!outline || made.size() != oriented.size()) return;
    for (const Notch& n : notches) {
        const std::size_t at = std::find(order.begin(), order.end(), n.vertex) - order.begin();
        if (at >= made.size()) continue;
        int width = RoundImport(n.width * m_dScale);
        if (width == 0) width = ImportUnits(kImportNotchWidth, m_nUnitsPerMM);
        AddPieceNotch(m_pPattern, outline, made[at]->m_pPoint, n.group38 ? 2 : 4, ImportUnits(kImportNotchDepth, m_nUnitsPerMM),
                      width, n.angle, m_nCurSize);
    }
}

void CTiipReader::ReadInternalPolyline() {
    CImportVertexList vertices;
    int pen = 0;
    bool closed = false;
    while (!m_reader.AtEnd()) {
        std::string line = ReadLine();
        if (line == "SEQEND") break;
        if (AtoiSafe(line) == 6 && line != "VERTEX") {
            line = ReadLine();
            pen = TiipPenStyle(AtoiSafe(line));
        }
        if (AtoiSafe(line) == 70 && !line.empty()) {
            line = ReadLine();
            if (AtoiSafe(line) == 1) closed = true;
        }
        if (line == "VERTEX") {
            const CTiipComment c = ReadComment();
            if (!SkipToCode(10)) break;
            const double x = AtofSafe(ReadLine());
            ReadLine();
            const double y = AtofSafe(ReadLine());
            vertices.push_back({ToModelPoint(x, y), c.part[1] == 2 ? 2 : 1, c.fourth ? 1 : 0, 0});
            if (vertices.size() > kTiipMaxVertices) break;
        }
    }
    if (vertices.size() > 1 && vertices.front().pt == vertices.back().pt) {
        vertices.erase(vertices.begin());
        closed = true;
    }
    if (vertices.size() > 1) AddPieceLine(m_pPattern, vertices, closed && vertices.size() > 2, m_nCurSize, pen);
}

void CTiipReader::ReadLineEntity() {
    const CTiipComment c = ReadComment();
    const int type = c.part[0];
    if (type == 7 || type == 8) return;
    int pen = 0;
    while (!m_reader.AtEnd()) {
        const std::string line = ReadLine();
        if (AtoiSafe(line) == 10) break;
        if (AtoiSafe(line) == 6) pen = TiipPenStyle(AtoiSafe(ReadLine()));
    }
    const double x1 = AtofSafe(ReadLine());
    double y1 = 0, x2 = 0, y2 = 0;
    if (ReadLine() == "20") y1 = AtofSafe(ReadLine());
    if (SkipToCode(11)) {
        x2 = AtofSafe(ReadLine());
        if (ReadLine() == "21") y2 = AtofSafe(ReadLine());
    }
    const CPoint a = ToModelPoint(x1, y1), b = ToModelPoint(x2, y2);
    if (a == b) return;
    if (type == 3) {
        if (!m_bGrainLineRead) {
            AddPieceGrainLine(m_pPattern, a, b, m_nCurSize);
            m_bGrainLineRead = true;
        }
        return;
    }
    if (type == 4) {
        // The mirror line: the outline's control points at its ends become the symmetry axis.
        CGPPrimitive* outline = nullptr;
        if (m_nCurSize != m_nBaseSize || !m_pPattern->FindSizeElementByType(m_nCurSize, kOutline, outline)) return;
        auto* curve = dynamic_cast<CGPCurve*>(outline);
        CCtrlPointPtrs ctrl;
        curve->GetCtrlPoints(ctrl);
        CGPCtrlPoint* ends[2] = {nullptr, nullptr};
        const CPoint at[2] = {a, b};
        for (int e = 0; e < 2; ++e)
            for (CGPCtrlPoint* cp : ctrl)
                if (std::hypot(double(cp->GetPos(m_nCurSize).x) - at[e].x, double(cp->GetPos(m_nCurSize).y) - at[e].y) <=
                    0.05 * m_nUnitsPerMM)
                    ends[e] = cp;
        if (ends[0] && ends[1] && ends[0] != ends[1]) m_pPattern->SetSymmetryAxis(ends[0]->m_pPoint, ends[1]->m_pPoint);
        return;
    }
    const int graded = (type == 10 || type == 11) ? (c.fourth ? 1 : 0) : 1;
    AddPieceLine(m_pPattern, {{a, 2, graded, 0}, {b, 2, graded, 0}}, false, m_nCurSize, pen);
}

void CTiipReader::ReadPointEntity() {
    const CTiipComment c = ReadComment();
    if (c.part[0] < 8 || c.part[0] > 10) return;
    if (!SkipToCode(10)) return;
    const double x = AtofSafe(ReadLine());
    double y = 0;
    if (ReadLine() == "20") y = AtofSafe(ReadLine());
    AddPieceDrill(m_pPattern, ToModelPoint(x, y), ImportUnits(kImportDrillRadius, m_nUnitsPerMM), 0, 0, m_nCurSize);
}

void CTiipReader::ReadText() {
    if (!SkipToCode(10)) return;
    const double x = AtofSafe(ReadLine());
    double y = 0, height = -1, angle = 0;
    while (!m_reader.AtEnd()) {
        const std::string line = ReadLine();
        if (EqualsNoCase(line, "1")) break;
        if (line == "20") y = AtofSafe(ReadLine());
        else if (line == "40") height = AtofSafe(ReadLine());
        else if (line == "50") angle = AtofSafe(ReadLine());
    }
    const std::string text = FileTextToUtf8(ReadLine());
    if (text.find("COMMENT") != std::string::npos && m_options.readTexts) {
        const std::size_t colon = text.find(':');
        const std::string shown = colon == std::string::npos ? text : text.substr(colon + 1);
        const int h = height >= 0 ? RoundImport(height * m_dScale) : ImportUnits(kImportTextHeight, m_nUnitsPerMM);
        AddPieceText(m_pPattern, ToModelPoint(x, y), shown, h, RoundImport(angle * 10.0), m_nCurSize);
    }
    ParsePieceAttribute(text);
}

void CTiipReader::ParsePieceAttribute(const std::string& raw) {
    const std::string text = TrimBlanks(raw);
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) return;
    const std::string key = ToUpperAscii(text.substr(0, colon));
    const std::string value = text.substr(colon + 1);
    const int sizes = m_pStyle->GetSizeCount();
    auto entry = [&](int n) -> CPatternMaterial& { return ImportMaterialEntry(m_pPattern, n, sizes); };
    if (key.find("QUANTITY") != std::string::npos && ++m_nQuantityIndex <= kMaxImportMaterials) {
        CPatternMaterial& m = entry(m_nQuantityIndex);
        std::fill(m.pieceCounts.begin(), m.pieceCounts.end(), std::max(0, AtoiSafe(value)));
    }
    if ((key.find("FABRIC") != std::string::npos || key.find("CATEGORY") != std::string::npos) &&
        ++m_nMaterialIndex <= kMaxImportMaterials)
        entry(m_nMaterialIndex).name = value;
}
