#include "app/design_doc.h"

#include <algorithm>
#include <atomic>
#include <filesystem>

#include "app/design_file.h"
#include "app/display_sync.h"
#include "app/pattern_extent.h"
#include "app/recent_file_list.h"
#include "app/ui_helpers.h"
#include "exchange/format_registry.h"
#include "geometry/units.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style_file_stream.h"
#include "platform/archive.h"
#include "platform/data_root.h"
#include "platform/notifier.h"
#include "platform/string_table.h"
#include "settings/color_tables.h"
#include "settings/config_values.h"

namespace fs = std::filesystem;
using qmkvt::LoadString;

CDesignDoc* g_pDesignDoc = nullptr;

namespace {

constexpr int kIdsDefaultSizeName = 20015;  // "M"
constexpr int kIdsFolderMismatch = 10009;   // "存盘目录与限定的目录不符!"
constexpr int kIdsPieceCountsDiffer = 20293;
constexpr int kIdsUntitled = 21008;         // "未命名.kvt"
constexpr int kIdsUnknownFile = 21100;      // "不明文件!"
constexpr int kIdsDamagedFile = 21115;      // "文件已损坏!"
constexpr int kIdsOpenFailed = 61697;       // "打开文档失败。"
constexpr int kIdsSaveChanges = 61699;      // "将改动保存到 %1？"
constexpr std::size_t kViewBackgroundColour = 3;  // theme colour 4
constexpr int kPreviewWidth = 166;
constexpr int kPreviewHeight = 130;

std::string ReplaceAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

std::string DocFolderOf(const std::string& path) {
    const std::size_t cut = path.find_last_of("/\\");
    return cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
}

}  // namespace

CDesignDoc::CDesignDoc() : m_backupPaths(DefaultSafetyBackupPaths()) { g_pDesignDoc = this; }

CDesignDoc::~CDesignDoc() {
    m_undo.StopTrimming();
    if (g_pDesignDoc == this) g_pDesignDoc = nullptr;
}

void CDesignDoc::AddListener(IDesignDocListener* listener) {
    if (listener && std::ranges::find(m_listeners, listener) == m_listeners.end()) m_listeners.push_back(listener);
}

void CDesignDoc::RemoveListener(IDesignDocListener* listener) { std::erase(m_listeners, listener); }

void CDesignDoc::Notify() const {
    for (IDesignDocListener* l : m_listeners) l->DocumentStateChanged();
}

void CDesignDoc::NotifyBeforeReplace() const {
    for (IDesignDocListener* l : m_listeners) l->BeforeStyleReplaced();
}

void CDesignDoc::SetModifiedFlag(bool modified) {
    if (m_modified == modified) return;
    m_modified = modified;
    Notify();
}

void CDesignDoc::SetPathName(const std::string& path, bool addToRecentList) {
    m_pathName = path;
    if (addToRecentList && m_recent && !path.empty()) {
        m_recent->Add(path);
        m_recent->Save();
    }
    Notify();
}

std::string CDesignDoc::GetTitle() const {
    return m_pathName.empty() ? LoadString(kIdsUntitled) : fs::path(m_pathName).filename().string();
}

bool CDesignDoc::OnNewDocument() {
    m_pathName.clear();
    m_modified = false;
    Config().ShowStructureLines = 1;
    Notify();
    return true;
}

bool CDesignDoc::OnOpenDocument(const std::string& path) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) {
        AppMessageBoxMain(LoadString(kIdsOpenFailed) + "\n" + path, MB_ICONERROR);
        return false;
    }
    OpenFile(path);
    return true;
}

bool CDesignDoc::OnSaveDocument(const std::string& path) {
    if (SaveFile(path, true) != 1) return false;
    m_modified = false;
    SetPathName(path, true);
    return true;
}

bool CDesignDoc::DoSave(const std::string& path) {
    std::string target = path.empty() ? m_pathName : path;
    // An untitled design, or one converted from a foreign format ("未命名.kvt"
    // in a folder), is given a name first.
    const bool untitled = fs::path(m_pathName).filename() == LoadString(kIdsUntitled) ||
                          m_pathName.find('*') != std::string::npos;
    if (target.empty() || (path.empty() && untitled)) {
        target.clear();
        for (IDesignDocListener* l : m_listeners)
            if (target.empty()) target = l->AskSaveAsPath(m_pathName);
    }
    return !target.empty() && OnSaveDocument(target);
}

