// The writer object, its records and the frame of the DXF file.
#include "exchange/aama_dxf/aama_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "geometry/polyline_distances.h"
#include "model/pattern.h"
#include "model/style.h"
#include "platform/string_table.h"

namespace {

// String table ids of the mode-1 check.
constexpr int kIdsAamaPieceNumbers = 20327;
constexpr int kIdsAamaHoleCounts = 20328;
constexpr int kIdsAamaNoStitching = 20329;
constexpr int kIdsAamaListSeparator = 20330;

std::string AamaUtcText(std::time_t now, const char* format) {
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buffer[30];
    if (std::strftime(buffer, sizeof buffer, format, &tm) == 0) return {};
    return buffer;
}

std::string AamaFileStem(const std::string& path) {
    const std::size_t slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
    return name;
}

}  // namespace

std::string AamaRuleFilePath(const std::string& dxfPath) {
    const std::size_t slash = dxfPath.find_last_of("/\\");
    const std::size_t dot = dxfPath.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash + 1))
        return dxfPath.substr(0, dot) + ".rul";
    return dxfPath + ".rul";
}

CAamaWriter::CAamaWriter(const CAamaWriterOptions& options) : m_options(options) {}

CAamaWriter::~CAamaWriter() = default;

std::string CAamaWriter::ToAscii(const std::string& utf8) {
    // Each character beyond ASCII becomes one '_': the text stays readable
    // and its length in characters, where dropping the high bits of its
    // bytes would turn it into unrelated letters.
    std::string out;
    for (std::size_t i = 0; i < utf8.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c < 0x80) {
            out += static_cast<char>(c);
        } else if ((c & 0xC0) != 0x80) {
            out += '_';
        }
    }
    return out;
}

std::string CAamaWriter::RemoveLineBreaks(const std::string& s) {
    std::string out;
    for (char c : s)
        if (c != '\r' && c != '\n') out += c;
    return out;
}

CPoint CAamaWriter::ProjectOnPolyline(const CPointList& polyline, CPoint p) {
    if (polyline.empty()) return p;
    if (polyline.size() == 1) return polyline.front();
    CPoint nearest = p;
    double distance = 0;
    if (!NearestPointOnPolyline(polyline, p, nearest, distance)) return p;
    return nearest;
}

std::string CAamaWriter::OutText(const std::string& utf8) const {
    // Texts go out in the file's code page, or as plain ASCII on request.
    return m_options.asciiText ? DxfFileText(ToAscii(utf8)) : DxfFileText(utf8);
}

void CAamaWriter::ToFileUnits(CPoint p, float& fx, float& fy) const {
    fx = static_cast<float>(p.x / m_dScale);
    fy = static_cast<float>(-(p.y / m_dScale));
}

bool CAamaWriter::LabelsDue(int size) const { return size == m_nBaseSize || m_options.outputMode == 2; }

int CAamaWriter::RuleOfPoint(const CGDPoint* point) {
    if (!point) return 0;
    const auto it = m_pointRules.find(point);
    if (it != m_pointRules.end()) return it->second;
    std::vector<CPoint> positions;
    for (int s = 0; s < m_pStyle->GetSizeCount(); ++s) positions.push_back(point->GetPosition(s));
    const int rule = RuleOfPositions(std::move(positions));
    m_pointRules[point] = rule;
    return rule;
}

int CAamaWriter::RuleOfPositions(std::vector<CPoint> positions) {
    m_rules.push_back({m_nNextRule, std::move(positions)});
    return m_nNextRule++;
}

// ---- Records ----

void CAamaWriter::WriteEntityHead(const char* entity, int layer, CPoint p) {
    float x, y;
    ToFileUnits(p, x, y);
    m_out.EntityHead(entity, std::to_string(layer), x, y);
}

void CAamaWriter::WritePoint(int layer, CPoint p) { WriteEntityHead("POINT", layer, p); }

void CAamaWriter::WriteHolePoint(CPoint p, double diameter) {
    WritePoint(13, p);
    m_out.PairReal(" 30", diameter / m_dScale);
}

