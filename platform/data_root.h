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

// Where the installed program keeps its shipped defaults: $QMKVT_SHARE when
// set, else the share folder of the install prefix.
std::filesystem::path SharedDefaults();

// The path of a file in the data root ("data/config.dat"); when it does not
// exist yet and the shipped defaults have it, that copy is put in place first.
std::filesystem::path DataFile(std::string_view relativePath);

// Folders that always exist below the data root.
inline constexpr std::string_view kStandardFolders[] = {
    "Ini", "data", "Dict", "Backup", "GMotif", "RuleLib", "Video",
};

}  // namespace qmkvt
