#include "exchange/dxf_common/dxf_text_writer.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "geometry/point_transforms.h"
#include "model/design_element.h"
#include "model/pattern.h"
#include "model/piece_element.h"
#include "model/records/library_part.h"
#include "platform/text_encoding.h"

std::string DxfReal(double value) {
    float f = static_cast<float>(value);
    if (!std::isfinite(f)) f = 0.0f;
    // Four decimals of -0.00001 would print "-0.0000".
    if (std::fabs(f) < 0.00005f) f = 0.0f;
    // As "%.4f" prints it, without the cost of printf.
    char buffer[64];
    const std::to_chars_result r =
        std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(f), std::chars_format::fixed, 4);
    return std::string(buffer, r.ptr);
}

std::string DxfFileText(const std::string& utf8) {
    std::string s;
    s.reserve(utf8.size());
    for (char c : utf8)
        if (c != '\r' && c != '\n') s += c;
    return Utf8ToLocal(s);
}

void CDxfTextWriter::Int(int value) { Line(std::to_string(value)); }

void CDxfTextWriter::Real(double value) { Line(DxfReal(value)); }

void CDxfTextWriter::Text(const std::string& utf8) { Line(DxfFileText(utf8)); }

std::string DxfLengthText(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.2f", std::isfinite(value) ? value : 0.0);
    std::string h = buffer;
    while (!h.empty() && h.back() == '0') h.pop_back();
    if (!h.empty() && h.back() == '.') h.pop_back();
    return h;
}

bool GrainLineEndPoints(CGPPrimitive* grain, CGDPoint*& a, CGDPoint*& b) {
    CGDPPrimitive* e1 = nullptr;
    CGDPPrimitive* e2 = nullptr;
    if (!grain || !grain->GetEndElements(e1, e2)) return false;
    a = dynamic_cast<CGDPoint*>(e1);
    b = dynamic_cast<CGDPoint*>(e2);
    return a && b;
}

void TurnPieceGeometry(CGPattern* piece, int cx, int cy, double sinA, double cosA) {
    std::vector<CGDPPrimitive*> design;
    piece->GetDesignElements(design);
    for (CGDPPrimitive* d : design) {
        auto* point = dynamic_cast<CGDPoint*>(d);
        if (!point) continue;
        for (int s = 0; s < piece->GetSizeCount(); ++s) {
            CPoint p = point->GetPosition(s);
            RotatePoint(p, cx, cy, sinA, cosA);
            point->SetPosition(s, p);
        }
    }
    for (CGDPPrimitive* d : design) d->SetModified(-1);
    for (int i = 0; i < piece->GetElementCount(); ++i) piece->GetElementAt(i)->SetModified(-1);
    piece->SetModified(-1);
}

std::vector<CPointList> GroupWareLines(CGPPrimitive* groupWare) {
    std::vector<CPointList> lines;
    auto* group = dynamic_cast<CGPGroupWare*>(groupWare);
    if (!group) return lines;
    std::vector<CGGroupWareItem> items;
    group->GetItemRecords(items);
    for (CGGroupWareItem& item : items) {
        CPointList points;
        item.GetPoints(points);
        if (points.size() >= 2) lines.push_back(std::move(points));
    }
    return lines;
}
