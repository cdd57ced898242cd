// config.dat and glibconfig.dat, and the start-up load and shut-down save of
// every configuration file.
//
// Both files are archives that begin with the text "QMKVT", the version and
// two reserved ints. config.dat then holds the display block, the palette and
// the other configuration values; glibconfig.dat holds all display settings.
// A reader takes each row only when the file's version holds it, so older
// files read with the defaults for the rows they lack; the writer always
// writes the current version with every row.
#pragma once

#include <filesystem>
#include <string>

#include "settings/config_values.h"
#include "settings/settings_file.h"

class CArchive;
class ISecretStore;

constexpr int kConfigVersion = 195;
inline const std::string kConfigMagic = "QMKVT";

// The values come back as they went in when a file is foreign or damaged.
// `version`, when given, receives the version of a file read completely.
CFileStatus ReadConfigArchive(CArchive& ar, CConfigValues& values, int* version = nullptr);
CFileStatus ReadDisplayArchive(CArchive& ar, CDisplaySettings& display);
// `version` below kConfigVersion writes the layout of that older version
// (the reader's tests build older files with it). The database password is
// never written: its row holds an empty text.
void WriteConfigArchive(CArchive& ar, const CConfigValues& values, int version = kConfigVersion);
void WriteDisplayArchive(CArchive& ar, const CDisplaySettings& display, int version = kConfigVersion);

CFileStatus ReadConfigFile(const std::filesystem::path& path, CConfigValues& values, int* version = nullptr);
CFileStatus WriteConfigFile(const std::filesystem::path& path, const CConfigValues& values);
CFileStatus ReadDisplayFile(const std::filesystem::path& path, CDisplaySettings& display);
CFileStatus WriteDisplayFile(const std::filesystem::path& path, const CDisplaySettings& display);

// Where the configuration files are.
struct CConfigPaths {
    std::filesystem::path config;   // config.dat
    std::filesystem::path display;  // glibconfig.dat
    std::filesystem::path theme;    // Custombar.dat
    // DigiConfig.dat and OPRConfig.dat; left empty, they are neither read
    // nor written.
    std::filesystem::path digitizer;
    std::filesystem::path photoInput;
};
// The files in the data folder of the data root.
CConfigPaths DefaultConfigPaths();

struct CConfigReport : CSettingsReport {
    // False when the database password could not be kept in (or read back
    // from) a key store; the caller tells the user that it is not kept.
    bool passwordKept = true;
};

// Reads config.dat, then glibconfig.dat, DigiConfig.dat (only after a
// config.dat of version 131 or later, which no longer holds the digitizer
// rows itself), OPRConfig.dat and Custombar.dat, whose values override the
// copies in config.dat. When config.dat is missing or foreign nothing else
// is read. A damaged file leaves the values it would have set as they
// were, and the next files are still read (DigiConfig.dat only after a
// config.dat read whole). The database password
// comes from `secrets` (may be null: no key store) unless config.dat still
// holds it as plain text from an older program.
CConfigReport LoadConfig(CConfigValues& values, ISecretStore* secrets,
                         const CConfigPaths& paths = DefaultConfigPaths());

// Writes config.dat, glibconfig.dat, DigiConfig.dat and OPRConfig.dat, and
// puts the database password in `secrets`. Custombar.dat is written by the
// theme pages (theme_file.h).
CConfigReport SaveConfig(const CConfigValues& values, ISecretStore* secrets,
                         const CConfigPaths& paths = DefaultConfigPaths());
