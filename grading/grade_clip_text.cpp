#include "grading/grade_clip_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>

#include "geometry/units.h"

int GradeClipStyleToken(const CGStyle* style) {
    static std::mutex lock;
    static std::map<const CGStyle*, int> tokens;
    static int next = 1;
    std::lock_guard<std::mutex> guard(lock);
    auto [it, added] = tokens.try_emplace(style, next);
    if (added) ++next;
    return it->second;
}

std::string WriteGradeClipText(int styleToken, int unitsPerMM, int baseSize, int sizeCount,
                               const std::vector<std::vector<CPoint>>& points, const std::vector<double>& angles) {
    std::string text;
    auto field = [&](long long v) { text += std::to_string(v) + ","; };
    field(styleToken);
    field(unitsPerMM);
    field(baseSize);
    field(sizeCount);
    field(static_cast<long long>(points.size()));
    for (std::size_t p = 0; p < points.size(); ++p) {
        for (int i = 0; i < sizeCount; ++i) {
            const CPoint v = i < static_cast<int>(points[p].size()) ? points[p][i] : CPoint();
            field(v.x);
            field(v.y);
        }
        char buf[64];
        std::snprintf(buf, sizeof buf, "%f,", p < angles.size() ? angles[p] : 0.0);
        text += buf;
    }
    return text;
}

namespace {

// Cuts the next field off the text; false when no "," follows.
bool NextGradeClipField(const std::string& text, std::size_t& at, std::string& field) {
    const std::size_t comma = text.find(',', at);
    if (comma == std::string::npos) return false;
    field = text.substr(at, comma - at);
    at = comma + 1;
    return true;
}

void FitGradeClipList(std::vector<CPoint>& list, int n, int sourceBase, int base) {
    auto pad = [&] {
        const CPoint last = list.empty() ? CPoint() : list.back();
        while (static_cast<int>(list.size()) < n) list.push_back(last);
    };
    pad();
    if (sourceBase < base) list.insert(list.begin(), static_cast<std::size_t>(base - sourceBase), list.front());
    else if (sourceBase > base) list.erase(list.begin(), list.begin() + std::min<std::size_t>(list.size(), sourceBase - base));
    pad();
    list.resize(static_cast<std::size_t>(n));
}

}  // namespace

int ReadGradeClipText(const std::string& text, int sizeCount, int baseSize, int unitsPerMM,
                      std::vector<std::vector<CPoint>>& points, std::vector<double>& angles) {
    points.clear();
    angles.clear();
    if (text.size() > kGradeClipMaxText || sizeCount <= 0 || unitsPerMM <= 0) return 0;
    std::size_t at = 0;
    std::string f;
    int header[5] = {};
    for (int& h : header) {
        if (!NextGradeClipField(text, at, f)) return 0;
        h = std::atoi(f.c_str());
    }
    const int unitsSrc = header[1], baseSrc = header[2], countSrc = header[3], pointCount = header[4];
    if (unitsSrc <= 0 || countSrc <= 0 || countSrc > kGradeClipMaxSizes || baseSrc < 0 || baseSrc >= countSrc ||
        pointCount <= 0 || pointCount > kGradeClipMaxPoints)
        return 0;
    // Each point needs at least 2N + 1 fields of two bytes: a count larger
    // than the text can hold is cut to what it can.
    const std::size_t perPoint = (2u * countSrc + 1u) * 2u;
    const std::size_t possible = (text.size() - at) / perPoint + 1;
    points.assign(std::min<std::size_t>(pointCount, possible), {});
    angles.assign(points.size(), 0.0);
    int complete = 1;
    for (std::size_t p = 0; p < points.size() && complete; ++p) {
        for (int i = 0; i < countSrc; ++i) {
            std::string fx, fy;
            if (!NextGradeClipField(text, at, fx) || !NextGradeClipField(text, at, fy)) {
                complete = 0;
                break;
            }
            points[p].emplace_back(std::atoi(fx.c_str()), std::atoi(fy.c_str()));
        }
        if (complete) {
            if (!NextGradeClipField(text, at, f)) complete = 0;
            else angles[p] = std::isfinite(std::atof(f.c_str())) ? std::atof(f.c_str()) : 0.0;
        }
        if (!complete) {
            // A point of which no value arrived is left out.
            const std::size_t keep = points[p].empty() ? p : p + 1;
            points.resize(keep);
            angles.resize(keep);
        }
    }
    if (static_cast<int>(points.size()) < pointCount) complete = 0;
    for (auto& list : points) {
        FitGradeClipList(list, sizeCount, baseSrc, baseSize);
        if (unitsSrc != unitsPerMM)
            for (CPoint& v : list)
                v = CPoint(RoundToInt(static_cast<double>(v.x) * unitsPerMM / unitsSrc),
                           RoundToInt(static_cast<double>(v.y) * unitsPerMM / unitsSrc));
    }
    return complete;
}