int CAamaWriter::NotchLayer(int kind) const {
    if (m_options.aamaStandard) return 4;
    switch (kind) {
    case 1: return 80;
    case 5: return 81;
    case 2: return 82;
    case 3: return 83;
    default: return 4;
    }
}

void CAamaWriter::WriteNotchPoint(int kind, CPoint p, int depth, int width, double angle, bool angleGiven) {
    const int layer = NotchLayer(kind);
    WriteEntityHead("POINT", layer, p);
    m_out.PairReal(" 30", depth / m_dScale);
    if (layer != 4) m_out.PairReal(" 39", width / m_dScale);
    if (angleGiven) m_out.PairReal(" 50", angle);
}

void CAamaWriter::WriteRuleLabel(int layer, CPoint p, int rule) {
    WriteEntityHead("TEXT", layer, p);
    m_out.PairReal(" 40", m_fTextHeight);
    m_out.Pair("  1", "# " + std::to_string(rule));
    m_out.Pair("  7", "STANDARD");
}

void CAamaWriter::WriteText(int layer, float x, float y, const std::string& utf8) {
    m_out.EntityHead("TEXT", std::to_string(layer), x, y);
    m_out.PairReal(" 40", m_fTextHeight);
    m_out.Pair(" 50", "0.0000");
    m_out.Pair("  1", OutText(utf8));
    m_out.Pair("  7", "STANDARD");
}

void CAamaWriter::WriteElementText(int layer, CPoint p, int height, double angle, const std::string& utf8) {
    // The height as a length: millimetres or decimal inches, at most two
    // decimals, trailing zeros and point dropped.
    const std::string h =
        DxfLengthText(std::abs(height) / (m_options.inches ? m_nUnitsPerMM * 25.4 : double(m_nUnitsPerMM)));
    WriteEntityHead("TEXT", layer, p);
    m_out.Pair(" 40", h);
    m_out.PairReal(" 50", angle);
    m_out.Pair("  1", OutText(utf8));
    m_out.Pair("  7", "STANDARD");
}

void CAamaWriter::WriteInsert(float x, float y, const std::string& name) {
    m_out.Pair("  0", "INSERT");
    m_out.Pair("  8", "1");
    m_out.Pair("  2", name);
    m_out.PairReal(" 10", x);
    m_out.PairReal(" 20", y);
}

void CAamaWriter::WritePolyline(int layer, CPointList points, bool closed) {
    if (closed && !points.empty() && points.back() != points.front()) points.push_back(points.front());
    m_out.Pair("  0", "POLYLINE");
    m_out.PairInt("  8", layer);
    m_out.Pair(" 66", "1");
    m_out.Pair(" 70", closed ? "1" : "0");
    for (CPoint p : points) WriteEntityHead("VERTEX", layer, p);
    m_out.Pair("  0", "SEQEND");
}

void CAamaWriter::WriteLine(int layer, CPoint a, CPoint b) {
    float x2, y2;
    ToFileUnits(b, x2, y2);
    WriteEntityHead("LINE", layer, a);
    m_out.PairReal(" 11", x2);
    m_out.PairReal(" 21", y2);
}

// ---- The file ----

