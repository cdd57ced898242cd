#include "templates/stitch/stitch_encoders.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/little_endian.h"

namespace {

// Where each balanced-ternary digit of an axis sits in a ".dst" record:
// byte, bit for +w, bit for -w; weights 1, 3, 9, 27, 81.
struct DstDigitBits {
    int byte;
    std::uint8_t plus, minus;
};
constexpr DstDigitBits kDstXDigits[5] = {{0, 0x01, 0x02}, {1, 0x01, 0x02}, {0, 0x04, 0x08}, {1, 0x04, 0x08},
                                         {2, 0x04, 0x08}};
constexpr DstDigitBits kDstYDigits[5] = {{0, 0x80, 0x40}, {1, 0x80, 0x40}, {0, 0x20, 0x10}, {1, 0x20, 0x10},
                                         {2, 0x20, 0x10}};

bool EncodeDstAxis(int v, const DstDigitBits (&digits)[5], std::uint8_t bytes[3]) {
    if (v < -kDstMaxStep || v > kDstMaxStep) return false;
    for (const DstDigitBits& d : digits) {
        int r = ((v % 3) + 3) % 3;   // 0, 1 or 2
        if (r == 2) r = -1;
        if (r == 1) bytes[d.byte] |= d.plus;
        if (r == -1) bytes[d.byte] |= d.minus;
        v = (v - r) / 3;
    }
    return true;
}

int DecodeDstAxis(const std::uint8_t bytes[3], const DstDigitBits (&digits)[5]) {
    int v = 0;
    int w = 1;
    for (const DstDigitBits& d : digits) {
        if (bytes[d.byte] & d.plus) v += w;
        if (bytes[d.byte] & d.minus) v -= w;
        w *= 3;
    }
    return v;
}

// What a record's control step asks of the record loop.
enum class StitchStep {
    kMove,        // write, and the record becomes the previous position
    kStay,        // write with a cleared displacement; the previous position stays
    kSkip,        // write nothing
    kColour,      // ".dsz" colour record: prefix bytes, then as kStay
};

bool StitchJumpLike(const CStitchRecord& r) { return r.IsJump(); }

StitchStep DstControl(const CStitchRecord& r, std::uint8_t b[3]) {
    switch (r.GetFunction()) {
    case kStitchFnColour:
    case kStitchFnStop: b[2] = 0xC3; return StitchStep::kStay;
    case kStitchFnSpeed: return StitchStep::kSkip;
    case kStitchFnZeroControl: b[2] = 0x03; return StitchStep::kStay;
    case kStitchFnEnd: b[2] = 0xF3; return StitchStep::kStay;
    case 24: case 25: case 26: case 27: b[2] = 0x43; return StitchStep::kStay;
    default: break;
    }
    b[2] |= (StitchJumpLike(r) || r.GetSubKind() == kStitchSubSequin) ? 0x83 : 0x03;
    return StitchStep::kMove;
}

StitchStep DsbControl(const CStitchRecord& r, std::uint8_t b[3]) {
    b[0] |= 0x80;
    switch (r.GetFunction()) {
    case kStitchFnColour:
        b[0] = static_cast<std::uint8_t>((b[0] & 0xF0) | ((9 + r.GetValue() % 7) & 0x0F));
        return StitchStep::kStay;
    case kStitchFnSpeed:
        if (StitchJumpLike(r)) return StitchStep::kSkip;
        if (r.GetValue() > 0) b[0] |= 0x02;
        return StitchStep::kMove;
    case kStitchFnEnd: b[0] = 0xF8; return StitchStep::kStay;
    case kStitchFnStop: b[0] = 0x88; return StitchStep::kStay;
    case 24: case 25: case 26: case 27: b[0] = 0x43; return StitchStep::kStay;
    default: break;
    }
    if (r.GetSubKind() == kStitchSubSequin || StitchJumpLike(r)) b[0] |= 0x01;
    return StitchStep::kMove;
}

constexpr std::uint8_t kDszNeedleCodes[7] = {0x85, 0x87, 0x89, 0x8B, 0x8D, 0x8F, 0x93};

StitchStep DszControl(const CStitchRecord& r, std::uint8_t b[3]) {
    switch (r.GetFunction()) {
    case kStitchFnColour: {
        const int m = r.GetValue() % 7;
        if (m >= 0) b[2] |= kDszNeedleCodes[m];
        return StitchStep::kColour;
    }
    case kStitchFnSpeed: return StitchStep::kSkip;
    case kStitchFnZeroControl: b[2] |= 0x80; return StitchStep::kStay;
    case kStitchFnEnd: b[2] |= 0x90; return StitchStep::kStay;
    case kStitchFnStop: b[2] |= 0x82; return StitchStep::kStay;
    case 20: b[2] |= 0x9C; return StitchStep::kStay;
    case 21: b[2] |= 0x9E; return StitchStep::kStay;
    case 24: case 26: b[2] |= 0x94; return StitchStep::kStay;
    case 25: case 27: b[2] |= 0x9E; return StitchStep::kStay;
    default: break;
    }
    if (r.GetSubKind() == kStitchSubCut) {
        b[2] |= 0x9A;
        return StitchStep::kStay;
    }
    if (r.GetSubKind() == kStitchSubCut2) {
        b[2] |= 0x96;
        return StitchStep::kStay;
    }
    b[2] |= (StitchJumpLike(r) || r.GetSubKind() == kStitchSubSequin) ? 0x81 : 0x80;
    return StitchStep::kMove;
}

StitchStep TbfControl(const CStitchRecord& r, std::uint8_t b[3]) {
    switch (r.GetFunction()) {
    case kStitchFnColour: b[2] = 0x81; return StitchStep::kStay;
    case kStitchFnSpeed: return StitchStep::kSkip;
    case kStitchFnEnd: b[2] = 0x8F; return StitchStep::kStay;
    case kStitchFnStop: b[2] = 0x50; return StitchStep::kStay;
    case 24: case 26: b[2] = 0x4D; return StitchStep::kStay;
    case 25: case 27: b[2] = 0x88; return StitchStep::kStay;
    default: break;
    }
    if (r.GetSubKind() == kStitchSubCut || r.GetSubKind() == kStitchSubCut2) {
        b[2] = 0x86;
        return StitchStep::kStay;
    }
    if (r.GetSubKind() == kStitchSubSequin) {
        b[2] = r.GetCount() == 2 ? 0x69 : 0x89;
        return StitchStep::kStay;
    }
    b[2] = StitchJumpLike(r) ? 0x90 : 0x80;
    return StitchStep::kMove;
}

// The displacement bytes of a 3-byte record.
void EncodeThreeByteDelta(StitchFormat format, int dx, int dy, std::uint8_t b[3]) {
    const auto mag = [](int v) { return static_cast<std::uint8_t>((v < 0 ? -v : v) & 0xFF); };
    switch (format) {
    case StitchFormat::kDst: EncodeDstDelta(dx, dy, b); break;
    case StitchFormat::kDsb:
        b[1] = mag(dy);
        b[2] = mag(dx);
        if (dx < 0) b[0] |= 0x20;
        if (dy < 0) b[0] |= 0x40;
        break;
    case StitchFormat::kDsz:
        b[0] = mag(dy);
        b[1] = mag(dx);
        if (dx < 0) b[2] |= 0x40;
        if (dy < 0) b[2] |= 0x20;
        break;
    case StitchFormat::kTbf:
        b[0] = static_cast<std::uint8_t>(dx & 0xFF);
        b[1] = static_cast<std::uint8_t>(dy & 0xFF);
        break;
    default: break;
    }
}

StitchStep ThreeByteControl(StitchFormat format, const CStitchRecord& r, std::uint8_t b[3]) {
    switch (format) {
    case StitchFormat::kDst: return DstControl(r, b);
    case StitchFormat::kDsb: return DsbControl(r, b);
    case StitchFormat::kDsz: return DszControl(r, b);
    default: return TbfControl(r, b);
    }
}

// The number of equal parts a step needs so that no part exceeds limit.
long long StitchSplitParts(long long dx, long long dy, int limit) {
    const long long ax = dx < 0 ? -dx : dx;
    const long long ay = dy < 0 ? -dy : dy;
    const long long m = ax > ay ? ax : ay;
    return m <= limit ? 1 : (m + limit - 1) / limit;
}

// A number field cut to its width: a longer text keeps its first characters.
void PutStitchField(std::vector<std::uint8_t>& out, std::size_t at, const char* tag, const char* fmt, long long v,
                    std::size_t width) {
    std::memcpy(&out[at], tag, 3);
    char buf[64];
    std::snprintf(buf, sizeof buf, fmt, v);
    const std::size_t n = std::strlen(buf);
    for (std::size_t i = 0; i < width; ++i) out[at + 3 + i] = i < n ? static_cast<std::uint8_t>(buf[i]) : ' ';
    out[at + 3 + width] = 0x0D;
}

void PutStitchLabel(std::vector<std::uint8_t>& out, std::size_t at, const std::string& label) {
    std::memcpy(&out[at], "LA:", 3);
    for (std::size_t i = 0; i < 16; ++i)
        out[at + 3 + i] = i < 15 && i < label.size() ? static_cast<std::uint8_t>(label[i]) : ' ';
    out[at + 19] = 0x0D;
}

// The label, count and extent fields that both text headers hold, from at.
void PutStitchSummary(std::vector<std::uint8_t>& h, std::size_t at, const CStitchExtents& e) {
    PutStitchLabel(h, at, e.label);
    PutStitchField(h, at + 20, "ST:", "%7lld", e.recordCount, 7);
    PutStitchField(h, at + 31, "CO:", "%3lld", e.colourChanges, 3);
    PutStitchField(h, at + 38, "+X:", "%5lld", 0LL + e.maxX - e.firstX, 5);
    PutStitchField(h, at + 47, "-X:", "%5lld", 0LL + e.firstX - e.minX, 5);
    PutStitchField(h, at + 56, "+Y:", "%5lld", 0LL + e.maxY - e.firstY, 5);
    PutStitchField(h, at + 65, "-Y:", "%5lld", 0LL + e.firstY - e.minY, 5);
}

// Truncated toward zero, as the headers take the origin.
long long StitchOriginX(const CStitchOrigin& o) { return static_cast<long long>(o.x); }
long long StitchOriginY(const CStitchOrigin& o) { return static_cast<long long>(-o.y); }

std::vector<std::uint8_t> DstStyleHeader(const CStitchExtents& e, const CStitchOrigin& o) {
    std::vector<std::uint8_t> h(kDstHeaderSize, ' ');
    const long long ox = StitchOriginX(o), oy = StitchOriginY(o);
    PutStitchSummary(h, 0, e);
    PutStitchField(h, 74, "AX:", "%+6lld", e.lastX + ox, 6);
    PutStitchField(h, 84, "AY:", "%+6lld", e.lastY + oy, 6);
    PutStitchField(h, 94, "MX:", "%+6lld", e.firstX + ox, 6);
    PutStitchField(h, 104, "MY:", "%+6lld", e.firstY + oy, 6);
    std::memcpy(&h[114], "PD:******", 9);
    h[123] = 0x0D;
    h[124] = kStitchFileEnd;
    return h;
}

std::vector<std::uint8_t> TbfHeader(const CStitchExtents& e, const CStitchOrigin& o) {
    std::vector<std::uint8_t> h(kTbfHeaderSize, ' ');
    const long long ox = StitchOriginX(o), oy = StitchOriginY(o);
    std::memcpy(&h[0], "03.00", 5);
    h[8] = 0x5C;
    h[9] = 0xF3;
    h[10] = 0x12;
    h[11] = 0x00;
    PutStitchSummary(h, 128, e);
    PutStitchField(h, 202, "MX:", "%+6lld", e.firstX + ox, 6);
    PutStitchField(h, 212, "MY:", "%+6lld", e.firstY + oy, 6);
    std::memcpy(&h[222], "TP:EG/", 6);
    h[257] = 0x0D;
    std::memcpy(&h[258], "JC:3", 4);
    h[262] = 0x0D;
    std::memcpy(&h[263], "DO:", 3);
    h[266] = 0x01;
    std::memset(&h[267], 0, 255);
    h[522] = 0x0D;
    std::memcpy(&h[523], "DA:", 3);
    h[886] = 0x0D;
    h[887] = kStitchFileEnd;
    return h;
}

void AppendThreeByteRecords(StitchFormat format, const CStitchList& list, std::vector<std::uint8_t>& out) {
    const int limit = StitchMaxStep(format);
    long long prevX = RoundToUnit(list.front().x);
    long long prevY = RoundToUnit(list.front().y);
    const auto put = [&out](const std::uint8_t b[3]) { out.insert(out.end(), b, b + 3); };
    for (const CStitchRecord& cur : list) {
        const long long curX = RoundToUnit(cur.x);
        const long long curY = RoundToUnit(cur.y);
        std::uint8_t b[3] = {0, 0, 0};
        const StitchStep step = ThreeByteControl(format, cur, b);
        if (step == StitchStep::kSkip) continue;
        long long dx = curX - prevX;
        long long dy = -(curY - prevY);
        if (step == StitchStep::kMove) {
            // A step longer than a record carries: jumps of equal parts
            // first, the record itself covers the last part.
            const long long parts = StitchSplitParts(dx, dy, limit);
            CStitchRecord jump;
            jump.SetMoveKind(kStitchMoveJump);
            for (long long i = 1; i < parts; ++i) {
                const long long jx = dx * i / parts - dx * (i - 1) / parts;
                const long long jy = dy * i / parts - dy * (i - 1) / parts;
                std::uint8_t j[3] = {0, 0, 0};
                ThreeByteControl(format, jump, j);
                EncodeThreeByteDelta(format, static_cast<int>(jx), static_cast<int>(jy), j);
                put(j);
            }
            dx -= dx * (parts - 1) / parts;
            dy -= dy * (parts - 1) / parts;
            EncodeThreeByteDelta(format, static_cast<int>(dx), static_cast<int>(dy), b);
            put(b);
            prevX = curX;
            prevY = curY;
            continue;
        }
        // Records that keep the previous position carry no travel of their
        // own (their displacement bytes stay clear); a ".tbf" one keeps what
        // it computed, when that fits.
        if (format == StitchFormat::kTbf && StitchSplitParts(dx, dy, limit) == 1)
            EncodeThreeByteDelta(format, static_cast<int>(dx), static_cast<int>(dy), b);
        if (step == StitchStep::kColour && cur.GetValue() % 14 > 6) {
            const std::uint8_t prefix[3] = {0x00, 0x00, 0x93};
            put(prefix);
        }
        put(b);
    }
    out.push_back(kStitchFileEnd);
}

// ".dsr": the speed byte of the records that follow.
std::uint8_t DsrSpeedByte(int value) { return static_cast<std::uint8_t>(value >= 0 && value <= 3 ? value : 0); }

void AppendDsrRecords(const CStitchList& list, std::vector<std::uint8_t>& out) {
    const CStitchRecord& first = list.front();
    long long prevX = 0, prevY = 0;   // relative to the first record, rounded
    std::uint8_t mode = 0xFF, needle = 0, speed = 0;
    const auto put = [&out](int code, std::uint8_t speedBits, long long dx, long long dy) {
        std::uint8_t b[4];
        b[0] = static_cast<std::uint8_t>(code);
        b[1] = static_cast<std::uint8_t>((dx >= 0 ? 0x80 : 0) | (dy < 0 ? 0x40 : 0) | speedBits);
        b[2] = static_cast<std::uint8_t>((dx < 0 ? -dx : dx) & 0xFF);
        b[3] = static_cast<std::uint8_t>((dy < 0 ? -dy : dy) & 0xFF);
        out.insert(out.end(), b, b + 4);
    };
    for (const CStitchRecord& cur : list) {
        int code = -1;
        switch (cur.GetFunction()) {
        case kStitchFnColour: needle = static_cast<std::uint8_t>(cur.GetValue()); break;
        case kStitchFnSpeed: speed = DsrSpeedByte(cur.GetValue()); break;
        case kStitchFnEnd: code = 0; break;
        case kStitchFnStop: code = 8; break;
        case kStitchFnMarker: code = 9; break;
        case 24: mode = 0x18; break;
        case 26: mode = 0x1A; break;
        case 28: mode = 0x1C; break;
        case 25: case 27: case 29: mode = 0xFF; break;
        case kStitchFnNone:
            if (mode == 0x18) code = 4;
            else if (mode == 0x1A) code = 3;
            else if (mode == 0x1C) code = 5;
            else if (cur.IsJump()) code = 2;
            else code = needle != 0 ? 6 : 1;
            break;
        default: break;
        }
        if (code < 0) continue;
        const long long curX = RoundToUnit(cur.x - first.x);
        const long long curY = RoundToUnit(cur.y - first.y);
        const long long dx = curX - prevX, dy = curY - prevY;
        // Inside a cutting mode the parts stay cuts; elsewhere they are jumps.
        const int partCode = mode == 0xFF ? 2 : code;
        const long long parts = StitchSplitParts(dx, dy, kDsrMaxStep);
        for (long long i = 1; i < parts; ++i)
            put(partCode, speed, dx * i / parts - dx * (i - 1) / parts, dy * i / parts - dy * (i - 1) / parts);
        put(code, speed, dx - dx * (parts - 1) / parts, dy - dy * (parts - 1) / parts);
        prevX = curX;
        prevY = curY;
    }
}

std::vector<std::uint8_t> DsrHeader(const CStitchExtents& e, const CStitchOrigin& o, std::uint32_t stamp) {
    std::vector<std::uint8_t> h(kDsrHeaderSize, 0);
    const auto word = [&h](int at, long long v) { Put32(&h[at], static_cast<std::uint32_t>(v)); };
    word(0, 0x01000000);
    word(16, kDsrHeaderSize);
    word(32, e.recordCount);
    word(36, stamp);
    word(48, 0LL + e.maxX - e.firstX);
    word(52, 0LL + e.firstX - e.minX);
    word(56, 0LL + e.maxY - e.firstY);
    word(60, 0LL + e.firstY - e.minY);
    word(64, -static_cast<long long>(e.firstX));
    word(68, -static_cast<long long>(e.firstY));
    word(72, RoundToUnit(-o.x));
    word(76, RoundToUnit(o.y));
    return h;
}

}  // namespace

