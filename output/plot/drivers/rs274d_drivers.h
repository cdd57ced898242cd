// Cutting tables that read RS274D-style commands: knife up and down with
// coordinates, notches cut while the knife passes them, drill holes, text,
// pauses and piece numbers. The seven tables differ in strings, units and
// line ends, which each class gives as its profile.
#pragma once

#include "output/plot/plotter_driver.h"

// What one table writes; formats without their line end, which the driver
// adds when the table wants CR LF.
struct CRs274dProfile {
    const char* name;
    double unitsPerMM;
    bool crlf;
    const char* begin[3];          // written by BeginPlot, null-terminated list
    const char* end;
    const char* drill[3];          // kinds 2, 3, 5; "%d" twice (or four times)
    bool drillTwice;               // the point written twice
    bool drillAnyKind;             // one format for every kind (drill[0])
    const char* cutterText;        // null: nothing
    const char* pause;             // null: nothing
    const char* pieceNumber;
    int knifeUp;                   // 0 "M15*X%dY%d*" at the knife, 1 "M15*"
    bool immediateNotches;         // notches written at once, M14 only after a lift
    bool markerRecord;             // the marker record after the header
};

class CRs274dDriver : public CPlotterDriver {
public:
    CRs274dDriver(CPlotOutFile* out, CDevicePlotDC* context, const CRs274dProfile& profile)
        : CPlotterDriver(out, context), profile(profile) {
        pen = -1;
        lineType = -1;
        width = -1.0;
    }
    int IsCutter() override { return 1; }
    std::string GetName() override { return profile.name; }
    double GetUnitsPerMM() override { return profile.unitsPerMM; }
    void SelectCutTool(int, int, double, double) override {}
    void SelectPen(int, int, double, double) override {}
    void SetPenColor(int, COLORREF) override {}
    void BeginPlot(int w, int h, int pen) override;
    int BeginFrame(int w, int h, int pen) override;
    void EndPlot() override { Line(profile.end); }
    void PenUpTo(int x, int y) override;
    void PenDownTo(int x, int y) override;
    void DrillAt(int x, int y, int kind, int size) override;
    void AddNotch(int kind, const CPoint* sixPoints) override;
    void CutterText(int x, int y, const std::string& text) override;
    void PauseAt(int x, int y) override;
    void PieceNumber(int number) override;
    void KnifeUp() override;

    // The marker record's name and size (cm); nothing in the program sets
    // them yet.
    double markerLengthCM = 0, markerWidthCM = 0;

private:
    void Line(const std::string& text);
    std::string Format(const char* format, int a, int b) const;

    const CRs274dProfile& profile;
    int frameOffsetX = 0;
    int rollLength = 0;
    CPoint knifePos;
    int knifeLifted = 0;
};

// The seven tables by their type names.
const CRs274dProfile* Rs274dProfileOf(const std::string& typeName);
