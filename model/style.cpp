#include "model/style.h"

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "model/curves/curve_settings.h"
#include "model/model_state.h"
#include "model/mtm_primitive.h"
#include "model/pattern.h"

namespace {

// lfHeight and lfWidth from 1/10000 mm to internal units.
LOGFONT FontToInternal(LOGFONT font, int unitsPerMM) {
    font.lfHeight = RoundToInt(font.lfHeight / 10000.0 * unitsPerMM);
    font.lfWidth = RoundToInt(font.lfWidth / 10000.0 * unitsPerMM);
    return font;
}

CPoint ScaledPoint(CPoint p, double f) { return {RoundToInt(p.x * f), RoundToInt(p.y * f)}; }

// Every mapping to the view divides by the scale: a scale that is not a
// positive number is refused and the old one kept.
bool IsUsableScale(double scale) { return scale > 0 && std::isfinite(scale); }

}  // namespace

CGStyle::CGStyle() { Init(kDefaultUnitsPerMM); }

CGStyle::CGStyle(std::string orderNumber, std::string styleName, std::string customerName,
                 std::string description, std::string picturePath, int version, int unitsPerMM)
    : m_version(version), m_unitsPerMM(unitsPerMM), m_orderNumber(std::move(orderNumber)),
      m_styleName(std::move(styleName)), m_customerName(std::move(customerName)),
      m_description(std::move(description)), m_picturePath(std::move(picturePath)) {
    Init(unitsPerMM);
}

void CGStyle::Init(int unitsPerMM) {
    m_seamFont = FontToInternal(ModelSettings().seamTextFont, unitsPerMM);
    // Nothing in a stream sets the made-to-measure font; start from the seam font.
    m_mtmFont = m_seamFont;
}

CGStyle::~CGStyle() {
    m_beingDestroyed = 1;
    ForgetStyleErrors(this);   // a later style at this address starts without entries
    m_designElements.clear();
    m_patterns.clear();
    m_sizeTableRows.clear();
    m_lengthRecords.clear();
    m_sizes.clear();
}

void CGStyle::SetDatabaseIds(std::uint64_t ids) {
    m_databaseIds[0] = static_cast<std::int32_t>(ids & 0xFFFFFFFFu);
    m_databaseIds[1] = static_cast<std::int32_t>(ids >> 32);
}

std::uint64_t CGStyle::GetDatabaseIds() const {
    return static_cast<std::uint32_t>(m_databaseIds[0]) |
           (static_cast<std::uint64_t>(static_cast<std::uint32_t>(m_databaseIds[1])) << 32);
}

void CGStyle::AddNamedValue(const std::string& name, COLORREF colour) {
    for (const CNamedColor& m : m_materials)
        if (m.name == name) return;
    m_materials.push_back({name, colour});
}

COLORREF CGStyle::GetNamedValue(const std::string& name) const {
    for (const CNamedColor& m : m_materials)
        if (m.name == name) return m.colour;
    return 0xFFFFFF;
}

void CGStyle::SetPreview(COLORREF background, const CPolylineRecList& list) {
    m_previewBackground = background;
    m_preview = list;
}

void CGStyle::GetPreview(COLORREF& background, CPolylineRecList& list) const {
    background = m_previewBackground;
    list = m_preview;
}

void CGStyle::SetOptions(const LOGFONT& font) {
    m_seamFont = FontToInternal(font, m_unitsPerMM);
    InvalidateMeasureRecords();
}

void CGStyle::SetMTMParameters(const LOGFONT& font) {
    m_mtmFont = FontToInternal(font, m_unitsPerMM);
    for (const auto& pattern : m_patterns)
        for (int i = 0; i < pattern->GetMTMCount(); ++i) {
            CGMTMPrimitive* mtm = pattern->GetMTMAt(i);
            if (mtm->GetKind() == kMTMRule) mtm->SetModified(-1);
        }
}

void CGStyle::SetModified(int size) {
    for (const auto& e : m_designElements) e->OnViewChanged();
    for (const auto& p : m_patterns) p->RefreshSize(size);
}

void CGStyle::SetViewTransform(double scale, CPoint origin) {
    if (IsUsableScale(scale)) m_viewScale = scale;
    m_viewOrigin = origin;
    SetModified(-1);
}

void CGStyle::SetViewOrigin(CPoint origin) {
    m_viewOrigin = origin;
    SetModified(-1);
}

void CGStyle::SetViewScale(double scale) {
    if (IsUsableScale(scale)) m_viewScale = scale;
    SetModified(-1);
}

void CGStyle::StoreViewMemory(int slot, double scale, CPoint origin, CPoint rulerOrigin) {
    if (slot < 0 || slot >= kViewMemorySlots) return;
    m_viewMemory[slot] = {1, scale, origin, rulerOrigin};
}

int CGStyle::GetViewMemory(int slot, double& scale, CPoint& origin, CPoint& rulerOrigin) const {
    if (slot < 0 || slot >= kViewMemorySlots) return 0;
    const ViewMemory& m = m_viewMemory[slot];
    scale = m.scale;
    origin = m.origin;
    rulerOrigin = m.rulerOrigin;
    return m.stored;
}

CPoint CGStyle::ViewToModel(CPoint p) const {
    return {m_viewOrigin.x + RoundToInt(p.x * m_viewScale), m_viewOrigin.y + RoundToInt(p.y * m_viewScale)};
}

CPoint CGStyle::ViewToModelPtD(double x, double y) const {
    return {m_viewOrigin.x + RoundToInt(x * m_viewScale), m_viewOrigin.y + RoundToInt(y * m_viewScale)};
}

CPoint CGStyle::ModelToView(CPoint p) const {
    return {RoundToInt((p.x - m_viewOrigin.x) / m_viewScale), RoundToInt((p.y - m_viewOrigin.y) / m_viewScale)};
}

void CGStyle::ModelToViewPtD(CPoint p, double& x, double& y) const {
    x = (p.x - m_viewOrigin.x) / m_viewScale;
    y = (p.y - m_viewOrigin.y) / m_viewScale;
}

void CGStyle::ChangeUnitsPerMM(int newUnits) {
    // A resolution of 0 or below would collapse every length to 0.
    if (newUnits == m_unitsPerMM || newUnits <= 0 || m_unitsPerMM <= 0) return;
    const double factor = static_cast<double>(newUnits) / m_unitsPerMM;
    for (const auto& row : m_sizeTableRows) row->Scale(factor);
    for (const auto& record : m_lengthRecords) record->Scale(factor);
    m_seamFont.lfHeight = RoundToInt(m_seamFont.lfHeight * factor);
    m_seamFont.lfWidth = RoundToInt(m_seamFont.lfWidth * factor);
    for (const auto& e : m_designElements) e->Scale(factor);
    for (const auto& p : m_patterns) p->Scale(factor);
    m_viewScale *= factor;
    m_viewOrigin = ScaledPoint(m_viewOrigin, factor);
    m_rulerOrigin = ScaledPoint(m_rulerOrigin, factor);
    for (ViewMemory& m : m_viewMemory) {
        m.scale *= factor;
        m.origin = ScaledPoint(m.origin, factor);
        m.rulerOrigin = ScaledPoint(m.rulerOrigin, factor);
    }
    m_unitsPerMM = newUnits;
}
