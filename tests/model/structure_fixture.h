// Helpers of the structure element tests: styles of a given file version,
// records written to bytes and read back, and curves built from kinds.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/structure/design_curve.h"
#include "model/structure/structure_kinds.h"
#include "model/style.h"
#include "platform/archive.h"
#include "test_kinds.h"

using Bytes = std::vector<std::uint8_t>;

// A style whose records are read in the given file version.
inline std::unique_ptr<CGStyle> MakeVersionStyle(int version, int sizes = 2) {
    auto style = std::make_unique<CGStyle>("", "", "", "", "", version, 100);
    for (int i = 0; i < sizes; ++i) style->InsertSize(i, "S" + std::to_string(i), 0, 1, "", i == 0);
    style->SetBaseSize(0);
    return style;
}

// The element's record (with its type code) written to bytes.
inline Bytes RecordOf(CGDPPrimitive& e) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    e.Write(ar);
    ar.Close();
    return bytes;
}

// Builds a test stream with a writer function.
template <class F> Bytes Build(F&& write) {
    Bytes bytes;
    CArchive ar(bytes, CArchive::store);
    write(ar);
    ar.Close();
    return bytes;
}

// Reads a record written with its type code into e (the code is skipped
// as the owner's reader does).
inline int ReadRecord(CGDPPrimitive& e, const Bytes& bytes) {
    CArchive ar(bytes.data(), bytes.size());
    std::int32_t code = 0;
    ar >> code;
    return e.Read(ar);
}

// A curve of the owner through new points at the given places, with the
// given control-point kinds; the curve is added to the owner.
template <class Owner>
CGDCurve* AddKindCurve(Owner* owner, const std::vector<CPoint>& at, const std::vector<int>& kinds, int closed = 0) {
    auto curve = std::make_unique<CGDCurve>(owner, 0xFF, 1);
    curve->SetClosed(closed);
    CtrlPointOwnedList list;
    for (size_t i = 0; i < at.size(); ++i) {
        auto cp = std::make_unique<CGDCtrlPoint>();
        cp->kind = kinds[i];
        cp->designPoint = AddPoint(owner, at[i]);
        list.push_back(std::move(cp));
    }
    curve->SetCtrlPoints(std::move(list));
    CGDCurve* raw = curve.get();
    owner->AddDesignElement(std::move(curve));
    return raw;
}
