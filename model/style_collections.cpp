// The style's length records, size-table rows and pattern list.
#include <algorithm>

#include "model/owned_lists.h"
#include "model/pattern.h"
#include "model/style.h"

// ---- Length records ----

void CGStyle::AddMeasureRecord(std::unique_ptr<CGLengthRecord> record) {
    if (record) m_lengthRecords.push_back(std::move(record));
}

void CGStyle::DeleteMeasureRecord(CGLengthRecord* record) {
    TakeAt(m_lengthRecords, IndexOf(m_lengthRecords, record));
}

std::unique_ptr<CGLengthRecord> CGStyle::RemoveMeasureRecordAt(int index) {
    return TakeAt(m_lengthRecords, index);
}

int CGStyle::FindMeasureRecordIndex(const CGLengthRecord* record) const { return IndexOf(m_lengthRecords, record); }

CGLengthRecord* CGStyle::GetMeasureRecordAt(int i) const { return At(m_lengthRecords, i); }

CGLengthRecord* CGStyle::FindMeasureRecord(const std::string& name, int& index) const {
    for (size_t i = 0; i < m_lengthRecords.size(); ++i)
        if (m_lengthRecords[i]->GetName() == name) {
            index = static_cast<int>(i);
            return m_lengthRecords[i].get();
        }
    index = -1;
    return nullptr;
}

int CGStyle::IsElementMeasured(const CGDPPrimitive* element) const {
    return std::any_of(m_lengthRecords.begin(), m_lengthRecords.end(),
                       [&](const auto& r) { return r->RefersToDesignElement(element); });
}

void CGStyle::InvalidateMeasureRecords() {
    for (const auto& r : m_lengthRecords) r->Invalidate();
}

void CGStyle::ShowMeasureRecords(int shown) {
    for (const auto& r : m_lengthRecords) r->SetShown(shown);
}

CRect CGStyle::GetMeasureRecordsBoundRect() const {
    CRect rect;
    for (const auto& r : m_lengthRecords) rect.UnionRect(rect, r->GetBoundRect());
    return rect;
}

int CGStyle::FindMeasureRecordHit(CPoint p, CGLengthRecord*& record) const {
    for (const auto& r : m_lengthRecords)
        if (r->HitTest(p)) {
            record = r.get();
            return 1;
        }
    return 0;
}

int CGStyle::FindNearestMeasureRecord(CPoint p, double tolerance, CGLengthRecord*& record, double& distance) const {
    int found = 0;
    double best = 1.7976931348623157e308;
    for (const auto& r : m_lengthRecords) {
        double d = 0;
        if (r->FindNearest(p, tolerance, d) && d < best) {
            best = d;
            record = r.get();
            found = 1;
        }
    }
    if (found) distance = best;
    return found;
}

// ---- Size-table rows ----

CGSizeTableRow* CGStyle::AddSizeTableRow(const std::string& name) {
    m_sizeTableRows.push_back(std::make_unique<CGSizeTableRow>(this, name));
    return m_sizeTableRows.back().get();
}

void CGStyle::AddSizeTableRowObject(std::unique_ptr<CGSizeTableRow> row) {
    if (row) m_sizeTableRows.push_back(std::move(row));
}

CGSizeTableRow* CGStyle::AddSizeTableRowFirst(const std::string& name) {
    m_sizeTableRows.insert(m_sizeTableRows.begin(), std::make_unique<CGSizeTableRow>(this, name));
    return m_sizeTableRows.front().get();
}

CGSizeTableRow* CGStyle::InsertSizeTableRowBefore(const std::string& existingName, const std::string& name) {
    const int at = GetSizeTableRowIndex(existingName);
    if (at < 0) return AddSizeTableRow(name);
    m_sizeTableRows.insert(m_sizeTableRows.begin() + at, std::make_unique<CGSizeTableRow>(this, name));
    return m_sizeTableRows[at].get();
}

CGSizeTableRow* CGStyle::InsertSizeTableRowAfter(const std::string& existingName, const std::string& name) {
    const int at = GetSizeTableRowIndex(existingName);
    if (at < 0) return AddSizeTableRow(name);
    m_sizeTableRows.insert(m_sizeTableRows.begin() + at + 1, std::make_unique<CGSizeTableRow>(this, name));
    return m_sizeTableRows[at + 1].get();
}

CGSizeTableRow* CGStyle::InsertSizeTableRowAt(int index, const std::string& name) {
    if (index == -1) return AddSizeTableRowFirst(name);
    if (index >= 0 && index < GetSizeTableRowCount()) {
        m_sizeTableRows.insert(m_sizeTableRows.begin() + index, std::make_unique<CGSizeTableRow>(this, name));
        return m_sizeTableRows[index].get();
    }
    return AddSizeTableRow(name);
}

void CGStyle::DeleteSizeTableRow(const std::string& name) { TakeAt(m_sizeTableRows, GetSizeTableRowIndex(name)); }

std::unique_ptr<CGSizeTableRow> CGStyle::RemoveSizeTableRowAt(int index) { return TakeAt(m_sizeTableRows, index); }

CGSizeTableRow* CGStyle::FindSizeTableRow(const std::string& name, int& index) const {
    index = GetSizeTableRowIndex(name);
    return At(m_sizeTableRows, index);
}

int CGStyle::GetSizeTableRowIndex(const std::string& name) const {
    for (size_t i = 0; i < m_sizeTableRows.size(); ++i)
        if (m_sizeTableRows[i]->GetName() == name) return static_cast<int>(i);
    return -1;
}

