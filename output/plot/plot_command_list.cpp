#include "output/plot/plot_command_list.h"

#include <algorithm>

void CPlotCommandList::AddPoint(CPoint p) {
    if (!m_hasLine) {
        m_box = CRect(p.x, p.y, p.x, p.y);
        m_hasLine = true;
        return;
    }
    m_box.left = std::min(m_box.left, p.x);
    m_box.top = std::min(m_box.top, p.y);
    m_box.right = std::max(m_box.right, p.x);
    m_box.bottom = std::max(m_box.bottom, p.y);
}

void CPlotCommandList::DoMoveTo(int x, int y) {
    m_commands.push_back({Op::MoveTo, x, y});
    AddPoint(CPoint(x, y));
}

void CPlotCommandList::DoLineTo(int x, int y) {
    m_commands.push_back({Op::LineTo, x, y});
    AddPoint(CPoint(x, y));
}

void CPlotCommandList::Polyline(const CPoint* points, int count) {
    if (!points || count < 0) count = 0;
    m_commands.push_back({Op::Polyline, static_cast<int>(m_points.size()), count});
    for (int i = 0; i < count; ++i) {
        m_points.push_back(points[i]);
        AddPoint(points[i]);
    }
}

void CPlotCommandList::SetPen(int pen, int lineType, double widthMM, double patternLengthMM) {
    m_commands.push_back({Op::Pen, pen, lineType, 0, widthMM, patternLengthMM});
}

void CPlotCommandList::SetPenColor(int pen, COLORREF colour) {
    m_commands.push_back({Op::PenColour, pen, 0, 0, 0, 0, colour});
}

void CPlotCommandList::SetPenClipMode(int pen, int lineType, double widthMM, double patternLengthMM) {
    m_commands.push_back({Op::PenClip, pen, lineType, 0, widthMM, patternLengthMM});
}

void CPlotCommandList::SetFont(const LOGFONT& font) {
    m_commands.push_back({Op::Font, 0, 0, static_cast<int>(m_fonts.size())});
    m_fonts.push_back(font);
}

void CPlotCommandList::TextOut(int x, int y, const std::string& text) {
    m_commands.push_back({Op::Text, x, y, static_cast<int>(m_texts.size())});
    m_texts.push_back(text);
}

void CPlotCommandList::DrawBitmap(const CPoint& corner1, const CPoint& corner2, const CPoint& corner3,
                                  const CPoint& corner4, bool transparent, COLORREF keyColour, int width, int height,
                                  int stride, int pixelFormat, const std::uint8_t* rows) {
    Bitmap b{{corner1, corner2, corner3, corner4}, transparent, keyColour, width, height, stride, pixelFormat, {}};
    if (rows && stride > 0 && height > 0) b.rows.assign(rows, rows + static_cast<std::size_t>(stride) * height);
    m_commands.push_back({Op::Bitmap, 0, 0, static_cast<int>(m_bitmaps.size())});
    m_bitmaps.push_back(std::move(b));
}

void CPlotCommandList::DrillAt(int x, int y, int kind, int size) {
    Command c{Op::Drill, x, y, kind};
    c.size = size;
    m_commands.push_back(c);
    m_hasCutterRecords = true;
}

void CPlotCommandList::AddNotch(int kind, const CPoint* sixPoints) {
    if (!sixPoints) return;
    m_commands.push_back({Op::Notch, static_cast<int>(m_points.size()), 0, kind});
    m_points.insert(m_points.end(), sixPoints, sixPoints + 6);
    m_hasCutterRecords = true;
}

void CPlotCommandList::Send(const Command& c, CPlotDC& target) const {
    switch (c.op) {
    case Op::MoveTo: target.DoMoveTo(c.a, c.b); break;
    case Op::LineTo: target.DoLineTo(c.a, c.b); break;
    case Op::Polyline: target.Polyline(m_points.data() + c.a, c.b); break;
    case Op::Pen: target.SetPen(c.a, c.b, c.w, c.l); break;
    case Op::PenColour: target.SetPenColor(c.a, c.colour); break;
    case Op::PenClip: target.SetPenClipMode(c.a, c.b, c.w, c.l); break;
    case Op::Font: target.SetFont(m_fonts[static_cast<std::size_t>(c.index)]); break;
    case Op::Text: target.TextOut(c.a, c.b, m_texts[static_cast<std::size_t>(c.index)]); break;
    case Op::Drill: target.DrillAt(c.a, c.b, c.index, c.size); break;
    case Op::Notch: target.AddNotch(c.index, m_points.data() + c.a); break;
    case Op::Bitmap: {
        const Bitmap& b = m_bitmaps[static_cast<std::size_t>(c.index)];
        target.DrawBitmap(b.corners[0], b.corners[1], b.corners[2], b.corners[3], b.transparent, b.key, b.width,
                          b.height, b.stride, b.format, b.rows.empty() ? nullptr : b.rows.data());
        break;
    }
    }
}

void CPlotCommandList::Replay(CPlotDC& target) const {
    for (const Command& c : m_commands) Send(c, target);
}

void CPlotCommandList::ReplayStateOnly(CPlotDC& target) const {
    // The last line run (from its move or polyline on) is sent whole: its
    // points lie outside the page, so it draws nothing, and it leaves the
    // target's position and pen state as the full replay would.
    std::size_t lastRun = m_commands.size();
    for (std::size_t i = m_commands.size(); i-- > 0;) {
        if (m_commands[i].op == Op::MoveTo || m_commands[i].op == Op::Polyline) {
            lastRun = i;
            break;
        }
    }
    if (lastRun == m_commands.size() && m_hasLine) {
        // Lines without a move of their own go on from where the target is.
        Replay(target);
        return;
    }
    for (std::size_t i = 0; i < m_commands.size(); ++i) {
        const Command& c = m_commands[i];
        const bool line = c.op == Op::MoveTo || c.op == Op::LineTo || c.op == Op::Polyline;
        if (c.op == Op::Text || c.op == Op::Bitmap || c.op == Op::Drill || c.op == Op::Notch || (line && i < lastRun))
            continue;
        Send(c, target);
    }
}

bool CPlotCommandList::GetLineBox(CRect& box) const {
    if (!m_hasLine) return false;
    box = m_box;
    return true;
}
