// Input routing of the design view: which object receives each mouse and
// key message (the zoom tool, the base-line tool or the current tool), the
// keys and their tool slots, and what the view does by itself: wheel and
// keypad zoom, arrow-key panning, the middle-button fit, the temporary zoom
// while Space is held and taking pieces out of the work area with U or F6.
#include <QContextMenuEvent>
#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "app/design_view.h"
#include "app/key_codes.h"
#include "tools/base/tool_table.h"
#include "app/view_pattern_selection.h"
#include "tools/base/tool_roles.h"
#include "geometry/point_transforms.h"
#include "geometry/point_in_outline.h"
#include "geometry/units.h"
#include "geometry/view_mapping.h"
#include "model/model_state.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/style.h"
#include "settings/config_values.h"

namespace {

constexpr int kKeyU = 0x55;
constexpr int kWheelNotch = 120;
constexpr int kOutlineType = 1;

std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

unsigned FlagsOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers) {
    unsigned flags = 0;
    if (buttons & Qt::LeftButton) flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton) flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton) flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier) flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier) flags |= MK_CONTROL;
    return flags;
}

unsigned FlagsOf(const QMouseEvent& e) { return FlagsOf(e.buttons(), e.modifiers()); }

CPoint PointOf(const QPointF& p) { return CPoint(static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))); }

// The keys that have a pair of slots of their own.
struct KeySlots {
    int vk;
    int (CKRVTool::*down)();
    int (CKRVTool::*up)();
};

constexpr KeySlots kKeySlots[] = {
    {VK_BACK, &CKRVTool::OnBackspaceDown, &CKRVTool::OnBackspaceUp},
    {VK_TAB, &CKRVTool::OnTabDown, &CKRVTool::OnTabUp},
    {VK_RETURN, &CKRVTool::OnEnterDown, &CKRVTool::OnEnterUp},
    {VK_SHIFT, &CKRVTool::OnShiftDown, &CKRVTool::OnShiftUp},
    {VK_CONTROL, &CKRVTool::OnCtrlDown, &CKRVTool::OnCtrlUp},
    {VK_END, &CKRVTool::OnEndDown, &CKRVTool::OnEndUp},
    {VK_INSERT, &CKRVTool::OnInsertDown, &CKRVTool::OnInsertUp},
    {VK_DELETE, &CKRVTool::OnDeleteDown, &CKRVTool::OnDeleteUp},
};

const KeySlots* FindKeySlots(int vk) {
    auto it = std::find_if(std::begin(kKeySlots), std::end(kKeySlots), [vk](const KeySlots& k) { return k.vk == vk; });
    return it == std::end(kKeySlots) ? nullptr : &*it;
}

// The digit of a digit key, main block or keypad; 0 for other keys.
char DigitOf(int vk) {
    if (vk >= '0' && vk <= '9') return static_cast<char>(vk);
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<char>(vk - 48);
    return 0;
}

bool IsArrow(int vk) { return vk >= VK_LEFT && vk <= VK_DOWN; }

}  // namespace

bool CDesignView::IsLoading() const { return ModelSettings().loading != 0; }

bool CDesignView::LeftZoomCondition() const {
    return m_bTempZoom || m_bSpaceDown || CarryingZoomTool();
}

CKRVTool* CDesignView::MouseReceiver(bool zoomTool) {
    if (zoomTool) return GetTool(kToolZoom);
    if (m_bBaseLineMode) return GetTool(kToolBaseLine);
    return m_pCurTool;
}

void CDesignView::OnLButtonDown(unsigned flags, CPoint point) {
    if (IsLoading()) return;
    m_bFocusOnMove = true;
    if (m_pPlaceStyle) return PlacePreviewAt(point);
    m_bSkipLButtonUp = false;
    if (IsKeyHeld(kKeyU) || IsKeyHeld(VK_F6)) {
        m_bSkipLButtonUp = TakePatternOutAt(point);
        if (m_bSkipLButtonUp) return;
    }
    bool zoom = LeftZoomCondition();
    if (zoom) m_bTempZoom = true;
    if (CKRVTool* receiver = MouseReceiver(zoom)) receiver->OnLButtonDown(flags, point);
}

void CDesignView::OnLButtonUp(unsigned flags, CPoint point) {
    if (IsLoading()) return;
    if (m_bSkipLButtonUp) {
        m_bSkipLButtonUp = false;
        return;
    }
    bool zoom = LeftZoomCondition();
    if (zoom) m_bTempZoom = true;
    if (CKRVTool* receiver = MouseReceiver(zoom)) receiver->OnLButtonUp(flags, point);
}