bool EncodeDstDelta(int dx, int dy, std::uint8_t bytes[3]) {
    const bool okX = EncodeDstAxis(dx, kDstXDigits, bytes);
    const bool okY = EncodeDstAxis(dy, kDstYDigits, bytes);
    return okX && okY;
}

void DecodeDstDelta(const std::uint8_t bytes[3], int& dx, int& dy) {
    dx = DecodeDstAxis(bytes, kDstXDigits);
    dy = DecodeDstAxis(bytes, kDstYDigits);
}

std::vector<std::uint8_t> EncodeStitchRecords(StitchFormat format, const CStitchList& list, const CStitchExtents& e,
                                              const CStitchOrigin& origin, std::uint32_t dsrStamp) {
    if (list.empty()) return {};
    std::vector<std::uint8_t> out;
    switch (format) {
    case StitchFormat::kDsr:
        out = DsrHeader(e, origin, dsrStamp);
        AppendDsrRecords(list, out);
        break;
    case StitchFormat::kDst:
    case StitchFormat::kDsb:
    case StitchFormat::kDsz:
        out = DstStyleHeader(e, origin);
        AppendThreeByteRecords(format, list, out);
        break;
    case StitchFormat::kTbf:
        out = TbfHeader(e, origin);
        AppendThreeByteRecords(format, list, out);
        break;
    case StitchFormat::kNone: break;
    }
    return out;
}
