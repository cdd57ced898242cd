// The pattern clipboard between styles and running instances, merging a
// design file at a clicked place, and reopening a safety backup.
#include <QApplication>
#include <QClipboard>
#include <QInputDialog>
#include <QMimeData>

#include "app/design_file.h"
#include "app/design_view.h"
#include "app/main_frame.h"
#include "app/open_file_preview.h"
#include "app/pattern_clipboard.h"
#include "app/pattern_list_bar.h"
#include "app/restore_index.h"
#include "app/view_pattern_selection.h"
#include "model/curves/ctrl_point.h"
#include "model/curves/curve_settings.h"
#include "model/curves/pattern_curve.h"
#include "model/document/style_transfer.h"
#include "model/pattern.h"
#include "model/style.h"
#include "model/style_file_stream.h"
#include "platform/archive.h"
#include "platform/data_root.h"
#include "platform/notifier.h"
#include "platform/string_table.h"
#include "settings/config_values.h"

namespace {

enum : int {
    IDS_DESIGN_FILTER = 20019, IDS_SIZE_NAMES_DIFFER = 20310, IDS_SIZE_COUNTS_DIFFER = 20311,
    IDS_BASE_SIZES_DIFFER = 20312, IDS_MERGE_SIZES_DIFFER = 21084, IDS_LINKED_SEAM_ON_COPY = 22069,
};

// The question a size mismatch asks before a paste; 0 for none.
int SizeMismatchQuestion(ESizeMismatch mismatch) {
    switch (mismatch) {
    case ESizeMismatch::Names: return IDS_SIZE_NAMES_DIFFER;
    case ESizeMismatch::Count: return IDS_SIZE_COUNTS_DIFFER;
    case ESizeMismatch::BasePosition: return IDS_BASE_SIZES_DIFFER;
    case ESizeMismatch::None: break;
    }
    return 0;
}

// A style read from a file, or an empty one: the merge places what it got.
std::unique_ptr<CGStyle> ReadMergedStyle(const std::string& path) {
    std::unique_ptr<CGStyle> style = ReadCheckedDesignFile(path);
    if (style) return style;
    NotifyUser(qmkvt::LoadString(21100), MB_ICONERROR);
    return std::make_unique<CGStyle>("", "", "", "", "", 141, kDefaultUnitsPerMM);
}

}  // namespace

bool CMainFrame::ClipboardOffersPatterns() const {
    // Asked again only when the clipboard changed: the buttons' update runs
    // twice a second, and asking the window system each time is slow.
    if (!m_bClipboardChecked) {
        const QClipboard* clipboard = QGuiApplication::clipboard();
        m_bClipboardHasPatterns = clipboard && ClipboardPatternPath(clipboard->mimeData()).has_value();
        m_bClipboardChecked = true;
    }
    return m_bClipboardHasPatterns;
}

namespace {

// Whether an outline or inner outline of the piece takes a seam width over
// from another curve: a pasted copy loses that link.
bool HasLinkedSeam(CGPattern* pattern) {
    for (int i = 0; i < pattern->GetElementCount(); ++i) {
        CGPPrimitive* e = pattern->GetElementAt(i);
        auto* curve = dynamic_cast<CGPCurve*>(e);
        if (!curve || (e->GetType() != kOutline && e->GetType() != kInnerOutline)) continue;
        if (!curve->GetSeamInfo() || curve->GetPartner()) continue;
        CCtrlPointPtrs points;
        curve->GetCtrlPoints(points);
        for (const CGPCtrlPoint* p : points)
            if (p->m_pSeamRec && p->m_pSeamRec->m_pLinkedRec) return true;
    }
    return false;
}

}  // namespace

void CMainFrame::WarnOfLinkedSeams(const std::vector<CGPattern*>& patterns) {
    std::vector<std::string> names;
    for (CGPattern* p : patterns)
        if (p && HasLinkedSeam(p)) names.push_back(p->GetName());
    if (names.empty()) return;
    std::string listed = names.front();
    if (names.size() > 1) {
        listed = "(";
        for (std::size_t i = 0; i < names.size(); ++i) listed += (i ? "," : "") + names[i];
        listed += ")";
    }
    std::string text = qmkvt::LoadString(IDS_LINKED_SEAM_ON_COPY);
    if (const auto at = text.find("&P"); at != std::string::npos) text.replace(at, 2, listed);
    NotifyUser(text, MB_OK | MB_ICONWARNING);
}

bool CMainFrame::OnCopyPatterns() {
    CGStyle* style = m_pView->GetStyle();
    std::vector<CGPattern*> selected = PatternSelection().GetList(CPatternSelection::kSelected);
    if (!style || selected.empty()) return false;
    const std::filesystem::path file = ClipboardFilePath();
    const QByteArray block = EncodeClipboardPath(file.string());
    if (block.isEmpty()) return false;
    m_nPasteCount = 0;
    m_rcPaste.SetRectEmpty();
    WarnOfLinkedSeams(selected);
    CGStyle copy;
    copy.CopySelection(*style, selected);
    const CDesignSaveResult saved = SaveDesignFile(file, [&](CArchive& ar) { WriteStyleStream(copy, ar, true); });
    ForgetStyleErrors(&copy);
    if (!saved.ok) return false;
    auto* data = new QMimeData;
    data->setData(kPatternClipboardFormat, block);
    QGuiApplication::clipboard()->setMimeData(data);
    return true;
}

