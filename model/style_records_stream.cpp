// Stream records of the style's own lists: size-table rows, length records
// and accessory items.
#include <algorithm>

#include "model/length_record.h"
#include "model/pattern.h"
#include "model/size_table_row.h"
#include "model/style.h"
#include "model/style_records.h"
#include "platform/archive.h"

namespace {

constexpr int kPieceItemKind = 3;   // an item that measures a piece element
// Least bytes of one length-record item: seven ints.
constexpr std::size_t kItemMinBytes = 7 * 4;

}  // namespace

// ---- Size-table rows ----

int CGSizeTableRow::Read(CArchive& ar) {
    std::string name;
    std::vector<int> values(m_values.size());
    ar >> name;
    for (int& v : values) ar >> v;
    m_name = std::move(name);
    m_values = std::move(values);
    return 1;
}

int CGSizeTableRow::Write(CArchive& ar) const {
    ar << m_name;
    for (int v : m_values) ar << static_cast<std::int32_t>(v);
    return 1;
}

int CGSizeTableRow::SkipRead(CArchive& ar, int sizeCount) {
    std::string name;
    ar >> name;
    std::int32_t v = 0;
    for (int i = 0; i < sizeCount; ++i) ar >> v;
    return 1;
}

// ---- Length records ----

namespace {

// The item with its references given as numbers of the numbered owners.
CGLengthRecord::Item NumberedItem(const CGStyle* style, const CGLengthRecord::Item& item) {
    CGLengthRecord::Item out = item;
    out.storedPattern = item.pattern && style ? style->GetPatternIndex(item.pattern) : item.storedPattern;
    if (item.pattern) out.storedElement = item.element ? item.pattern->GetElementIndex(item.element) : -1;
    for (int k = 0; k < 3; ++k) {
        const CGDPPrimitive* d = item.design[k];
        if (!d) continue;
        out.storedDesign[k] = item.pattern ? item.pattern->GetDesignElementIndex(d)
                                           : (style ? style->GetDesignElementIndex(d) : -1);
    }
    return out;
}

void ReadItem(CArchive& ar, CGLengthRecord::Item& item) {
    ar >> item.kind >> item.storedPattern >> item.storedElement;
    for (int& d : item.storedDesign) ar >> d;
    item.points.resize(ar.ReadCount(8));
    for (CPoint& p : item.points) ar >> p;
}

void WriteItem(CArchive& ar, const CGLengthRecord::Item& item) {
    ar << static_cast<std::int32_t>(item.kind) << static_cast<std::int32_t>(item.storedPattern)
       << static_cast<std::int32_t>(item.storedElement);
    for (int d : item.storedDesign) ar << static_cast<std::int32_t>(d);
    ar << static_cast<std::int32_t>(item.points.size());
    for (const CPoint& p : item.points) ar << p;
}

}  // namespace

int CGLengthRecord::Read(CArchive& ar) {
    std::string name;
    std::int32_t shown = 0;
    ar >> name >> shown;
    std::vector<Item> items(ar.ReadCount(kItemMinBytes));
    for (Item& item : items) ReadItem(ar, item);
    // A piece item whose element is gone measures nothing.
    std::erase_if(items, [](const Item& i) { return i.kind == kPieceItemKind && i.storedElement == -1; });
    m_name = std::move(name);
    m_shown = shown;
    m_items = std::move(items);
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
        copy.stale = true;
        m_items.push_back(copy);
    }
}

void CGLengthRecord::ResolveAfterRead() {
    if (!m_style) return;
    for (Item& item : m_items) {
        item.pattern = m_style->GetPatternAt(item.storedPattern);
        item.element = item.pattern ? item.pattern->GetElementAt(item.storedElement) : nullptr;
        for (int k = 0; k < 3; ++k) {
            const int n = item.storedDesign[k];
            item.design[k] = item.pattern ? item.pattern->GetDesignElementAt(n) : m_style->GetDesignElementAt(n);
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
