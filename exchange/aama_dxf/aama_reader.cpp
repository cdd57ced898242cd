#include "exchange/aama_dxf/aama_reader.h"

#include <algorithm>
#include <cmath>

#include "exchange/autocad_dxf/autocad_reader.h"
#include "exchange/dxf_common/import_text.h"
#include "geometry/point_lists.h"
#include "geometry/polyline_distances.h"
#include "model/curves/curve_kinds.h"
#include "model/marks/assistant_line.h"
#include "model/marks/drill_hole.h"
#include "model/marks/grain_line.h"
#include "model/pattern.h"
#include "model/structure/design_ctrl_point.h"
#include "model/structure/design_curve.h"
#include "model/style.h"



bool ProbeAamaDxf(const std::string& head) { return ProbeAutoCadDxf(head); }

bool ReadAamaDxf(const std::string& path, const AamaImportOptions& options, CGStyle& out, std::string& error) {
    return ImportInto<CAamaReader>(path, options, out, error);
}

namespace {

bool AamaScanLayer(const std::string& s, int layer) { return !s.empty() && AtoiSafe(s) == layer; }

}  // namespace

CAamaReader::CAamaReader(const AamaImportOptions& options) : m_options(options) {}
CAamaReader::~CAamaReader() = default;

std::unique_ptr<CGStyle> CAamaReader::TakeStyle() { return std::move(m_pStyle); }

std::string CAamaReader::ReadLine() {
    std::string line = m_reader.ReadLine();
    if (!m_reader.IsLineMode()) TrimBlanksInPlace(line);
    return line;
}

CPoint CAamaReader::ToModelPoint(double x, double y) const { return FileToModelPoint(x, y, m_dScale); }

bool CAamaReader::Read(const std::string& path) {
    m_strPath = path;
    m_strRuleTable = path;
    if (!m_reader.Open(path, m_strMessage)) return false;
    return Run();
}

bool CAamaReader::ReadBytes(std::string bytes, const std::string& path) {
    m_strPath = path;
    m_strRuleTable = path;
    m_reader.OpenBytes(std::move(bytes));
    return Run();
}

bool CAamaReader::Run() {
    m_pStyle = NewImportStyle();
    m_nUnitsPerMM = m_pStyle->GetUnitsPerMM();
    m_dScale = m_nUnitsPerMM;
    m_dSnap = 3.0 * m_nUnitsPerMM;
    if (ParseFile()) return true;
    m_pStyle.reset();
    return false;
}

bool CAamaReader::ScanBlocks(int& blocks) {
    blocks = 0;
    m_blocks.clear();
    m_astrSizes.clear();
    while (!m_reader.AtEnd()) {
        const std::string line = ReadLine();
        if (EqualsNoCase(line, "BLOCK")) {
            ++blocks;
            // Each block keeps its own name and size, so that a block without
            // them does not shift the names of the blocks after it.
            m_blocks.emplace_back();
            BlockInfo& block = m_blocks.back();
            bool ended = false;
            while (!m_reader.AtEnd()) {
                const std::string l = ReadLine();
                if (EqualsNoCase(l, "ENDBLK")) {
                    ended = true;
                    break;
                }
                if (EqualsNoCase(l, "TEXT")) {
                    ReadBlockText(block);
                } else if (EqualsNoCase(l, "POLYLINE")) {
                    const std::string next = ReadLine();
                    if (AtoiSafe(next) == 999) {
                        m_strMessage = "非AAMA/ASTM格式文件";
                        return false;
                    }
                    const std::string layer = ReadLine();
                    if (AamaScanLayer(layer, 1)) ++block.cutCount;
                    if (AamaScanLayer(layer, 84)) ++block.sewCount;
                } else if (EqualsNoCase(l, "LINE")) {
                    if (AtoiSafe(ReadLine()) == 8) {
                        const std::string layer = ReadLine();
                        if (AamaScanLayer(layer, 1)) ++block.cutCount;
                        if (AamaScanLayer(layer, 84)) ++block.sewCount;
                    }
                }
            }
            if (!ended) {
                m_strMessage = "文件数据不全";
                return false;
            }
        } else if (EqualsNoCase(line, "ENTITIES")) {
            ReadHeaderTexts();
        }
    }
    return true;
}