void CDesignView::OnLButtonDblClk(unsigned flags, CPoint point) {
    if (IsLoading() || m_pPlaceStyle) return;
    if (CKRVTool* receiver = MouseReceiver(false)) receiver->OnLButtonDblClk(flags, point);
}

void CDesignView::OnRButtonDown(unsigned flags, CPoint point) {
    if (IsLoading()) return;
    m_bFocusOnMove = true;
    if (m_pPlaceStyle) return;
    if (CKRVTool* receiver = MouseReceiver(m_bTempZoom)) receiver->OnRButtonDown(flags, point);
}

void CDesignView::OnRButtonUp(unsigned flags, CPoint point) {
    if (IsLoading() || m_pPlaceStyle) return;
    if (CKRVTool* receiver = MouseReceiver(m_bTempZoom)) receiver->OnRButtonUp(flags, point);
}

void CDesignView::OnRButtonDblClk(unsigned flags, CPoint point) {
    if (IsLoading() || m_pPlaceStyle) return;
    if (CKRVTool* receiver = MouseReceiver(false)) receiver->OnRButtonDblClk(flags, point);
}

void CDesignView::OnMButtonDown() {
    m_nMButtonTime = NowMs();
    ZoomAll();
    InvalidateView();
}

void CDesignView::OnMButtonUp() { m_nMButtonTime = NowMs(); }

void CDesignView::OnMouseMove(unsigned flags, CPoint point) {
    if (!m_pStyle || IsLoading()) return;
    if (m_pPlaceStyle) {
        if (m_bFocusOnMove && !hasFocus()) setFocus(Qt::MouseFocusReason);
        MovePreviewTo(point);
    } else {
        if (m_bFocusOnMove && !hasFocus() && !KeepsFocus()) setFocus(Qt::MouseFocusReason);
        if (CKRVTool* receiver = MouseReceiver(m_bTempZoom)) receiver->OnMouseMove(flags, point);
    }
    emit cursorMoved(QPoint(point.x, point.y));
}

// The window with the focus keeps it while it is (inside) the pattern
// information dialog, or the point grading grid while grade points are picked.
bool CDesignView::KeepsFocus() const {
    QWidget* focus = QApplication::focusWidget();
    if (!focus) return false;
    auto within = [focus](QWidget* w) { return w && (w == focus || w->isAncestorOf(focus)); };
    return within(m_patternInfoDialog) || (m_pCurTool == GetTool(kToolSelect) && within(m_pointGradingGrid));
}

IPieceCarrier* CDesignView::CarryingZoomTool() const {
    auto* zoom = dynamic_cast<IPieceCarrier*>(GetTool(kToolZoom));
    return zoom && zoom->IsCarryingPieces() ? zoom : nullptr;
}

IPieceCarrier* CDesignView::DraggingMoveTool() const {
    if (m_pCurTool != GetTool(kToolMovePattern)) return nullptr;
    auto* mover = dynamic_cast<IPieceCarrier*>(m_pCurTool);
    return mover && mover->IsCarryingPieces() ? mover : nullptr;
}

void CDesignView::CarriedPiecesFollow(IPieceCarrier* carrier, CPoint point) {
    if (!carrier) return;
    std::vector<CPoint> offsets;
    for (const IPieceCarrier::CCarriedPiece& piece : carrier->GetCarriedPieces()) {
        int inWorkArea = 0;
        CPoint offset, centre;
        double angle = 0.0;
        piece.pattern->GetPlacement(inWorkArea, offset, centre, angle);
        CPoint d = piece.pattern->ViewToPattern(point) - piece.grab;
        RotatePoint(d, 0, 0, std::sin(angle), std::cos(angle));
        offset -= d;
        piece.pattern->SetPlacement(inWorkArea, offset, centre, angle);
        offsets.push_back(offset);
    }
    carrier->OnCarriedPiecesMoved(point, offsets);
}

