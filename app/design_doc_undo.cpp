// The undo history and the safety backup of the design document.
#include "app/design_doc.h"
#include "app/safety_backup.h"
#include "app/style_stream.h"
#include "settings/config_values.h"

void CDesignDoc::SaveUndoStep() {
    SetModifiedFlag(true);
    const CConfigValues& c = Config();
    if (c.NoUndoSteps || !m_pStyle) return;
    // The backup holds the state before the change, like the step.
    if (c.AutoBackup && c.BackupEveryStep) WriteSafetyBackup();
    // The copy is made before anything is replaced: when it fails the
    // history and the current style are as they were.
    m_undo.Record(CopyStyle(*m_pStyle));
}

int CDesignDoc::Undo() {
    if (!m_pStyle) return 0;
    const int lines = m_pStyle->GetOriginalPatternCount();
    NotifyBeforeReplace();
    if (!m_undo.Undo(m_pStyle)) return 0;
    SetModifiedFlag(true);
    AfterStyleReplaced(lines);
    return 1;
}

int CDesignDoc::Redo() {
    if (!m_pStyle) return 0;
    const int lines = m_pStyle->GetOriginalPatternCount();
    NotifyBeforeReplace();
    if (!m_undo.Redo(m_pStyle)) return 0;
    SetModifiedFlag(true);
    AfterStyleReplaced(lines);
    return 1;
}

void CDesignDoc::WriteSafetyBackup() {
    if (!m_pStyle) return;
    CSafetyBackupRequest request;
    request.documentPath = m_pathName;
    request.modified = m_modified;
    request.underStyleName = Config().BackupUnderStyleName != 0;
    ::WriteSafetyBackup(m_backupPaths, request, [this](const std::filesystem::path& target) {
        // The backup keeps the preview the style carried before.
        m_bBuildPreview = false;
        const int saved = SaveFile(target.string(), false);
        m_bBuildPreview = true;
        return saved == 1;
    });
}
