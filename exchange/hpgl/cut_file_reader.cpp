#include "exchange/hpgl/cut_file_reader.h"

#include <algorithm>
#include <limits>

#include "geometry/units.h"

char CCutFileReader::NextChar() {
    while (m_pos < m_data.size()) {
        const char c = m_data[m_pos++];
        if (c != ' ' && c != '\r' && c != '\n') return c;
    }
    m_end = true;
    return 0;
}

bool CCutFileReader::ExpectStar() {
    const char c = NextChar();
    if (c == '*') return true;
    if (!m_end) StepBack();
    return false;
}

bool CCutFileReader::ReadInt(int& value) {
    char c = NextChar();
    bool negative = false;
    if (c == '-') {
        negative = true;
        c = NextChar();
    }
    if (m_end || c < '0' || c > '9') {
        if (!m_end) StepBack();
        return false;
    }
    long long v = 0;
    while (!m_end && c >= '0' && c <= '9') {
        v = std::min<long long>(v * 10 + (c - '0'), std::numeric_limits<int>::max());
        c = NextChar();
    }
    if (!m_end) StepBack();
    value = static_cast<int>(negative ? -v : v);
    m_end = false;   // the end of the data ends the number successfully
    if (m_pos >= m_data.size()) m_end = true;
    return true;
}

bool CCutFileReader::ReadPoint(int& x, int& y) {
    x = m_x;
    y = m_y;
    char c = NextChar();
    if (c == 'X' || c == 'x') {
        int v;
        if (ReadInt(v)) x = v;
        c = NextChar();
        if (c == 'Y' || c == 'y') {
            if (ReadInt(v)) y = v;
        } else if (!m_end) {
            StepBack();
        }
        return true;
    }
    if (c == 'Y' || c == 'y') {
        int v;
        if (!ReadInt(v)) return false;
        y = v;
        return true;
    }
    if (!m_end) StepBack();
    return false;
}

bool CCutFileReader::SkipToStar() {
    while (m_pos < m_data.size())
        if (m_data[m_pos++] == '*') return true;
    m_end = true;
    return false;
}

void CCutFileReader::AddKnifePoint(int x, int y, int flag) {
    if (!m_stroke) return;
    m_stroke->AddPoint({static_cast<double>(x), static_cast<double>(y)});
    m_stroke->pointFlags.push_back(flag);
}

void CCutFileReader::Flush() {
    if (PieceOpen())
        for (const CPoint& p : m_buffer) {
            AddKnifePoint(p.x, p.y, m_knife ? 1 : 0);
            m_x = p.x;
            m_y = p.y;
        }
    m_buffer.clear();
}

int CCutFileReader::Read(const std::string& data) {
    m_data = data;
    m_pos = 0;
    m_end = false;
    int result = 0;
    for (;;) {
        const char c = NextChar();
        if (m_end) break;
        const Step step = Dispatch(c);
        if (step == Step::Done || step == Step::End) {
            result = 1;
            break;
        }
        if (step == Step::Fail && !SkipToStar()) break;
    }
    if (m_group) {
        RemoveMarkPoints();
        if (!ClosePiece()) result = 0;
    }
    return result;
}