bool CDesignView::TakePatternOutAt(CPoint point) {
    if (!m_pStyle) return false;
    int base = m_pStyle->GetBaseSize();
    int tolerance = RoundToInt(Config().PickRadius * m_pStyle->GetViewScale());
    for (int i = 0; i < m_pStyle->GetPatternCount(); ++i) {
        CGPattern* pattern = m_pStyle->GetPatternAt(i);
        if (!pattern || !pattern->IsInWorkArea()) continue;
        CPoint p = pattern->ViewToPattern(point);
        CRect box = pattern->GetSizeBoundRect(base);
        box.InflateRect(tolerance, tolerance);
        // The bounding box holds its right and bottom edges here.
        if (p.x < box.left || p.x > box.right || p.y < box.top || p.y > box.bottom) continue;
        CGPPrimitive* outline = nullptr;
        CPointList seam;
        if (!pattern->FindSizeElementByType(base, kOutlineType, outline) || !outline->GetSeamLinePoints(base, seam) ||
            !IsPointInPolygon(p.x, p.y, seam)) {
            continue;
        }
        int inWorkArea = 0;
        CPoint offset, centre;
        double angle = 0.0;
        pattern->GetPlacement(inWorkArea, offset, centre, angle);
        PatternSelection().Remove(pattern);
        pattern->SetPlacement(0, offset, centre, angle);
        if (m_pCurTool) m_pCurTool->Reset();
        InvalidateView();
        return true;
    }
    return false;
}

double CDesignView::ClampZoomScale(double scale) const {
    // At most 50 pixels per millimetre, and never below one unit per pixel.
    scale = std::max(scale, m_pStyle->GetUnitsPerMM() * 0.02);
    return std::max(scale, 1.0);
}

bool CDesignView::StyleHasContent() const {
    return m_pStyle && (m_pStyle->GetDesignElementCount() > 0 || m_pStyle->GetPatternCount() > 0);
}

void CDesignView::MoveCurrentToolTo(unsigned flags, CPoint point) {
    if (!m_pCurTool) return;
    bool tempZoom = m_bTempZoom, spaceDown = m_bSpaceDown;
    m_pCurTool->OnMouseMove(flags, point);
    m_bTempZoom = tempZoom;
    m_bSpaceDown = spaceDown;
}

CPoint CDesignView::ClientCursorPos() const { return PointOf(viewport()->mapFromGlobal(QCursor::pos())); }

bool CDesignView::OnMouseWheel(unsigned flags, int delta, CPoint point) {
    if (!m_pStyle) return false;
    QWidget* grabber = QWidget::mouseGrabber();
    if ((grabber && grabber != viewport() && grabber != this) || !hasFocus()) return false;
    std::int64_t now = NowMs();
    // Pressing the wheel as a middle button must not also turn it.
    if ((now - m_nMButtonTime) / 1000.0 < 0.3) return false;
    CRect client = GetViewClientRect();
    CPoint centre = client.CenterPoint();
    if (now - m_nLastWheelTime < 300 && m_bWheelRecentred) point = centre;
    m_nLastWheelTime = now;
    m_bWheelRecentred = false;

    double scale = m_pStyle->GetViewScale();
    CPoint origin = m_pStyle->GetViewOrigin();
    bool changed = false;
    if (m_bSpaceDown || Config().WheelZoom) {
        int near = std::max(10, RoundToInt(std::min(client.Width(), client.Height()) / 16.0));
        double newScale = ClampZoomScale(delta < 0 ? scale * 0.8 : scale / 0.8);
        if (StyleHasContent()) {
            CPoint m = ViewToModelPt(point, scale, origin.x, origin.y);
            double dist = std::hypot(point.x - centre.x, point.y - centre.y);
            CPoint anchor = RoundToInt(dist) > near ? centre : point;
            m_bWheelRecentred = anchor == centre && RoundToInt(dist) > near;
            origin = CPoint(m.x - RoundToInt(anchor.x * newScale), m.y - RoundToInt(anchor.y * newScale));
        }
        scale = newScale;
        changed = true;
    } else if (StyleHasContent()) {
        int d = RoundToInt(delta * scale);
        if (flags & MK_SHIFT) origin.x -= d; else origin.y -= d;
        changed = true;
    }
    if (changed) {
        SetZoom(scale, origin.x, origin.y, true);
        if (!m_pPlaceStyle) MoveCurrentToolTo(flags, point);
    }
    if (m_bWheelRecentred) QCursor::setPos(viewport()->mapToGlobal(QPoint(centre.x, centre.y)));
    IPieceCarrier* carrier = CarryingZoomTool();
    CarriedPiecesFollow(carrier ? carrier : DraggingMoveTool(), point);
    if (m_bTempZoom) ResetZoomCursorFlag();
    return true;
}

