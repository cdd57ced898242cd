#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/little_endian.h"
#include "templates/stitch/stitch_encoders.h"
#include "templates/stitch/stitch_file.h"
#include "templates/stitch/stitch_read_passes.h"

namespace {

bool StitchReadFail(std::string* error, const char* why) {
    if (error) *error = why;
    return false;
}

// A 6-byte decimal field as the C library reads it: leading spaces and a
// sign accepted, anything else gives 0.
long StitchHeaderNumber(const std::vector<std::uint8_t>& b, std::size_t at) {
    char text[7];
    std::memcpy(text, &b[at], 6);
    text[6] = 0;
    return std::strtol(text, nullptr, 10);
}

CStitchRecord DecodedRecord(int dx, int dy) {
    CStitchRecord r;
    r.x = dx;
    r.y = dy;
    return r;
}

// A stitch or jump whose move kind says whether it travels.
void SetTravel(CStitchRecord& r, bool jump) {
    const bool still = r.x == 0 && r.y == 0;
    r.SetMoveKind(jump ? (still ? kStitchMoveZeroJump : kStitchMoveJump)
                       : (still ? kStitchMoveZeroStitch : kStitchMoveStitch));
}

CStitchRecord StitchBracketRecord(int function, int value) {
    CStitchRecord r = DecodedRecord(0, 0);
    r.SetFunction(function);
    r.SetValue(value);
    return r;
}

bool DecodeDsr(const std::vector<std::uint8_t>& b, CStitchList& out, std::string* error) {
    if (b.size() < 80) return StitchReadFail(error, "file too short");
    if (Get32(&b[0]) != 0x01000000u) return StitchReadFail(error, "not a stitch file of this format");
    const long long first = static_cast<std::int32_t>(Get32(&b[16]));
    if (first < 80 || first + 4 >= static_cast<long long>(b.size()))
        return StitchReadFail(error, "damaged header: bad record offset");
    const auto word = [&b](int at) { return static_cast<long long>(static_cast<std::int32_t>(Get32(&b[at]))); };
    const double startX = static_cast<double>(-word(64) - word(72));
    const double startY = static_cast<double>(-word(68) - word(76));
    CStitchList list;
    int prevMode = 0, prevSpeed = 0;
    for (std::size_t at = static_cast<std::size_t>(first); at + 4 <= b.size(); at += 4) {
        const std::uint8_t* p = &b[at];
        CStitchRecord r = DecodedRecord((p[1] & 0x80) ? p[2] : -p[2], (p[1] & 0x40) ? p[3] : -p[3]);
        const int speed = p[1] & 3;
        int mode = 0;
        switch (p[0]) {
        case 0: r.SetFunction(kStitchFnEnd); break;
        case 1: SetTravel(r, false); break;
        case 2: SetTravel(r, true); break;
        case 3: mode = kStitchFnKnifeBegin; break;
        case 4: mode = kStitchFnLaserBegin; break;
        case 5: mode = kStitchFnPenBegin; break;
        case 8: r.SetFunction(kStitchFnStop); break;
        case 9: r.SetFunction(kStitchFnMarker); break;
        default: break;
        }
        if (mode != prevMode) {
            if (mode) list.push_back(StitchBracketRecord(mode, speed));
            else list.push_back(StitchBracketRecord(prevMode + 1, speed));
        }
        if (speed != prevSpeed) list.push_back(StitchBracketRecord(kStitchFnSpeed, speed));
        list.push_back(r);
        prevMode = mode;
        prevSpeed = speed;
    }
    AccumulatePositions(list, startX, startY);
    MarkTrims(list, 1);
    MarkTieIns(list);
    out.insert(out.end(), list.begin(), list.end());
    return true;
}

// What the 3-byte readers share: colour counting, sequin handling.
struct ThreeByteReader {
    StitchFormat format;
    CStitchList list;
    int colourCounter = 0;
    int sequinSize = 1;
    bool sequinSeen = false;
    bool sequinOn = false;   // ".dst"/".dsb" toggle state

    void Append(CStitchRecord r) {
        const bool counted = format == StitchFormat::kDst || format == StitchFormat::kTbf;
        if (counted && r.IsColourChange()) {
            colourCounter = colourCounter >= 19 ? 0 : colourCounter + 1;
            r.SetValue(colourCounter);
            r.SetMoveKind(kStitchMoveJump);
        }
        const int f = r.GetFunction();
        if (f == kStitchFnSequinOn && format != StitchFormat::kTbf) SequinsStart();
        if ((f == kStitchFnSequinOn || f == kStitchFnSequinOff) && !list.empty())
            r.SetMoveKind(list.back().GetMoveKind());
        if (sequinSeen && format != StitchFormat::kTbf) {
            if (f == kStitchFnSequinOn) return;
            if (r.GetSubKind() == kStitchSubSequin) r.SetCount(sequinSize);
        }
        list.push_back(r);
    }

