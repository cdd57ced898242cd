#include "app/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <functional>
#include <iterator>

#include "app/qpainter_draw_context.h"
#include "platform/string_table.h"
#include "tools/base/command_ids.h"

namespace {

using Glyph = void (*)(QPainter&);

void Document(QPainter& p) {
    p.drawPolygon(QPolygonF({{8, 3}, {17, 3}, {21, 7}, {21, 21}, {8, 21}}));
    p.drawPolyline(QPolygonF({{17, 3}, {17, 7}, {21, 7}}));
}
void Folder(QPainter& p) {
    p.drawPolygon(QPolygonF({{4, 7}, {10, 7}, {12, 9}, {23, 9}, {23, 20}, {4, 20}}));
    p.drawLine(QPointF(4, 12), QPointF(23, 12));
}
void Disk(QPainter& p) {
    p.drawRect(QRectF(6, 3, 16, 17));
    p.drawRect(QRectF(9, 3, 10, 6));
    p.drawRect(QRectF(9, 13, 10, 7));
}
void UndoArrow(QPainter& p) {
    QPainterPath path(QPointF(21, 18));
    path.cubicTo(QPointF(22, 8), QPointF(12, 6), QPointF(7, 11));
    p.drawPath(path);
    p.drawPolyline(QPolygonF({{6, 6}, {7, 11}, {12, 11}}));
}
void RedoArrow(QPainter& p) {
    p.save();
    p.translate(kToolImageWidth, 0);
    p.scale(-1, 1);
    UndoArrow(p);
    p.restore();
}
void Pen(QPainter& p) {
    p.drawPolygon(QPolygonF({{6, 20}, {8, 14}, {19, 3}, {23, 7}, {12, 18}}));
    p.drawLine(QPointF(8, 14), QPointF(12, 18));
}
void Rect(QPainter& p) { p.drawRect(QRectF(5, 5, 18, 14)); }
void Corner(QPainter& p) {
    QPainterPath path(QPointF(5, 20));
    path.lineTo(5, 12);
    path.quadTo(5, 5, 12, 5);
    path.lineTo(23, 5);
    p.drawPath(path);
}
void Compasses(QPainter& p) {
    p.drawPolyline(QPolygonF({{7, 21}, {14, 3}, {21, 21}}));
    p.drawArc(QRectF(5, 11, 18, 14), 20 * 16, 140 * 16);
}
void Angle(QPainter& p) { p.drawPolyline(QPolygonF({{22, 5}, {5, 20}, {23, 20}})); }
void Dividers(QPainter& p) {
    p.drawLine(QPointF(4, 12), QPointF(24, 12));
    for (int x : {4, 11, 17, 24}) p.drawLine(QPointF(x, 9), QPointF(x, 15));
}
void Eraser(QPainter& p) { p.drawPolygon(QPolygonF({{4, 16}, {14, 6}, {23, 13}, {14, 21}, {9, 21}})); }
void Scissors(QPainter& p) {
    p.drawEllipse(QRectF(4, 14, 6, 6));
    p.drawEllipse(QRectF(18, 14, 6, 6));
    p.drawLine(QPointF(9, 15), QPointF(19, 3));
    p.drawLine(QPointF(19, 15), QPointF(9, 3));
}
void Magnifier(QPainter& p) {
    p.drawEllipse(QRectF(5, 3, 12, 12));
    p.drawLine(QPointF(15, 13), QPointF(23, 21));
}
void Text(QPainter& p) {
    p.drawLine(QPointF(7, 5), QPointF(21, 5));
    p.drawLine(QPointF(14, 5), QPointF(14, 20));
}
void Notch(QPainter& p) {
    p.drawLine(QPointF(3, 8), QPointF(25, 8));
    p.drawLine(QPointF(14, 8), QPointF(14, 18));
}
void Drill(QPainter& p) {
    p.drawEllipse(QRectF(9, 7, 10, 10));
    p.drawLine(QPointF(14, 4), QPointF(14, 20));
    p.drawLine(QPointF(6, 12), QPointF(22, 12));
}
void Seam(QPainter& p) {
    p.drawRect(QRectF(8, 7, 12, 10));
    QPen pen = p.pen();
    pen.setStyle(Qt::DashLine);
    p.setPen(pen);
    p.drawRect(QRectF(4, 3, 20, 18));
}
void Rotate(QPainter& p) {
    p.drawArc(QRectF(5, 4, 18, 16), 30 * 16, 280 * 16);
    p.drawPolyline(QPolygonF({{19, 3}, {21, 8}, {16, 8}}));
}
void Mirror(QPainter& p) {
    p.drawLine(QPointF(14, 2), QPointF(14, 22));
    p.drawPolygon(QPolygonF({{11, 6}, {11, 18}, {4, 18}}));
    p.drawPolygon(QPolygonF({{17, 6}, {17, 18}, {24, 18}}));
}
void Move(QPainter& p) {
    p.drawLine(QPointF(14, 3), QPointF(14, 21));
    p.drawLine(QPointF(5, 12), QPointF(23, 12));
    p.drawPolyline(QPolygonF({{11, 6}, {14, 3}, {17, 6}}));
    p.drawPolyline(QPolygonF({{11, 18}, {14, 21}, {17, 18}}));
}
void Select(QPainter& p) { p.drawPolygon(QPolygonF({{8, 3}, {8, 20}, {12, 16}, {16, 22}, {18, 21}, {14, 15}, {20, 15}})); }
void Grain(QPainter& p) {
    p.drawLine(QPointF(4, 12), QPointF(24, 12));
    p.drawPolyline(QPolygonF({{8, 8}, {4, 12}, {8, 16}}));
    p.drawPolyline(QPolygonF({{20, 8}, {24, 12}, {20, 16}}));
}
void Cancel(QPainter& p) {
    p.drawLine(QPointF(7, 5), QPointF(21, 19));
    p.drawLine(QPointF(21, 5), QPointF(7, 19));
}
void Eye(QPainter& p) {
    QPainterPath path(QPointF(3, 12));
    path.quadTo(14, 1, 25, 12);
    path.quadTo(14, 23, 3, 12);
    p.drawPath(path);
    p.drawEllipse(QRectF(11, 9, 6, 6));
}
void Colours(QPainter& p) {
    p.fillRect(QRectF(5, 5, 8, 7), Qt::red);
    p.fillRect(QRectF(15, 5, 8, 7), Qt::green);
    p.fillRect(QRectF(5, 13, 8, 7), Qt::blue);
    p.fillRect(QRectF(15, 13, 8, 7), Qt::yellow);
}
void Help(QPainter& p) {
    p.drawArc(QRectF(9, 3, 10, 9), -90 * 16, 270 * 16);
    p.drawLine(QPointF(14, 12), QPointF(14, 16));
    p.drawPoint(QPointF(14, 20));
}
void Plot(QPainter& p) {
    p.drawRect(QRectF(4, 10, 20, 8));
    p.drawRect(QRectF(8, 4, 12, 6));
    p.drawLine(QPointF(8, 21), QPointF(20, 21));
}
void Play(QPainter& p) { p.drawPolygon(QPolygonF({{9, 5}, {21, 12}, {9, 19}})); }

struct GlyphOf {
    int command;
    Glyph glyph;
};

const GlyphOf kGlyphs[] = {
    {ID_FILE_NEW_KVT, Document}, {ID_FILE_OPEN_KVT, Folder}, {ID_FILE_SAVE_KVT, Disk},
    {ID_EDIT_UNDO_KVT, UndoArrow}, {ID_EDIT_REDO_KVT, RedoArrow}, {ID_PLOT, Plot}, {ID_CANCEL_KVT, Cancel},
    {ID_TOOL_I_PEN, Pen}, {ID_TOOL_RECTANGLE, Rect}, {ID_TOOL_ARC_CON_LINE, Corner}, {ID_TOOL_COMPASSES, Compasses},
    {ID_TOOL_ANGLE_LINE, Angle}, {ID_TOOL_DIVIDER_POINT, Dividers}, {ID_TOOL_ERASER, Eraser},
    {ID_TOOL_SCISSORS_R, Scissors}, {ID_TOOL_ZOOM, Magnifier}, {ID_TOOL_STRING, Text}, {ID_TOOL_NOTCH, Notch},
    {ID_TOOL_DRILL, Drill}, {ID_TOOL_SEAM, Seam}, {ID_TOOL_ROTATE_PASTE, Rotate}, {ID_TOOL_MIRROR_PASTE, Mirror},
    {ID_TOOL_MOVE_PASTE, Move}, {ID_TOOL_SELECT, Select}, {ID_TOOL_MODIFY, Select}, {ID_TOOL_BUTTON_HOLE, Grain},
    {ID_SHOW_PIECES, Eye}, {ID_SHOW_STRUCTURE_LINES, Eye}, {ID_SHOW_VARIABLE_NOTES, Eye},
    {ID_COLOR_SETTINGS, Colours}, {ID_CONTEXT_HELP, Help}, {ID_HELP_VIDEO, Play},
};

Glyph FindGlyph(int command) {
    auto it = std::find_if(std::begin(kGlyphs), std::end(kGlyphs), [command](const GlyphOf& g) { return g.command == command; });
    return it == std::end(kGlyphs) ? nullptr : it->glyph;
}

// The first character of a command's tool tip (the text after the line
// break of a "prompt\ntip" string, else the whole text).
QString TipInitial(int command) {
    QString text = QString::fromStdString(qmkvt::LoadString(command));
    int tip = text.indexOf('\n');
    if (tip >= 0) text = text.mid(tip + 1);
    return text.left(1);
}

}  // namespace

