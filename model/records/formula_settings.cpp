#include "model/records/formula_settings.h"

#include <cstdint>
#include <variant>

#include "platform/archive.h"

CProgramSettings theSettings;

namespace {

using S = CProgramSettings;
using Member = std::variant<int S::*, COLORREF S::*, float S::*, double S::*, std::string S::*, LOGFONT S::*,
                            std::array<int, 15> S::*, std::array<std::string, 30> S::*, std::vector<int> S::*>;

// A stored field: its tag and where it lives. The member's type gives the
// value's form on the stream; tag 174 carries both code lists.
struct SettingsField {
    int tag;
    Member member;
};

// Every stored field by ascending tag.
const SettingsField kFields[] = {
    {1, &S::lengthUnit},
    {2, &S::lengthPrecision},
    {3, &S::option3},
    {4, &S::option4},
    {5, &S::markDotRadius},
    {6, &S::option6},
    {7, &S::squareDotSize},
    {8, &S::extraLineWidth},
    {9, &S::option9},
    {10, &S::nearestSearchEnabled},
    {11, &S::option11},
    {12, &S::option12},
    {13, &S::option13},
    {15, &S::option15},
    {16, &S::option16},
    {17, &S::plotPenWidth},
    {18, &S::plotPointMarkSize},
    {19, &S::plotPatternLength1},
    {20, &S::plotPatternLength2},
    {21, &S::plotPatternLength3},
    {22, &S::pieceOption22},
    {23, &S::option23},
    {24, &S::option24},
    {25, &S::pieceOption25},
    {26, &S::pieceOption26},
    {27, &S::pieceOption27},
    {28, &S::pieceOption28},
    {29, &S::plotLineTypeA},
    {30, &S::plotLineTypeB},
    {31, &S::option31},
    {32, &S::option32},
    {33, &S::option33},
    {34, &S::pieceOption34},
    {35, &S::option35},
    {36, &S::option36},
    {37, &S::option37},
    {38, &S::option38},
    {39, &S::option39},
    {40, &S::valueLabelColour},
    {41, &S::colour41},
    {42, &S::colour42},
    {43, &S::colour43},
    {44, &S::colour44},
    {45, &S::defaultDrawColour},
    {46, &S::colour46},
    {47, &S::colour47},
    {48, &S::colour48},
    {49, &S::colour49},
    {50, &S::colour50},
    {51, &S::colour51},
    {52, &S::colour52},
    {53, &S::colour53},
    {54, &S::colour54},
    {55, &S::colour55},
    {56, &S::colour56},
    {57, &S::colour57},
    {58, &S::font58},
    {59, &S::pieceTextFont},
    {60, &S::textFont},
    {61, &S::font61},
    {62, &S::valueLabelFont},
    {63, &S::font63},
    {64, &S::objectLabelFont},
    {65, &S::objectLabelFormat1},
    {66, &S::objectLabelFormat2},
    {67, &S::objectOption67},
    {68, &S::objectOption68},
    {69, &S::objectOption69},
    {70, &S::clampObjectVectors},
    {71, &S::objectVectorLimit},
    {72, &S::objectVectorLength},
    {73, &S::objectLabelSize},
    {74, &S::option74},
    {75, &S::option75},
    {76, &S::option76},
    {77, &S::option77},
    {78, &S::pieceOption78},
    {79, &S::pieceOption79},
    {80, &S::pieceOption80},
    {81, &S::pieceOption81},
    {82, &S::option82},
    {83, &S::option83},
    {84, &S::option84},
    {85, &S::showValueLabels},
    {86, &S::valueLabelOption86},
    {87, &S::option87},
    {88, &S::option88},
    {89, &S::valueLabelOption89},
    {90, &S::option90},
    {91, &S::option91},
    {92, &S::option92},
    {93, &S::textsToScale},
    {94, &S::fixedTextHeight},
    {95, &S::option95},
    {96, &S::option96},
    {97, &S::objectDefault97},
    {98, &S::objectDefault98},
    {99, &S::objectDefault99},
    {100, &S::objectDefault100},
    {101, &S::objectDefault101},
    {103, &S::objectDefault103},
    {104, &S::objectDefault104},
    {105, &S::objectDefault105},
    {106, &S::option106},
    {107, &S::objectDefault107},
    {108, &S::objectDefault108},
    {109, &S::objectDefault109},
    {110, &S::option110},
    {111, &S::objectDefault111},
    {113, &S::objectDefault113},
    {114, &S::objectDefault114},
    {115, &S::objectDefault115},
    {116, &S::objectDefault116},
    {117, &S::option117},
    {118, &S::objectDefault118},
    {119, &S::objectDefault119},
    {120, &S::objectDefaultTable120},
    {121, &S::objectDefaultTable121},
    {122, &S::objectDefaultTable122},
    {123, &S::objectDefaultTable123},
    {124, &S::objectDefaultTable124},
    {125, &S::objectDefault125},
    {126, &S::objectDefault126},
    {127, &S::objectDefault127},
    {129, &S::objectDefault129},
    {130, &S::objectDefault130},
    {131, &S::objectDefault131},
    {132, &S::objectDefault132},
    {133, &S::objectDefault133},
    {134, &S::objectDefault134},
    {136, &S::objectDefault136},
    {137, &S::objectDefault137},
    {138, &S::objectDefault138},
    {139, &S::objectDefault139},
    {141, &S::objectDefault141},
    {142, &S::objectDefault142},
    {143, &S::option143},
    {144, &S::option144},
    {145, &S::option145},
    {146, &S::objectDefault146},
    {147, &S::objectDefault147},
    {148, &S::objectDefault148},
    {149, &S::option149},
    {150, &S::newElementColour},
    {151, &S::newLineStyle},
    {152, &S::newLineWidth},
    {153, &S::option153},
    {154, &S::option154},
    {155, &S::languageChoice},
    {156, &S::screenWidthMM},
    {157, &S::option157},
    {158, &S::option158},
    {159, &S::option159},
    {160, &S::option160},
    {161, &S::option161},
    {162, &S::text162},
    {163, &S::option163},
    {164, &S::text164},
    {165, &S::text165},
    {166, &S::option166},
    {167, &S::option167},
    {168, &S::text168},
    {169, &S::textList169},
    {170, &S::text170},
    {171, &S::defaultPieceCount},
    {172, &S::option172},
    {173, &S::text173},
    {174, &S::codeList174a},
    {175, &S::option175},
    {176, &S::option176},
    {180, &S::option180},
    {181, &S::option181},
    {182, &S::option182},
    {183, &S::option183},
    {184, &S::value184},
    {185, &S::value185},
    {186, &S::value186},
    {187, &S::value187},
    {188, &S::option188},
    {189, &S::option189},
    {190, &S::option190},
    {191, &S::value191},
    {192, &S::text192},
    {193, &S::option193},
    {194, &S::text194},
    {195, &S::option195},
    {196, &S::text196},
    {197, &S::text197},
    {198, &S::text198},
    {199, &S::option199},
    {200, &S::option200},
    {201, &S::option201},
    {202, &S::option202},
    {203, &S::option203},
    {204, &S::option204},
    {205, &S::option205},
    {206, &S::option206},
    {207, &S::option207},
    {208, &S::option208},
    {209, &S::option209},
    {210, &S::option210},
    {211, &S::text211},
    {212, &S::option212},
    {213, &S::text213},
    {214, &S::option214},
    {215, &S::option215},
    {216, &S::option216},
    {217, &S::option217},
    {218, &S::option218},
    {219, &S::showAuxiliary},
    {220, &S::auxiliaryColour},
    {221, &S::formulaMode},
};

constexpr int kLastTag = 221;

const SettingsField* FindField(int tag) {
    for (const SettingsField& f : kFields)
        if (f.tag == tag) return &f;
    return nullptr;
}

void ReadCodes(CArchive& ar, std::vector<int>& codes) {
    codes.resize(ar.ReadCount(4));
    for (int& c : codes) ar >> c;
}

void WriteCodes(CArchive& ar, const std::vector<int>& codes) {
    ar << static_cast<std::int32_t>(codes.size());
    for (int c : codes) ar << static_cast<std::int32_t>(c);
}

// Reads or writes one value; the overloads pick the form by the field's type.
struct ValueReader {
    CArchive& ar;
    S& s;
    template <class T>
    void operator()(T S::*m) { ar >> (s.*m); }
    void operator()(std::array<int, 15> S::*m) { for (int& v : s.*m) ar >> v; }
    void operator()(std::array<std::string, 30> S::*m) { for (std::string& v : s.*m) ar >> v; }
    void operator()(std::vector<int> S::*) {
        ReadCodes(ar, s.codeList174a);
        ReadCodes(ar, s.codeList174b);
    }
};

struct ValueWriter {
    CArchive& ar;
    const S& s;
    void operator()(int S::*m) { ar << static_cast<std::int32_t>(s.*m); }
    template <class T>
    void operator()(T S::*m) { ar << (s.*m); }
    void operator()(std::array<int, 15> S::*m) { for (int v : s.*m) ar << static_cast<std::int32_t>(v); }
    void operator()(std::array<std::string, 30> S::*m) { for (const std::string& v : s.*m) ar << v; }
    void operator()(std::vector<int> S::*) {
        WriteCodes(ar, s.codeList174a);
        WriteCodes(ar, s.codeList174b);
    }
};

LOGFONT GuiFont(const CFormulaSystemDefaults& system, int height, const char* face) {
    LOGFONT f = system.guiFont;
    if (height) f.lfHeight = height;
    if (face) f.lfFaceName = face;
    return f;
}

}  // namespace