std::unique_ptr<CGStyle> CDesignDoc::MakeDefaultStyle() const {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    std::string base = Config().BaseSizeName;
    if (base.empty()) base = LoadString(kIdsDefaultSizeName);
    style->InsertSize(0, base, static_cast<COLORREF>(GetSizeColor(base)), 1, "", 1);
    style->SetBaseSize(0);
    style->SetViewTransform(style->GetUnitsPerMM(), CPoint(0, 0));
    return style;
}

void CDesignDoc::ReplaceStyle(std::unique_ptr<CGStyle> style) {
    NotifyBeforeReplace();
    const int lines = m_pStyle ? m_pStyle->GetOriginalPatternCount() : 0;
    m_pStyle = std::move(style);
    AfterStyleReplaced(lines, EStyleChange::Loaded);
}

void CDesignDoc::AfterStyleReplaced(int previousListLines, EStyleChange change) {
    if (m_pStyle && m_pStyle->GetWorkAreaPatterns().size() > 1) Config().ShowOnePattern = 0;
    for (IDesignDocListener* l : m_listeners) l->StyleReplaced(previousListLines, change);
}

int CDesignDoc::NewStyle() {
    // The history goes first, so that the listeners see the new state whole.
    m_undo.ClearUndo();
    m_undo.ClearRedo();
    Config().ShowStructureLines = 1;
    ReplaceStyle(MakeDefaultStyle());
    return 1;
}

int CDesignDoc::ReadOwnFormat(CArchive& ar) {
    const int result = ReadStyleStream(*m_pStyle, ar);
    if (result == 1) {
        TakeDocumentDisplaySwitches(Config().Display);
        return 1;
    }
    if (result == kvt::kErrorDamaged) AppMessageBoxMain(LoadString(kIdsDamagedFile), MB_ICONERROR);
    if (result == kvt::kErrorUnknownFile) AppMessageBoxMain(LoadString(kIdsUnknownFile), MB_ICONERROR);
    return 0;
}

int CDesignDoc::ReadByTag(CArchive& ar, std::uint32_t tag, const std::string& path, const CForeignImport* import) {
    if (!import && kvt::IsOwnDesignTag(tag)) return ReadOwnFormat(ar);
    const exchange::CFileFormat* format =
        import ? exchange::FormatRegistry().FindById(import->formatId)
               : exchange::FormatRegistry().FindForFile(exchange::ReadProbeBytes(ar), path);
    if (!format) {
        if (import) AppMessageBoxMain(LoadString(kIdsUnknownFile), MB_ICONERROR);
        return 0;
    }
    exchange::CImportOptions options = import ? import->options : exchange::CImportOptions();
    options.sourcePath = path;
    const exchange::CExchangeResult result = exchange::CFormatRegistry::Read(*format, ar, *m_pStyle, options);
    if (result.Ok()) {
        if (!result.message.empty()) AppMessageBoxMain(result.message, MB_ICONWARNING);
        return 1;
    }
    if (result.status == exchange::EExchangeStatus::NotSupported) {
        AppMessageBoxMain(result.message + "\n" + path, MB_ICONWARNING);
    } else {
        AppMessageBoxMain(result.message, MB_ICONERROR);
    }
    return 0;
}

int CDesignDoc::ReadFileInto(const std::string& path, std::uint32_t& tag, const CForeignImport* import) {
    CStyleLoadingScope loading;
    CArchive ar(path, CArchive::load);
    if (!ar.IsOpen() || ar.GetLength() < 4) {
        // An import names its file: one that cannot be read is reported.
        if (import) AppMessageBoxMain(LoadString(kIdsOpenFailed) + "\n" + path, MB_ICONERROR);
        return 0;
    }
    try {
        ar >> tag;
        ar.Seek(0);
        return ReadByTag(ar, tag, path, import);
    } catch (const CArchiveException&) {
        AppMessageBoxMain(LoadString(kIdsDamagedFile), MB_ICONERROR);
        return 0;
    }
}

