// Gerber files built byte by byte from their published layouts: a style of
// three pieces in three sizes with grade rules, marks, internal lines and
// texts, as a style folder, as exported ".tmp" files and as a ZIP archive.
#pragma once

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/zip_memory.h"

namespace gerber_fixture {

using Bytes = std::vector<std::uint8_t>;

inline void Put8(Bytes& b, int v) { b.push_back(static_cast<std::uint8_t>(v)); }
inline void Put16(Bytes& b, int v) {
    Put8(b, v & 0xFF);
    Put8(b, (v >> 8) & 0xFF);
}
inline void Put32(Bytes& b, std::int32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, (static_cast<std::uint32_t>(v) >> 16) & 0xFFFF);
}
inline void PutText(Bytes& b, const std::string& s, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) Put8(b, i < s.size() ? static_cast<unsigned char>(s[i]) : 0);
}
inline void Pad(Bytes& b, std::size_t to) {
    while (b.size() < to) Put8(b, 0);
}

struct Point {
    Point(int px, int py, int r = -1, int f = 0) : x(px), y(py), rule(r), flags(f) {}
    int x, y;
    int rule;                    // graded by this rule when >= 0
    int flags;
    std::string attributes;
};

struct Line {
    char kind;
    std::vector<Point> points;
};

struct Piece {
    std::string name;
    std::vector<std::pair<int, std::vector<std::pair<int, int>>>> rules;   // number, steps
    std::vector<Point> outline;
    std::vector<Line> lines;
    std::vector<std::pair<Point, std::string>> texts;
};

inline void PutPoint(Bytes& b, const Point& p, int number) {
    Put16(b, number);
    Put32(b, p.x);
    Put32(b, p.y);
    Put8(b, p.rule >= 0 ? 0 : 1);
    Put8(b, p.flags);
    Put16(b, static_cast<int>(p.attributes.size()));
    if (p.flags & 8) {
        Put32(b, 10000);
        Put32(b, 0);
    }
    if (p.rule >= 0) {
        Put16(b, p.rule);
        Put32(b, 0);
    }
    for (char c : p.attributes) Put8(b, c);
}

// The piece data block: three sizes S, M, L with M the base.
inline Bytes PieceData(const Piece& piece) {
    Bytes b;
    PutText(b, piece.name, 20);
    PutText(b, piece.name + " desc", 20);
    Put16(b, 0);
    Put16(b, 3);   // size entries
    Put16(b, 1);   // grade steps: rules hold two steps
    Put32(b, 0);
    Put32(b, 0);
    Put16(b, 1);   // base size
    Put8(b, 1);    // size names are texts
    Put16(b, 0);
    PutText(b, "third", 20);
    Put8(b, 0);
    Put16(b, static_cast<int>(piece.rules.size()));
    Put16(b, 0);
    Put16(b, static_cast<int>(piece.outline.size()));
    Put16(b, 0);
    Put16(b, static_cast<int>(piece.lines.size()));
    Pad(b, 98);
    for (const char* size : {"S", "M", "L"}) PutText(b, size, 10);
    for (const auto& [number, steps] : piece.rules) {
        Bytes header;
        Put16(header, number);
        Pad(header, 26);
        b.insert(b.end(), header.begin(), header.end());
        for (auto [dx, dy] : steps) {
            Put32(b, dx);
            Put32(b, dy);
        }
    }
    int n = 1;
    for (const Point& p : piece.outline) PutPoint(b, p, n++);
    int entry = 1;
    for (const Line& line : piece.lines) {
        Put16(b, entry++);
        Put8(b, line.kind);
        Put8(b, 0);
        Put16(b, static_cast<int>(line.points.size()));
        Put8(b, 2);   // 11 trailing bytes
        Put8(b, 0);
        Put16(b, 0);
        for (const Point& p : line.points) PutPoint(b, p, n++);
        Pad(b, b.size() + 11);
    }
    for (const auto& [at, text] : piece.texts) {
        Put8(b, 0x1C);
        Put8(b, 0);
        Put8(b, 0);
        Put8(b, 0);
        Put32(b, at.x);
        Put32(b, at.y);
        Pad(b, b.size() + 16);
        Put8(b, static_cast<int>(text.size()));
        Put8(b, 0);
        PutText(b, text, text.size());
    }
    for (const auto& [at, text] : piece.texts) {
        Put8(b, 0x36);
        Put8(b, 0);
        Put8(b, 1);
        Pad(b, b.size() + 25);
        Bytes block;
        Put8(block, static_cast<int>(text.size()));
        Pad(block, 12);
        b.insert(b.end(), block.begin(), block.end());
        Put32(b, 2000);   // height
        double angle = 0.0;
        std::uint8_t raw[8];
        std::memcpy(raw, &angle, 8);
        b.insert(b.end(), raw, raw + 8);
        Put32(b, at.rule);
        PutText(b, text, text.size());
    }
    return b;
}

