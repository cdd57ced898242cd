// The one folder that holds what the program keeps beside itself: settings,
// data files, dictionaries, backups and libraries.
#pragma once

#include <filesystem>
#include <string_view>

namespace qmkvt {

// $QMKVT_HOME when set, else $XDG_DATA_HOME/qmkvt, else ~/.local/share/qmkvt.
// Created on first use.
std::filesystem::path DataRoot();

// A sub-folder of the data root ("Ini", "data", "Dict", "Backup", ...),
// created on first use. An empty name gives the data root itself.
std::filesystem::path DataFolder(std::string_view name);

// Where the program finds its shipped defaults and language libraries:
// $QMKVT_SHARE when set, else share/qmkvt beside the program's folder (the
// install's bin/ and the build tree's app/ both have one), else the share
// folder of the install prefix.
std::filesystem::path SharedDefaults();
// The same for a program in programFolder.
std::filesystem::path SharedDefaultsFor(const std::filesystem::path& programFolder);
// The folder of the running program; empty when it cannot be told.
std::filesystem::path ProgramFolder();
// Puts the program in another folder, for a test that starts the program's
// window in its own process as if it were the program; empty: its own.
void SetProgramFolder(const std::filesystem::path& folder);

// The path of a file in the data root ("data/config.dat"); when it does not
// exist yet and the shipped defaults have it, that copy is put in place first.
std::filesystem::path DataFile(std::string_view relativePath);

// Folders that always exist below the data root.
inline constexpr std::string_view kStandardFolders[] = {
    "Ini", "data", "Dict", "Backup", "GMotif", "RuleLib", "Video",
};

}  // namespace qmkvt