int CDesignDoc::OpenFile(const std::string& path, const CForeignImport* import) {
    NotifyBeforeReplace();
    const int lines = m_pStyle ? m_pStyle->GetOriginalPatternCount() : 0;
    double scale = 1000.0;
    CPoint origin(0, 0);
    if (m_pStyle) m_pStyle->GetViewTransform(scale, origin);

    // The file is read into a style of its own. An unreadable, damaged or
    // unknown file leaves the open design as it was (its path, its changes,
    // its undo history); only a document without a style gets a new one.
    auto previous = std::move(m_pStyle);
    m_pStyle = std::make_unique<CGStyle>("", "", "", "", "", kStyleVersion, kDefaultUnitsPerMM);
    m_pStyle->SetViewTransform(scale, origin);
    std::uint32_t tag = 0;
    const int result = ReadFileInto(path, tag, import);
    if (result != 1) {
        const EStyleChange change = previous ? EStyleChange::Restored : EStyleChange::Loaded;
        m_pStyle = previous ? std::move(previous) : MakeDefaultStyle();
        AfterStyleReplaced(lines, change);
        return 0;
    }
    previous.reset();
    m_undo.ClearUndo();
    m_undo.ClearRedo();
    AfterOpen(path, !import && kvt::IsOwnDesignTag(tag));
    AfterStyleReplaced(lines, EStyleChange::Loaded);
    return 1;
}

void CDesignDoc::InstallImportedStyle(std::unique_ptr<CGStyle> style) {
    if (!style) return;
    NotifyBeforeReplace();
    const int lines = m_pStyle ? m_pStyle->GetOriginalPatternCount() : 0;
    m_pStyle = std::move(style);
    m_undo.ClearUndo();
    m_undo.ClearRedo();
    AfterOpen(std::string(), false);
    AfterStyleReplaced(lines, EStyleChange::Loaded);
}

void CDesignDoc::AfterOpen(const std::string& path, bool ownFormat) {
    const std::string kvtPath = fs::path(path).replace_extension(".kvt").string();
    m_modified = false;
    if (ownFormat) {
        Config().LastDesignFolder = kvtPath;
        SetPathName(kvtPath, true);
    } else {
        const std::string last = Config().LastDesignFolder;
        const std::string folder = last.empty() ? qmkvt::DataRoot().string() + "/" : DocFolderOf(last);
        m_modified = true;
        SetPathName(folder + LoadString(kIdsUntitled), false);
    }
    if (Config().MaterialColorsFromTable) {
        CNamedColorList list;
        m_pStyle->GetNamedValues(list);
        ApplyMaterialColors(list);
        m_pStyle->SetNamedValues(list);
    }
}

bool CDesignDoc::CheckSaveFolder(const std::string& path) const {
    const CConfigValues& c = Config();
    if (!c.SaveOnlyToFixedFolder) return true;
    if (DocFolderOf(path).rfind(c.FixedFolder, 0) == 0) return true;
    AppMessageBox(LoadString(kIdsFolderMismatch) + "\r\n" + path + "\r\n" + c.FixedFolder, MB_OK);
    return false;
}

void CDesignDoc::CheckPieceCounts() const {
    const int base = m_pStyle->GetBaseSize();
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        const CGPattern* p = m_pStyle->GetPatternAt(i);
        if (p->IsLinkedTwin()) continue;
        for (int s = 0; s < m_pStyle->GetSizeCount(); ++s) {
            if (s == base || p->GetPieceCount(s) == p->GetPieceCount(base)) continue;
            AppMessageBox(p->GetName() + " : " + LoadString(kIdsPieceCountsDiffer), MB_ICONWARNING);
            return;
        }
    }
}

namespace {

// The cut lines of the work-area pieces in model coordinates, for the
// preview: the outline's cut line turned into its placement.
std::vector<CPointList> PlacedCutLines(const CGStyle& style, int size) {
    std::vector<CPointList> lines;
    for (CGPattern* p : style.GetWorkAreaPatterns()) {
        for (int i = 0; i < p->GetElementCount(); ++i) {
            CGPPrimitive* e = p->GetElementAt(i);
            CPointList net, cut;
            if (!e || e->GetType() != kOutline || !e->GetBoundaryLines(size, net, cut)) continue;
            for (CPoint& q : cut) q = p->PatternToModel(q);
            lines.push_back(std::move(cut));
        }
    }
    return lines;
}

// One preview polyline: model points to preview pixels, without repeats.
CPolylineRec PreviewLine(const CPointList& points, CPoint corner, double scale, COLORREF colour, int kind,
                         int lineStyle) {
    CPolylineRec rec;
    rec.colour = colour;
    rec.kind = kind;
    rec.lineStyle = lineStyle;
    for (const CPoint& p : points) {
        const CPoint q(RoundToInt((p.x - corner.x) / scale), RoundToInt((p.y - corner.y) / scale));
        if (rec.points.empty() || rec.points.back() != q) rec.points.push_back(q);
    }
    return rec;
}

}  // namespace

