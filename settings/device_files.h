// DigiConfig.dat and OPRConfig.dat: archives that begin with the text
// "QMKVT" and the version (written 100, not checked when read), followed by
// every value of the digitizer or photo-input settings in a fixed order.
//
// A file that begins otherwise belongs to another program and is left
// alone without a word. A file that ends early or holds an impossible count
// is damaged: the settings stay as they were and the caller is told.
#pragma once

#include <filesystem>

#include "settings/device_settings.h"
#include "settings/settings_file.h"

class CArchive;

constexpr int kDeviceSettingsVersion = 100;

CFileStatus ReadDigitizerArchive(CArchive& ar, CDigitizerSettings& settings);
void WriteDigitizerArchive(CArchive& ar, const CDigitizerSettings& settings);
CFileStatus ReadPhotoInputArchive(CArchive& ar, CPhotoInputSettings& settings);
void WritePhotoInputArchive(CArchive& ar, const CPhotoInputSettings& settings);

// A missing file, or one of another program, gives `missing`: nothing read.
CFileStatus ReadDigitizerFile(const std::filesystem::path& path, CDigitizerSettings& settings);
CFileStatus WriteDigitizerFile(const std::filesystem::path& path, const CDigitizerSettings& settings);
CFileStatus ReadPhotoInputFile(const std::filesystem::path& path, CPhotoInputSettings& settings);
CFileStatus WritePhotoInputFile(const std::filesystem::path& path, const CPhotoInputSettings& settings);
