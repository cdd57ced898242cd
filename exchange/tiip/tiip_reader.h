// The TIIP importer: a DXF text file in which every BLOCK holds one piece in
// one size, and in which each entity's meaning comes from the comment group
// (999) that follows it. The per-size blocks of a piece become one graded piece.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/dxf_common/dxf_line_reader.h"
#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGPPrimitive;

struct TiipImportOptions {
    bool readTexts = true;
    std::string scale = "1.0";
    int grainDirection = 2;
};

// True when the first bytes look like a DXF file that starts with a TIIP comment.
bool ProbeTiip(const std::string& head);
bool ReadTiip(const std::string& path, const TiipImportOptions& options, CGStyle& out, std::string& error);

// The parts of a TIIP entity comment: three integers and whether a fourth
// part follows the third comma.
struct CTiipComment {
    int part[3] = {0, 0, 0};
    bool fourth = false;
};
CTiipComment ParseTiipComment(const std::string& text);

class CTiipReader {
public:
    explicit CTiipReader(const TiipImportOptions& options);
    ~CTiipReader();

    bool Read(const std::string& path);
    bool ReadBytes(std::string bytes);
    std::unique_ptr<CGStyle> TakeStyle();
    const std::string& GetError() const { return m_strError; }

private:
    struct BlockInfo {
        std::string pieceName = " ";
        std::string size = " ";
    };
    bool Run();
    std::string ReadLine();
    bool SkipToCode(int code);
    CPoint ToModelPoint(double x, double y) const;
    bool ScanBlocks();
    void ReadBlockText(BlockInfo& block);
    void ParseHeaderText(const std::string& text);
    void BuildPieces();
    // Every notch's file angle (beyond 0.1 degree either way) as the piece's angle, in every size.
    void FixNotchAngles();
    // The piece's angle of a notch at position on the closed outline that the
    // file gives at angle degrees; false when the position is not on it.
    bool NotchAngle(const CPointList& outline, CPoint position, double angle, double& out) const;
    void ParseBlock();
    CTiipComment ReadComment();
    void ReadOutline();
    void ReadInternalPolyline();
    void ReadLineEntity();
    void ReadPointEntity();
    void ReadText();
    void ParsePieceAttribute(const std::string& text);

    TiipImportOptions m_options;
    CDxfLineReader m_reader;
    std::unique_ptr<CGStyle> m_pStyle;
    CGPattern* m_pPattern = nullptr;
    int m_nCurSize = 0;
    double m_dScale = 100;
    int m_nUnitsPerMM = 100;
    std::string m_strAuthor;
    std::vector<BlockInfo> m_blocks;
    std::vector<std::string> m_astrSizes;
    int m_nBaseSize = 0;
    int m_nQuantityIndex = 0;
    int m_nMaterialIndex = 0;
    bool m_bGrainLineRead = false;
    std::string m_strError;
};
