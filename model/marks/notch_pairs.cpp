// The records and copies of the two notch kinds: each adds its partner,
// the linked notch also the value it keeps for the tools.
#include "model/marks/notch.h"
#include "model/pattern.h"
#include "model/stream_format.h"
#include "platform/archive.h"

namespace {

using kvt::Int;

// From this file version on an ordinary notch stores its partner.
constexpr int kVersionNotchPartner = 104;

int IndexOf(const CGPattern* pattern, const CGPPrimitive* e) {
    return e && pattern ? pattern->GetElementIndex(e) : -1;
}

}  // namespace

int CGPNotch::Read(CArchive& ar) {
    if (!CGPNotchBase::Read(ar)) return 0;
    try {
        m_nLinkedId = -1;
        if (StyleVersion() >= kVersionNotchPartner) ar >> m_nLinkedId;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPNotch::Write(CArchive& ar) {
    CGPNotchBase::Write(ar);
    ar << Int(IndexOf(GetPattern(), m_pLinked));
    return 1;
}

int CGPNotch::SkipRead(CArchive& ar, int version) {
    if (!CGPNotchBase::SkipRead(ar, version)) return 0;
    try {
        std::int32_t v = 0;
        if (version >= kVersionNotchPartner) ar >> v;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

void CGPNotch::CopyFrom(const CGPPrimitive& source) {
    CGPNotchBase::CopyFrom(source);
    const auto* s = dynamic_cast<const CGPNotch*>(&source);
    m_nLinkedId = s ? IndexOf(s->GetPattern(), s->m_pLinked) : -1;
    m_pLinked = nullptr;
}

void CGPNotch::ResolveReferences() {
    CGPNotchBase::ResolveReferences();
    m_pLinked = GetPattern() ? GetPattern()->GetElementAt(m_nLinkedId) : nullptr;
    if (m_pLinked && m_pLinked->GetType() != kLinkedNotch) m_pLinked = nullptr;
}

int CGPLinkedNotch::Read(CArchive& ar) {
    if (!CGPNotchBase::Read(ar)) return 0;
    try {
        ar >> m_nLinkValue >> m_nLinkedId;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

int CGPLinkedNotch::Write(CArchive& ar) {
    CGPNotchBase::Write(ar);
    ar << Int(m_nLinkValue) << Int(IndexOf(GetPattern(), m_pLinked));
    return 1;
}

int CGPLinkedNotch::SkipRead(CArchive& ar, int version) {
    if (!CGPNotchBase::SkipRead(ar, version)) return 0;
    try {
        std::int32_t v = 0;
        ar >> v >> v;
        return 1;
    } catch (const CArchiveException&) {
        return 0;
    }
}

void CGPLinkedNotch::CopyFrom(const CGPPrimitive& source) {
    CGPNotchBase::CopyFrom(source);
    const auto* s = dynamic_cast<const CGPLinkedNotch*>(&source);
    m_nLinkedId = s ? IndexOf(s->GetPattern(), s->m_pLinked) : -1;
    m_nLinkValue = s ? s->m_nLinkValue : 0;
    m_pLinked = nullptr;
}

void CGPLinkedNotch::ResolveReferences() {
    CGPNotchBase::ResolveReferences();
    m_pLinked = GetPattern() ? GetPattern()->GetElementAt(m_nLinkedId) : nullptr;
    if (m_pLinked && m_pLinked->GetType() != kNotch) m_pLinked = nullptr;
}
