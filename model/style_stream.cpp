// The design document stream at style level: the style's own fields and
// lists, the framed structure elements, the pattern section, the view state
// and the export block; reading every older version and the passes after it.
#include <algorithm>

#include "model/element_registry.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "model/stream_framing.h"
#include "model/style.h"
#include "platform/archive.h"

namespace {

using kvt::Int;

// Least bytes of the records the count checks use.
constexpr std::size_t kPreviewMinBytes = 4;
constexpr std::size_t kMaterialMinBytes = 1 + 4;
constexpr std::size_t kSizeMinBytes = 1 + 4 + 4 + 1 + 4;
constexpr std::size_t kAccessoryMinBytes = 5 + 8 + 1;
constexpr std::size_t kRowMinBytes = 1;
constexpr std::size_t kLengthRecordMinBytes = 1 + 4 + 4;
constexpr std::size_t kPatternMinBytes = 64;

// Sets the program-wide loading flag for the time of a read.
class LoadingFlag {
public:
    LoadingFlag() : m_before(ModelSettings().loading) { ModelSettings().loading = 1; }
    ~LoadingFlag() { ModelSettings().loading = m_before; }
    LoadingFlag(const LoadingFlag&) = delete;
    LoadingFlag& operator=(const LoadingFlag&) = delete;

private:
    decltype(ModelSettings().loading) m_before;
};

bool ReadMarker(CArchive& ar, std::uint32_t expected) {
    std::uint32_t v = 0;
    ar >> v;
    return v == expected;
}

void ReadPreviewLine(CArchive& ar, int version, CPolylineRec& line) {
    if (version >= kvt::kVersionPreviewStyle) ar >> line.colour >> line.kind >> line.lineStyle;
    line.points.resize(ar.ReadCount(8));
    for (CPoint& p : line.points) ar >> p;
}

// A failure inside a section, with the error code it gives.
struct StreamError {
    int code;
};

void Require(bool ok, int code) {
    if (!ok) throw StreamError{code};
}

}  // namespace

struct CGStyle::ReadOutcome {
    int showTempAssistant = 1;
    int showAssistant = 1;
};

// ---- Writing ----

void CGStyle::WriteHead(CArchive& ar) {
    ar << kvt::kMagic << Int(m_version) << Int(0) << Int(m_unitsPerMM);
    ar << m_orderNumber << m_styleName << m_customerName << m_description << m_picturePath;
    ar << static_cast<std::uint32_t>(m_previewBackground) << Int(static_cast<int>(m_preview.size()));
    for (const CPolylineRec& line : m_preview) {
        ar << static_cast<std::uint32_t>(line.colour) << Int(line.kind) << Int(line.lineStyle)
           << Int(static_cast<int>(line.points.size()));
        for (const CPoint& p : line.points) ar << p;
    }
    ar << Int(static_cast<int>(m_materials.size()));
    for (const CNamedColor& m : m_materials) ar << m.name << static_cast<std::uint32_t>(m.colour);
    ar << Int(GetSizeCount());
    for (const auto& s : m_sizes)
        ar << s->GetName() << static_cast<std::uint32_t>(s->GetColor()) << Int(s->IsShown()) << s->GetGroupName()
           << Int(s->IsGroupBase());
    ar << Int(m_baseSize) << m_databaseIds[0] << m_databaseIds[1] << Int(m_patternIdCounter);
    ar << Int(static_cast<int>(m_accessories.size()));
    for (const CStyleAccessory& a : m_accessories) a.item.Write(ar);
    ar << kvt::kMarkerStyleLists << Int(GetSizeTableRowCount());
    for (const auto& row : m_sizeTableRows) row->Write(ar);
    ar << Int(GetMeasureRecordCount());
    for (const auto& record : m_lengthRecords) record->Write(ar);
    ar << m_seamFont << kvt::kMarkerElements;
}

void CGStyle::WriteDesignList(CArchive& ar) {
    const int n = GetDesignElementCount();
    ar << kvt::MaskElementCount(n);
    if (n == 0) return;
    // The last element goes first once more, numbered 0; readers drop it.
    WriteFrameStart(ar, 0);
    m_designElements.back()->Write(ar);
    WriteFrameEnd(ar);
    for (int i = 0; i < n; ++i) {
        WriteFrameStart(ar, i + 1);
        m_designElements[i]->Write(ar);
        WriteFrameEnd(ar);
    }
}

void CGStyle::WriteViewState(CArchive& ar) {
    ar << m_viewScale << m_viewOrigin << m_rulerOrigin;
    for (const ViewMemory& m : m_viewMemory) ar << Int(m.stored) << m.scale << m.origin << m.rulerOrigin;
    ar << Int(ModelSettings().showTempAssistantLines) << Int(ModelSettings().showAssistantLines);
}

