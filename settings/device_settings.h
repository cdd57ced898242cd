// The settings of the digitizer board and of photo and scan input, which
// DigiConfig.dat and OPRConfig.dat keep between runs. Every member starts at
// its default, except the digitizer's piece names: the first 38 come from
// the string table (SetDigitizerDefaults).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/types.h"

constexpr int kDigitizerKeyCount = 16;
constexpr int kDigitizerPieceNameCount = 56;
constexpr int kDigitizerDefaultPieceNames = 38;

struct CDigitizerSettings {
    // The function of each key of the digitizer cursor: key i has i + 1.
    std::array<int, kDigitizerKeyCount> nKeyFunction{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    int nDialogWidth = 730;      // the input dialog's size when it last closed, pixels
    int nDialogHeight = 428;
    int nModel = 23;             // data format and built-in serial settings
    int nComPort = 0;            // "COM%i" with nComPort + 1
    int nBoardSize = 1;          // 0 = 1524 x 1117.6 mm ... 5 = 304.8 x 304.8 mm
    int nMenuColumns = 8;        // the command menu drawn on the board
    int nMenuRows = 19;
    CPoint ptMenuA;              // menu corners on the board, 0.1 mm
    CPoint ptMenuB;
    CPoint ptMenuC;
    int nBaudIndex = 3;          // 1200, 2400, 4800, 9600, 19200, 38400
    int nReserved = 0;
    int nParity = 2;             // none, odd, even, mark, space
    int nDataBitsLess4 = 4;      // 4: eight data bits
    int nStopBits = 0;           // one, one and a half, two
    int bCustomComm = 0;         // these serial values replace the model's own
    int nResolution = 2;         // lines per mm or inch, by index
    int bXonXoff = 0;
    int nPollIndex = 1;          // reading-timer interval by index
    int nXonLimit = 6;
    int nXoffLimitLess1 = 11;
    int nCalibLengthX = 10000000;  // measured 1000 mm line, 1/10000 mm
    int nCalibLengthY = 5000000;   // measured 500 mm line, 1/10000 mm
    std::array<std::string, kDigitizerPieceNameCount> strPieceNames;
    int nDefaultPointKind = 2;   // kind of digitized points, 0 to 3

    friend bool operator==(const CDigitizerSettings&, const CDigitizerSettings&) = default;
};

struct CPhotoInputSettings {
    int nLocateMode = 2;         // 0 camera with marks, 1 scanner, 2 camera with stored lines
    int nPictureType = 1;        // structure drawing or pattern drawing
    double dLocateWidth = 1000.0;   // the positioning area, mm
    double dLocateHeight = 1000.0;
    int nSquaresX = 4;           // squares along the positioning frame's edges
    int nSquaresY = 4;
    int nDpiX = 300;             // scanner resolution
    int nDpiY = 300;
    std::string strLastImage;    // the image file dialog starts in its folder
    int nReserved = 1;
    int bLinesRecognised = 0;
    int nRecognisedWidth = 0;    // pixels of the image the lines came from
    int nRecognisedHeight = 0;
    std::vector<CPoint> lstLocateLines;
    int bLastImageQueued = 0;

    friend bool operator==(const CPhotoInputSettings&, const CPhotoInputSettings&) = default;
};

// Every digitizer value to its default, the piece names from the string
// table (the names of the interface language).
void SetDigitizerDefaults(CDigitizerSettings& settings);
