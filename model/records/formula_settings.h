// The settings record of the second formula-method model: display unit and
// precision of its lengths, marker sizes, plot pens, colours, fonts, label
// templates, display switches and the values new pattern objects of that
// model start with. One instance, theSettings, holds the defaults for the
// whole run; the settings stream ("QMFDS") can carry it as (tag, value)
// pairs. Lengths are in 1/10000 mm.
//
// The values the system gives (two colours, the default GUI font, the
// language and the screen width) come in through CFormulaSystemDefaults, so
// that the model asks the system nothing.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/types.h"

class CArchive;

struct CFormulaSystemDefaults {
    COLORREF buttonFace = RGB(240, 240, 240);   // the system's button-face colour
    COLORREF windowText = RGB(0, 0, 0);         // the system's window-text colour
    // The default GUI font with its height in 1/10000 mm (positive), width 0
    // and quality 1.
    LOGFONT guiFont = DefaultGuiFont();
    int languageId = 0x0409;                    // the system's default language
    double screenWidthMM = 340.0;               // width of the screen in millimetres

    static LOGFONT DefaultGuiFont() {
        LOGFONT f;
        f.lfHeight = 29633;   // 8 points at 72 points per inch: 2.9633 mm
        f.lfWidth = 0;
        f.lfCharSet = DEFAULT_CHARSET;
        f.lfQuality = 1;
        f.lfFaceName = "MS Shell Dlg";
        return f;
    }
};

class CProgramSettings {
public:
    explicit CProgramSettings(const CFormulaSystemDefaults& system = {}) { SetDefaults(system); }

    // Every stored field back to its default (option214 is left alone: it
    // has no default of its own).
    void SetDefaults(const CFormulaSystemDefaults& system = {});
    // The settings stream: the magic, the version, two reserved words, then
    // (tag, value) pairs up to tag 0. Read gives 0 for a wrong magic or a
    // newer version (nothing changed), for a damaged stream or one that ends
    // before its terminator (the fields read so far keep their new values);
    // 1 otherwise, also when it stops at a tag no field has.
    int Read(CArchive& ar);
    int Write(CArchive& ar) const;

    static constexpr const char* kMagic = "QMFDS";
    static constexpr int kVersion = 100;

