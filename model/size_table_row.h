// One row of the size specification table: a measurement name and one value
// per size of the style.
#pragma once

#include <string>
#include <vector>

class CGStyle;
class CArchive;

class CGSizeTableRow {
public:
    // One value (0) per size of the style.
    CGSizeTableRow(const CGStyle* style, std::string name);

    const std::string& GetName() const { return m_name; }
    void SetName(const std::string& name) { m_name = name; }
    // 0 for a size outside the row.
    int GetValue(int size) const;
    // Ignored for a size outside the row.
    void SetValue(int size, int value);
    // Clamped into the row: an index past the end appends.
    void InsertSize(int index, int value);
    void RemoveSize(int index);
    int GetSizeCount() const { return static_cast<int>(m_values.size()); }
    // Takes the name and as many values as this row holds: the row keeps
    // the size count of its own style.
    void CopyFrom(const CGSizeTableRow& row);
    // Every value times the factor, rounded half away from zero.
    void Scale(double factor);
    // Record: the name, then one int per size of the row. Read and SkipRead
    // give 0 for a stream that ends inside the record; values read before
    // the failure stay.
    int Read(CArchive& ar);
    int Write(CArchive& ar) const;
    static int SkipRead(CArchive& ar, int sizeCount);

private:
    std::string m_name;
    std::vector<int> m_values;
};