void CDesignView::OnKeyDown(int vk, unsigned flags, bool autoRepeat) {
    m_heldKeys.insert(vk);
    if (IsLoading() || !m_pCurTool) return;
    if (m_bBaseLineMode) {
        if (char c = CharOfVirtualKey(vk)) GetTool(kToolBaseLine)->OnCharDown(c);
        return;
    }
    RouteKeyDown(vk, flags, autoRepeat);
}

void CDesignView::RouteKeyDown(int vk, unsigned flags, bool /*autoRepeat*/) {
    if (const KeySlots* keySlots = FindKeySlots(vk)) {
        (m_pCurTool->*keySlots->down)();
    } else if (vk == VK_SPACE) {
        OnSpaceKeyDown();
    } else if (char digit = DigitOf(vk)) {
        m_pCurTool->OnDigitDown(digit);
    } else if (IsArrow(vk)) {
        PanByArrow(vk, flags);
    } else if (vk == VK_ADD || vk == VK_SUBTRACT) {
        ZoomByKeypad(vk == VK_ADD);
    } else if (char c = CharOfVirtualKey(vk)) {
        m_pCurTool->OnCharDown(c);
    }
}

void CDesignView::OnSpaceKeyDown() {
    if (m_pCurTool->OnSpaceDown() != 0) return;
    if (!m_bSpaceDown) {
        m_nSavedCursorId = m_nCursorId;
        SetToolCursor(616);
    }
    m_bTempZoom = true;
    m_bSpaceDown = true;
    GetTool(kToolZoom)->OnSpaceDown();
}

void CDesignView::OnKeyUp(int vk, unsigned /*flags*/) {
    m_heldKeys.erase(vk);
    if (IsLoading()) return;
    if (vk == VK_SPACE && m_bSpaceDown) {
        OnSpaceKeyUp();
    } else if (m_bBaseLineMode) {
        if (char c = CharOfVirtualKey(vk)) GetTool(kToolBaseLine)->OnCharUp(c);
    } else if (m_pCurTool) {
        RouteKeyUp(vk);
    }
}

void CDesignView::OnSpaceKeyUp() {
    CKRVTool* zoom = GetTool(kToolZoom);
    zoom->OnSpaceUp();
    // While the zoom tool carries pieces the temporary zoom stays; the tool
    // ends it when the carrying ends.
    if (CarryingZoomTool()) return;
    if (m_nSavedCursorId != m_nCursorId) SetToolCursor(m_nSavedCursorId);
    EndTemporaryZoom();
}

void CDesignView::RouteKeyUp(int vk) {
    if (const KeySlots* keySlots = FindKeySlots(vk)) {
        (m_pCurTool->*keySlots->up)();
    } else if (vk == VK_SPACE) {
        m_pCurTool->OnSpaceUp();
    } else if (char digit = DigitOf(vk)) {
        m_pCurTool->OnDigitUp(digit);
    } else if (vk == VK_ADD || vk == VK_SUBTRACT) {
        // the keypad zoom has no release
    } else if (char c = CharOfVirtualKey(vk)) {
        m_pCurTool->OnCharUp(c);
    }
}

void CDesignView::PanByArrow(int vk, unsigned flags) {
    if (!m_pStyle) return;
    auto* selection = dynamic_cast<IGradePointSelection*>(m_pCurTool);
    if (m_pCurTool == GetTool(kToolSelect) && selection && selection->GetSelectedCount() > 0) {
        const int buttons[] = {2010, 2014, 2012, 2016};   // left, up, right, down
        emit arrowBarCommand(buttons[vk - VK_LEFT]);
        return;
    }
    double scale = m_pStyle->GetViewScale();
    QScreen* screen = this->screen();
    int screenHeight = screen ? screen->geometry().height() : 1080;
    int step = RoundToInt((screenHeight / 10) * scale);
    CPoint origin = m_pStyle->GetViewOrigin();
    const CPoint moves[] = {{-step, 0}, {0, -step}, {step, 0}, {0, step}};   // left, up, right, down
    origin += moves[vk - VK_LEFT];
    SetZoom(scale, origin.x, origin.y, false);
    CPoint cursor = ClientCursorPos();
    if (!m_pPlaceStyle) MoveCurrentToolTo(flags, cursor);
    CarriedPiecesFollow(DraggingMoveTool(), cursor);
}