QImage ToolBarImage(int command) {
    QImage image(kToolImageWidth, kToolImageHeight, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 60), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (Glyph glyph = FindGlyph(command)) {
        glyph(p);
    } else {
        QFont font = p.font();
        font.setPixelSize(16);
        p.setFont(font);
        p.drawText(QRectF(0, 0, kToolImageWidth, kToolImageHeight), Qt::AlignCenter, TipInitial(command));
    }
    return image;
}

QImage MarkGroupHeadImage(const QImage& image, COLORREF colour) {
    QImage marked = image.convertToFormat(QImage::Format_ARGB32);
    QRgb mark = ToQColor(colour).rgba();
    for (int row = 0; row < 4 && row < marked.height(); ++row) {
        int y = marked.height() - 1 - row;
        for (int k = 0; k < 4 - row && k < marked.width(); ++k) marked.setPixel(marked.width() - 1 - k, y, mark);
    }
    return marked;
}

namespace {

// Bit of the 8 x 8 checkerboard brush (rows 0x55 and 0xAA, the leftmost
// pixel in the high bit) at a pixel.
bool CheckerBit(int x, int y) {
    const unsigned row = y % 2 == 0 ? 0x55u : 0xAAu;
    return ((row >> (7 - x % 8)) & 1u) != 0;
}

}  // namespace

