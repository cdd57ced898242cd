// Curve-library files used as line styles: which files were used and how
// often (kept in data/FileFrequency.dat), the four styles the quick bar's
// line-style combo offers, and the motif of the style in use.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/types.h"

struct CCurveLibLineStyle {
    std::string path;        // the record's key
    int useCount = 0;
    int value = 100;         // the file's style value
    std::vector<CPointList> groups;
    CPoint extent;
};

// The tag of a curve-library file ("CLIB" read as a little-endian word).
inline constexpr std::uint32_t kCurveLibTag = 0x434C4942;
inline constexpr int kRecentLineStyles = 4;

// Reads the motif of a curve-library file into the record; false (record
// as it was) for a missing, empty, damaged or foreign file.
bool ReadCurveLibMotif(const std::filesystem::path& file, CCurveLibLineStyle& record);

class CCurveLibLineStyles {
public:
    // Both lists from the counts file and the files it names: files that
    // are gone or no longer curve libraries are dropped; the recent list
    // holds the most used four, most used first.
    void Load(const std::filesystem::path& countsFile);
    // False when the file cannot be written.
    bool Save(const std::filesystem::path& countsFile) const;
    // Counts a use of the file and puts it first among the recent styles;
    // a file that cannot be read keeps its cached motif when it was used
    // before. The style now in use, or null when nothing was set.
    const CCurveLibLineStyle* Use(const std::string& path);

    const std::vector<CCurveLibLineStyle>& GetUsed() const { return m_used; }
    const std::vector<CCurveLibLineStyle>& GetRecent() const { return m_recent; }

private:
    std::vector<CCurveLibLineStyle> m_used;
    std::vector<CCurveLibLineStyle> m_recent;
};

// data/FileFrequency.dat of this user.
std::filesystem::path FileFrequencyPath();