void CGStyle::WriteExportBlock(CArchive& ar, int exportFlag) {
    ar.Flush();
    ar.SeekToEnd();
    const auto position = static_cast<std::uint32_t>(ar.GetPosition());
    ar << kvt::kMarkerExport;
    if (exportFlag == 0) {
        ar << Int(0) << position;
    } else {
        ar << Int(GetOriginalPatternCount() + kvt::kExportCountOffset);
        if (!m_patterns.empty()) {
            // The marker program reads the last record first.
            m_patterns.back()->Write(ar);
            for (const auto& p : m_patterns) p->Write(ar);
        }
        ar << kvt::MaskExportPosition(position);
    }
    ar << kvt::kEndMarker;
}

int CGStyle::Write(CArchive& ar, int exportFlag) {
    NumberDesignElements();
    for (const auto& p : m_patterns) p->NumberDesignElements();
    WriteHead(ar);
    WriteDesignList(ar);
    ar << kvt::kMarkerPatterns << Int(GetPatternCount());
    for (const auto& p : m_patterns) p->WriteHeader(ar);
    WriteViewState(ar);
    WriteExportBlock(ar, exportFlag);
    for (const auto& p : m_patterns) p->ClearDesignElementNumbers();
    ClearDesignElementNumbers();
    return 1;
}

// ---- Reading: items up to the structure elements ----

void CGStyle::ReadSizes(CArchive& ar, int count) {
    m_sizes.clear();
    for (int i = 0; i < count; ++i) {
        std::string name, group;
        std::uint32_t colour = 0;
        std::int32_t shown = 0, groupBase = 0;
        ar >> name >> colour >> shown >> group >> groupBase;
        m_sizes.push_back(std::make_unique<CGSizeItem>(name, colour, shown, group, groupBase));
    }
}

void CGStyle::ReadStyleLists(CArchive& ar, bool summary) {
    m_sizeTableRows.clear();
    int count = ar.ReadCount(kRowMinBytes);
    for (int i = 0; i < count; ++i) {
        if (summary) {
            CGSizeTableRow::SkipRead(ar, GetSizeCount());
            continue;
        }
        auto row = std::make_unique<CGSizeTableRow>(this, "");
        Require(row->Read(ar), kvt::kErrorDamaged);
        m_sizeTableRows.push_back(std::move(row));
    }
    m_lengthRecords.clear();
    count = ar.ReadCount(kLengthRecordMinBytes);
    for (int i = 0; i < count; ++i) {
        if (summary) {
            CGLengthRecord::SkipRead(ar);
            continue;
        }
        auto record = std::make_unique<CGLengthRecord>(this);
        Require(record->Read(ar), kvt::kErrorDamaged);
        // A record without items measures nothing.
        if (record->GetItemCount() > 0) m_lengthRecords.push_back(std::move(record));
    }
}

int CGStyle::ReadHead(CArchive& ar, int& code, bool summary) {
    std::int32_t magic = 0, reserved = 0;
    ar >> magic;
    Require(magic == kvt::kMagic, kvt::kErrorUnknownFile);
    ar >> m_version;
    Require(m_version <= kvt::kCurrentVersion, kvt::kErrorUnknownFile);
    ar >> reserved >> m_unitsPerMM;
    // Every length of the document is a multiple of this: it must be positive.
    Require(m_unitsPerMM > 0 && m_unitsPerMM <= kvt::kMaxUnitsPerMM, kvt::kErrorDamaged);
    ar >> m_orderNumber >> m_styleName >> m_customerName >> m_description >> m_picturePath;
    m_previewBackground = 0xFFFFFF;
    if (m_version >= kvt::kVersionPreviewStyle) ar >> m_previewBackground;
    m_preview.clear();
    int count = ar.ReadCount(kPreviewMinBytes);
    for (int i = 0; i < count; ++i) {
        CPolylineRec line;
        ReadPreviewLine(ar, m_version, line);
        if (!summary && !line.points.empty()) m_preview.push_back(std::move(line));
    }
    m_materials.clear();
    count = ar.ReadCount(kMaterialMinBytes);
    for (int i = 0; i < count; ++i) {
        CNamedColor m;
        ar >> m.name >> m.colour;
        m_materials.push_back(std::move(m));
    }
    std::int32_t sizes = 0;
    ar >> sizes;
    Require(sizes >= 1, kvt::kErrorDamaged);
    Require(static_cast<std::uint64_t>(sizes) <= ar.BytesLeft() / kSizeMinBytes, kvt::kErrorDamaged);
    ReadSizes(ar, sizes);
    ar >> m_baseSize;
    // A base size outside the list would index past every per-size array.
    if (m_baseSize < 0 || m_baseSize >= sizes) m_baseSize = 0;
    m_databaseIds[0] = m_databaseIds[1] = -1;
    if (m_version >= kvt::kVersionFraming) ar >> m_databaseIds[0] >> m_databaseIds[1] >> m_patternIdCounter;
    m_accessories.clear();
    if (m_version >= kvt::kVersionAccessories) {
        count = ar.ReadCount(kAccessoryMinBytes);
        for (int i = 0; i < count; ++i) {
            CStyleAccessory a;
            Require(summary ? CAccessoryItem::SkipRead(ar) : a.item.Read(ar), kvt::kErrorDamaged);
            if (!summary) m_accessories.push_back(std::move(a));
        }
    }
    Require(ReadMarker(ar, kvt::kMarkerStyleLists), kvt::kErrorNoListsMarker);
    ReadStyleLists(ar, summary);
    LOGFONT font;
    ar >> font;
    if (!summary) m_seamFont = font;
    if (m_version >= kvt::kVersionMarkers) Require(ReadMarker(ar, kvt::kMarkerElements), kvt::kErrorNoElementsMarker);
    code = kvt::kErrorNone;
    return 1;
}

