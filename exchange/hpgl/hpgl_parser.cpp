#include "exchange/hpgl/hpgl_parser.h"

#include <cmath>
#include <cstdlib>
#include <fstream>

#include "geometry/units.h"

namespace {

constexpr char kEtx = 3;
constexpr char kEsc = 27;
// Plot coordinates are kept within this magnitude, so that damaged numbers
// never turn into infinities or NaN further on.
constexpr double kHpglCoordinateLimit = 1e12;
// A plot file larger than this is refused rather than held in memory.
constexpr std::streamoff kHpglMaxFileBytes = std::streamoff(1) << 30;

double HpglClampCoordinate(double v) {
    if (std::isnan(v)) return 0.0;
    if (v > kHpglCoordinateLimit) return kHpglCoordinateLimit;
    if (v < -kHpglCoordinateLimit) return -kHpglCoordinateLimit;
    return v;
}

enum class SplitState { Idle, Mnemonic, Number, Text };

bool IsHpglLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsHpglNumberChar(char c) { return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+'; }
char HpglUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

bool CHpglParser::ReadFile(const std::string& path, std::string& error) {
    m_text.clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "File could not be opened: " + path;
        return false;
    }
    in.seekg(0, std::ios::end);
    const std::streamoff length = in.tellg();
    in.seekg(0, std::ios::beg);
    if (length < 0 || length > kHpglMaxFileBytes) {
        error = "File could not be read: " + path;
        return false;
    }
    // Blocks of 65536 bytes, each cut at its first 0 byte.
    std::string text;
    std::vector<char> block(65536);
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const std::streamsize got = in.gcount();
        if (got <= 0) break;
        std::size_t used = 0;
        while (used < static_cast<std::size_t>(got) && block[used] != 0) ++used;
        text.append(block.data(), used);
    }
    if (in.bad()) {
        error = "File could not be read: " + path;
        return false;
    }
    if (!ReadText(text)) {
        error = "Not a plot file: " + path;
        return false;
    }
    return true;
}

bool CHpglParser::ReadText(const std::string& text) {
    m_text = text.substr(0, text.find('\0'));
    if (m_text.find(',') == std::string::npos && m_text.find('*') == std::string::npos) {
        m_text.clear();
        return false;
    }
    Parse();
    return true;
}

void CHpglParser::FreeItems() {
    m_items.clear();
    m_store.clear();
    m_current = nullptr;
}

void CHpglParser::Reset() {
    m_limits = CRect(0, 0, 40000, 40000);
    m_p1 = {0, 0};
    m_p2 = {40000, 40000};
    m_xMin = 0;
    m_xMax = 40000;
    m_yMin = 0;
    m_yMax = 40000;
    m_scaleType = 0;
    m_left = m_bottom = 50.0;
    m_sx = m_sy = 1.0;
    m_offset = {0, 0};
    m_penPosition = {0, 0};
    m_pen = 0;
    m_penDown = 0;
    m_lineType = 0;
    m_charWidth = 114.0;
    m_charHeight = 150.0;
    m_direction = 0.0;
    m_origin = 1;
    m_labelText.clear();
    m_largestX = m_largestY = 0.0;
    m_current = nullptr;
    m_strokeCount = 0;
    m_variant = 0;
}