    // Sequins off, colour change, sequins on: the colour change chose the
    // sequin size and is no thread colour.
    void SequinsStart() {
        std::size_t c = list.size();
        while (c-- > 0)
            if (list[c].IsColourChange()) break;
        if (c == static_cast<std::size_t>(-1)) return;
        if (c > 0 && list[c - 1].GetFunction() != kStitchFnSequinOff) return;
        if (format == StitchFormat::kDst) {
            sequinSize = sequinSize == 1 ? 2 : 1;
            colourCounter = colourCounter == 0 ? 19 : colourCounter - 1;
        } else {
            const int v = list[c].GetValue();
            sequinSize = v >= 0 && v <= 3 ? 1 << v : 1;   // larger sizes do not fit the count
        }
        sequinSeen = true;
        const std::size_t from = c > 0 ? c - 1 : c;
        list.erase(list.begin() + static_cast<long>(from), list.begin() + static_cast<long>(c) + 1);
    }

    void Toggle(CStitchRecord& r) {
        r.SetFunction(sequinOn ? kStitchFnSequinOff : kStitchFnSequinOn);
        sequinOn = !sequinOn;
    }
    void JumpOrEject(CStitchRecord& r) {
        if (sequinOn) {
            r.SetSubKind(kStitchSubSequin);
            r.SetCount(1);
        } else {
            SetTravel(r, true);
        }
    }
};

void DecodeDstRecord(ThreeByteReader& rd, const std::uint8_t* p) {
    int dx = 0, dy = 0;
    DecodeDstDelta(p, dx, dy);
    CStitchRecord r = DecodedRecord(dx, dy);
    const int c = p[2] & 0xF3;
    if (c == 0x43) rd.Toggle(r);
    else if (c == 0xC3) r.SetFunction(kStitchFnColour);
    else if (c == 0xF3) r.SetFunction(kStitchFnEnd);
    else if (c & 0x80) rd.JumpOrEject(r);
    else SetTravel(r, false);
    rd.Append(r);
}

void DecodeDsbRecord(ThreeByteReader& rd, const std::uint8_t* p) {
    CStitchRecord r = DecodedRecord((p[0] & 0x20) ? -p[2] : p[2], (p[0] & 0x40) ? -p[1] : p[1]);
    const int ch = p[0];
    bool speedToo = false;
    if (ch == 0) r.SetFunction(kStitchFnEnd);
    else if (ch == 0x43) rd.Toggle(r);
    else if (!(ch & 0x10)) {
        if ((ch & 0x08) && (ch & 7)) {
            r.SetFunction(kStitchFnColour);
            r.SetMoveKind(kStitchMoveJump);
            r.SetValue((ch & 7) - 1);
        } else if (ch & 0x08) {
            r.SetFunction(kStitchFnStop);
        } else if (ch & 0x01) {
            rd.JumpOrEject(r);
        } else {
            SetTravel(r, false);
            speedToo = (ch & 0x02) != 0;
        }
    } else if (!(ch & 0x02)) {
        r.SetFunction(kStitchFnEnd);
    } else {
        r.SetFunction(kStitchFnSpeed);
        r.SetValue(2);
    }
    rd.Append(r);
    if (speedToo) rd.Append(StitchBracketRecord(kStitchFnSpeed, 2));
}

struct DszFlags {
    bool sequinOff = true;   // A
    bool mode20Off = true;   // B
};

void DecodeDszRecord(ThreeByteReader& rd, DszFlags& fl, const std::uint8_t* p) {
    CStitchRecord r = DecodedRecord((p[2] & 0x40) ? -p[1] : p[1], (p[2] & 0x20) ? -p[0] : p[0]);
    const int b = p[2];
    int colour = -1;
    switch (b) {
    case 0x82: case 0x84: r.SetFunction(kStitchFnStop); break;
    case 0x85: colour = 0; break;
    case 0x87: colour = 1; break;
    case 0x89: colour = 2; break;
    case 0x8B: colour = 3; break;
    case 0x8D: colour = 4; break;
    case 0x8F: colour = 5; break;
    case 0x93: colour = 6; break;
    case 0x90: case 0x91: r.SetFunction(kStitchFnEnd); break;
    case 0x94: r.SetFunction(kStitchFnSequinOn); fl.sequinOff = false; break;
    case 0x96: r.SetSubKind(kStitchSubCut2); break;
    case 0x9A: r.SetSubKind(kStitchSubCut); break;
    case 0x9C: r.SetFunction(kStitchFnMode20); fl.mode20Off = false; break;
    case 0x9E:
        if (fl.sequinOff && fl.mode20Off) {
            SetTravel(r, false);
        } else if (fl.sequinOff) {
            r.SetFunction(kStitchFnMode21);
            fl.mode20Off = true;
        } else {
            r.SetFunction(kStitchFnSequinOff);
            fl.sequinOff = true;
        }
        break;
    default:
        if (b & 1) {
            if (!fl.sequinOff) {
                r.SetSubKind(kStitchSubSequin);
                r.SetCount(1);
            } else if (!fl.mode20Off) {
                r.SetSubKind(kStitchSubModeJump);
            } else {
                SetTravel(r, true);
            }
        } else {
            SetTravel(r, false);
        }
        break;
    }
    if (colour >= 0) {
        r.SetFunction(kStitchFnColour);
        r.SetMoveKind(kStitchMoveJump);
        // 0x93 before a needle code: needles 7 to 13.
        if (!rd.list.empty() && rd.list.back().IsColourChange() && rd.list.back().GetValue() == 6) {
            rd.list.pop_back();
            colour += 7;
        }
        r.SetValue(colour);
    }
    rd.Append(r);
}

void DecodeTbfRecord(ThreeByteReader& rd, const std::uint8_t* p) {
    CStitchRecord r = DecodedRecord(static_cast<std::int8_t>(p[0]), static_cast<std::int8_t>(p[1]));
    switch (p[2]) {
    case 0x4D: r.SetFunction(kStitchFnSequinOn); break;
    case 0x50: r.SetFunction(kStitchFnStop); break;
    case 0x69: r.SetSubKind(kStitchSubSequin); r.SetCount(2); break;
    case 0x80: r.SetMoveKind(kStitchMoveStitch); break;
    case 0x81: r.SetFunction(kStitchFnColour); break;
    case 0x86: r.SetSubKind(kStitchSubCut); break;
    case 0x88: r.SetFunction(kStitchFnSequinOff); break;
    case 0x89: r.SetSubKind(kStitchSubSequin); r.SetCount(1); break;
    case 0x8F: r.SetFunction(kStitchFnEnd); break;
    case 0x90: SetTravel(r, true); break;
    default: break;
    }
    rd.Append(r);
}

bool DecodeThreeByte(StitchFormat format, const std::vector<std::uint8_t>& b, CStitchList& out,
                     std::string* error) {
    const bool tbf = format == StitchFormat::kTbf;
    const std::size_t header = tbf ? kTbfHeaderSize : kDstHeaderSize;
    if (b.size() <= header + (tbf ? 2u : 3u)) return StitchReadFail(error, "file too short");
    const double startX = static_cast<double>(StitchHeaderNumber(b, tbf ? 205 : 97));
    const double startY = static_cast<double>(StitchHeaderNumber(b, tbf ? 215 : 107));
    ThreeByteReader rd{format, {}};
    DszFlags dsz;
    for (std::size_t at = header; at + 3 <= b.size(); at += 3) {
        const std::uint8_t* p = &b[at];
        switch (format) {
        case StitchFormat::kDst: DecodeDstRecord(rd, p); break;
        case StitchFormat::kDsb: DecodeDsbRecord(rd, p); break;
        case StitchFormat::kDsz: DecodeDszRecord(rd, dsz, p); break;
        default: DecodeTbfRecord(rd, p); break;
        }
    }
    CStitchList& list = rd.list;
    AccumulatePositions(list, startX, startY);
    MergeSequinEjects(list);
    FoldDeviceStitches(list, format == StitchFormat::kDst || tbf ? DeviceFoldMode::kToggle : DeviceFoldMode::kValue);
    if (format == StitchFormat::kDst || format == StitchFormat::kDsb) MarkTrims(list, 3);
    MarkTieIns(list);
    out.insert(out.end(), list.begin(), list.end());
    return true;
}

}  // namespace