void CProgramSettings::SetDefaults(const CFormulaSystemDefaults& system) {
    lengthUnit = 2;
    lengthPrecision = 100;
    option3 = 1;
    option4 = 0;
    markDotRadius = 2;
    option6 = 5;
    squareDotSize = 6;
    extraLineWidth = 0.4f;
    option9 = 1;
    nearestSearchEnabled = 1;
    option11 = 1;
    option12 = 1;
    option13 = 10;
    option15 = 0;
    option16 = 2;
    plotPenWidth = 3500;
    plotPointMarkSize = 10000;
    plotPatternLength1 = 30000;
    plotPatternLength2 = 20000;
    plotPatternLength3 = 80000;
    pieceOption22 = 1;
    option23 = 30000;
    option24 = 80000;
    pieceOption25 = 0;
    pieceOption26 = 1;
    pieceOption27 = 1;
    pieceOption28 = 1;
    plotLineTypeA = 0;
    plotLineTypeB = 1;
    option31 = 0;
    option32 = 1;
    option33 = 1;
    pieceOption34 = 1;
    option35 = 1;
    option36 = 0;
    option37 = 10000;
    option38 = 10000;
    option39 = 0;
    valueLabelColour = RGB(123, 123, 123);
    colour41 = RGB(255, 255, 255);
    colour42 = RGB(0, 0, 0);
    colour43 = RGB(200, 0, 0);
    colour44 = RGB(255, 255, 255);
    defaultDrawColour = RGB(255, 0, 0);
    colour46 = RGB(0, 255, 0);
    colour47 = RGB(0, 0, 255);
    colour48 = RGB(123, 123, 123);
    colour49 = RGB(0, 0, 0);
    colour50 = RGB(214, 241, 241);
    colour51 = RGB(255, 200, 200);
    colour52 = RGB(255, 128, 64);
    colour53 = RGB(255, 0, 255);
    colour54 = RGB(236, 233, 216);
    colour55 = system.buttonFace;
    colour56 = system.windowText;
    colour57 = RGB(0, 86, 240);
    auxiliaryColour = RGB(190, 190, 190);
    font58 = GuiFont(system, 0, nullptr);
    pieceTextFont = GuiFont(system, 0, nullptr);
    textFont = GuiFont(system, 0, nullptr);
    font61 = GuiFont(system, -15, "MS Sans Serif");
    valueLabelFont = GuiFont(system, 0, nullptr);
    font63 = GuiFont(system, -16, nullptr);
    objectLabelFont = GuiFont(system, 0, nullptr);
    objectLabelFormat1 = "&P";
    objectLabelFormat2 = "&M";
    objectOption67 = 1;
    objectOption68 = 1;
    objectOption69 = 0;
    clampObjectVectors = 1;
    objectVectorLimit = 1000000;
    objectVectorLength = 150000;
    objectLabelSize = -1;
    option74 = 0;
    option75 = 1;
    option76 = 1000000;
    option77 = 150000;
    pieceOption78 = 1;
    pieceOption79 = 1;
    pieceOption80 = 1;
    pieceOption81 = 0;
    option82 = 1;
    option83 = 2;
    option84 = 1;
    showValueLabels = 1;
    valueLabelOption86 = 1;
    option87 = 1;
    option88 = 0;
    valueLabelOption89 = 1;
    option90 = 1;
    option91 = 1;
    option92 = 100000;
    textsToScale = 0;
    fixedTextHeight = 20000;
    option95 = 1;
    option96 = 1;
    option195 = 0;
    option215 = 1;
    option216 = 1;
    showAuxiliary = 1;
    objectDefault97 = 1;
    objectDefault98 = 35000;
    objectDefault99 = 50000;
    objectDefault100 = 0.0;
    objectDefault101 = 0;
    objectDefault103 = 2;
    objectDefault104 = 100000;
    objectDefault105 = 1;
    option106 = 100000;
    objectDefault107 = 0;
    objectDefault108 = 0;
    objectDefault109 = 0;
    option110 = 0;
    objectDefault111 = 0;
    objectDefault113 = 25000;
    objectDefault114 = 0;
    objectDefault115 = 0;
    objectDefault116 = 0;
    option117 = 0;
    objectDefault118 = 0;
    objectDefault119 = 0.0;
    objectDefaultTable120.fill(150000);
    objectDefaultTable121.fill(60000);
    objectDefaultTable122.fill(50000);
    objectDefaultTable123.fill(40000);
    objectDefaultTable124.fill(60000);
    objectDefault125 = 1;
    objectDefault126 = 0;
    objectDefault127 = 0;
    objectDefault129 = 25000;
    objectDefault130 = 50000;
    objectDefault131 = 50000;
    objectDefault132 = 50000;
    objectDefault133 = 1;
    objectDefault134 = 0;
    objectDefault136 = 35000;
    objectDefault137 = 50000;
    objectDefault138 = 1;
    objectDefault139 = 0;
    objectDefault141 = 35000;
    objectDefault142 = 50000;
    option143 = 1;
    option144 = 1;
    option145 = 1;
    objectDefault146 = 3;
    objectDefault147 = 100000;
    objectDefault148 = 100000;
    option149 = 0;
    newElementColour = RGB(0, 0, 0);
    newLineStyle = 0;
    newLineWidth = 1;
    option153 = 0;
    option154 = 0;
    languageChoice = system.languageId == 0x0804 || system.languageId == 0x1004 ? 0 : 2;
    screenWidthMM = system.screenWidthMM;
    option157 = 1;
    option158 = 10;
    option159 = 1;
    option160 = 1;
    option161 = 0;
    text162 = std::string();
    option163 = 0;
    text164 = std::string();
    text165 = std::string();
    option166 = 15;
    option167 = 0;
    text168 = std::string();
    textList169.fill(std::string());
    text170 = std::string();
    defaultPieceCount = 1;
    option172 = 0;
    text173 = std::string();
    codeList174a = {0x801C, 0x801D, 0x802C, 0x803D};
    codeList174b.clear();
    option175 = 0;
    option176 = 1;
    option180 = 0;
    option181 = 0;
    option182 = 0;
    option183 = 1;
    value184 = 0.0;
    value185 = 0.0;
    value186 = 0.0;
    value187 = 0.0;
    option188 = 1;
    option189 = 0;
    option190 = 1;
    value191 = 1.0;
    text192 = std::string();
    option193 = 1;
    text194 = std::string();
    text196 = std::string();
    text197 = std::string();
    text198 = std::string();
    option199 = 0;
    option200 = 0;
    option201 = 0;
    option202 = 0;
    option203 = 0;
    option204 = 0;
    option205 = 2;
    option206 = 0;
    option207 = 2;
    option208 = 0;
    option209 = 1000;
    option210 = 1000;
    text211 = std::string();
    option212 = 0;
    text213 = std::string();
    option217 = 0;
    option218 = 0;
    formulaMode = 1;
}

int CProgramSettings::Read(CArchive& ar) {
    try {
        std::string magic;
        ar >> magic;
        if (magic != kMagic) return 0;
        std::int32_t version = 0, reserved = 0;
        ar >> version;
        if (version > kVersion) return 0;
        ar >> reserved >> reserved;
        for (;;) {
            std::int32_t tag = 0;
            ar >> tag;
            const SettingsField* field = tag > 0 && tag <= kLastTag ? FindField(tag) : nullptr;
            if (!field) return 1;
            std::visit(ValueReader{ar, *this}, field->member);
        }
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CProgramSettings::Write(CArchive& ar) const {
    ar << std::string(kMagic) << static_cast<std::int32_t>(kVersion) << std::int32_t(0) << std::int32_t(0);
    for (const SettingsField& f : kFields) {
        ar << static_cast<std::int32_t>(f.tag);
        std::visit(ValueWriter{ar, *this}, f.member);
    }
    ar << std::int32_t(0);
    return 1;
}