void CHpglParser::Parse() {
    Reset();
    CHpglCommand command;
    std::string pending;
    SplitState state = SplitState::Idle;
    const std::size_t n = m_text.size();
    auto addParameter = [&] {
        command.params.push_back(HpglClampCoordinate(std::atof(pending.c_str())));
        pending.clear();
    };
    auto executeAndClear = [&] {
        Execute(command);
        command.Clear();
        pending.clear();
        state = SplitState::Idle;
    };
    for (std::size_t i = 0; i < n; ++i) {
        const char c = m_text[i];
        if (command.Is("LB")) {
            if (c == kEtx) {
                m_labelText = pending;
                executeAndClear();
                m_labelText.clear();
            } else {
                pending += c;
            }
            continue;
        }
        if (IsHpglLetter(c)) {
            if (command.letters < 2) {
                command.mnemonic[command.letters++] = HpglUpper(c);
                state = SplitState::Mnemonic;
            } else if (command.Is("CO")) {
                pending += c;
                state = SplitState::Text;
            } else {
                if (state == SplitState::Number) addParameter();
                Execute(command);
                command.Clear();
                command.mnemonic[0] = HpglUpper(c);
                command.letters = 1;
                state = SplitState::Mnemonic;
            }
            continue;
        }
        if (IsHpglNumberChar(c)) {
            pending += c;
            state = SplitState::Number;
            if (i + 1 < n) continue;
        }
        if (state == SplitState::Number) {
            addParameter();
            state = SplitState::Idle;
        } else if (state == SplitState::Text) {
            if (c == kEtx) {
                executeAndClear();
            } else {
                pending += c;
            }
        } else if (c == kEsc) {
            i += std::min<std::size_t>(4, n - 1 - i);
            continue;
        }
        if (c == ';') executeAndClear();
    }
    if (!command.params.empty()) Execute(command);
    m_text.clear();
}

CHpglPoint CHpglParser::Map(double x, double y) const {
    return {HpglClampCoordinate(x * m_sx + m_offset.x), HpglClampCoordinate(y * m_sy + m_offset.y)};
}

void CHpglParser::RaiseLargest(const CHpglPoint& p) {
    if (p.x > m_largestX) m_largestX = p.x;
    if (p.y > m_largestY) m_largestY = p.y;
}

void CHpglParser::Defaults() {
    m_p1 = {static_cast<double>(m_limits.left), static_cast<double>(m_limits.top)};
    m_p2 = {static_cast<double>(m_limits.right), static_cast<double>(m_limits.bottom)};
    m_sx = m_sy = 1.0;
    m_lineType = 0;
    m_direction = 0.0;
    m_charHeight = 150.0;
    m_charWidth = std::nextafter(114.0, 0.0);
    m_origin = 1;
}

void CHpglParser::PenUp(const std::vector<double>& p) {
    ++m_strokeCount;
    auto stroke = std::make_unique<CHpglStroke>();
    stroke->pen = m_pen;
    stroke->lineType = m_lineType;
    m_penDown = 0;
    for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
        m_penPosition = Map(p[i], p[i + 1]);
        RaiseLargest(m_penPosition);
    }
    stroke->AddPoint(m_penPosition);
    m_current = stroke.get();
    m_items.push_back(stroke.get());
    m_store.push_back(std::move(stroke));
}

void CHpglParser::PenDown(const std::vector<double>& p) {
    // Before the first PU there is no stroke to extend: the pen only moves.
    CHpglStroke* stroke = m_strokeCount > 0 ? m_current : nullptr;
    m_penDown = 1;
    if (p.size() < 2) {
        if (stroke) stroke->AddPoint(m_penPosition);
        return;
    }
    for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
        m_penPosition = Map(p[i], p[i + 1]);
        if (stroke) stroke->AddPoint(m_penPosition);
        RaiseLargest(m_penPosition);
    }
}

void CHpglParser::AddLabel(const std::string& text, const CHpglPoint& at) {
    auto label = std::make_unique<CHpglLabel>();
    label->text = text;
    label->position = at;
    label->height = m_charHeight;
    label->width = m_charWidth;
    label->origin = m_origin;
    label->direction = m_direction;
    m_items.push_back(label.get());
    m_store.push_back(std::move(label));
}

