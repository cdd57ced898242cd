#include "settings/device_files.h"

#include <cstdint>
#include <string>

#include "platform/archive.h"
#include "settings/row_stream.h"

namespace {

const std::string kDeviceMagic = "QMKVT";

template <class Io>
void WalkDigitizer(Io& io, CDigitizerSettings& s) {
    io.Value(s.nKeyFunction);
    for (int* v : {&s.nDialogWidth, &s.nDialogHeight, &s.nModel, &s.nComPort, &s.nBoardSize, &s.nMenuColumns,
                   &s.nMenuRows})
        io.Value(*v);
    for (CPoint* p : {&s.ptMenuA, &s.ptMenuB, &s.ptMenuC}) io.Value(*p);
    for (int* v : {&s.nBaudIndex, &s.nReserved, &s.nParity, &s.nDataBitsLess4, &s.nStopBits, &s.bCustomComm,
                   &s.nResolution, &s.bXonXoff, &s.nPollIndex, &s.nXonLimit, &s.nXoffLimitLess1, &s.nCalibLengthX,
                   &s.nCalibLengthY})
        io.Value(*v);
    io.Value(s.strPieceNames);
    io.Value(s.nDefaultPointKind);
}

template <class Io>
void WalkPhotoInput(Io& io, CPhotoInputSettings& s) {
    io.Value(s.nLocateMode);
    io.Value(s.nPictureType);
    io.Value(s.dLocateWidth);
    io.Value(s.dLocateHeight);
    for (int* v : {&s.nSquaresX, &s.nSquaresY, &s.nDpiX, &s.nDpiY}) io.Value(*v);
    io.Value(s.strLastImage);
    for (int* v : {&s.nReserved, &s.bLinesRecognised, &s.nRecognisedWidth, &s.nRecognisedHeight}) io.Value(*v);
    io.List(s.lstLocateLines, kEveryVersion);
    io.Value(s.bLastImageQueued);
}

// The values change only when the whole file was read.
template <class Settings, class Walk>
CFileStatus ReadDevice(CArchive& ar, Settings& settings, Walk walk) {
    std::string magic;
    ar >> magic;
    if (magic != kDeviceMagic) return {CFileStatus::foreign, {}};
    std::int32_t version = 0;
    ar >> version;
    Settings read = settings;
    CRowReader reader(ar, kDeviceSettingsVersion);
    walk(reader, read);
    settings = std::move(read);
    return CFileStatus::Ok();
}

template <class Settings, class Walk>
void WriteDevice(CArchive& ar, const Settings& settings, Walk walk) {
    ar << kDeviceMagic << static_cast<std::int32_t>(kDeviceSettingsVersion);
    Settings copy = settings;
    CRowWriter writer(ar, kDeviceSettingsVersion);
    walk(writer, copy);
}

// Another program's file is passed over without a word.
CFileStatus Quiet(CFileStatus status) {
    return status.state == CFileStatus::foreign ? CFileStatus{CFileStatus::missing, {}} : status;
}

constexpr auto kDigitizerWalk = [](auto& io, CDigitizerSettings& s) { WalkDigitizer(io, s); };
constexpr auto kPhotoInputWalk = [](auto& io, CPhotoInputSettings& s) { WalkPhotoInput(io, s); };

}  // namespace

CFileStatus ReadDigitizerArchive(CArchive& ar, CDigitizerSettings& settings) {
    return ReadDevice(ar, settings, kDigitizerWalk);
}

void WriteDigitizerArchive(CArchive& ar, const CDigitizerSettings& settings) {
    WriteDevice(ar, settings, kDigitizerWalk);
}

CFileStatus ReadPhotoInputArchive(CArchive& ar, CPhotoInputSettings& settings) {
    return ReadDevice(ar, settings, kPhotoInputWalk);
}

void WritePhotoInputArchive(CArchive& ar, const CPhotoInputSettings& settings) {
    WriteDevice(ar, settings, kPhotoInputWalk);
}

CFileStatus ReadDigitizerFile(const std::filesystem::path& path, CDigitizerSettings& settings) {
    return Quiet(ReadSettingsFile(path, [&](CArchive& ar) { return ReadDigitizerArchive(ar, settings); }));
}

CFileStatus WriteDigitizerFile(const std::filesystem::path& path, const CDigitizerSettings& settings) {
    return WriteSettingsFile(path, [&](CArchive& ar) { WriteDigitizerArchive(ar, settings); });
}

CFileStatus ReadPhotoInputFile(const std::filesystem::path& path, CPhotoInputSettings& settings) {
    return Quiet(ReadSettingsFile(path, [&](CArchive& ar) { return ReadPhotoInputArchive(ar, settings); }));
}

CFileStatus WritePhotoInputFile(const std::filesystem::path& path, const CPhotoInputSettings& settings) {
    return WriteSettingsFile(path, [&](CArchive& ar) { WritePhotoInputArchive(ar, settings); });
}
