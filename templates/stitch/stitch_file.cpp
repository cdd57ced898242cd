#include "templates/stitch/stitch_file.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

#include "templates/stitch/stitch_encoders.h"

int RoundToUnit(double v) {
    const double r = std::floor(v + 0.5);
    if (!(r == r)) return 0;
    if (r >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (r <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(r);
}

std::string StitchWriteMessage(StitchWriteResult result, const std::string& path) {
    switch (result) {
    case StitchWriteResult::kWritten: return {};
    case StitchWriteResult::kUnknownFormat: return "不支持的缝制文件格式: " + path;
    case StitchWriteResult::kEmpty: return "没有可输出的针迹: " + path;
    case StitchWriteResult::kCannotCreate: return "无法创建文件: " + path;
    case StitchWriteResult::kWriteFailed: return "写文件失败: " + path;
    }
    return {};
}

namespace {

bool IsBracketBegin(int f) {
    return f == 20 || f == 22 || f == 24 || f == 26 || f == 30 || f == 32;
}
bool IsBracketEnd(int f) {
    return f == 21 || f == 23 || f == 25 || f == 27 || f == 31 || f == 33;
}

// The file title: the path without its folder and extension.
std::string StitchFileTitle(const std::string& path) {
    const auto slash = path.find_last_of("/\\");
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    if (dot != std::string::npos) name.erase(dot);
    return name;
}

}  // namespace

void NormalizeModeBrackets(CStitchList& list) {
    CStitchList out;
    out.reserve(list.size() + 4);
    int open = 0;   // begin code of the open mode, 0 for none
    for (const CStitchRecord& r : list) {
        const int f = r.GetFunction();
        if (IsBracketBegin(f)) {
            if (f == open) continue;
            if (open) {
                CStitchRecord close = r;
                close.SetFunction(open + 1);
                out.push_back(close);
            }
            open = f;
            out.push_back(r);
        } else if (IsBracketEnd(f)) {
            CStitchRecord end = r;
            end.SetFunction(open ? open + 1 : kStitchFnNone);
            open = 0;
            out.push_back(end);
        } else if (open && (f == kStitchFnColour ||
                            (f == kStitchFnNone && r.GetSubKind() == kStitchSubNone && r.IsJump()) ||
                            (f == kStitchFnNone &&
                             (r.GetSubKind() == kStitchSubCut || r.GetSubKind() == kStitchSubCut2)))) {
            CStitchRecord close = r;
            close.SetFunction(open + 1);
            if (close.GetSubKind() == kStitchSubCut || close.GetSubKind() == kStitchSubCut2)
                close.SetSubKind(kStitchSubNone);
            out.push_back(close);
            open = 0;
            out.push_back(r);
        } else {
            out.push_back(r);
        }
    }
    if (open && !out.empty()) {
        CStitchRecord close = out.back();
        close.SetFunction(open + 1);
        close.SetSubKind(kStitchSubNone);
        out.insert(out.end() - 1, close);
    }
    list.swap(out);
}

CStitchExtents ComputeStitchExtents(const CStitchList& list) {
    CStitchExtents e;
    e.recordCount = static_cast<int>(list.size());
    bool first = true;
    for (const CStitchRecord& r : list) {
        if (r.IsColourChange()) ++e.colourChanges;
        const int x = RoundToUnit(r.x);
        const int y = RoundToUnit(-r.y);
        if (first) {
            e.minX = e.maxX = e.firstX = x;
            e.minY = e.maxY = e.firstY = y;
            first = false;
        } else {
            if (x < e.minX) e.minX = x;
            if (x > e.maxX) e.maxX = x;
            if (y < e.minY) e.minY = y;
            if (y > e.maxY) e.maxY = y;
        }
        e.lastX = x;
        e.lastY = y;
    }
    return e;
}

std::uint32_t CStitchFile::StampNow() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    const unsigned year = static_cast<unsigned>(utc.tm_year + 1900);
    const unsigned r = static_cast<unsigned>(std::rand());
    const unsigned sum = static_cast<unsigned>(utc.tm_hour + utc.tm_min + utc.tm_sec);
    return ((year % 256u) << 24) + (static_cast<unsigned>(utc.tm_mon + 1) << 16) +
           (static_cast<unsigned>(utc.tm_mday) << 8) + (r * sum) % 255u;
}

std::vector<std::uint8_t> CStitchFile::Encode(StitchFormat format, const std::string& label) {
    if (format == StitchFormat::kNone || list.empty()) return {};
    NormalizeModeBrackets(list);
    CStitchExtents e = ComputeStitchExtents(list);
    e.label = label;
    CStitchOrigin o;
    o.x = origin.x;
    o.y = origin.y;
    if (format == StitchFormat::kDsr && !stampFixed) {
        stamp = StampNow();
        stampFixed = true;
    }
    return EncodeStitchRecords(format, list, e, o, stamp);
}

StitchWriteResult CStitchFile::Write(const std::string& path) {
    const StitchFormat format = StitchFormatOfPath(path);
    if (format == StitchFormat::kNone) return StitchWriteResult::kUnknownFormat;
    if (list.empty()) return StitchWriteResult::kEmpty;
    const std::vector<std::uint8_t> bytes = Encode(format, StitchFileTitle(path));
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return StitchWriteResult::kCannotCreate;
    const bool wrote = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    const bool closed = std::fclose(f) == 0;
    if (!wrote || !closed) {
        std::remove(path.c_str());
        return StitchWriteResult::kWriteFailed;
    }
    return StitchWriteResult::kWritten;
}
