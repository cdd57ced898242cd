// The design document: the one current style, its file, the modified flag,
// the undo history and the safety backups.
//
// The document reads its own format and every foreign design format of the
// format registry (exchange/format_registry.h), chosen by the file's tag or
// contents, and writes the own format. Saves go through a temporary file
// and a read-back check, so a failed save never damages the file it would
// have replaced. The view and the main frame follow the document through
// IDesignDocListener; the application object gives it the recent-file list.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/safety_backup.h"
#include "app/undo_history.h"
#include "exchange/format_registry.h"
#include "model/style.h"
#include "tools/base/undo_step.h"

class CArchive;
class CDesignDoc;

// An import command's choice: the format to read the file with and the
// options its dialog collected.
struct CForeignImport {
    std::string formatId;
    exchange::CImportOptions options;
};
class CRecentFileList;

// Why the document's style was replaced.
enum class EStyleChange {
    // A new style, an opened file or an import: shown as it was saved, and
    // the undo history starts afresh.
    Loaded,
    // Undo or redo, or a file that could not be read putting the style
    // shown before back: the history stays as it is.
    Restored,
};

// What the view and the main frame do when the document changes.
class IDesignDocListener {
public:
    virtual ~IDesignDocListener() = default;
    // Before the style is replaced: end the current tool, clear the selection.
    virtual void BeforeStyleReplaced() {}
    // A new style is current (new, open, undo, redo). The pattern list
    // showed `previousListLines` lines for the old style.
    virtual void StyleReplaced(int /*previousListLines*/, EStyleChange /*change*/) {}
    // The path or the modified flag changed: the title follows.
    virtual void DocumentStateChanged() {}
    // The path to save an untitled design to; empty when the user cancels.
    virtual std::string AskSaveAsPath(const std::string& /*suggested*/) { return {}; }
};

class CDesignDoc : public IUndoSink {
public:
    CDesignDoc();
    ~CDesignDoc() override;
    CDesignDoc(const CDesignDoc&) = delete;
    CDesignDoc& operator=(const CDesignDoc&) = delete;

    // Listeners are not owned; each removes itself before it goes away.
    void AddListener(IDesignDocListener* listener);
    void RemoveListener(IDesignDocListener* listener);
    void SetRecentFileList(CRecentFileList* list) { m_recent = list; }

    // ---- The framework's document interface ----
    // A fresh document; the style itself comes from NewStyle.
    bool OnNewDocument();
    // Opens a file given by the command line, the recent-file list or a drop.
    // False when the file cannot be read at all (the document is unchanged).
    bool OnOpenDocument(const std::string& path);
    // Saves to `path`, which becomes the document's path; clears the
    // modified flag. False when the save failed (the old file is intact).
    bool OnSaveDocument(const std::string& path);
    // Save (empty `path`: the document's own path, asking for one when the
    // design is untitled) or Save As (`path` given).
    bool DoSave(const std::string& path = {});
    bool IsModified() const { return m_modified; }
    void SetModifiedFlag(bool modified = true);
    const std::string& GetPathName() const { return m_pathName; }
    void SetPathName(const std::string& path, bool addToRecentList = true);
    // The file name shown in the window title.
    std::string GetTitle() const;
    CGStyle* GetStyle() const { return m_pStyle.get(); }

    // ---- Files ----
    int NewStyle();
    // Reads any supported design file into a new current style: 1, or 0 when
    // the file is unreadable, damaged or of an unknown kind; the open design
    // then stays as it was (a document without a style gets a new one).
    // An import names the format and its options instead of letting the
    // file's tag and contents choose.
    int OpenFile(const std::string& path, const CForeignImport* import = nullptr);
    // Takes a style an import built outside the format registry (a whole
    // folder of files) as OpenFile takes a foreign file's: untitled,
    // modified, with a fresh history.
    void InstallImportedStyle(std::unique_ptr<CGStyle> style);
    // Writes the own format; `primary` is false for the safety backup.
    int SaveFile(const std::string& path, bool primary);
    bool CheckSaveFolder(const std::string& path) const;
    void CheckPieceCounts() const;
    // Asks to save a modified design; false when the user cancelled.
    bool PromptSaveModified();
    void BuildPreviewOutlines(int width, int height, CPolylineRecList& out) const;
    void SetBuildPreview(bool on) { m_bBuildPreview = on; }
    bool IsSaveBusy() const { return m_nSaveBusy > 0; }

