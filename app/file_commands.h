// The four basic file commands, New, Open, Save and Save As, with their
// checks: the save prompt for a modified design, the untitled name, the
// read-only target, the extra copy on saving and the name Save As proposes.
// They talk to the document and the user through IFileCommandHost, so that
// tests can run them without windows.
#pragma once

#include <optional>
#include <string>

#include "tools/base/command_ids.h"

// Command ids of the file menu.


class IFileCommandHost {
public:
    virtual ~IFileCommandHost() = default;

    // ---- The document ----
    virtual bool HasStyle() const = 0;
    virtual bool IsModified() const = 0;
    virtual void SetModified(bool modified) = 0;
    virtual std::string GetPathName() const = 0;
    virtual void SetPathName(const std::string& path, bool addToRecentList) = 0;
    virtual std::string GetStyleName() const = 0;
    virtual void NewStyle() = 0;
    virtual bool OpenFile(const std::string& path) = 0;
    virtual bool SaveFile(const std::string& path, bool primary) = 0;

    // ---- The rest of the program ----
    // The current tool drops what it holds.
    virtual void ResetCurrentTool() = 0;
    // The view, the bars and the lists follow a new style.
    virtual void AfterNewStyle() = 0;
    // A message box (MB_ flags); returns IDYES, IDNO, IDCANCEL or IDOK.
    virtual int MessageBox(const std::string& text, unsigned type) = 0;
    // The file dialogs; nothing when the user cancels.
    virtual std::optional<std::string> ChooseOpenPath(const std::string& initialName, const std::string& filter) = 0;
    virtual std::optional<std::string> ChooseSavePath(const std::string& proposedName, const std::string& initialFolder) = 0;
};

// Where files are looked for and copies kept.
struct CFileCommandSettings {
    std::string lastDesignPath;     // a file or a folder; empty at first
    std::string defaultFolder;      // used when there is no last path
    bool saveOnlyToFixedFolder = false;
    std::string fixedFolder;
    bool saveCopy = false;
    std::string copyFolder;
};

class CFileCommands {
public:
    CFileCommands(IFileCommandHost& host, CFileCommandSettings settings) : m_host(host), m_settings(std::move(settings)) {}

    // True to go on; false when the user cancelled.
    bool SaveModified();
    // Before another design replaces this one (open, import): asks to save a
    // modified design. False when the user cancelled, or the save failed or
    // was cancelled; the design then stays open and modified. After No the
    // flag stays too, until another design has replaced this one.
    bool OfferSaveBeforeReplace();
    void OnFileNew();
    void OnFileOpen();
    void OnFileSave();
    void OnFileSaveAs();
    // The name Save As proposes for the document.
    std::string ProposedSaveAsName() const;
    CFileCommandSettings& Settings() { return m_settings; }

private:
    std::string StartFolder() const;
    void SaveCopy(const std::string& path);

    IFileCommandHost& m_host;
    CFileCommandSettings m_settings;
};

// The folder part of a path, with its trailing separator; empty when none.
std::string FolderOf(const std::string& path);
// The file name with its extension.
std::string FileNameOf(const std::string& path);
// True when the text holds one of \ / : * ? " < > |.
bool HasForbiddenNameCharacter(const std::string& name);
