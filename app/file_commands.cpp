#include "app/file_commands.h"

#include <unistd.h>

#include <filesystem>

#include "platform/notifier.h"
#include "platform/string_table.h"

namespace {

constexpr int IDS_SAVE_PROMPT = 20017;      // "存储档案吗?"
constexpr int IDS_OPEN_FILTER = 20019;
constexpr int IDS_UNTITLED = 21008;         // "未命名.kvt"
constexpr int IDS_READ_ONLY = 20415;        // "文件为只读，不能保存！"

std::string Trim(const std::string& s) {
    std::size_t first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

std::string ExtensionOf(const std::string& path) {
    std::string name = FileNameOf(path);
    std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

bool IsUntitled(const std::string& path) { return FileNameOf(path) == qmkvt::LoadString(IDS_UNTITLED); }

// A file is read-only when it carries no write permission at all, or when
// this user may not write it. The first also holds for users whose rights
// would let them write anyway.
bool IsReadOnlyDesign(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::perms perms = fs::status(path, ec).permissions();
    const fs::perms write = fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write;
    return (!ec && (perms & write) == fs::perms::none) || access(path.c_str(), W_OK) != 0;
}

}  // namespace

std::string FolderOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string FileNameOf(const std::string& path) {
    std::size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool HasForbiddenNameCharacter(const std::string& name) { return name.find_first_of("\\/:*?\"<>|") != std::string::npos; }

std::string CFileCommands::StartFolder() const {
    std::string path = m_settings.lastDesignPath.empty() ? m_settings.defaultFolder + "/*.kvt" : m_settings.lastDesignPath;
    return FolderOf(path);
}

bool CFileCommands::SaveModified() {
    if (!m_host.IsModified()) return true;
    int answer = m_host.MessageBox(qmkvt::LoadString(IDS_SAVE_PROMPT), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDNO) {
        m_host.SetModified(false);
        return true;
    }
    OnFileSave();
    // Going on after a failed or cancelled save would lose the changes.
    return !m_host.IsModified();
}

bool CFileCommands::OfferSaveBeforeReplace() {
    if (!m_host.IsModified()) return true;
    int answer = m_host.MessageBox(qmkvt::LoadString(IDS_SAVE_PROMPT), MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) {
        OnFileSave();
        // A save that failed or was cancelled keeps the design open, so
        // that its changes are not thrown away.
        if (m_host.IsModified()) return false;
    }
    return true;
}

void CFileCommands::OnFileNew() {
    m_host.ResetCurrentTool();
    if (!SaveModified()) return;
    std::string folder = StartFolder();
    m_host.NewStyle();
    m_host.SetModified(false);
    m_host.SetPathName(folder + qmkvt::LoadString(IDS_UNTITLED), false);
    m_host.AfterNewStyle();
}

void CFileCommands::OnFileOpen() {
    std::string initial = m_settings.lastDesignPath.empty() ? m_settings.defaultFolder + "/" : m_settings.lastDesignPath;
    if (FileNameOf(initial).empty() || std::filesystem::is_directory(initial)) {
        char last = initial.empty() ? '/' : initial.back();
        initial += last == '/' || last == '\\' ? "*.kvt" : "/*.kvt";
    }
    if (!OfferSaveBeforeReplace()) return;
    // After No the changes are dropped only when another design replaces
    // them: a cancelled dialog or an unreadable file keeps the design open
    // and still modified, so that closing asks again.
    std::optional<std::string> path = m_host.ChooseOpenPath(initial, qmkvt::LoadString(IDS_OPEN_FILTER));
    if (!path || !m_host.OpenFile(*path)) return;
    m_settings.lastDesignPath = *path;
    m_host.SetModified(false);
}

void CFileCommands::SaveCopy(const std::string& path) {
    if (!m_settings.saveCopy || m_settings.copyFolder.empty()) return;
    std::string folder = m_settings.copyFolder;
    if (folder.back() != '/' && folder.back() != '\\') folder += '/';
    m_host.SaveFile(folder + FileNameOf(path), true);
}

void CFileCommands::OnFileSave() {
    std::string path = m_host.GetPathName();
    if (path.empty() || IsUntitled(path) || !std::filesystem::exists(path)) {
        OnFileSaveAs();
        return;
    }
    if (IsReadOnlyDesign(path)) {
        m_host.MessageBox(qmkvt::LoadString(IDS_READ_ONLY), MB_OK | MB_ICONWARNING);
        return;
    }
    SaveCopy(path);
    // A failed save leaves the design modified: its changes are not on disk.
    if (m_host.SaveFile(path, true)) m_host.SetModified(false);
}

std::string CFileCommands::ProposedSaveAsName() const {
    std::string path = m_host.GetPathName();
    if (IsUntitled(path)) {
        std::string name = Trim(m_host.GetStyleName());
        if (!name.empty() && !HasForbiddenNameCharacter(name)) return FolderOf(path) + name + ExtensionOf(path);
    }
    return path;
}

void CFileCommands::OnFileSaveAs() {
    std::string folder = m_settings.saveOnlyToFixedFolder ? m_settings.fixedFolder : std::string();
    std::optional<std::string> chosen = m_host.ChooseSavePath(ProposedSaveAsName(), folder);
    if (!chosen) return;
    SaveCopy(*chosen);
    if (!m_host.SaveFile(*chosen, true)) return;   // the old path stays and the design stays modified
    m_host.SetPathName(*chosen, true);
    m_host.SetModified(false);
    m_settings.lastDesignPath = *chosen;
}