// ---- Reading: structure elements and patterns ----

namespace {

bool IsStyleDesignCode(int code) {
    return code == kDesignPoint || code == kDesignCurve || code == kDesignText || code == kDesignGuideLine;
}

}  // namespace

int CGStyle::ReadDesignList(CArchive& ar, bool summary) {
    std::int32_t masked = 0;
    ar >> masked;
    const std::int64_t n = kvt::UnmaskElementCount(masked);
    Require(n >= 0, kvt::kErrorDamaged);
    const std::int64_t records = n > 0 ? n + 1 : 0;
    Require(static_cast<std::uint64_t>(records) <= ar.BytesLeft() / FramedRecordMinBytes(m_version),
            kvt::kErrorDamaged);
    const CStreamContext context{m_version, GetSizeCount()};
    m_designElements.clear();
    std::vector<CGDPPrimitive*> index;
    int ok = 1;
    for (std::int64_t i = 0; i < records && ok; ++i) {
        SkipFrameStart(ar, m_version);
        std::int32_t code = 0;
        ar >> code;
        if (!IsStyleDesignCode(code)) {
            ok = 0;
        } else if (summary) {
            const CDesignKind* kind = FindDesignKind(code);
            ok = kind && kind->skip && kind->skip(ar, context);
        } else if (std::unique_ptr<CGDPPrimitive> e = MakeDesignElement(this, code)) {
            ok = e->Read(ar);
            index.push_back(e.get());
            m_designElements.push_back(std::move(e));
        } else {
            ok = 0;
        }
        if (ok) SkipFrameEnd(ar, m_version);
    }
    SetElementIndexArray(std::move(index));
    Require(ok, kvt::kErrorDamaged);
    if (summary || m_designElements.empty()) return 1;
    // The first record repeats the last element: drop it, so that entry k of
    // the index array is the element stored with number k.
    m_designElements.erase(m_designElements.begin());
    m_elementIndex.erase(m_elementIndex.begin());
    for (const auto& e : m_designElements) e->ResolveNumbers();
    for (const auto& e : m_designElements) e->SetModified(-1);
    return 1;
}

int CGStyle::ReadPatternList(CArchive& ar, bool summary) {
    if (m_version >= kvt::kVersionMarkers) Require(ReadMarker(ar, kvt::kMarkerPatterns), kvt::kErrorNoPatternsMarker);
    const int count = ar.ReadCount(kPatternMinBytes);
    m_patterns.clear();
    // Each new pattern takes its number from the counter, as any other
    // constructed pattern does: the counter ends at the stored value plus the
    // number of patterns read.
    for (int i = 0; i < count; ++i) {
        CGPattern* p = AddPattern(std::make_unique<CGPattern>(this));
        Require(summary ? p->ReadSummary(ar) : p->Read(ar), kvt::kErrorDamaged);
    }
    return 1;
}

void CGStyle::ResolveAfterPatterns() {
    for (const auto& p : m_patterns) {
        for (int i = 0; i < p->GetElementCount(); ++i) p->GetElementAt(i)->ResolveReferences();
        for (int i = 0; i < p->GetMTMCount(); ++i) p->GetMTMAt(i)->ResolveReferences();
        p->ResolveLinkedTwin();
    }
    for (const auto& r : m_lengthRecords) r->ResolveAfterRead();
}