    int ReadOwnFormat(CArchive& ar);

    // Replaces how the style is written (tests simulate a failing disk).
    using StyleWriter = std::function<void(CGStyle&, CArchive&, bool primary)>;
    void SetStyleWriter(StyleWriter writer) { m_writer = std::move(writer); }

    // ---- Undo and redo ----
    // Records the state before a change of the model: an undo step opened
    // and committed at once.
    void SaveUndoStep();
    // The undo steps of tools and commands (CUndoStep).
    std::unique_ptr<CGStyle> OpenUndoStep() override;
    void CommitUndoStep(std::unique_ptr<CGStyle> snapshot) override;
    // A tool's cancelled change: recorded, then undone (it stays redoable).
    bool RollbackUndoStep(std::unique_ptr<CGStyle> snapshot) override;
    int Undo();
    int Redo();
    bool CanUndo() const { return m_undo.UndoCount() > 0; }
    bool CanRedo() const { return m_undo.RedoCount() > 0; }
    void DiscardLastUndo() { m_undo.DiscardLastUndo(); }
    void DiscardLastRedo() { m_undo.DiscardLastRedo(); }
    void ClearUndo() { m_undo.ClearUndo(); }
    void ClearRedo() { m_undo.ClearRedo(); }
    int GetUndoCount() const { return m_undo.UndoCount(); }
    int GetRedoCount() const { return m_undo.RedoCount(); }
    // The trimming thread runs while the window exists; starting it twice
    // is harmless, and the destructor stops it.
    void StartUndoTrimming() { m_undo.StartTrimming(); }
    void StopUndoTrimming() { m_undo.StopTrimming(); }

    // ---- Safety backup ----
    void WriteSafetyBackup();
    // The same for a design about to be changed, also while it is unmodified.
    void WriteSafetyBackup(bool modified);
    // Where backups and Restore.dat go (tests use a folder of their own).
    void SetSafetyBackupPaths(CSafetyBackupPaths paths) { m_backupPaths = std::move(paths); }
    const CSafetyBackupPaths& GetSafetyBackupPaths() const { return m_backupPaths; }

private:
    void ReplaceStyle(std::unique_ptr<CGStyle> style);
    int ReadByTag(CArchive& ar, std::uint32_t tag, const std::string& path, const CForeignImport* import);
    int ReadFileInto(const std::string& path, std::uint32_t& tag, const CForeignImport* import);
    void AfterOpen(const std::string& path, bool ownFormat);
    void AfterStyleReplaced(int previousListLines, EStyleChange change);
    // Undo and redo: exchanges the style with the newest step of a list.
    int StepHistory(bool (CUndoHistory::*step)(std::unique_ptr<CGStyle>&), int steps);
    std::unique_ptr<CGStyle> MakeDefaultStyle() const;
    void Notify() const;
    void NotifyBeforeReplace() const;

    std::unique_ptr<CGStyle> m_pStyle;
    int m_nSaveBusy = 0;
    bool m_bBuildPreview = true;
    bool m_modified = false;
    std::string m_pathName;
    CUndoHistory m_undo;
    StyleWriter m_writer;
    std::vector<IDesignDocListener*> m_listeners;
    CRecentFileList* m_recent = nullptr;
    CSafetyBackupPaths m_backupPaths;
};

// The one document; set by its constructor, cleared by its destructor.
extern CDesignDoc* g_pDesignDoc;

// Set while a style is read from a file: the view neither draws nor
// handles input meanwhile.
bool IsStyleLoading();
class CStyleLoadingScope {
public:
    CStyleLoadingScope();
    ~CStyleLoadingScope();
    CStyleLoadingScope(const CStyleLoadingScope&) = delete;
    CStyleLoadingScope& operator=(const CStyleLoadingScope&) = delete;
};

// Lengths as the user reads and types them, in the display unit of the
// settings and the current style's units per millimetre.
std::string FormatLengthText(int length);
int ParseLengthText(const std::string& text);
// 1/10000 mm to the current style's internal units and back.
int UnitsFromTenThousandths(int v);
int UnitsToTenThousandths(int v);