bool CAamaWriter::Build(const CGStyle& style, const std::string& dxfPath, std::time_t now, CAamaExportFiles& out,
                        std::string& error) {
    if (style.GetSizeCount() < 1) {
        error = qmkvt::LoadString(21115);
        return false;
    }
    // A private copy: preparing pieces adds and removes elements.
    m_pStyle = std::make_unique<CGStyle>();
    m_pStyle->CopyFrom(const_cast<CGStyle&>(style));
    DropUnchosen();
    m_nUnitsPerMM = std::max(1, m_pStyle->GetUnitsPerMM());
    m_nBaseSize = std::clamp(m_pStyle->GetBaseSize(), 0, m_pStyle->GetSizeCount() - 1);
    m_dScale = m_nUnitsPerMM * (m_options.inches ? 25.4 : 1.0);
    m_dTolerance = m_nUnitsPerMM * 0.1;
    m_dFineTolerance = m_nUnitsPerMM * 0.05;
    m_fTextHeight = m_options.inches ? kAamaTextHeightInch : kAamaTextHeightMM;
    m_fLineStep = m_options.inches ? kAamaLineStepInch : kAamaLineStepMM;

    PreparePieces();

    m_out.Pair("  0", "SECTION");
    m_out.Pair("  2", "HEADER");
    m_out.Pair("  0", "ENDSEC");
    m_out.Pair("  0", "SECTION");
    m_out.Pair("  2", "BLOCKS");
    m_nPieceCount = 0;
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* piece = m_pStyle->GetPatternAt(i);
        if (piece->IsLinkedTwin()) continue;
        ++m_nPieceCount;
        if (m_options.outputMode == 2) {
            for (int s = 0; s < m_pStyle->GetSizeCount(); ++s) WritePieceBlock(s, piece);
        } else {
            WritePieceBlock(m_nBaseSize, piece);
        }
    }
    m_out.Pair("  0", "ENDSEC");
    WriteEntities(dxfPath, now);
    out.dxf = m_out.Take();
    out.hasRuleFile = m_options.outputMode == 1;
    if (out.hasRuleFile) {
        WriteRuleFile(dxfPath, now);
        out.rul = std::move(m_rul);
    }
    return true;
}

void CAamaWriter::WriteEntities(const std::string& dxfPath, std::time_t now) {
    m_out.Pair("  0", "SECTION");
    m_out.Pair("  2", "ENTITIES");
    const std::string name = m_pStyle->GetStyleName();
    const CGSizeItem* base = m_pStyle->GetSize(m_nBaseSize);
    const float unitsX = m_options.inches ? 5.0f : 127.0f;
    const struct {
        std::string text;
        float x;
    } lines[] = {
        {"Style Name: " + (name.empty() ? std::string("style") : name), 0},
        {"Creation Date: " + AamaUtcText(now, "%m-%d-%Y"), 0},
        {"Creation Time: " + AamaUtcText(now, "%H:%M:%S"), 0},
        {"Author: SOLVANE TECHNOLOGY", 0},
        {"PRODUCT: QM_Design", 0},
        {"VERSION: V9.0", 0},
        {"Sample Size: " + (base ? base->GetName() : std::string()), 0},
        {"Grade Rule Table: " + (m_options.outputMode == 1 ? AamaFileStem(dxfPath) : std::string()), 0},
        {m_options.inches ? "Units: ENGLISH" : "Units: METRIC", unitsX},
        {"TOLERANCE: .0001", unitsX},
    };
    float y = 0;
    bool first = true;
    for (const auto& line : lines) {
        if (!first) y += m_fLineStep;
        first = false;
        WriteText(1, line.x, y, line.text);
    }
    for (std::size_t i = 0; i < m_blockNames.size(); ++i) {
        float x, fy;
        ToFileUnits(m_blockOffsets[i], x, fy);
        WriteInsert(x, fy, m_blockNames[i]);
    }
    m_out.Pair("  0", "ENDSEC");
    m_out.Pair("  0", "EOF");
}