CCutFileReader::Step CCutFileReader::Dispatch(char c) {
    int v = 0;
    switch (c) {
    case '*':
        Flush();
        return Step::Ok;
    case 'D':
    case 'd':
        if (!ReadInt(v)) return m_end ? Step::End : Step::Fail;
        if (v == 2) m_knife = 0;
        return m_end ? Step::End : Step::Ok;
    case 'G':
    case 'g':
        if (!ReadInt(v)) return m_end ? Step::End : Step::Fail;
        if (v != 70 && v != 71) return Step::Fail;
        return m_end ? Step::End : Step::Ok;
    case 'H':
    case 'h':
    case 'L':
    case 'l':
        if (!ReadInt(v)) return m_end ? Step::End : Step::Fail;
        return m_end ? Step::End : Step::Ok;
    case 'M':
    case 'm':
        return OnM();
    case 'N':
    case 'n': {
        if (!ReadInt(v)) return m_end ? Step::End : Step::Fail;
        bool hadOutline = true;
        if (m_group) {
            RemoveMarkPoints();
            hadOutline = ClosePiece();
        }
        m_groups.push_back(std::make_unique<CHpglPieceGroup>());
        m_group = m_groups.back().get();
        m_strokes.push_back(std::make_unique<CHpglStroke>());
        m_stroke = m_strokes.back().get();
        m_stroke->pieceNumber = v;
        m_knife = 0;
        m_buffer.clear();
        if (!hadOutline && !SkipToStar()) return Step::Fail;
        return m_end ? Step::End : Step::Ok;
    }
    case 'P':
    case 'p': {
        if (!ReadInt(v)) return m_end ? Step::End : Step::Fail;
        if (v != 81) return m_end ? Step::End : Step::Ok;
        if (!ExpectStar()) return m_end ? Step::End : Step::Fail;
        const char x = NextChar();
        if (m_end) return Step::End;
        if (x != 'X' && x != 'x') return Step::Ok;
        StepBack();
        ReadPoint(m_x, m_y);
        if (m_group) {
            CHpglPointMark mark;
            mark.type = 81;
            mark.position = {static_cast<double>(m_x), static_cast<double>(m_y)};
            mark.pieceNumber = m_stroke ? m_stroke->pieceNumber : 0;
            m_group->pointMarks.push_back(mark);
        }
        m_buffer.clear();
        return m_end ? Step::End : Step::Ok;
    }
    case 'Q':
    case 'q':
    case 'Z':
    case 'z':
        return Step::Ok;
    case 'X':
    case 'x': {
        if (!ReadInt(v)) return m_end ? Step::End : Step::Fail;
        m_x = v;
        const char next = NextChar();
        if (next == 'Y' || next == 'y') return Dispatch(next);
        if (!m_end) StepBack();
        if (PieceOpen()) m_buffer.push_back({m_x, m_y});
        return m_end ? Step::End : Step::Ok;
    }
    case 'Y':
    case 'y':
        if (!ReadInt(v)) return m_end ? Step::End : Step::Fail;
        m_y = v;
        if (PieceOpen()) m_buffer.push_back({m_x, m_y});
        return m_end ? Step::End : Step::Ok;
    default:
        return Step::Fail;
    }
}

CCutFileReader::Step CCutFileReader::OnM() {
    int code = 0;
    if (!ReadInt(code)) return m_end ? Step::End : Step::Fail;
    if (code == 0) return Step::Done;
    const bool star = ExpectStar();
    if (star) StepBack();   // the '*' still ends the block
    int x = 0, y = 0;
    switch (code) {
    case 14:
    case 15: {
        const int flag = code == 14 ? 1 : 0;
        if (star) {
            m_knife = flag;
            Flush();
            break;
        }
        while (ReadPoint(x, y)) {
            if (PieceOpen()) AddKnifePoint(x, y, flag);
            m_x = x, m_y = y;
            m_knife = flag;
            if (m_end) break;
        }
        break;
    }
    case 19: {
        if (!ReadPoint(x, y)) return m_end ? Step::End : Step::Fail;
        if (m_group) {
            CHpglMark mark;
            mark.type = kHpglMarkLine;
            mark.start = {static_cast<double>(m_x), static_cast<double>(m_y)};
            mark.end = {static_cast<double>(x), static_cast<double>(y)};
            mark.width = 350;
            mark.length = RoundToInt(HpglDistance(mark.start, mark.end));
            mark.pieceNumber = m_stroke ? m_stroke->pieceNumber : 0;
            m_group->marks.push_back(mark);
        }
        m_x = x, m_y = y;
        m_knife = 1;
        if (PieceOpen()) AddKnifePoint(x, y, 1);
        break;
    }
    case 20:
        if (star) {
            NextChar();   // the '*' of this block
            if (!SkipToStar()) return Step::End;
        }
        break;
    case 31: {
        if (ReadPoint(x, y)) {
            m_x = x, m_y = y;
            if (!ExpectStar()) return m_end ? Step::End : Step::Fail;
        }
        if (!SkipToStar()) return Step::End;
        break;
    }
    case 43:
    case 44:
    case 45:
        if (m_group) {
            CHpglPointMark mark;
            mark.type = code;
            mark.position = {static_cast<double>(m_x), static_cast<double>(m_y)};
            mark.pieceNumber = m_stroke ? m_stroke->pieceNumber : 0;
            m_group->pointMarks.push_back(mark);
        }
        m_buffer.clear();
        break;
    case 46:
        Flush();
        if (ReadPoint(x, y)) {
            if (PieceOpen()) AddKnifePoint(x, y, 1);
            m_x = x, m_y = y;
            m_knife = 1;
        }
        break;
    default:
        break;
    }
    return m_end ? Step::End : Step::Ok;
}

