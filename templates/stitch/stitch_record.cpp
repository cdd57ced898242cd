#include "templates/stitch/stitch_record.h"

#include <algorithm>
#include <array>

namespace {

constexpr std::array<int, 22> kKnownStitchFunctions = {-1, 3,  8,  9,  13, 14, 15, 16, 20, 21, 22,
                                                       23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33};
constexpr std::array<int, 7> kKnownStitchSubKinds = {-1, 2, 10, 11, 12, 4, 5};
constexpr std::array<int, 4> kKnownStitchMoves = {0, 1, 6, 7};

template <std::size_t N>
bool StitchCodeKnown(const std::array<int, N>& table, int code) {
    return std::find(table.begin(), table.end(), code) != table.end();
}

}  // namespace

void CStitchRecord::SetFunction(int code) {
    m_function = static_cast<std::int8_t>(StitchCodeKnown(kKnownStitchFunctions, code) ? code : kStitchFnNone);
}

void CStitchRecord::SetSubKind(int code) {
    m_subKind = static_cast<std::int8_t>(StitchCodeKnown(kKnownStitchSubKinds, code) ? code : kStitchSubNone);
}

void CStitchRecord::SetMoveKind(int code) {
    m_move = static_cast<std::uint8_t>(StitchCodeKnown(kKnownStitchMoves, code) ? code : kStitchMoveStitch);
}

CStitchRecord MakeStitchRecord(double x, double y, int function, int move, int value) {
    CStitchRecord r;
    r.x = x;
    r.y = y;
    r.SetFunction(function);
    r.SetMoveKind(move);
    r.SetValue(value);
    return r;
}
