// Line-by-line reading of the DXF-based exchange files (AAMA/ASTM, AutoCAD
// DXF, TIIP). The whole file is read into memory once and every reader walks
// it forward, so a pass is linear in the file's size and a rewind is free.
//
// A line feed among the first 20 bytes selects line mode: a line runs to the
// next line feed and comes back with blanks trimmed at both ends. Otherwise
// bytes are read one by one: a carriage return or line feed ends a line once
// a byte was collected and is skipped before the first, so empty lines never
// come back, and the line is not trimmed. In both modes a line longer than
// the maximum is cut there and the rest comes with the next call; at the end
// of the file the result is empty.
#pragma once

#include <cstddef>
#include <string>

// Files larger than this are refused before anything is allocated for them.
constexpr std::size_t kMaxExchangeFileBytes = std::size_t(512) * 1024 * 1024;
// Longest line a DXF-based reader takes in one piece.
constexpr std::size_t kDxfMaxLine = 2047;

class CDxfLineReader {
public:
    // Reads the file. False with error set when it cannot be opened or read,
    // or is larger than kMaxExchangeFileBytes.
    bool Open(const std::string& path, std::string& error);
    // Takes the bytes as they are (tests and probes).
    void OpenBytes(std::string bytes);

    std::string ReadLine(std::size_t maxLength = kDxfMaxLine);
    bool AtEnd() const { return m_pos >= m_data.size(); }
    void Rewind() { m_pos = 0; }
    bool IsLineMode() const { return m_lineMode; }
    std::size_t Tell() const { return m_pos; }
    void Seek(std::size_t pos) { m_pos = pos < m_data.size() ? pos : m_data.size(); }
    // Reads "x , y" (two numbers with a comma between them, blanks and line
    // breaks allowed around them) from the current position; on failure the
    // position is left where it was.
    bool ScanPair(double& x, double& y);
    std::size_t Size() const { return m_data.size(); }

private:
    void DetectMode();

    std::string m_data;
    std::size_t m_pos = 0;
    bool m_lineMode = false;
};

// The whole file; false with error set when it cannot be opened or read, or
// is larger than kMaxExchangeFileBytes.
bool ReadWholeFile(const std::string& path, std::string& bytes, std::string& error);

// One group of a DXF file as most readers use it: the code line as an
// integer (C atoi) and the value line.
struct CDxfGroup {
    int code = -1;
    std::string codeLine;
    std::string value;
};
// Reads the next two lines as a group; false at the end of the file.
bool ReadDxfGroup(CDxfLineReader& reader, CDxfGroup& group);