void CCutFileReader::RemoveMarkPoints() {
    if (!m_stroke) return;
    CHpglStroke& s = *m_stroke;
    for (const CHpglMark& mark : m_group->marks) {
        auto it = std::find(s.points.begin(), s.points.end(), mark.end);
        if (it == s.points.end()) continue;
        std::size_t i = static_cast<std::size_t>(it - s.points.begin());
        const bool next = i + 1 < s.points.size() && s.points[i + 1] == mark.start;
        const std::size_t count = next ? 2 : 1;
        s.points.erase(s.points.begin() + i, s.points.begin() + i + count);
        if (s.pointFlags.size() >= i + count) s.pointFlags.erase(s.pointFlags.begin() + i, s.pointFlags.begin() + i + count);
    }
}

bool CCutFileReader::ClosePiece() {
    CHpglStroke& s = *m_stroke;
    s.pointFlags.resize(s.points.size(), 0);
    std::vector<char> repeated(s.points.size(), 0);
    std::size_t last = 0;
    for (std::size_t i = 1; i < s.points.size(); ++i) {
        if (s.pointFlags[i] == 0 && s.points[i] == s.points[last])
            repeated[i] = 1;
        else
            last = i;
    }
    s.RemoveMarked(repeated);
    CHpglPieceGroup& g = *m_group;
    const int n = s.Count();
    if (n == 0) return false;
    if (s.Head() == s.Tail() && n > 1) {
        g.outline.push_back(&s);
    } else {
        int start = s.pointFlags[0] ? 0 : -1;
        for (int i = 0; i < n; ++i) {
            if (start < 0 && s.pointFlags[i] == 0 && i + 1 < n && s.pointFlags[i + 1] == 1) {
                start = i;
                continue;
            }
            if (start >= 0 && s.pointFlags[i] == 1 && (i + 1 == n || s.pointFlags[i + 1] == 0)) {
                m_strokes.push_back(std::make_unique<CHpglStroke>());
                CHpglStroke* run = m_strokes.back().get();
                run->pieceNumber = s.pieceNumber;
                for (int k = start; k <= i; ++k) run->AddPoint(s.points[k]);
                if (s.points[i] == s.points[start] && i - start > 1)
                    g.outline.push_back(run);
                else
                    g.innerStrokes.push_back(run);
                start = -1;
            }
        }
    }
    if (g.outline.size() > 1) {
        std::size_t best = 0;
        double bestArea = -1.0;
        for (std::size_t i = 0; i < g.outline.size(); ++i) {
            g.outline[i]->UpdateBox();
            const double area = static_cast<double>(HpglBoxWidth(g.outline[i]->box)) * HpglBoxHeight(g.outline[i]->box);
            if (area > bestArea) {
                bestArea = area;
                best = i;
            }
        }
        for (std::size_t i = 0; i < g.outline.size(); ++i)
            if (i != best) g.innerStrokes.push_back(g.outline[i]);
        CHpglStroke* keep = g.outline[best];
        g.outline.assign(1, keep);
    }
    return !g.outline.empty();
}

CRect CCutFileReader::GetBounds() const {
    double minX = 2147483648.0, minY = 2147483648.0, maxX = -2147483648.0, maxY = -2147483648.0;
    for (const auto& g : m_groups)
        for (const CHpglStroke* s : g->outline)
            for (const CHpglPoint& p : s->points) {
                minX = std::min(minX, p.x);
                minY = std::min(minY, p.y);
                maxX = std::max(maxX, p.x);
                maxY = std::max(maxY, p.y);
            }
    return CRect(RoundToInt(minX), RoundToInt(minY), RoundToInt(maxX), RoundToInt(maxY));
}