void CDesignView::ZoomByKeypad(bool zoomIn) {
    if (!m_pStyle || !hasFocus()) return;
    QWidget* grabber = QWidget::mouseGrabber();
    if (grabber && grabber != viewport() && grabber != this) return;
    if (!StyleHasContent()) return;
    double scale = m_pStyle->GetViewScale();
    CPoint origin = m_pStyle->GetViewOrigin();
    CPoint m = ViewToModelPt(ClientCursorPos(), scale, origin.x, origin.y);
    double newScale = ClampZoomScale(zoomIn ? scale * 0.95 : scale / 0.95);
    double ratio = newScale / scale;
    CPoint newOrigin(m.x - RoundToInt((m.x - origin.x) * ratio), m.y - RoundToInt((m.y - origin.y) * ratio));
    SetZoom(newScale, newOrigin.x, newOrigin.y, true);
    CarriedPiecesFollow(CarryingZoomTool(), ClientCursorPos());
    if (m_bTempZoom) ResetZoomCursorFlag();
}

void CDesignView::ResetZoomCursorFlag() {
    if (auto* zoom = dynamic_cast<IPieceCarrier*>(GetTool(kToolZoom))) zoom->ResetCursorFlag();
}

// ---- Qt events ----

void CDesignView::mousePressEvent(QMouseEvent* e) {
    CPoint p = PointOf(e->position());
    m_bRightPressRouted = e->button() == Qt::RightButton;
    if (e->button() == Qt::LeftButton) OnLButtonDown(FlagsOf(*e), p);
    else if (e->button() == Qt::RightButton) OnRButtonDown(FlagsOf(*e), p);
    else if (e->button() == Qt::MiddleButton) OnMButtonDown();
}

void CDesignView::mouseReleaseEvent(QMouseEvent* e) {
    CPoint p = PointOf(e->position());
    if (e->button() == Qt::LeftButton) OnLButtonUp(FlagsOf(*e), p);
    else if (e->button() == Qt::RightButton) OnRButtonUp(FlagsOf(*e), p);
    else if (e->button() == Qt::MiddleButton) OnMButtonUp();
}

void CDesignView::mouseDoubleClickEvent(QMouseEvent* e) {
    CPoint p = PointOf(e->position());
    if (e->button() == Qt::LeftButton) OnLButtonDblClk(FlagsOf(*e), p);
    else if (e->button() == Qt::RightButton) OnRButtonDblClk(FlagsOf(*e), p);
    else if (e->button() == Qt::MiddleButton) OnMButtonDown();
}

void CDesignView::mouseMoveEvent(QMouseEvent* e) { OnMouseMove(FlagsOf(*e), PointOf(e->position())); }

void CDesignView::wheelEvent(QWheelEvent* e) {
    // Touchpads send parts of a notch: they add up to whole notches.
    m_nWheelRemainder += e->angleDelta().y() != 0 ? e->angleDelta().y() : e->angleDelta().x();
    int notches = m_nWheelRemainder / kWheelNotch;
    if (notches == 0) return e->accept();
    m_nWheelRemainder -= notches * kWheelNotch;
    CPoint p = PointOf(e->position());
    unsigned flags = FlagsOf(e->buttons(), e->modifiers());
    bool handled = false;
    for (int i = 0; i < std::abs(notches); ++i) handled |= OnMouseWheel(flags, notches > 0 ? kWheelNotch : -kWheelNotch, p);
    e->setAccepted(handled);
}

void CDesignView::keyPressEvent(QKeyEvent* e) {
    int vk = VirtualKeyOf(*e);
    if (vk == 0) return QAbstractScrollArea::keyPressEvent(e);
    OnKeyDown(vk, FlagsOf(QApplication::mouseButtons(), e->modifiers()), e->isAutoRepeat());
    e->accept();
}

void CDesignView::keyReleaseEvent(QKeyEvent* e) {
    // The window system repeats a held key as release and press pairs; the
    // releases of the repeat are dropped.
    if (e->isAutoRepeat()) return e->accept();
    int vk = VirtualKeyOf(*e);
    if (vk == 0) return QAbstractScrollArea::keyReleaseEvent(e);
    OnKeyUp(vk, FlagsOf(QApplication::mouseButtons(), e->modifiers()));
    e->accept();
}

// Tab belongs to the tools, not to the focus chain.
bool CDesignView::focusNextPrevChild(bool) { return false; }

void CDesignView::contextMenuEvent(QContextMenuEvent* e) {
    // A right click went to the tool, which asks for the palette itself
    // when it does not take the click (ending a line shows none).
    const bool routed = m_bRightPressRouted && e->reason() == QContextMenuEvent::Mouse;
    m_bRightPressRouted = false;
    if (!routed) ShowQuickToolPalette(CPoint(e->pos().x(), e->pos().y()));
    e->accept();
}