void CAamaReader::ReadBlockText(BlockInfo& block) {
    ReadLine();
    ReadLine();
    std::string text;
    while (!m_reader.AtEnd()) {
        const std::string code = ReadLine();
        const std::string value = m_reader.ReadLine();
        if (code == "1") {
            text = FileTextToUtf8(TrimBlanks(value));
            break;
        }
    }
    std::string key, value;
    if (SplitKeyValue(text, key, value)) {
        if (key.find("PIECE NAME") != std::string::npos) block.pieceName = value;
        if (key.find("SIZE") != std::string::npos) {
            block.size = value;
            if (std::find(m_astrSizes.begin(), m_astrSizes.end(), value) == m_astrSizes.end() &&
                m_astrSizes.size() < static_cast<std::size_t>(kMaxRuleSizes))
                m_astrSizes.push_back(value);
        }
    }
    if (ToUpperAscii(text).find("SAMPLE SIZE") != std::string::npos) m_strSampleSize = block.size;
}

void CAamaReader::ReadHeaderTexts() {
    while (!m_reader.AtEnd()) {
        if (ReadLine() != "TEXT") continue;
        while (!m_reader.AtEnd() && AtoiSafe(ReadLine()) != 10) {
        }
        ReadLine();   // the x value
        while (!m_reader.AtEnd()) {
            const std::string code = ReadLine();
            const std::string value = ReadLine();
            if (code == "1") {
                ParseHeaderText(FileTextToUtf8(value));
                break;
            }
        }
    }
}

void CAamaReader::ParseHeaderText(const std::string& text) {
    std::string key, value;
    if (!SplitKeyValue(TrimBlanks(text), key, value)) return;
    if (key.find("NAME") != std::string::npos) {
        m_pStyle->SetStyleName(value);
    } else if (key.find("UNITS") != std::string::npos) {
        const std::string v = ToUpperAscii(value);
        if (v == "METRIC") {
            m_dScale = m_nUnitsPerMM;
            m_bUnitsGiven = true;
        } else if (v == "ENGLISH" || v == "INCH") {
            m_dScale = m_nUnitsPerMM * 25.4;
            m_bUnitsGiven = true;
        }
    } else if (key.find("TABLE") != std::string::npos) {
        if (!value.empty()) m_strRuleTable = value;
    } else if (key.find("SIZE") != std::string::npos) {
        for (int i = 0; i < static_cast<int>(m_astrSizes.size()); ++i)
            if (m_astrSizes[i] == value) {
                m_nBaseSize = i;
                m_strSampleSize = value;
                break;
            }
    } else if (key.find("AUTHOR") != std::string::npos) {
        m_strAuthor = value;
    }
}

bool CAamaReader::LoadRules() {
    const bool lectra = ToUpperAscii(m_strAuthor).find("LECTRA") != std::string::npos;
    for (const std::string& name : {m_strRuleTable, m_strPath}) {
        const std::string rulPath = RuleFilePathBeside(m_strPath, name);
        std::string bytes, error;
        if (rulPath.empty() || !ReadWholeFile(rulPath, bytes, error)) continue;
        CGradeRuleTable table;
        const RuleFileResult result = ParseGradeRules(std::move(bytes), m_dScale, lectra, table, error);
        if (result == RuleFileResult::kBad) {
            m_strMessage = error;
            return false;
        }
        if (result == RuleFileResult::kRead) {
            m_rules = std::move(table);
            return true;
        }
    }
    return true;
}