bool CStitchFile::Decode(StitchFormat format, const std::vector<std::uint8_t>& bytes, std::string* error) {
    switch (format) {
    case StitchFormat::kDsr: return DecodeDsr(bytes, list, error);
    case StitchFormat::kDst:
    case StitchFormat::kDsb:
    case StitchFormat::kDsz:
    case StitchFormat::kTbf: return DecodeThreeByte(format, bytes, list, error);
    case StitchFormat::kNone: break;
    }
    return StitchReadFail(error, "not a stitch file");
}

bool CStitchFile::Read(const std::string& path, std::string* error) {
    const StitchFormat format = StitchFormatOfPath(path);
    if (format == StitchFormat::kNone) return StitchReadFail(error, "not a stitch file");
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return StitchReadFail(error, "cannot open the file");
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    bool tooLarge = false;
    for (;;) {
        const std::size_t n = std::fread(chunk, 1, sizeof chunk, f);
        if (n == 0) break;
        if (bytes.size() + n > static_cast<std::size_t>(kStitchFileMaxBytes)) {
            tooLarge = true;
            break;
        }
        bytes.insert(bytes.end(), chunk, chunk + n);
    }
    const bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (tooLarge) return StitchReadFail(error, "file too large");
    if (failed) return StitchReadFail(error, "cannot read the file");
    return Decode(format, bytes, error);
}