void CMainFrame::OnPastePatterns() {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !m_pDocument) return;
    const std::optional<std::string> path = ClipboardPatternPath(QGuiApplication::clipboard()->mimeData());
    if (!path) return;
    std::unique_ptr<CGStyle> copied = ReadCheckedDesignFile(*path);
    if (!copied) return;
    copied->ChangeUnitsPerMM(style->GetUnitsPerMM());
    bool goOn = true;
    if (style->GetSizeCount() == 1 && style->GetPatternCount() == 0) {
        AdoptSizeList(*style, *copied);
    } else if (const int question = SizeMismatchQuestion(CompareSizeLists(*style, *copied))) {
        goOn = NotifyUser(qmkvt::LoadString(question), MB_YESNO | MB_ICONERROR) == IDYES;
    }
    ++m_nPasteCount;   // also a declined paste uses up its number
    if (goOn) {
        MatchSizeList(*copied, *style);
        CRect pasted;
        pasted.SetRectEmpty();
        for (int i = 0; i < copied->GetPatternCount(); ++i) {
            for (int s = 0; s < style->GetSizeCount(); ++s) {
                if (style->GetSize(s)->IsShown()) pasted |= copied->GetPatternAt(i)->GetSizeViewRect(s);
            }
        }
        m_rcPaste = pasted;
        const CPoint shift = style->GetViewOrigin() - copied->GetViewOrigin();
        const std::string suffix = Config().AllowEqualPatternNames ? std::string() : "_" + std::to_string(m_nPasteCount);
        while (std::unique_ptr<CGPattern> p = TakeFirstPattern(*copied)) {
            // One undo step per pasted pattern.
            m_pDocument->SaveUndoStep();
            int inWorkArea = 0;
            CPoint offset, centre;
            double angle = 0;
            p->GetPlacement(inWorkArea, offset, centre, angle);
            offset.x -= m_rcPaste.Width() * m_nPasteCount;
            p->SetPlacement(inWorkArea, offset + shift, centre, angle);
            p->SetName(p->GetName() + suffix);
            CGPattern* added = AdoptPattern(*style, std::move(p));
            if (!added->IsLinkedTwin()) m_pPatternList->GetListBox()->AppendLine(added);
        }
    }
    ForgetStyleErrors(copied.get());
    m_pView->InvalidateView();
    RefreshRulersAndList();
}

std::optional<std::string> CMainFrame::ChooseMergeFile() {
    if (m_pathChooser) return m_pathChooser(ID_FILE_MERGE);
    std::string start = Config().LastDesignFolder;
    if (start.empty()) start = (qmkvt::DataRoot() / "*.kvt").string();
    CPreviewFileDlg dialog(this, QString::fromStdString(start), QString::fromStdString(qmkvt::LoadString(IDS_DESIGN_FILTER)),
                           Config().FileOpenPreview != 0);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().front().toStdString();
}

void CMainFrame::OnFileMerge() {
    CGStyle* style = m_pView->GetStyle();
    if (!style) return;
    const std::optional<std::string> path = ChooseMergeFile();
    if (!path) return;
    m_pView->RestartCurrentTool();
    std::unique_ptr<CGStyle> merged = ReadMergedStyle(*path);
    merged->ChangeUnitsPerMM(style->GetUnitsPerMM());
    merged->SetViewScale(style->GetViewScale());
    if (!HaveSameSizeNames(*style, *merged)) {
        NotifyUser(qmkvt::LoadString(IDS_MERGE_SIZES_DIFFER), MB_ICONERROR);
        ForgetStyleErrors(merged.get());
        return;
    }
    // The view shows it under the cursor until a click places it.
    m_pView->SetPendingStyle(std::move(merged));
}

void CMainFrame::InsertMergedStyle(CGStyle& merged, int dx, int dy) {
    CGStyle* style = m_pView->GetStyle();
    if (!style || !m_pDocument) return;
    m_pDocument->SaveUndoStep();
    for (CGPattern* p : InsertStyleAt(*style, merged, dx, dy)) {
        if (!p->IsLinkedTwin()) m_pPatternList->GetListBox()->AppendLine(p);
    }
    ForgetStyleErrors(&merged);
    RefreshRulersAndList();
}

void CMainFrame::OnSafeRecover() {
    if (!m_pDocument || m_pDocument->IsModified()) return;
    const CRestoreIndex index = ReadRestoreIndex(m_pDocument->GetSafetyBackupPaths().restoreIndex);
    const std::vector<std::string> lines = RecoveryListLines(index);
    if (lines.empty()) return;
    std::optional<int> chosen;
    if (m_listChooser) {
        chosen = m_listChooser(ID_FILE_SAFE_RECOVER, lines);
    } else {
        QStringList items;
        for (auto it = lines.rbegin(); it != lines.rend(); ++it) items << QString::fromStdString(*it);
        bool ok = false;
        const QString item = QInputDialog::getItem(this, QString::fromUtf8("安全恢复"), QString(), items, 0, false, &ok);
        if (ok) chosen = static_cast<int>(lines.size()) - 1 - static_cast<int>(items.indexOf(item));
    }
    if (!chosen || *chosen < 0 || *chosen >= static_cast<int>(index.size())) return;
    m_pDocument->OpenFile(index[static_cast<std::size_t>(*chosen)].path);
}