void CHpglParser::UpdateScale() {
    if (m_p2.x == m_p1.x) m_p2.x += 1.0;
    if (m_p2.y == m_p1.y) m_p2.y += 1.0;
    if (m_scaleType == 2) {
        m_offset = {m_xMin, m_yMin};
        m_sx = m_xMax;
        m_sy = m_yMax;
        return;
    }
    const double ax = (m_p2.x - m_p1.x) / (m_xMax - m_xMin);
    const double ay = (m_p2.y - m_p1.y) / (m_yMax - m_yMin);
    if (m_scaleType == 0) {
        m_sx = ax;
        m_sy = ay;
        m_offset = m_p1;
    } else if (ax > ay) {
        m_sx = m_sy = ay;
        m_offset.y = m_p1.y;
        m_offset.x = ((m_p2.x - m_p1.x) - (m_xMax - m_xMin) * ay) * m_left / 100.0;
    } else {
        m_sx = m_sy = ax;
        m_offset.x = m_p1.x;
        m_offset.y = ((m_p2.y - m_p1.y) - (m_yMax - m_yMin) * ax) * m_bottom / 100.0;
    }
    if (!std::isfinite(m_sx) || !std::isfinite(m_sy)) m_sx = m_sy = 1.0;
    m_offset = {HpglClampCoordinate(m_offset.x), HpglClampCoordinate(m_offset.y)};
}

void CHpglParser::Execute(const CHpglCommand& command) {
    const std::vector<double>& p = command.params;
    const std::size_t n = p.size();
    if (command.Is("DF")) {
        Defaults();
    } else if (command.Is("IN")) {
        m_penPosition = {0, 0};
        m_penDown = 0;
        Defaults();
    } else if (command.Is("IP")) {
        if (n >= 4) {
            m_p1 = {p[0], p[1]};
            m_p2 = {p[2], p[3]};
        } else if (n >= 2) {
            m_p2 = {p[0] + (m_p2.x - m_p1.x), p[1] + (m_p2.y - m_p1.y)};
            m_p1 = {p[0], p[1]};
        } else {
            m_p1 = {static_cast<double>(m_limits.left), static_cast<double>(m_limits.top)};
            m_p2 = {static_cast<double>(m_limits.right), static_cast<double>(m_limits.bottom)};
        }
        UpdateScale();
    } else if (command.Is("SC")) {
        if (n < 4 || p[0] == p[1] || p[2] == p[3]) return;
        if (n == 4) {
            m_scaleType = 0;
        } else if (n <= 6) {
            const int t = RoundToInt(p[4]);
            if (t == 2) {
                if (p[1] == 0.0 || p[3] == 0.0) return;
                m_left = m_bottom = 50.0;
            } else if (t != 0 && t != 1) {
                return;
            }
            m_scaleType = t;
        } else {
            if (p[4] != 1.0) return;
            m_scaleType = 1;
            m_left = p[5];
            m_bottom = p[6];
        }
        m_xMin = p[0];
        m_xMax = p[1];
        m_yMin = p[2];
        m_yMax = p[3];
        UpdateScale();
    } else if (command.Is("PA")) {
        if (n < 2) return;
        if (m_penDown)
            PenDown(p);
        else
            PenUp(p);
    } else if (command.Is("PD")) {
        PenDown(p);
    } else if (command.Is("PU")) {
        PenUp(p);
    } else if (command.Is("LT")) {
        if (n == 0) {
            m_lineType = 0;
            return;
        }
        const long long t = std::llabs(static_cast<long long>(RoundToInt(p[0])));
        if (t == 1)
            m_lineType = 2;
        else if (t == 2 || t == 3)
            m_lineType = 1;
        else if (t >= 4 && t <= 8)
            m_lineType = 3;
    } else if (command.Is("SP")) {
        if (n >= 1) m_pen = RoundToInt(p[0]);
    } else if (command.Is("DI")) {
        m_direction = n >= 2 ? std::atan2(p[1], p[0]) : 0.0;
    } else if (command.Is("DT")) {
    } else if (command.Is("LB")) {
        if (!m_labelText.empty()) AddLabel(m_labelText, m_penPosition);
    } else if (command.Is("LO")) {
        int o = n >= 1 ? RoundToInt(p[0]) : 1;
        if (o < 1 || o > 19 || o == 10) o = 1;
        m_origin = o;
    } else if (command.Is("SI")) {
        if (n >= 2) {
            m_charWidth = p[0];
            m_charHeight = p[1];
        } else {
            m_charWidth = 1.5;
            m_charHeight = 2.0;
        }
    } else if (command.Is("PG")) {
        m_offset.x = m_largestX;
    }
}