void CDesignDoc::BuildPreviewOutlines(int width, int height, CPolylineRecList& out) const {
    out.clear();
    const int base = m_pStyle->GetBaseSize();
    CRect r;
    r.UnionRect(m_pStyle->GetDesignBoundRect(base), StylePatternExtent(*m_pStyle));
    const int w = r.right - r.left;
    const int h = r.bottom - r.top;
    if (w < 10 || h < 10 || width < 3 || height < 3) return;
    const double scale = std::max(static_cast<double>(w) / (width - 2), static_cast<double>(h) / (height - 2));
    const CPoint corner(RoundToInt((r.left + r.right) / 2.0 - (width - 1) / 2.0 * scale),
                        RoundToInt((r.top + r.bottom) / 2.0 - (height - 1) / 2.0 * scale));
    std::vector<CGDPPrimitive*> elements;
    m_pStyle->GetDesignElements(elements);
    for (CGDPPrimitive* e : elements) {
        CPointList points;
        if (!e->IsVisible() || e->GetType() != kDesignCurve || !e->CalcPoints(base, points)) continue;
        CPolylineRec rec = PreviewLine(points, corner, scale, e->GetColor(), 0, e->GetLineStyle());
        if (rec.points.size() >= 2) out.push_back(std::move(rec));
    }
    const CGSizeItem* size = m_pStyle->GetSize(base);
    const COLORREF sizeColour = size ? size->GetColor() : 0;
    for (const CPointList& line : PlacedCutLines(*m_pStyle, base)) {
        CPolylineRec rec = PreviewLine(line, corner, scale, sizeColour, 1, 0);
        if (rec.points.size() >= 2) out.push_back(std::move(rec));
    }
}

int CDesignDoc::SaveFile(const std::string& path, bool primary) {
    // A save asked for while one runs (a timer during a save's message box)
    // is refused rather than waiting for itself.
    if (m_nSaveBusy > 0 || !m_pStyle) return 0;
    ++m_nSaveBusy;
    struct Leave { int& n; ~Leave() { --n; } } leave{m_nSaveBusy};

    if (primary && !CheckSaveFolder(path)) return 0;
    if (primary) CheckPieceCounts();
    if (m_bBuildPreview) {
        CPolylineRecList preview;
        BuildPreviewOutlines(kPreviewWidth, kPreviewHeight, preview);
        m_pStyle->SetPreview(Config().Theme.Colors[kViewBackgroundColour], preview);
    }
    const CDesignSaveResult saved = SaveDesignFile(path, [&](CArchive& ar) {
        if (m_writer) m_writer(*m_pStyle, ar, primary);
        else WriteStyleStream(*m_pStyle, ar, primary);
    });
    if (!saved.ok) {
        AppMessageBox(saved.message, MB_ICONERROR);
        return 0;
    }
    if (primary) Config().LastDesignFolder = path;
    return 1;
}

bool CDesignDoc::PromptSaveModified() {
    if (!m_modified) return true;
    const std::string question = ReplaceAll(LoadString(kIdsSaveChanges), "%1", m_pathName.empty() ? GetTitle() : m_pathName);
    const int answer = AppMessageBoxMain(question, MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDCANCEL) return false;
    if (answer == IDYES) {
        if (!m_pathName.empty() && !CheckSaveFolder(m_pathName)) return false;
        // A failed save keeps the document open and modified.
        if (!DoSave()) return false;
    }
    SetModifiedFlag(false);
    return true;
}

namespace {
int CurrentUnitsPerMM() {
    return g_pDesignDoc && g_pDesignDoc->GetStyle() ? g_pDesignDoc->GetStyle()->GetUnitsPerMM() : kDefaultUnitsPerMM;
}
}  // namespace

std::string FormatLengthText(int length) {
    const CDisplaySettings& d = Config().Display;
    return FormatLength(length, CurrentUnitsPerMM(), d.DisplayUnit, d.DisplayPrecision);
}

int ParseLengthText(const std::string& text) {
    const CDisplaySettings& d = Config().Display;
    return ParseLength(text, CurrentUnitsPerMM(), d.DisplayUnit, d.PrecisionAsDenominator, d.DisplayPrecision);
}

int UnitsFromTenThousandths(int v) { return UnitsFromTenThousandths(v, CurrentUnitsPerMM()); }
int UnitsToTenThousandths(int v) { return UnitsToTenThousandths(v, CurrentUnitsPerMM()); }

namespace {
std::atomic<int> g_styleLoading{0};
}

bool IsStyleLoading() { return g_styleLoading.load() > 0; }
CStyleLoadingScope::CStyleLoadingScope() { ++g_styleLoading; }
CStyleLoadingScope::~CStyleLoadingScope() { --g_styleLoading; }