int CGStyle::FindSizeTableRowIndex(const CGSizeTableRow* row) const { return IndexOf(m_sizeTableRows, row); }

CGSizeTableRow* CGStyle::GetSizeTableRowAt(int i) const { return At(m_sizeTableRows, i); }

int CGStyle::SetSizeTableValue(const std::string& name, int size, int value) {
    int index = -1;
    CGSizeTableRow* row = FindSizeTableRow(name, index);
    if (!row) return 0;
    row->SetValue(size, value);
    return 1;
}

int CGStyle::GetSizeTableValue(const std::string& name, int size, int& value) const {
    int index = -1;
    const CGSizeTableRow* row = FindSizeTableRow(name, index);
    if (!row) return 0;
    value = row->GetValue(size);
    return 1;
}

void CGStyle::MoveSizeTableRow(int to, int from) {
    if (to == from) return;
    std::unique_ptr<CGSizeTableRow> row = TakeAt(m_sizeTableRows, from);
    if (!row) return;
    // Past the end the row goes first, as the table editor expects.
    const int at = to >= 0 && to < GetSizeTableRowCount() ? to : 0;
    m_sizeTableRows.insert(m_sizeTableRows.begin() + at, std::move(row));
}

// ---- Patterns ----

CGPattern* CGStyle::AddPattern(std::unique_ptr<CGPattern> pattern) {
    return AddOwned(m_patterns, std::move(pattern));
}

CGPattern* CGStyle::AddPatternFirst(std::unique_ptr<CGPattern> pattern) {
    return AddOwned(m_patterns, std::move(pattern), true);
}

CGPattern* CGStyle::InsertPatternAt(int i, std::unique_ptr<CGPattern> pattern) {
    if (!pattern) return nullptr;
    if (i < 0 || i >= GetPatternCount()) i = 0;
    m_patterns.insert(m_patterns.begin() + i, std::move(pattern));
    return m_patterns[i].get();
}

CGPattern* CGStyle::InsertPatternAfter(int i, std::unique_ptr<CGPattern> pattern) {
    if (!pattern) return nullptr;
    const int at = i >= 0 && i < GetPatternCount() ? i + 1 : GetPatternCount();
    m_patterns.insert(m_patterns.begin() + at, std::move(pattern));
    return m_patterns[at].get();
}

std::unique_ptr<CGPattern> CGStyle::SetPatternAtPosition(int i, std::unique_ptr<CGPattern> pattern) {
    if (i < 0 || i >= GetPatternCount() || !pattern) return pattern;
    std::swap(m_patterns[i], pattern);
    return pattern;
}

std::unique_ptr<CGPattern> CGStyle::RemovePatternAt(int i) { return TakeAt(m_patterns, i); }

int CGStyle::DeletePattern(CGPattern* pattern) {
    const int index = IndexOf(m_patterns, pattern);
    if (index < 0) return 0;
    std::erase_if(m_lengthRecords, [&](const auto& r) { return r->RefersToPattern(pattern); });
    TakeAt(m_patterns, index);
    return 1;
}

void CGStyle::DeletePatternAt(int i) { DeletePattern(GetPatternAt(i)); }

void CGStyle::DeleteAllPatterns() {
    while (!m_patterns.empty()) DeletePattern(m_patterns.front().get());
}

CGPattern* CGStyle::GetPatternAt(int i) const { return At(m_patterns, i); }

int CGStyle::GetPatternIndex(const CGPattern* pattern) const { return IndexOf(m_patterns, pattern); }

int CGStyle::GetOriginalPatternCount() const {
    return static_cast<int>(std::count_if(m_patterns.begin(), m_patterns.end(),
                                          [](const auto& p) { return !p->IsLinkedTwin(); }));
}

CGPattern* CGStyle::GetOriginalPatternAt(int n) const {
    if (n < 0) return nullptr;
    for (const auto& p : m_patterns)
        if (!p->IsLinkedTwin() && n-- == 0) return p.get();
    return nullptr;
}

int CGStyle::GetPieceNumber(const CGPattern* pattern) const {
    int counter = -1;
    for (const auto& p : m_patterns) {
        if (!p->IsLinkedTwin()) ++counter;
        if (p.get() == pattern) return counter;
    }
    return -1;
}

void CGStyle::MovePattern(int a, int b) {
    if (a == b || !GetPatternAt(a) || !GetPatternAt(b)) return;
    std::unique_ptr<CGPattern> moving = std::move(m_patterns[a]);
    m_patterns.erase(m_patterns.begin() + a);
    // Moving forward goes after b, moving back before b; with a taken out
    // first, both land at index b.
    m_patterns.insert(m_patterns.begin() + b, std::move(moving));
}

void CGStyle::MovePieceNumber(int a, int b) {
    MovePattern(GetPatternIndex(GetOriginalPatternAt(a)), GetPatternIndex(GetOriginalPatternAt(b)));
}

int CGStyle::GetWorkAreaPatternCount() const { return static_cast<int>(GetWorkAreaPatterns().size()); }

std::vector<CGPattern*> CGStyle::GetWorkAreaPatterns() const {
    std::vector<CGPattern*> list;
    for (const auto& p : m_patterns)
        if (p->IsInWorkArea() && !p->IsLinkedTwin()) list.push_back(p.get());
    return list;
}
