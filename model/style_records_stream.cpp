// Stream records of the style's own lists: size-table rows, length records
// and accessory items.
#include <algorithm>

#include "model/length_record.h"
#include "model/pattern.h"
#include "model/size_table_row.h"
#include "model/stream_format.h"
#include "model/style.h"
#include "model/style_records.h"
#include "platform/archive.h"

namespace {

constexpr int kPieceItemKind = 3;   // an item that measures a piece element
// Bytes of one length-record item: eight ints, the label angle and the
// label offset.
constexpr std::size_t kItemBytes = 8 * 4 + 8 + 8;

}  // namespace

// ---- Size-table rows ----

int CGSizeTableRow::Read(CArchive& ar) {
    try {
        std::string name;
        ar >> name;
        m_name = std::move(name);
        for (int& v : m_values) ar >> v;
    } catch (const CArchiveException&) {
        return 0;
    }
    return 1;
}

int CGSizeTableRow::Write(CArchive& ar) const {
    ar << m_name;
    for (int v : m_values) ar << static_cast<std::int32_t>(v);
    return 1;
}

int CGSizeTableRow::SkipRead(CArchive& ar, int sizeCount) {
    try {
        std::string name;
        ar >> name;
        // A count past the stream's end fails here instead of reading on.
        if (sizeCount < 0 || ar.BytesLeft() < 4ull * static_cast<unsigned>(sizeCount)) return 0;
        std::int32_t v = 0;
        for (int i = 0; i < sizeCount; ++i) ar >> v;
    } catch (const CArchiveException&) {
        return 0;
    }
    return 1;
}

// ---- Length records ----

namespace {

// The item with its references given as numbers of the numbered owners.
// The pattern is the one the item's points belong to.
CGLengthRecord::Item NumberedItem(const CGStyle* style, const CGLengthRecord::Item& item) {
    CGLengthRecord::Item out = item;
    const CGPattern* pattern = item.pattern ? item.pattern
                                            : (item.design[0] ? item.design[0]->GetOwnerPattern() : nullptr);
    if (pattern || item.design[0]) out.storedPattern = pattern && style ? style->GetPatternIndex(pattern) : -1;
    out.storedElement = pattern && item.element ? pattern->GetElementIndex(item.element)
                                                : (item.element ? -1 : item.storedElement);
    for (int k = 0; k < 3; ++k) {
        const CGDPPrimitive* d = item.design[k];
        if (!d) continue;
        out.storedDesign[k] = pattern ? pattern->GetDesignElementIndex(d) : (style ? style->GetDesignElementIndex(d) : -1);
    }
    return out;
}

void ReadItem(CArchive& ar, CGLengthRecord::Item& item) {
    ar >> item.sign >> item.kind >> item.storedPattern >> item.storedDesign[0] >> item.storedDesign[1] >>
        item.storedDesign[2] >> item.storedElement >> item.offset >> item.labelAngle >> item.labelOffset;
}

void WriteItem(CArchive& ar, const CGLengthRecord::Item& item) {
    using kvt::Int;
    ar << Int(item.sign) << Int(item.kind) << Int(item.storedPattern) << Int(item.storedDesign[0])
       << Int(item.storedDesign[1]) << Int(item.storedDesign[2]) << Int(item.storedElement) << Int(item.offset)
       << item.labelAngle << item.labelOffset;
}

}  // namespace

int CGLengthRecord::Read(CArchive& ar) {
    try {
        std::string name;
        std::int32_t shown = 0;
        ar >> name >> shown;
        m_name = std::move(name);
        m_shown = shown;
        m_items.clear();
        const int count = ar.ReadCount(kItemBytes);
        for (int i = 0; i < count; ++i) {
            Item item;
            ReadItem(ar, item);
            // A piece item whose curve is gone measures nothing.
            if (item.kind == kPieceItemKind && item.storedElement == -1) continue;
            m_items.push_back(item);
        }
    } catch (const CArchiveException&) {
        return 0;
    }
    return 1;
}

int CGLengthRecord::Write(CArchive& ar) const {
    ar << m_name << static_cast<std::int32_t>(m_shown) << static_cast<std::int32_t>(m_items.size());
    for (const Item& item : m_items) WriteItem(ar, NumberedItem(m_style, item));
    return 1;
}

int CGLengthRecord::SkipRead(CArchive& ar) {
    CGLengthRecord scratch(nullptr);
    return scratch.Read(ar);
}

void CGLengthRecord::CopyFrom(const CGLengthRecord& source) {
    m_name = source.m_name;
    m_shown = source.m_shown;
    m_items.clear();
    for (const Item& item : source.m_items) {
        Item copy = NumberedItem(source.m_style, item);
        copy.pattern = nullptr;
        copy.element = nullptr;
        for (CGDPPrimitive*& d : copy.design) d = nullptr;
        copy.points.clear();
        copy.stale = true;
        m_items.push_back(copy);
    }
}

void CGLengthRecord::ResolveRefs() {
    if (!m_style) return;
    for (Item& item : m_items) {
        item.pattern = item.storedPattern == -1 ? nullptr : m_style->GetPatternAt(item.storedPattern);
        const bool lost = item.storedPattern != -1 && !item.pattern;
        item.element = item.pattern ? item.pattern->GetElementAt(item.storedElement) : nullptr;
        for (int k = 0; k < 3; ++k) {
            const int n = item.storedDesign[k];
            item.design[k] = lost ? nullptr : item.pattern ? item.pattern->GetDesignElementAt(n)
                                                           : m_style->GetDesignElementAt(n);
        }
        item.stale = true;
    }
}

// ---- Accessory items ----

int CAccessoryItem::Read(CArchive& ar) {
    CAccessoryItem item;
    ar >> item.code >> item.name >> item.spec >> item.colour >> item.unit >> item.quantity >> item.categoryName;
    *this = std::move(item);
    return 1;
}

int CAccessoryItem::Write(CArchive& ar) const {
    ar << code << name << spec << colour << unit << quantity << categoryName;
    return 1;
}

int CAccessoryItem::SkipRead(CArchive& ar) {
    CAccessoryItem scratch;
    return scratch.Read(ar);
}
