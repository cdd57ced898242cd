// The AutoCAD DXF importer: reads an ASCII DXF file into block records
// (every LINE, ARC, CIRCLE, ELLIPSE, LWPOLYLINE, POLYLINE, SPLINE, TEXT,
// MTEXT, ATTRIB, POINT and INSERT, curves flattened to a few points) and
// builds either pattern pieces or structure lines of a new style from them.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "exchange/autocad_dxf/autocad_records.h"
#include "exchange/dxf_common/dxf_line_reader.h"

class CGStyle;
class CGPattern;

struct AutoCadImportOptions {
    bool readTexts = true;
    int unit = 1;         // file unit: 0 mm, 1 cm, 2 inch
    int importKind = 0;   // 0 pattern pieces, 1 structure lines
};

// True when the first bytes look like an ASCII DXF file (a group 0 SECTION).
bool ProbeAutoCadDxf(const std::string& head);
// The whole import into out (a freshly built style). On failure out is left
// as it was and error says why.
bool ReadAutoCadDxf(const std::string& path, const AutoCadImportOptions& options, CGStyle& out, std::string& error);

class CAutoCADReader {
public:
    explicit CAutoCADReader(const AutoCadImportOptions& options);
    ~CAutoCADReader();

    bool Read(const std::string& path);
    bool ReadBytes(std::string bytes);
    // The built style; the caller owns it from then on.
    std::unique_ptr<CGStyle> TakeStyle();
    const std::string& GetError() const { return m_strError; }

    // ---- Entity readers (autocad_entities.cpp), called after the keyword ----
    void ReadArc(CPointList& out);
    void ReadCircle(CPointList& out, std::string& layer);
    void ReadEllipse(CPointList& out);
    void ReadLineEntity(CPointList& out, std::string& layer);
    void ReadLwPolyline(CPointList& out, CPointList& extras);
    // flagged (optional) receives the vertices followed by a group 70 of value 8.
    void ReadPolyline(CPointList& out, CPointList& extras, std::string& layer, CPointList* flagged = nullptr);
    void ReadSpline(CPointList& out);
    void ReadPoint(CPoint& out, std::string& layer);
    void ReadInsert(CDxfInsertRec& out);
    void ReadText(CDxfTextRec& out);
    void ReadMText(CDxfTextRec& out);
    // Files the text: 0 plain, 1 piece name, 2 size (the text becomes the value).
    int AddTextRec(std::vector<CDxfTextRec>& list, CDxfTextRec text);

    CPoint ToModelPoint(double x, double y) const;
    double GetScale() const { return m_dScale; }

private:
    bool Run();
    bool NextPair(int& code, std::string& value);
    bool ReadUpTo(int code, std::string& value, std::string* layer = nullptr, int layerCode = 8);
    double ReadNextValue();
    int DetectLayout();
    bool ReadEntities();
    bool HasContent(const CDxfBlockRec& rec);
    bool CheckInserts();
    // Pieces (autocad_pieces.cpp).
    bool AssemblePieces();
    void CreateSizes();
    bool MakeBlockPiece(const std::string& name, CDxfBlockRec& rec, CGPattern*& made);
    bool MakeFramePiece(const std::string& name, CDxfBlockRec& rec, CGPattern*& made);
    void MakeSeveralPieces(CDxfBlockRec& rec, int firstNumber, bool place, CPoint offset);
    void AddBlockElements(CGPattern* pattern, CDxfBlockRec& rec);
    void JoinOpenLines(CDxfBlockRec& rec);
    // Pieces on numbered layers (autocad_layered.cpp).
    bool ReadLayered();
    void StoreLayeredRec(CDxfPieceRec& rec);
    bool BuildLayeredPieces();
    CGPattern* BuildLayeredPiece(const CDxfPieceRec& rec, int size, const std::string& name);
    // The record's elements into the piece for the size (-1 every size); false without an outline.
    bool AddLayeredElements(CGPattern* pattern, const CDxfPieceRec& rec, int size);
    // Structure lines (autocad_structure.cpp).
    bool BuildStructureLines();
    bool AddBlockAsStructure(const CDxfBlockRec& rec, CPoint offset, int depth, std::vector<std::string>& stack);

    AutoCadImportOptions m_options;
    CDxfLineReader m_reader;
    std::unique_ptr<CGStyle> m_pStyle;
    double m_dScale = 1.0;
    int m_nUnitsPerMM = 1;
    bool m_bClosedOutline = true;
    bool m_bUtf8 = false;
    std::string m_strSampleSize;
    std::string m_strStyleName;
    bool m_bHasBlocks = false;
    std::vector<std::string> m_sizeNames;
    std::vector<CDxfBlockRec> m_blockRecs;
    CDxfBlockRec m_entitiesRec;
    std::vector<CDxfInsertRec> m_inserts;
    std::vector<CDxfPieceRec> m_pieceRecs;
    bool m_bSampleFlag = false;
    std::size_t m_nPlacedPoints = 0;
    std::string m_strError;
};