    int lengthUnit{};   // tag 1: display unit of lengths in formula texts and labels: 0 inch with fraction, 1 decimal
    int lengthPrecision{};   // tag 2: display precision of those lengths: 1, 10, 100, 1000 or 10000
    int option3{};   // tag 3
    int option4{};   // tag 4
    // radius in pixels of the round dot marker that the formula model's drafting elements
    int markDotRadius{};   // tag 5
    int option6{};   // tag 6
    // width in pixels of the square dot marker drawn instead of the round one for elements
    int squareDotSize{};   // tag 7
    float extraLineWidth{};   // tag 8: added to an element's own line width when the formula model draws its lines
    int option9{};   // tag 9
    int nearestSearchEnabled{};   // tag 10: 0 makes the formula model's nearest-element searches report no hit at once
    int option11{};   // tag 11
    int option12{};   // tag 12
    int option13{};   // tag 13
    int option15{};   // tag 15
    int option16{};   // tag 16
    // plot pen width (0.35 mm); a drafting line plots with this width times its own line width
    int plotPenWidth{};   // tag 17
    int plotPointMarkSize{};   // tag 18: size of the marker that a drafting point plots (1 mm)
    int plotPatternLength1{};   // tag 19: pen pattern length for line style 1 in plot output
    int plotPatternLength2{};   // tag 20: pen pattern length for line style 2 (2 mm)
    int plotPatternLength3{};   // tag 21: pen pattern length for line style 3 (8 mm); other styles use 3 mm
    // read when the formula model works out which lines of an outline piece are drawn and
    int pieceOption22{};   // tag 22
    int option23{};   // tag 23
    int option24{};   // tag 24
    int pieceOption25{};   // tag 25: read by the outline-piece line selection
    int pieceOption26{};   // tag 26: read by the plot output of the formula model's pattern objects of type 2
    int pieceOption27{};   // tag 27: read by the plot output of several pattern-object types
    int pieceOption28{};   // tag 28: read by the outline-piece line selection
    int plotLineTypeA{};   // tag 29: line type given to a plot pen by the outline-piece plot output
    // line type given to a second plot pen by the plot output of outline pieces and pattern
    int plotLineTypeB{};   // tag 30
    int option31{};   // tag 31
    int option32{};   // tag 32
    int option33{};   // tag 33
    int pieceOption34{};   // tag 34: read by the piece plot output
    int option35{};   // tag 35
    int option36{};   // tag 36
    int option37{};   // tag 37
    int option38{};   // tag 38
    int option39{};   // tag 39
    COLORREF valueLabelColour{};   // tag 40: colour of the value labels
    COLORREF colour41{};   // tag 41
    COLORREF colour42{};   // tag 42
    COLORREF colour43{};   // tag 43
    COLORREF colour44{};   // tag 44
    // line colour of drafting elements and pattern objects drawn without a drawing-parameter
    COLORREF defaultDrawColour{};   // tag 45
    COLORREF colour46{};   // tag 46
    COLORREF colour47{};   // tag 47
    COLORREF colour48{};   // tag 48
    COLORREF colour49{};   // tag 49
    COLORREF colour50{};   // tag 50
    COLORREF colour51{};   // tag 51
    COLORREF colour52{};   // tag 52
    COLORREF colour53{};   // tag 53
    COLORREF colour54{};   // tag 54
    COLORREF colour55{};   // tag 55
    COLORREF colour56{};   // tag 56
    COLORREF colour57{};   // tag 57
    COLORREF auxiliaryColour{};   // tag 220: colour of drafting elements whose auxiliary flag is set
    LOGFONT font58{};   // tag 58: read by the formula model's drawing of further labels
    LOGFONT pieceTextFont{};   // tag 59: font of the texts that outline pieces draw
    // font given to every new text element of the formula model and to new pattern objects
    LOGFONT textFont{};   // tag 60
    LOGFONT font61{};   // tag 61
    LOGFONT valueLabelFont{};   // tag 62: font of the value labels of drafting elements
    LOGFONT font63{};   // tag 63
    LOGFONT objectLabelFont{};   // tag 64: font of the labels that pattern objects of type 2 draw
    std::string objectLabelFormat1{};   // tag 65: first label template of those labels
    std::string objectLabelFormat2{};   // tag 66: second label template of those labels
    int objectOption67{};   // tag 67: read by the drawing and plotting of type-2 pattern objects
    int objectOption68{};   // tag 68: read by the drawing of type-2 pattern objects
    int objectOption69{};   // tag 69: read by the pattern's label-text expansion
    // when set, a type-2 pattern object draws a vector that is at least objectVectorLimit
    int clampObjectVectors{};   // tag 70
    int objectVectorLimit{};   // tag 71: 100 mm
    int objectVectorLength{};   // tag 72: 15 mm
    int objectLabelSize{};   // tag 73: size index whose labels those objects draw; -1 all sizes
    int option74{};   // tag 74
    int option75{};   // tag 75
    int option76{};   // tag 76
    int option77{};   // tag 77
    int pieceOption78{};   // tag 78: read by the outline-piece line selection
    int pieceOption79{};   // tag 79: read by the outline-piece line selection together with pieceOption78
    int pieceOption80{};   // tag 80: read by pattern objects of type 512
    int pieceOption81{};   // tag 81: read by the outline-piece drawing
    int option82{};   // tag 82
    int option83{};   // tag 83
    int option84{};   // tag 84
    int showValueLabels{};   // tag 85: 0 makes the value labels of drafting elements draw and plot nothing
    int valueLabelOption86{};   // tag 86: read by the value-label drawing
    int option87{};   // tag 87
    int option88{};   // tag 88
    int valueLabelOption89{};   // tag 89: read by the value-label drawing
    int option90{};   // tag 90
    int option91{};   // tag 91
    int option92{};   // tag 92
    // 0: texts, value labels and type-8 pattern objects draw their text at fixedTextHeight
    int textsToScale{};   // tag 93
    int fixedTextHeight{};   // tag 94: 2 mm
    int option95{};   // tag 95
    int option96{};   // tag 96
    int option195{};   // tag 195
    int option215{};   // tag 215
    int option216{};   // tag 216
    int showAuxiliary{};   // tag 219: shown state of drafting elements whose auxiliary flag is set
    int objectDefault97{};   // tag 97: read by the initialiser of the formula model's pattern objects of type 16
    int objectDefault98{};   // tag 98: length
    int objectDefault99{};   // tag 99: length
    double objectDefault100{};   // tag 100: read by the type-16 initialiser (as its two 32-bit halves)
    // read by the type-16 initialiser; copied into objectDefault134 and objectDefault139
    int objectDefault101{};   // tag 101
    int objectDefault103{};   // tag 103: read by the type-16 initialiser
    int objectDefault104{};   // tag 104: length (10 mm) read by the type-16 initialiser
    int objectDefault105{};   // tag 105: read by the type-16 initialiser
    int option106{};   // tag 106
    int objectDefault107{};   // tag 107: read by the type-16 initialiser
    int objectDefault108{};   // tag 108: read by the type-16 initialiser
    int objectDefault109{};   // tag 109: read by the type-16 initialiser
    int option110{};   // tag 110
    // read by the initialiser of type-4 pattern objects; copied into objectDefault127 (type 32)
    int objectDefault111{};   // tag 111
    int objectDefault113{};   // tag 113: length (2.5 mm) read by the type-4 initialiser; copied into objectDefault129
    int objectDefault114{};   // tag 114: read by the type-4 initialiser
    int objectDefault115{};   // tag 115: read by the type-4 initialiser
    int objectDefault116{};   // tag 116: read by the type-4 initialiser
    int option117{};   // tag 117
    // read by the initialiser of type-1024 pattern objects: a value from 1 to 8 selects
    int objectDefault118{};   // tag 118
    double objectDefault119{};   // tag 119: read by the type-1024 initialiser
    // lengths (15 mm each); the type-1024 initialiser reads the selected entry
    std::array<int, 15> objectDefaultTable120{};   // tag 120
    std::array<int, 15> objectDefaultTable121{};   // tag 121: lengths (6 mm each); as table 120
    std::array<int, 15> objectDefaultTable122{};   // tag 122: lengths (5 mm each); as table 120
    std::array<int, 15> objectDefaultTable123{};   // tag 123: lengths (4 mm each); as table 120
    std::array<int, 15> objectDefaultTable124{};   // tag 124: lengths (6 mm each); as table 120
    int objectDefault125{};   // tag 125: read by the initialisers of type-32 pattern objects
    int objectDefault126{};   // tag 126: read by the type-32 initialisers
    int objectDefault127{};   // tag 127: overwritten from objectDefault111, then read by the type-32 initialisers
    // overwritten from objectDefault113, then read by the type-32 initialisers (length)
    int objectDefault129{};   // tag 129
    int objectDefault130{};   // tag 130: length (5 mm) read by the type-32 initialisers
    int objectDefault131{};   // tag 131: length (5 mm) read by the type-32 initialisers
    int objectDefault132{};   // tag 132: length (5 mm) read by the type-32 initialisers
    int objectDefault133{};   // tag 133: overwritten from objectDefault97, then read by two type-32 initialisers
    int objectDefault134{};   // tag 134: overwritten from objectDefault101, then read by two type-32 initialisers
    // overwritten from objectDefault98, then read by two type-32 initialisers (length)
    int objectDefault136{};   // tag 136
    // overwritten from objectDefault99, then read by two type-32 initialisers (length)
    int objectDefault137{};   // tag 137
    // overwritten from objectDefault97, then read by the initialiser of type-64 pattern objects
    int objectDefault138{};   // tag 138
    int objectDefault139{};   // tag 139: overwritten from objectDefault101, then read by the type-64 initialiser
    int objectDefault141{};   // tag 141: overwritten from objectDefault98, then read by the type-64 initialiser (length)
    int objectDefault142{};   // tag 142: overwritten from objectDefault99, then read by the type-64 initialiser (length)
    int option143{};   // tag 143
    int option144{};   // tag 144
    int option145{};   // tag 145
    int objectDefault146{};   // tag 146: read by a second initialiser of type-64 pattern objects
    int objectDefault147{};   // tag 147: length (10 mm) read by that type-64 initialiser
    int objectDefault148{};   // tag 148: length (10 mm) read by that type-64 initialiser
    int option149{};   // tag 149
    // colour given to a new drafting element that the element factory creates with an
    COLORREF newElementColour{};   // tag 150
    int newLineStyle{};   // tag 151: line style given to new drafting elements and to new pattern objects of type 512
    int newLineWidth{};   // tag 152: line width given to new drafting elements and to new pattern objects of type 512
    int option153{};   // tag 153
    int option154{};   // tag 154
    int languageChoice{};   // tag 155
    double screenWidthMM{};   // tag 156
    int option157{};   // tag 157
    int option158{};   // tag 158
    int option159{};   // tag 159
    int option160{};   // tag 160
    int option161{};   // tag 161
    std::string text162{};   // tag 162
    int option163{};   // tag 163
    std::string text164{};   // tag 164
    std::string text165{};   // tag 165
    int option166{};   // tag 166
    int option167{};   // tag 167
    std::string text168{};   // tag 168
    std::array<std::string, 30> textList169{};   // tag 169
    std::string text170{};   // tag 170
    int defaultPieceCount{};   // tag 171: piece count per size of the default material entry of a new pattern
    int option172{};   // tag 172
    std::string text173{};   // tag 173
    std::vector<int> codeList174a{};   // tag 174
    std::vector<int> codeList174b{};   // tag 174
    int option175{};   // tag 175
    int option176{};   // tag 176
    int option180{};   // tag 180
    int option181{};   // tag 181
    int option182{};   // tag 182
    int option183{};   // tag 183
    double value184{};   // tag 184
    double value185{};   // tag 185
    double value186{};   // tag 186
    double value187{};   // tag 187
    int option188{};   // tag 188
    int option189{};   // tag 189
    int option190{};   // tag 190
    double value191{};   // tag 191
    std::string text192{};   // tag 192
    int option193{};   // tag 193
    std::string text194{};   // tag 194
    std::string text196{};   // tag 196
    std::string text197{};   // tag 197
    std::string text198{};   // tag 198
    int option199{};   // tag 199
    int option200{};   // tag 200
    int option201{};   // tag 201
    int option202{};   // tag 202
    int option203{};   // tag 203
    int option204{};   // tag 204
    int option205{};   // tag 205
    int option206{};   // tag 206
    int option207{};   // tag 207
    int option208{};   // tag 208
    int option209{};   // tag 209
    int option210{};   // tag 210
    std::string text211{};   // tag 211
    int option212{};   // tag 212
    std::string text213{};   // tag 213
    int option214{};   // tag 214
    int option217{};   // tag 217
    int option218{};   // tag 218
    int formulaMode{};   // tag 221: given to every new formula object of the formula model
};

// The one settings record of the formula model.
extern CProgramSettings theSettings;
