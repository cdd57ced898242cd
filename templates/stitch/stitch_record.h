// One record of a machine stitch list: a position in 0.1 mm (model y
// direction, not rounded) with the function, sub-kind, move kind, value and
// count that the stitch-file writers, readers and the preview share.
#pragma once

#include <cstdint>
#include <vector>

// Function codes of a record.
enum : int {
    kStitchFnNone = -1,
    kStitchFnColour = 3,       // change of needle; value = the new needle
    kStitchFnEight = 8,        // kept by readers only
    kStitchFnSpeed = 9,        // speed-code change; value = the new code
    kStitchFnZeroControl = 13,
    kStitchFnEnd = 14,
    kStitchFnStop = 15,
    kStitchFnMarker = 16,
    kStitchFnMode20 = 20,
    kStitchFnMode21 = 21,
    kStitchFnMode22 = 22,
    kStitchFnMode23 = 23,
    kStitchFnLaserBegin = 24,
    kStitchFnLaserEnd = 25,
    kStitchFnKnifeBegin = 26,
    kStitchFnKnifeEnd = 27,
    kStitchFnPenBegin = 28,
    kStitchFnPenEnd = 29,
    kStitchFnSequinOn = 30,
    kStitchFnSequinOff = 31,
    kStitchFnMode32 = 32,
    kStitchFnMode33 = 33,
};

// Sub-kinds of a record.
enum : int {
    kStitchSubNone = -1,
    kStitchSubTieIn = 2,
    kStitchSubCut = 4,
    kStitchSubCut2 = 5,
    kStitchSubDevice = 10,
    kStitchSubSequin = 11,
    kStitchSubModeJump = 12,
};

// Move kinds of a record.
enum : int {
    kStitchMoveStitch = 0,
    kStitchMoveJump = 1,
    kStitchMoveZeroStitch = 6,
    kStitchMoveZeroJump = 7,
};

// A plain value: lists hold records by value and copy them whole. A cleared
// record is a plain stitch at (0, 0) with value -1.
class CStitchRecord {
public:
    double x = 0.0;
    double y = 0.0;

    void Clear() { *this = CStitchRecord(); }
    // Copies x, y and the move kind only.
    void CopyPosition(const CStitchRecord& from) {
        x = from.x;
        y = from.y;
        m_move = from.m_move;
    }

    int GetFunction() const { return m_function; }
    // An unknown code stores none.
    void SetFunction(int code);
    int GetSubKind() const { return m_subKind; }
    void SetSubKind(int code);
    int GetMoveKind() const { return m_move; }
    void SetMoveKind(int code);
    int GetValue() const { return m_value; }
    // -1..99; anything else stores -1.
    void SetValue(int value) { m_value = static_cast<std::int8_t>(value >= -1 && value <= 99 ? value : -1); }
    int GetCount() const { return m_count; }
    // 1..15; anything else stores 1.
    void SetCount(int count) { m_count = static_cast<std::uint8_t>(count >= 1 && count <= 15 ? count : 1); }

    bool IsJump() const { return m_move == kStitchMoveJump || m_move == kStitchMoveZeroJump; }
    bool IsStitch() const { return m_move == kStitchMoveStitch || m_move == kStitchMoveZeroStitch; }
    bool IsColourChange() const { return m_function == kStitchFnColour; }

    friend bool operator==(const CStitchRecord&, const CStitchRecord&) = default;

private:
    std::int8_t m_function = kStitchFnNone;
    std::int8_t m_subKind = kStitchSubNone;
    std::uint8_t m_move = kStitchMoveStitch;
    std::int8_t m_value = -1;
    std::uint8_t m_count = 0;   // 0 until set
};

// Records in order; writers and readers walk it from the head. Passes that
// insert or remove in the middle rebuild it in one sweep.
using CStitchList = std::vector<CStitchRecord>;

// A record at (x, y) with the given function and move kind.
CStitchRecord MakeStitchRecord(double x, double y, int function, int move, int value = -1);