bool CAamaReader::ParseFile() {
    int blocks = 0;
    if (!ScanBlocks(blocks)) return false;
    bool anyName = false, anySize = false;
    for (const BlockInfo& b : m_blocks) {
        anyName = anyName || !b.pieceName.empty();
        anySize = anySize || !b.size.empty();
    }
    bool sizesMissing = false;
    if ((!anyName && !anySize) || m_astrSizes.empty()) {
        if (blocks == 0) {
            m_strMessage = "非AAMA/ASTM格式文件";
            return false;
        }
        sizesMissing = true;
        for (std::size_t i = 0; i < m_blocks.size(); ++i) {
            if (m_blocks[i].pieceName.empty() || !anyName) m_blocks[i].pieceName = std::to_string(i);
            if (m_blocks[i].size.empty() || m_astrSizes.empty()) m_blocks[i].size = "M";
        }
        m_astrSizes = {"M"};
        m_strSampleSize = "M";
    }
    // Scale: the dialog's factor applies unless the header gave the units and the factor is 1.
    if (!m_bUnitsGiven || TrimBlanks(m_options.scale) != "1.0")
        m_dScale = m_nUnitsPerMM * ImportScaleFactor(m_options.scale);
    m_adRuleSin.assign(m_blocks.size(), 0.0);
    m_adRuleCos.assign(m_blocks.size(), 1.0);
    if (!LoadRules()) return false;
    if (m_rules.HasRules()) {
        m_bGraded = true;
        m_astrSizes = m_rules.sizes;
        m_nBaseSize = std::max(0, m_rules.baseIndex);
        if (m_rules.sampleGiven) m_strSampleSize = m_rules.sizes[m_nBaseSize];
        if (sizesMissing)
            for (BlockInfo& b : m_blocks) b.size = m_strSampleSize;
    } else if (m_astrSizes.size() < 2) {
        if (!TrimBlanks(m_strSampleSize).empty()) m_astrSizes = {TrimBlanks(m_strSampleSize)};
        else m_strSampleSize = m_astrSizes.front();
        m_nBaseSize = 0;
        if (sizesMissing)
            for (BlockInfo& b : m_blocks) b.size = m_strSampleSize;
    }
    m_nBaseSize = -1;
    for (int i = 0; i < static_cast<int>(m_astrSizes.size()); ++i)
        if (EqualsNoCase(m_astrSizes[i], TrimBlanks(m_strSampleSize))) {
            m_nBaseSize = i;
            break;
        }
    if (m_nBaseSize < 0) {
        m_nBaseSize = 0;
        m_strSampleSize = m_astrSizes.front();
    }
    CreateSizes();
    if (m_options.baseSizeOnly) m_bGraded = true;
    if (!TrimBlanks(m_strSampleSize).empty() &&
        std::all_of(m_blocks.begin(), m_blocks.end(), [](const BlockInfo& b) { return TrimBlanks(b.size).empty(); }))
        for (BlockInfo& b : m_blocks) b.size = m_strSampleSize;
    BuildPieces();
    FinishPieces();
    if (m_pStyle->GetPatternCount() == 0) {
        m_strMessage = "非AAMA/ASTM格式文件";
        return false;
    }
    return true;
}

void CAamaReader::CreateSizes() { InsertImportSizes(*m_pStyle, m_astrSizes, m_nBaseSize); }

CGPattern* CAamaReader::NewPiece(const std::string& name) {
    auto pattern = std::make_unique<CGPattern>(m_pStyle.get());
    pattern->SetGrainDirection(m_options.grainDirection);
    pattern->SetName(name);
    CGPattern* raw = m_pStyle->AddPattern(std::move(pattern));
    m_pieceBlock[raw] = m_nBlock;
    return raw;
}

void CAamaReader::BuildPieces() {
    m_reader.Rewind();
    m_nBlock = -1;
    const bool oneSize = m_bGraded || m_astrSizes.size() < 2;
    std::string previousSize;
    while (!m_reader.AtEnd()) {
        const std::string line = ReadLine();
        if (EqualsNoCase(line, "ENTITIES")) break;
        if (!EqualsNoCase(line, "BLOCK")) continue;
        ++m_nBlock;
        if (m_nBlock >= static_cast<int>(m_blocks.size())) break;
        m_bNeedGrainLine = true;
        m_nQuantityIndex = m_nMaterialIndex = 0;
        const BlockInfo& block = m_blocks[m_nBlock];
        CGPattern* target = nullptr;
        if (oneSize) {
            if (!EqualsNoCase(TrimBlanks(block.size), TrimBlanks(m_strSampleSize))) continue;
            m_nCurSize = m_nBaseSize;
            target = NewPiece(block.pieceName);
        } else {
            const int size = FindImportSize(m_astrSizes, block.size);
            if (size >= 0) m_nCurSize = size;
            target = FindPieceForBlock(*m_pStyle, block.pieceName, m_nCurSize, m_nBlock > 0 && block.size == previousSize);
            if (!target) target = NewPiece(block.pieceName);
        }
        previousSize = block.size;
        m_pPattern = target;
        ParseBlock(target);
        if (m_bNeedGrainLine) target->ResetGrainLine(0, 0.618);
    }
}