QImage MakeDisabledIcon(const QImage& icon, COLORREF tint) {
    QImage out = icon.convertToFormat(QImage::Format_ARGB32);
    const QRgb tintRgb = ToQColor(tint).rgb() & 0xFFFFFFu;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb alpha = line[x] & 0xFF000000u;
            const QRgb colour = line[x] & 0xFFFFFFu;
            const bool bit = CheckerBit(x, y);
            // The brush paints its 1 bits in the background colour and its 0
            // bits in the text colour: white/black for the intermediate
            // picture (ANDed with the image), black/tint over the image; the
            // two are ORed. The mask, here the alpha, stays as it was.
            const QRgb intermediate = (bit ? 0xFFFFFFu : 0u) & colour;
            const QRgb painted = bit ? 0u : tintRgb;
            line[x] = alpha | painted | intermediate;
        }
    }
    return out;
}

QIcon ToolBarIcon(int command, bool groupHead) {
    QImage image = ToolBarImage(command);
    if (groupHead) image = MarkGroupHeadImage(image, kGroupHeadMarkColor);
    QIcon icon;
    icon.addPixmap(QPixmap::fromImage(image), QIcon::Normal);
    icon.addPixmap(QPixmap::fromImage(MakeDisabledIcon(image, kDisabledTint)), QIcon::Disabled);
    return icon;
}