void CGStyle::ReadViewState(CArchive& ar, ReadOutcome& outcome) {
    ar >> m_viewScale >> m_viewOrigin >> m_rulerOrigin;
    for (ViewMemory& m : m_viewMemory) ar >> m.stored >> m.scale >> m.origin >> m.rulerOrigin;
    ar >> outcome.showTempAssistant >> outcome.showAssistant;
    // Where the view stood is no reason to refuse a document: it is brought
    // into the drawing range.
    const std::int32_t limit = kvt::CoordinateLimit(m_unitsPerMM);
    auto bring = [limit](CPoint& p) {
        p.x = std::clamp<std::int32_t>(p.x, -limit, limit);
        p.y = std::clamp<std::int32_t>(p.y, -limit, limit);
    };
    bring(m_viewOrigin);
    bring(m_rulerOrigin);
    for (ViewMemory& m : m_viewMemory) {
        bring(m.origin);
        bring(m.rulerOrigin);
    }
}

int CGStyle::ReadInto(CArchive& ar, int& code, bool summary, ReadOutcome& outcome) {
    try {
        ar.SetPointLimit(0);
        ReadHead(ar, code, summary);
        // A point beyond the drawing range refuses the document: geometry
        // that far out only overflows and runs away.
        ar.SetPointLimit(kvt::CoordinateLimit(m_unitsPerMM));
        ReadDesignList(ar, summary);
        ReadPatternList(ar, summary);
        if (!summary) ResolveAfterPatterns();
        ar.SetPointLimit(0);
        ReadViewState(ar, outcome);
    } catch (const StreamError& e) {
        code = e.code;
        ClearElementIndexArray();
        return 0;
    } catch (const CArchiveException&) {
        // A short or damaged stream is a damaged file, not a silent failure.
        code = kvt::kErrorDamaged;
        ClearElementIndexArray();
        return 0;
    } catch (const std::bad_alloc&) {
        code = kvt::kErrorDamaged;
        ClearElementIndexArray();
        return 0;
    }
    ClearElementIndexArray();
    if (summary) return 1;
    ResolveReferences();
    m_version = kvt::kCurrentVersion;
    RepairAfterRead();
    return 1;
}

int CGStyle::Read(CArchive& ar, int& code) {
    LoadingFlag loading;
    const std::uint64_t start = ar.GetPosition();
    {
        // A trial read first: a damaged stream must leave this style as it was.
        CGStyle trial;
        ReadOutcome ignored;
        int trialCode = 0;
        if (!trial.ReadInto(ar, trialCode, false, ignored)) {
            code = trialCode;
            return 0;
        }
    }
    ar.Seek(start);
    return ReadNew(ar, code);
}

int CGStyle::ReadNew(CArchive& ar, int& code) {
    LoadingFlag loading;
    ReadOutcome outcome;
    int readCode = 0;
    if (!ReadInto(ar, readCode, false, outcome)) {
        code = readCode;
        return 0;
    }
    ModelSettings().showTempAssistantLines = outcome.showTempAssistant;
    ModelSettings().showAssistantLines = outcome.showAssistant;
    return 1;
}

int CGStyle::ReadSummary(CArchive& ar, int& code) {
    const std::uint64_t start = ar.GetPosition();
    {
        CGStyle trial;
        ReadOutcome ignored;
        int trialCode = 0;
        if (!trial.ReadInto(ar, trialCode, true, ignored)) {
            code = trialCode;
            return 0;
        }
    }
    ar.Seek(start);
    ReadOutcome ignored;
    int readCode = 0;
    const int ok = ReadInto(ar, readCode, true, ignored);
    if (!ok) code = readCode;
    return ok;
}

// ---- Passes after reading ----

void CGStyle::ResolveReferences() {
    for (const auto& e : m_designElements) e->CompleteAfterRead();
    for (const auto& p : m_patterns) p->ResolveAfterRead();
}

void CGStyle::RepairAfterRead() {
    std::erase_if(m_designElements, [](const auto& e) { return DesignAfterRead(*e) == kDeleteAfterRead; });
    std::vector<CGDPPrimitive*> candidates;
    for (const auto& e : m_designElements) {
        if (e->IsVisible() && DesignAfterRead(*e) == kHideAfterRead) e->SetVisible(0);
        if (!e->IsVisible()) candidates.push_back(e.get());
    }
    if (!candidates.empty()) DeleteDesignElements(candidates);
    std::vector<CGPattern*> orphans;
    for (const auto& p : m_patterns) {
        int flag = 0;
        CGPattern* partner = nullptr;
        p->GetLinkedTwin(flag, partner);
        if (flag && !partner) orphans.push_back(p.get());
    }
    for (CGPattern* p : orphans) DeletePattern(p);
    for (const auto& p : m_patterns) p->RepairAfterRead();
}
