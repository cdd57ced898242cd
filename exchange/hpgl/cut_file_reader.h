// A cutter file in word-address form (address letters followed by integers,
// blocks ended by '*', pieces started by N), read straight into piece groups.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exchange/hpgl/hpgl_records.h"

class CCutFileReader {
public:
    // 1 when the data ended with M0 (or inside a word), 0 otherwise.
    int Read(const std::string& data);
    CRect GetBounds() const;
    std::vector<std::unique_ptr<CHpglPieceGroup>>& Groups() { return m_groups; }

private:
    enum class Step { Ok, Fail, End, Done };

    char NextChar();
    void StepBack() {
        if (m_pos > 0) --m_pos;
    }
    bool ExpectStar();
    bool ReadInt(int& value);
    bool ReadPoint(int& x, int& y);
    bool SkipToStar();
    Step Dispatch(char c);
    Step OnM();
    void Flush();
    void AddKnifePoint(int x, int y, int flag);
    bool PieceOpen() const { return m_group != nullptr; }
    void RemoveMarkPoints();
    bool ClosePiece();

    std::string m_data;
    std::size_t m_pos = 0;
    bool m_end = false;
    int m_x = 0, m_y = 0;
    int m_knife = 0;
    std::vector<CPoint> m_buffer;
    std::vector<std::unique_ptr<CHpglStroke>> m_strokes;
    CHpglStroke* m_stroke = nullptr;
    CHpglPieceGroup* m_group = nullptr;
    std::vector<std::unique_ptr<CHpglPieceGroup>> m_groups;
};