void CAamaWriter::WriteRuleFile(const std::string& dxfPath, std::time_t now) {
    const int sizes = m_pStyle->GetSizeCount();
    std::string& r = m_rul;
    auto line = [&](const std::string& s) { r += s + "\n"; };
    auto plain = [&](const std::string& utf8) { return OutText(utf8); };
    line(m_options.aamaStandard ? "ANSI/AAMA VERSION: 1.0.0" : "ASTM/D13Proposal 1 Version: D 6673-04");
    line("AUTHOR: SOLVANE TECHNOLOGY");
    line("PRODUCT: VUZEVE");
    line("VERSION: V9.0");
    line("CREATION DATE: " + AamaUtcText(now, "%m-%d-%Y"));
    line("CREATION TIME: " + AamaUtcText(now, "%H:%M:%S"));
    line(m_options.inches ? "UNITS: ENGLISH" : "UNITS: METRIC");
    line("GRADE RULE TABLE: " + plain(AamaFileStem(dxfPath)));
    line("NUMBER OF SIZES: " + std::to_string(sizes));
    std::string list = "SIZE LIST: ";
    for (int s = 0; s < sizes; ++s) {
        // A blank inside a size name would split it in two on reading.
        std::string n = m_pStyle->GetSize(s)->GetName();
        std::replace(n.begin(), n.end(), ' ', '_');
        list += " " + n;
    }
    line(plain(list));
    line(plain("SAMPLE SIZE: " + m_pStyle->GetSize(m_nBaseSize)->GetName()));
    if (sizes != 1) {
        line("RULE: DELTA 0");
        for (int s = 0; s < sizes; ++s) {
            if (s > 0 && s % 4 == 0) r += "\n";
            r += "     0.00,    0.00";
        }
        r += "\n";
        for (const RuleEntry& rule : m_rules) {
            line("RULE: DELTA " + std::to_string(rule.number));
            const CPoint b = rule.positions[m_nBaseSize];
            for (int s = 0; s < sizes; ++s) {
                if (s > 0 && s % 4 == 0) r += "\n";
                if (s == m_nBaseSize) {
                    r += "      0.00,     0.00";
                    continue;
                }
                float dx, dy;
                ToFileUnits(CPoint(rule.positions[s].x - b.x, rule.positions[s].y - b.y), dx, dy);
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "%10.2f,%10.2f", double(dx), double(dy));
                r += buffer;
            }
            r += "\n";
        }
    }
    line("END");
}

// ---- Checks ----

int CAamaWriter::CheckPieces(const CGStyle& style, std::string& holePieces, std::string& stitchPieces) {
    holePieces.clear();
    stitchPieces.clear();
    const std::string separator = qmkvt::LoadString(kIdsAamaListSeparator);
    auto append = [&](std::string& list, int number) {
        if (!list.empty()) list += separator;
        list += std::to_string(number);
    };
    int result = 0;
    int number = 0;
    for (int i = 0; i < style.GetPatternCount(); ++i) {
        CGPattern* piece = style.GetPatternAt(i);
        if (piece->IsLinkedTwin()) continue;
        ++number;
        bool holes = false, stitching = false;
        std::vector<int> counts;
        for (int s = 0; s < style.GetSizeCount(); ++s) {
            int n = 0;
            for (CGPPrimitive* e : piece->GetSizeElements(s)) {
                const int type = e->GetType();
                if (type == kQuilt) stitching = true;
                if (type == kDrill || type == kButtonHole) ++n;
                if (auto* curve = dynamic_cast<CGPCurve*>(e); curve && type == kOutline) {
                    CCurveLineList lines;
                    if (curve->GetLineRecs(s, lines) && !lines.empty()) stitching = true;
                }
            }
            counts.push_back(n);
        }
        holes = std::adjacent_find(counts.begin(), counts.end(), std::not_equal_to<>()) != counts.end();
        if (holes) {
            append(holePieces, number);
            result |= kAamaCheckHoleCounts;
        }
        if (stitching) {
            append(stitchPieces, number);
            result |= kAamaCheckStitching;
        }
    }
    return result;
}

std::string CAamaWriter::CheckMessage(int result, const std::string& holePieces, const std::string& stitchPieces) {
    std::string text;
    if (result & kAamaCheckHoleCounts)
        text = qmkvt::LoadString(kIdsAamaPieceNumbers) + "  " + holePieces + "\n" + qmkvt::LoadString(kIdsAamaHoleCounts);
    if (result & kAamaCheckStitching) {
        if (!text.empty()) text += "\n";
        text += qmkvt::LoadString(kIdsAamaPieceNumbers) + "  " + stitchPieces + "\n" +
                qmkvt::LoadString(kIdsAamaNoStitching);
    }
    return text;
}
