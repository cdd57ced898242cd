#include "settings/config_files.h"

#include <cstdint>

#include "platform/archive.h"
#include "platform/data_root.h"
#include "settings/config_rows.h"
#include "settings/device_files.h"
#include "settings/secret_store.h"
#include "settings/theme_file.h"

namespace {

// Older config.dat files kept the digitizer settings among their own rows.
constexpr int kLastVersionWithDigitizerRows = 130;

// Reads the magic text, the version and the reserved ints; on success
// `version` is the file's version. A newer program's rows are unknown, so
// its files are not read at all.
CFileStatus ReadHeader(CArchive& ar, int& version) {
    std::string magic;
    ar >> magic;
    if (magic != kConfigMagic)
        return {CFileStatus::foreign, "is not a settings file of this program; it was not used."};
    std::int32_t v;
    ar >> v;
    if (v > kConfigVersion)
        return {CFileStatus::foreign, "was written by a newer version of the program (version " +
                                          std::to_string(v) + "); it was not used."};
    if (v < 0) return {CFileStatus::damaged, "is damaged (bad version); its values were not used."};
    std::int32_t reserved;
    ar >> reserved >> reserved;
    version = v;
    return CFileStatus::Ok();
}

void WriteHeader(CArchive& ar, int version) {
    ar << kConfigMagic << static_cast<std::int32_t>(version) << std::int32_t{0} << std::int32_t{0};
}

bool WantsPassword(const CConfigValues& values) {
    return !values.DatabaseServer.empty() || !values.DatabaseUser.empty();
}

const char kPasswordNotKept[] =
    "The database password is not kept: ";
const char kPasswordNotKeptEnd[] = ". It has to be entered again in the database settings.";

}  // namespace

CFileStatus ReadConfigArchive(CArchive& ar, CConfigValues& values, int* fileVersion) {
    int version = 0;
    CFileStatus header = ReadHeader(ar, version);
    if (header.state != CFileStatus::ok) return header;
    CConfigValues read = values;
    CRowReader reader(ar, version);
    config_rows::WalkConfig(reader, read);
    values = std::move(read);
    if (fileVersion) *fileVersion = version;
    return CFileStatus::Ok();
}

CFileStatus ReadDisplayArchive(CArchive& ar, CDisplaySettings& display) {
    int version = 0;
    CFileStatus header = ReadHeader(ar, version);
    if (header.state != CFileStatus::ok) return header;
    CDisplaySettings read = display;
    CRowReader reader(ar, version);
    config_rows::WalkDisplay(reader, read, config_rows::kDisplayFile);
    display = std::move(read);
    return CFileStatus::Ok();
}

void WriteConfigArchive(CArchive& ar, const CConfigValues& values, int version) {
    WriteHeader(ar, version);
    CConfigValues copy = values;
    CRowWriter writer(ar, version);
    config_rows::WalkConfig(writer, copy);
}

void WriteDisplayArchive(CArchive& ar, const CDisplaySettings& display, int version) {
    WriteHeader(ar, version);
    CDisplaySettings copy = display;
    CRowWriter writer(ar, version);
    config_rows::WalkDisplay(writer, copy, config_rows::kDisplayFile);
}

CFileStatus ReadConfigFile(const std::filesystem::path& path, CConfigValues& values, int* version) {
    return ReadSettingsFile(path, [&](CArchive& ar) { return ReadConfigArchive(ar, values, version); });
}

CFileStatus WriteConfigFile(const std::filesystem::path& path, const CConfigValues& values) {
    return WriteSettingsFile(path, [&](CArchive& ar) { WriteConfigArchive(ar, values); });
}

CFileStatus ReadDisplayFile(const std::filesystem::path& path, CDisplaySettings& display) {
    return ReadSettingsFile(path, [&](CArchive& ar) { return ReadDisplayArchive(ar, display); });
}

CFileStatus WriteDisplayFile(const std::filesystem::path& path, const CDisplaySettings& display) {
    return WriteSettingsFile(path, [&](CArchive& ar) { WriteDisplayArchive(ar, display); });
}

CConfigPaths DefaultConfigPaths() {
    return {qmkvt::DataFile("data/config.dat"), qmkvt::DataFile("data/glibconfig.dat"),
            qmkvt::DataFile("data/Custombar.dat"), qmkvt::DataFile("data/DigiConfig.dat"),
            qmkvt::DataFile("data/OPRConfig.dat")};
}

CConfigReport LoadConfig(CConfigValues& values, ISecretStore* secrets, const CConfigPaths& paths) {
    CConfigReport report;
    // What a writer killed during the last run left behind goes first, also
    // for the files this start does not read.
    for (const std::filesystem::path* p : {&paths.config, &paths.display, &paths.theme, &paths.digitizer, &paths.photoInput})
        if (!p->empty()) RemoveStaleSettingsTemporaries(*p);
    int version = 0;
    const CFileStatus config = ReadConfigFile(paths.config, values, &version);
    report.Add(config);
    if (config.state == CFileStatus::missing || config.state == CFileStatus::foreign) return report;

    if (values.DatabasePassword.empty() && WantsPassword(values)) {
        std::string error = "no key store is available on this desktop";
        std::string password;
        if (secrets && secrets->Read(kDatabasePasswordKey, password, error)) {
            values.DatabasePassword = password;
        } else {
            report.passwordKept = false;
            report.Note(kPasswordNotKept + error + kPasswordNotKeptEnd);
        }
    }

    report.Add(ReadDisplayFile(paths.display, values.Display));
    // A damaged config.dat tells no version: the digitizer file may belong
    // to its older rows and is left alone.
    if (!paths.digitizer.empty() && config.state == CFileStatus::ok && version > kLastVersionWithDigitizerRows)
        report.Add(ReadDigitizerFile(paths.digitizer, values.Digitizer));
    if (!paths.photoInput.empty()) report.Add(ReadPhotoInputFile(paths.photoInput, values.PhotoInput));

    CThemeFile themes;
    const CFileStatus theme = ReadThemeFile(paths.theme, themes);
    report.Add(theme);
    if (theme.state == CFileStatus::ok) ApplyTheme(themes, values);
    return report;
}

CConfigReport SaveConfig(const CConfigValues& values, ISecretStore* secrets, const CConfigPaths& paths) {
    CConfigReport report;
    report.Add(WriteConfigFile(paths.config, values));
    report.Add(WriteDisplayFile(paths.display, values.Display));
    if (!paths.digitizer.empty()) report.Add(WriteDigitizerFile(paths.digitizer, values.Digitizer));
    if (!paths.photoInput.empty()) report.Add(WritePhotoInputFile(paths.photoInput, values.PhotoInput));

    std::string error = "no key store is available on this desktop";
    if (values.DatabasePassword.empty()) {
        // A cleared password must not come back from the key store. Without
        // a database login nothing reads it, and the key store is left alone.
        if (secrets && WantsPassword(values)) secrets->Remove(kDatabasePasswordKey, error);
    } else if (!secrets || !secrets->Write(kDatabasePasswordKey, values.DatabasePassword, error)) {
        report.passwordKept = false;
        report.Note(kPasswordNotKept + error + kPasswordNotKeptEnd);
    }
    return report;
}
