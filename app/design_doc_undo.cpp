// The undo history and the safety backup of the design document.
#include "app/design_doc.h"
#include "app/safety_backup.h"
#include "model/style_file_stream.h"
#include "settings/config_values.h"

void CDesignDoc::SaveUndoStep() { CUndoStep(this).Commit(); }

std::unique_ptr<CGStyle> CDesignDoc::OpenUndoStep() {
    const CConfigValues& c = Config();
    if (c.NoUndoSteps || !m_pStyle) return nullptr;
    // The backup holds the state before the change, like the step.
    if (c.AutoBackup && c.BackupEveryStep) WriteSafetyBackup(true);
    // The copy is made before anything is changed: when it fails the
    // history and the current style are as they were.
    return CopyStyle(*m_pStyle);
}

void CDesignDoc::CommitUndoStep(std::unique_ptr<CGStyle> snapshot) {
    SetModifiedFlag(true);
    if (snapshot) m_undo.Record(std::move(snapshot));
}

bool CDesignDoc::RollbackUndoStep(std::unique_ptr<CGStyle> snapshot) {
    if (!snapshot || !m_pStyle) return false;
    CommitUndoStep(std::move(snapshot));
    return Undo() != 0;
}

int CDesignDoc::Undo() { return StepHistory(&CUndoHistory::Undo, m_undo.UndoCount()); }

int CDesignDoc::Redo() { return StepHistory(&CUndoHistory::Redo, m_undo.RedoCount()); }

int CDesignDoc::StepHistory(bool (CUndoHistory::*step)(std::unique_ptr<CGStyle>&), int steps) {
    // With nothing to step to the listeners keep the style they show: they
    // let go of it only for a replacement that comes.
    if (!m_pStyle || steps == 0) return 0;
    const int lines = m_pStyle->GetOriginalPatternCount();
    NotifyBeforeReplace();
    const bool stepped = (m_undo.*step)(m_pStyle);
    if (stepped) SetModifiedFlag(true);
    // They get a style back also when the step was gone after all.
    AfterStyleReplaced(lines, EStyleChange::Restored);
    return stepped ? 1 : 0;
}

void CDesignDoc::WriteSafetyBackup() { WriteSafetyBackup(m_modified); }

void CDesignDoc::WriteSafetyBackup(bool modified) {
    if (!m_pStyle) return;
    CSafetyBackupRequest request;
    request.documentPath = m_pathName;
    request.modified = modified;
    request.underStyleName = Config().BackupUnderStyleName != 0;
    ::WriteSafetyBackup(m_backupPaths, request, [this](const std::filesystem::path& target) {
        // The backup keeps the preview the style carried before.
        m_bBuildPreview = false;
        const int saved = SaveFile(target.string(), false);
        m_bBuildPreview = true;
        return saved == 1;
    });
}
