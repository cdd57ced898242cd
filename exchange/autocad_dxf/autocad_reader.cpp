#include "exchange/autocad_dxf/autocad_reader.h"

#include <algorithm>
#include <functional>
#include <map>

#include "exchange/dxf_common/import_text.h"
#include "exchange/dxf_common/piece_builder.h"
#include "geometry/point_lists.h"
#include "model/style.h"

bool ProbeAutoCadDxf(const std::string& head) {
    CDxfLineReader reader;
    reader.OpenBytes(head);
    for (int i = 0; i < 8 && !reader.AtEnd(); ++i) {
        const std::string line = TrimBlanks(reader.ReadLine());
        if (EqualsNoCase(line, "SECTION")) return true;
        if (line.empty() || line[0] == '9') continue;   // a 999 comment group
    }
    return false;
}

bool ReadAutoCadDxf(const std::string& path, const AutoCadImportOptions& options, CGStyle& out, std::string& error) {
    return ImportInto<CAutoCADReader>(path, options, out, error);
}

CAutoCADReader::CAutoCADReader(const AutoCadImportOptions& options) : m_options(options) {}
CAutoCADReader::~CAutoCADReader() = default;

std::unique_ptr<CGStyle> CAutoCADReader::TakeStyle() { return std::move(m_pStyle); }

bool CAutoCADReader::Read(const std::string& path) {
    if (!m_reader.Open(path, m_strError)) {
        m_strError = "文件不能打开！";
        return false;
    }
    return Run();
}

bool CAutoCADReader::ReadBytes(std::string bytes) {
    m_reader.OpenBytes(std::move(bytes));
    return Run();
}

bool CAutoCADReader::Run() {
    m_pStyle = NewImportStyle();
    m_nUnitsPerMM = m_pStyle->GetUnitsPerMM();
    m_dScale = m_nUnitsPerMM;
    if (m_options.unit == 1) m_dScale *= 10.0;
    else if (m_options.unit == 2) m_dScale *= 25.4;
    // Files of AutoCAD 2007 and later hold UTF-8; older ones the local code page.
    {
        std::string v;
        int c = 0;
        while (NextPair(c, v)) {
            if (v == "$ACADVER") {
                if (NextPair(c, v)) m_bUtf8 = v.size() >= 6 && v.compare(0, 2, "AC") == 0 && AtoiSafe(v.substr(2)) >= 1021;
                break;
            }
            if (EqualsNoCase(v, "ENTITIES") || EqualsNoCase(v, "BLOCKS")) break;
        }
        m_reader.Rewind();
    }
    bool ok = false;
    if (m_options.importKind == 0 && DetectLayout() == 2) {
        ok = ReadLayered() && BuildLayeredPieces();
        if (!ok && m_strError.empty()) m_strError = "文件中没有可读入的纸样";
    } else if (m_options.importKind == 0 || m_options.importKind == 1) {
        ok = ReadEntities() && CheckInserts();
        if (ok) ok = m_options.importKind == 0 ? AssemblePieces() : BuildStructureLines();
        if (!ok && m_strError.empty()) m_strError = "文件中没有可读入的纸样";
    } else {
        m_strError = "import kind";
    }
    if (!ok) {
        m_pStyle.reset();
        return false;
    }
    m_pStyle->SetStyleName(m_strStyleName);
    return true;
}

// 2 when the file holds only LINE, POLYLINE, CIRCLE and TEXT entities and
// some LINE or POLYLINE lies on layer 1 (pieces on numbered layers), else 1.
int CAutoCADReader::DetectLayout() {
    m_reader.Rewind();
    bool layerOne = false;
    int code = 0;
    std::string value;
    while (NextPair(code, value)) {
        const std::string key = ToUpperAscii(value);
        if (key == "ARC" || key == "ELLIPSE" || key == "MLINE" || key == "LWPOLYLINE" || key == "SPLINE" ||
            key == "MTEXT" || key == "ATTRIB") {
            m_reader.Rewind();
            return 1;
        }
        if (key == "LINE" || key == "POLYLINE") {
            std::string layer;
            if (ReadUpTo(8, layer)) layerOne = layerOne || AtoiSafe(layer) == 1;
        }
    }
    m_reader.Rewind();
    return layerOne ? 2 : 1;
}

bool CAutoCADReader::HasContent(const CDxfBlockRec& rec) {
    m_bClosedOutline = true;
    if (!rec.m_closedLines.empty()) return true;
    if (!rec.m_openLines.empty() || !rec.m_arcs.empty() || !rec.m_circles.empty() || !rec.m_ellipses.empty() ||
        !rec.m_splines.empty() || !rec.m_blockInserts.empty() || (m_options.importKind == 1 && !rec.m_texts.empty())) {
        m_bClosedOutline = false;
        return true;
    }
    return false;
}