// Rule 1 moves by 1000 in x per size, rule 2 by 1000 in y.
inline std::vector<Piece> ThreePieces() {
    std::vector<Piece> pieces;
    for (int k = 0; k < 3; ++k) {
        Piece p;
        p.name = "PIECE" + std::to_string(k + 1);
        p.rules = {{1, {{1000, 0}, {1000, 0}}}, {2, {{0, 1000}, {0, 1000}}}, {3, {{1000, 1000}, {1000, 1000}}}};
        const int x0 = k * 200000;
        p.outline = {{x0, 0},
                     {x0 + 50000, 0, -1, 1},   // ungraded, a notch
                     {x0 + 100000, 0, 1},
                     {x0 + 100000, 80000, 3},
                     {x0, 80000, 2}};
        p.lines = {{'I', {{x0 + 20000, 20000}, {x0 + 50000, 40000}, {x0 + 80000, 20000}}},
                   {'D', {{x0 + 50000, 60000}}},
                   {'G', {{x0 + 50000, 10000}}},
                   {'G', {{x0 + 50000, 70000}}}};
        p.texts = {{{x0 + 30000, 50000, 3}, "TXT" + std::to_string(k + 1)}};
        pieces.push_back(p);
    }
    return pieces;
}

inline void WriteFile(const std::filesystem::path& path, const Bytes& b) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), b.size());
}

// A piece entry of a model file or an exported style, with the extension.
inline void PutPieceEntry(Bytes& b, const std::string& name, int quantity, const std::string& material) {
    Put8(b, 0);
    Put8(b, '+');
    Pad(b, b.size() + 7);
    PutText(b, name, 20);
    Put8(b, 0);
    Put8(b, quantity);
    Pad(b, b.size() + 6);
    PutText(b, material, 4);
}

inline Bytes ControlRecord(const std::string& name, const std::string& code, int index, int flags = 0) {
    Bytes r;
    PutText(r, name, 20);
    PutText(r, code, 3);
    Put8(r, index);
    Put8(r, 0);
    Put8(r, flags);
    Pad(r, 64);
    return r;
}

// "model.ctl", "piece.ctl", "model001.mod" and "piece001.pce" (with names in
// upper case, as the other system writes them).
inline void WriteStyleFolder(const std::filesystem::path& folder, const std::vector<Piece>& pieces) {
    std::filesystem::create_directories(folder);
    Bytes model = ControlRecord("STYLE1", "001", 0);
    Bytes trailer = ControlRecord("", "", 0);
    model.insert(model.end(), trailer.begin(), trailer.end());
    WriteFile(folder / "MODEL.CTL", model);

    Bytes pieceCtl;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        Bytes r = ControlRecord(pieces[i].name, "001", static_cast<int>(i));
        pieceCtl.insert(pieceCtl.end(), r.begin(), r.end());
    }
    WriteFile(folder / "PIECE.CTL", pieceCtl);

    Bytes mod;
    Pad(mod, 16);
    Put32(mod, 80);
    Pad(mod, 180);
    mod[160] = static_cast<std::uint8_t>(pieces.size());
    for (const Piece& p : pieces) PutPieceEntry(mod, p.name, 2, "FAB");
    WriteFile(folder / "MODEL001.MOD", mod);

    Bytes pce;
    Pad(pce, 16 + 64 * pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::size_t at = pce.size();
        for (int k = 0; k < 4; ++k) pce[16 + 64 * i + k] = static_cast<std::uint8_t>(at >> (8 * k));
        const Bytes data = PieceData(pieces[i]);
        pce.insert(pce.end(), data.begin(), data.end());
    }
    WriteFile(folder / "PIECE001.PCE", pce);
}

inline Bytes TmpHeader(const std::string& name, int kind) {
    Bytes b;
    PutText(b, "GGT IXPORT", 10);
    Pad(b, 21);
    PutText(b, name, 20);
    Put8(b, 0);
    Put8(b, kind);
    return b;
}

inline Bytes TmpStyle(const std::string& name, const std::vector<Piece>& pieces) {
    Bytes b = TmpHeader(name, 12);
    Pad(b, 134);
    Put16(b, static_cast<int>(pieces.size()));
    Put16(b, 1);
    Pad(b, 154);
    for (const Piece& p : pieces) PutPieceEntry(b, p.name, 1, "LIN");
    Pad(b, b.size() + 7);
    return b;
}

inline Bytes TmpPiece(const Piece& piece) {
    Bytes b = TmpHeader(piece.name, 20);
    Pad(b, 54);
    const Bytes data = PieceData(piece);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

inline std::string TmpPieceFileName(std::size_t i, const char* extension) {
    std::string name(1, 'p');
    name += std::to_string(i);
    name += extension;
    return name;
}

inline void WriteTmpFolder(const std::filesystem::path& folder, const std::vector<Piece>& pieces) {
    std::filesystem::create_directories(folder);
    WriteFile(folder / "style.tmp", TmpStyle("TMPSTYLE", pieces));
    for (std::size_t i = 0; i < pieces.size(); ++i)
        WriteFile(folder / TmpPieceFileName(i, ".TMP"), TmpPiece(pieces[i]));
}

inline Bytes TmpArchive(const std::vector<Piece>& pieces) {
    ZipMemoryWriter writer;
    writer.AddEntry("style.tmp", TmpStyle("ZIPSTYLE", pieces));
    for (std::size_t i = 0; i < pieces.size(); ++i) writer.AddEntry(TmpPieceFileName(i, ".tmp"), TmpPiece(pieces[i]));
    return writer.Finish();
}

}  // namespace gerber_fixture
