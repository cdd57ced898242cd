#include "templates/stitch/stitch_output.h"

#include <filesystem>

#include "model/pattern.h"
#include "model/style.h"
#include "model/style_records.h"

bool PieceHasSewingTemplate(const CGPattern* piece, int size) {
    if (!piece) return false;
    if (size < 0) {
        for (int s = 0; s < piece->GetSizeCount(); ++s)
            if (PieceHasSewingTemplate(piece, s)) return true;
        return false;
    }
    if (size >= piece->GetSizeCount()) return false;
    for (const CGPPrimitive* e : piece->GetSizeElements(size))
        if (e && e->GetType() == kLaserTemplate) return true;
    return false;
}

std::string MakeUniqueStitchName(const std::string& name, const std::vector<std::string>& taken) {
    const auto isTaken = [&taken](const std::string& n) {
        for (const std::string& t : taken)
            if (t == n) return true;
        return false;
    };
    if (!isTaken(name)) return name;
    for (long n = 1;; ++n) {
        std::string candidate = name + "(" + std::to_string(n) + ")";
        if (!isTaken(candidate)) return candidate;
    }
}

std::vector<CStitchOutputEntry> ListStitchOutputs(const std::vector<CGPattern*>& pieces,
                                                  const std::vector<int>& sizeChosen) {
    std::vector<CStitchOutputEntry> entries;
    std::vector<std::string> names;
    for (CGPattern* piece : pieces) {
        if (!PieceHasSewingTemplate(piece)) continue;
        const CGStyle* style = piece->GetStyle();
        std::string piecePart = piece->GetName();
        if (piecePart.empty()) piecePart = "P" + std::to_string((style ? style->GetPieceNumber(piece) : 0) + 1);
        for (int s = 0; s < static_cast<int>(sizeChosen.size()); ++s) {
            if (!sizeChosen[s] || !PieceHasSewingTemplate(piece, s)) continue;
            const CGSizeItem* item = style ? style->GetSize(s) : nullptr;
            std::string sizePart = item ? item->GetName() : std::string();
            if (sizePart.empty()) sizePart = "M" + std::to_string(s + 1);
            CStitchOutputEntry e{MakeUniqueStitchName(piecePart + "_" + sizePart, names), piece, s};
            names.push_back(e.name);
            entries.push_back(e);
        }
    }
    return entries;
}

std::string CleanStitchFileName(const std::string& name) {
    std::string out;
    for (char c : name) {
        const auto u = static_cast<unsigned char>(c);
        const bool unsafe = c == '/' || c == '\\' || c == ':' || u < 0x20 || u == 0x7F;
        out += unsafe ? '_' : c;
    }
    // No ".." anywhere, and no leading dot that would hide the file.
    for (std::size_t at = out.find(".."); at != std::string::npos; at = out.find("..")) out.replace(at, 2, "_");
    std::size_t dots = 0;
    while (dots < out.size() && out[dots] == '.') ++dots;
    out.erase(0, dots);
    if (out.empty()) out = "_";
    return out;
}

std::string StitchOutputPath(const std::string& folder, const std::string& name, const std::string& ext) {
    std::string path = folder;
    if (!path.empty() && path.back() != '/' && path.back() != '\\') path += '/';
    return path + CleanStitchFileName(name) + ext;
}

CStitchOutputReport WriteStitchOutputs(std::vector<CStitchOutputEntry>& entries, const std::string& folder,
                                       const std::string& ext, const CStitchRunOptions& options) {
    CStitchOutputReport report;
    std::vector<std::string> names, paths;
    for (CStitchOutputEntry& e : entries) {
        e.name = MakeUniqueStitchName(e.name, names);
        names.push_back(e.name);
        paths.push_back(StitchOutputPath(folder, e.name, ext));
    }
    std::error_code ec;
    for (const std::string& p : paths)
        if (std::filesystem::exists(p, ec)) report.existing.push_back(p);
    if (!report.existing.empty()) return report;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const StitchWriteResult r = WritePieceStitchFile(paths[i], entries[i].piece, entries[i].size, options);
        if (r == StitchWriteResult::kWritten) ++report.written;
        else if (r != StitchWriteResult::kEmpty) report.failed.push_back(StitchWriteMessage(r, paths[i]));
    }
    return report;
}

std::string StitchOutputMessage(const CStitchOutputReport& report) {
    std::string text;
    if (!report.existing.empty()) {
        for (const std::string& p : report.existing) text += p + "\n";
        return text + "文件已存在!";
    }
    for (const std::string& f : report.failed) text += f + "\n";
    return text;
}