bool CAutoCADReader::ReadEntities() {
    std::vector<CDxfBlockRec> finished;
    m_blockRecs.clear();
    m_entitiesRec.Clear();
    m_inserts.clear();
    CDxfBlockRec current;
    bool nameExpected = false, inEntities = false;
    std::size_t points = 0;
    m_reader.Rewind();
    int code = 0;
    std::string value;
    CPointList list, extras;
    std::string layer;
    while (NextPair(code, value)) {
        if (nameExpected && code == 2) {
            current.m_strBlockName = value;
            nameExpected = false;
        }
        const std::string key = ToUpperAscii(value);
        if (key != "BLOCK" && key != "ENTITIES" && key != "INSERT" && !key.empty()) {
            static const char* const kKeywords[] = {"ARC", "CIRCLE", "ELLIPSE", "LINE", "MLINE", "POLYLINE",
                                                    "LWPOLYLINE", "SPLINE", "TEXT", "ATTRIB", "MTEXT", "POINT",
                                                    "ENDBLK"};
            for (const char* k : kKeywords)
                if (key == k) nameExpected = false;
        }
        if (key == "ARC") {
            ReadArc(list);
            if (list.size() == 3) current.m_arcs.push_back(list);
        } else if (key == "CIRCLE") {
            ReadCircle(list, layer);
            if (list.size() == 3) current.m_circles.push_back(list);
        } else if (key == "ELLIPSE") {
            ReadEllipse(list);
            if (list.size() > 2) current.m_ellipses.push_back(list);
        } else if (key == "LINE") {
            ReadLineEntity(list, layer);
            if (list.size() == 2) current.m_openLines.push_back(list);
        } else if (key == "MLINE" || key == "POLYLINE" || key == "LWPOLYLINE") {
            list.clear();
            extras.clear();
            if (key == "POLYLINE") ReadPolyline(list, extras, layer);
            else if (key == "LWPOLYLINE") ReadLwPolyline(list, extras);
            RemoveDuplicatePoints(list);
            if (list.size() > 2 && list.front() == list.back()) {
                list.pop_back();
                current.m_closedLines.push_back(list);
            } else if (list.size() >= 2) {
                current.m_openLines.push_back(list);
            }
            if (list.size() >= 2) current.m_arcMidPoints.insert(current.m_arcMidPoints.end(), extras.begin(), extras.end());
        } else if (key == "SPLINE") {
            ReadSpline(list);
            if (list.size() > 1) current.m_splines.push_back(list);
        } else if (key == "TEXT" || key == "ATTRIB" || key == "MTEXT") {
            CDxfTextRec text;
            if (key == "MTEXT") ReadMText(text);
            else ReadText(text);
            const int kind = AddTextRec(current.m_texts, text);
            if (kind == 1) current.m_strPieceName = current.m_texts.back().m_strText;
            if (kind == 2) current.m_strSizeName = current.m_texts.back().m_strText;
        } else if (key == "POINT") {
            CPoint p;
            ReadPoint(p, layer);
            if (AtoiSafe(layer) == 3) current.m_points.push_back(p);
        } else if (key == "ENDBLK" || key == "ENTITIES") {
            if (key == "ENTITIES") inEntities = true;
            if (HasContent(current)) finished.push_back(current);
            current.Clear();
        } else if (key == "BLOCK") {
            nameExpected = true;
            m_bHasBlocks = true;
        } else if (key == "INSERT") {
            CDxfInsertRec insert;
            ReadInsert(insert);
            (inEntities ? m_inserts : current.m_blockInserts).push_back(insert);
        } else {
            continue;
        }
        points += list.size() + 1;
        if (points > autocad_import::kMaxEntityPoints) {
            m_strError = "文件数据太多";
            return false;
        }
    }
    if (finished.empty()) m_bHasBlocks = false;
    if (inEntities && HasContent(current)) m_entitiesRec = current;
    m_blockRecs = std::move(finished);
    return true;
}

// Every chain of INSERTs between blocks is at most kMaxInsertDepth long,
// and no block inserts itself, directly or through others.
bool CAutoCADReader::CheckInserts() {
    std::map<std::string, const CDxfBlockRec*> byName;
    for (const CDxfBlockRec& rec : m_blockRecs)
        if (!rec.m_strBlockName.empty()) byName.emplace(rec.m_strBlockName, &rec);
    std::map<std::string, int> height;   // -1 while on the path
    // depth: blocks above this one on the chain; the descent stops at the limit.
    std::function<int(const std::string&, int)> chain = [&](const std::string& name, int depth) -> int {
        auto it = byName.find(name);
        if (it == byName.end()) return 0;
        if (depth >= autocad_import::kMaxInsertDepth) {
            m_strError = "图块嵌套太深";
            return -1;
        }
        auto h = height.find(name);
        if (h != height.end()) {
            if (h->second < 0) {
                m_strError = "图块\"" + name + "\"插入了自身";
                return -1;
            }
            if (depth + h->second > autocad_import::kMaxInsertDepth) {
                m_strError = "图块嵌套太深";
                return -1;
            }
            return h->second;
        }
        height[name] = -1;
        int longest = 0;
        for (const CDxfInsertRec& insert : it->second->m_blockInserts) {
            const int below = chain(insert.m_strBlockName, depth + 1);
            if (below < 0) return -1;
            longest = std::max(longest, below);
        }
        if (longest + 1 > autocad_import::kMaxInsertDepth) {
            m_strError = "图块嵌套太深";
            return -1;
        }
        height[name] = longest + 1;
        return longest + 1;
    };
    for (const CDxfBlockRec& rec : m_blockRecs)
        if (chain(rec.m_strBlockName, 0) < 0) return false;
    return true;
}
