// Gerber styles read as a new style: from a style folder ("model.ctl",
// "piece.ctl", numbered ".mod" and ".pce" files), from a folder of exported
// ".tmp" files, or from a ZIP archive of such files unpacked into a private
// temporary folder.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exchange/gerber/gerber_records.h"
#include "model/marks/drill_hole.h"
#include "platform/types.h"

class CGStyle;
class CGPattern;
class CGerberBytes;
class CGDPoint;

// The colour of size i in a new style (the base size is drawn black).
COLORREF GerberSizeColour(int i);

// Source kinds.
constexpr int kGerberStyleFolder = 0;
constexpr int kGerberTmpFolder = 1;
constexpr int kGerberZipArchive = 2;

// Values the marks of imported pieces take from the program's settings.
struct GerberMarkDefaults {
    CLineStyleRec drill;
    int notchKind = 1;         // T
    int notchDepth = 500;      // internal units
    int notchWidth = 0;
    int notchCommand = 0;      // 0 cut
    int textHeight = 500;      // internal units
};

struct GerberImportOptions {
    int kind = -1;                  // -1: a folder with "model.ctl" is a style folder, another folder
                                    // holds ".tmp" files; an exported ".tmp" file is read from its
                                    // folder (a style as chosen, a piece alone); other files are
                                    // ZIP archives
    int styleEntry = 0;             // style folders: the style among those "model.ctl" lists
    int chosenStyle = 0;            // ".tmp" files: the style among the exported styles found
    bool newStyleMode = false;      // ".tmp" files: a new style from single exported pieces
    std::vector<int> chosenPieces;  // their indexes among the exported pieces found
    std::string newStyleName;
    GerberMarkDefaults marks;
};

// True for the first bytes of an exported ".tmp" file ("GGT IXPORT") or of
// a ZIP archive.
bool ProbeGerberFile(const std::uint8_t* bytes, std::size_t size);
// Builds the style into out (a new, empty style). False with a reason when
// nothing could be read; out is then left without pieces.
bool ReadGerberStyle(const std::string& path, const GerberImportOptions& options, CGStyle& out, std::string& error);

// The styles a "model.ctl" lists, as its dialog shows them; the file must be
// a whole number of 64-byte records and hold more than one (its last record
// is not a style). Records with a code that is not three letters or digits
// are left out.
bool ReadGerberModelControl(const std::string& folder, std::vector<CGerberModelEntry>& entries, std::string& error);

// The exported ".tmp" files of a folder, by kind, in name order.
struct GerberTmpListing {
    std::vector<std::string> stylePaths, styleNames;
    std::vector<std::string> piecePaths, pieceNames;
    std::vector<std::string> furtherPaths, furtherNames;
};
void ListGerberTmpFiles(const std::string& folder, GerberTmpListing& out);
// The piece names an exported style lists.
bool ReadGerberTmpStylePieces(const std::string& path, std::vector<std::string>& names);

// The file in the folder whose name equals name without regard to case;
// empty when there is none.
std::string FindGerberFileNoCase(const std::string& folder, const std::string& name);

// Unpacks every member of the archive into the folder. Refuses (and writes
// nothing more) for members whose name is absolute, holds "..", a drive or
// a backslash, for links, and for members that fail to unpack.
bool UnpackGerberArchive(const std::string& archivePath, const std::string& folder, std::string& error);

class CGerberImport {
public:
    CGerberImport();
    virtual ~CGerberImport() = default;

    bool ReadPieceData(CGerberBytes& bytes, CGerberPieceRecord& record, std::string& error);
    bool ReadModelStyle(std::string& error);
    bool ReadModelPiece(CGerberPieceRecord& record, std::string& error);
    bool ReadTmpStyle();
    bool ReadTmpPiece(const std::string& path, CGerberPieceRecord& record, std::string& error);
    bool ReadTmpFiles(std::string& error);

    // Builds sizes and pieces from the style record into out.
    bool BuildStyle(CGStyle& out, std::string& error);
    void SetupSizes(CGStyle& style);
    bool ConvertPiece(CGPattern& pattern, CGerberPieceRecord& record);
    void InterpolateGrades(CGPattern& pattern);

    // Conversion helpers, public for tests.
    static int GetPointKind(const CGerberPointRecord& p);
    static int IsPointGraded(const CGerberPointRecord& p) { return p.grading == 0; }
    void ApplyGradeRule(int rule, CGDPoint& point, const std::vector<CGerberGradeRule>& rules);

    std::string m_folder;
    CGerberStyleRecord m_style;
    double m_scale = 0.254;
    int m_sizeCount = 1;
    int m_baseSize = 0;
    std::vector<std::string> m_sizeNames{kGerberDefaultSizeName};
    std::vector<CGerberModelEntry> m_entries;
    int m_chosenEntry = 0;
    bool m_newStyleMode = false;
    int m_chosenStyle = -1;
    std::vector<int> m_chosenPieces;
    std::string m_newStyleName;
    GerberTmpListing m_tmp;
    std::vector<std::string> m_tmpPieceFiles;   // per piece of the chosen style; empty when none
    GerberMarkDefaults m_marks;
    CGStyle* m_target = nullptr;

private:
    bool ReadPieceHeader(CGerberBytes& bytes, CGerberPieceRecord& record, std::string& error);
    bool ReadPoints(CGerberBytes& bytes, int count, std::vector<CGerberPointRecord>& out);
    void ReadTexts(CGerberBytes& bytes, CGerberPieceRecord& record);
    CGDPoint* MakeDesignPoint(CGPattern& pattern, int x, int y);
    bool BuildOutline(CGPattern& pattern, CGerberPieceRecord& record, const std::vector<CGerberGradeRule>& rules);
    void BuildMarks(CGPattern& pattern, CGerberPieceRecord& record, const std::vector<CGerberGradeRule>& rules);
};
