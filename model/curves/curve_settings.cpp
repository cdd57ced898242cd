#include "model/curves/curve_settings.h"

#include <algorithm>
#include <map>

#include "model/pattern.h"

CCurveSettings& CurveSettings() {
    static CCurveSettings settings;
    return settings;
}

namespace {
std::map<const CGStyle*, CElementRefList>& Lists() {
    static std::map<const CGStyle*, CElementRefList> lists;
    return lists;
}
}  // namespace

CElementRefList& StyleErrorList(const CGStyle* style) { return Lists()[style]; }

void AddPatternError(CGPattern* pattern, int size, int code) {
    if (!pattern) return;
    CElementRefList& list = StyleErrorList(pattern->GetStyle());
    const CElementRef ref{pattern, size, code};
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
}

void RemovePatternError(CGPattern* pattern, int size, int code) {
    if (!pattern) return;
    CElementRefList& list = StyleErrorList(pattern->GetStyle());
    std::erase(list, CElementRef{pattern, size, code});
}

bool HasPatternError(const CGPattern* pattern, int size, int code) {
    if (!pattern) return false;
    const CElementRefList& list = StyleErrorList(pattern->GetStyle());
    return std::find(list.begin(), list.end(), CElementRef{const_cast<CGPattern*>(pattern), size, code}) != list.end();
}

void ForgetPatternErrors(const CGPattern* pattern) {
    if (!pattern) return;
    const auto it = Lists().find(pattern->GetStyle());
    if (it != Lists().end()) std::erase_if(it->second, [&](const CElementRef& r) { return r.element == pattern; });
}

void ForgetStyleErrors(const CGStyle* style) { Lists().erase(style); }

bool IsErrorCheckOn(int typeCode) {
    const CCurveSettings& s = CurveSettings();
    return s.checkPatternErrors && (s.checkElementMask == -1 || (s.checkElementMask & typeCode) != 0);
}
