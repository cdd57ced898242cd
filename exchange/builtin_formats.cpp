// The one list of built-in foreign formats. A format folder adds one call
// here; the order is the order formats are tried in (see Register).
#include "exchange/format_registry.h"

#include <cstdlib>
#include <ctime>
#include <string>

#include "exchange/aama_dxf/aama_reader.h"
#include "exchange/aama_dxf/aama_writer.h"
#include "exchange/replace_file.h"
#include "platform/archive.h"
#include "exchange/autocad_dxf/autocad_reader.h"
#include "exchange/autocad_dxf/dxf_writer.h"
#include "exchange/gerber/gerber_import.h"
#include "exchange/hpgl/hpgl_pieces.h"
#include "exchange/tiip/tiip_reader.h"

namespace exchange {

namespace {

// Formats whose files are recognised by their tag but not read yet: opening
// one says so instead of calling the file unknown.
void RegisterTaggedFormatsNotBuilt(CFormatRegistry& registry) {
    // The two formula-method formats.
    registry.Register({.id = "formula-method", .tags = {0x514D4654, 0x514D4645}});
    // The third external design model.
    registry.Register({.id = "third-model",
                       .tags = {0xe5686e99, 0xb5686e99, 0xe5686e9d, 0xb5686e9d, 0xb5686e90, 0xb5686e9a}});
    // A format whose header the file dialog's preview reads but no reader reads.
    registry.Register({.id = "preview-header", .tags = {0x55555555, 0xaaaaaaaa, 0x99999999}});
}

std::string HeadText(std::span<const std::uint8_t> head) {
    return std::string(reinterpret_cast<const char*>(head.data()), head.size());
}

// A check box of an import dialog: "0" or "1"; the fallback when absent.
bool OptionFlag(const CImportOptions& options, const char* name, bool fallback) {
    const auto it = options.values.find(name);
    return it == options.values.end() ? fallback : it->second != "0";
}

int OptionInt(const CImportOptions& options, const char* name, int fallback) {
    const auto it = options.values.find(name);
    return it == options.values.end() ? fallback : std::atoi(it->second.c_str());
}

std::string OptionText(const CImportOptions& options, const char* name, const std::string& fallback) {
    const auto it = options.values.find(name);
    return it == options.values.end() ? fallback : it->second;
}

// These readers work from the file itself (a rule file or the other files of
// a style sit beside it), so they need the path the import command opened.
template <class Read>
CExchangeResult ReadFromSource(const CImportOptions& options, Read read) {
    if (options.sourcePath.empty()) return CExchangeResult::Error(EExchangeStatus::Failed, "");
    std::string error;
    if (!read(options.sourcePath, error)) return CExchangeResult::Error(EExchangeStatus::Failed, error);
    // A read that went through may still have words for the user (pieces
    // dropped, sizes filled from the base size).
    CExchangeResult done = CExchangeResult::Success();
    done.message = error;
    return done;
}

// The DXF file goes to the archive; in the rule-file mode the rule file is
// written beside the target first, so that a failure leaves both alone.
CExchangeResult WriteAamaDxf(const CGStyle& style, CArchive& ar, const CExportOptions& options) {
    const CAamaWriterOptions o = AamaWriterOptionsFrom(options.values);
    CAamaWriter writer(o);
    CAamaExportFiles files;
    std::string error;
    if (!writer.Build(style, options.targetPath, std::time(nullptr), files, error))
        return CExchangeResult::Error(EExchangeStatus::Failed, error);
    if (files.hasRuleFile) {
        if (options.targetPath.empty()) return CExchangeResult::Error(EExchangeStatus::Failed, "");
        if (!WriteFileReplacing(AamaRuleFilePath(options.targetPath), files.rul, error))
            return CExchangeResult::Error(EExchangeStatus::Failed, error);
    }
    ar.Write(files.dxf.data(), files.dxf.size());
    return CExchangeResult::Success();
}

void RegisterTiipFormat(CFormatRegistry& registry) {
    registry.Register({.id = "tiip-dxf",
                       .extensions = {".dxf"},
                       .probe = [](std::span<const std::uint8_t> head) { return ProbeTiip(HeadText(head)); },
                       .read = [](CArchive&, CGStyle& style, const CImportOptions& options) {
                           TiipImportOptions o;
                           o.readTexts = OptionFlag(options, "readTexts", o.readTexts);
                           o.scale = OptionText(options, "scale", o.scale);
                           o.grainDirection = OptionInt(options, "grainDirection", o.grainDirection);
                           return ReadFromSource(options, [&](const std::string& path, std::string& error) {
                               return ReadTiip(path, o, style, error);
                           });
                       }});
}

void RegisterAamaDxfFormat(CFormatRegistry& registry) {
    registry.Register({.id = "aama-dxf",
                       .extensions = {".dxf", ".aam"},
                       .probe = [](std::span<const std::uint8_t> head) { return ProbeAamaDxf(HeadText(head)); },
                       .read = [](CArchive&, CGStyle& style, const CImportOptions& options) {
                           AamaImportOptions o;
                           o.readTexts = OptionFlag(options, "readTexts", o.readTexts);
                           o.scale = OptionText(options, "scale", o.scale);
                           o.seamAllowance = OptionFlag(options, "seamAllowance", o.seamAllowance);
                           o.baseSizeOnly = OptionFlag(options, "baseSizeOnly", o.baseSizeOnly);
                           o.grainDirection = OptionInt(options, "grainDirection", o.grainDirection);
                           return ReadFromSource(options, [&](const std::string& path, std::string& error) {
                               return ReadAamaDxf(path, o, style, error);
                           });
                       },
                       .write = [](const CGStyle& style, CArchive& ar, const CExportOptions& options) {
                           return WriteAamaDxf(style, ar, options);
                       }});
}

void RegisterAutoCadDxfFormat(CFormatRegistry& registry) {
    registry.Register({.id = "autocad-dxf",
                       .extensions = {".dxf"},
                       .probe = [](std::span<const std::uint8_t> head) { return ProbeAutoCadDxf(HeadText(head)); },
                       .read = [](CArchive&, CGStyle& style, const CImportOptions& options) {
                           AutoCadImportOptions o;
                           o.readTexts = OptionFlag(options, "readTexts", o.readTexts);
                           switch (options.unit) {
                               case ELengthUnit::Millimetre: o.unit = 0; break;
                               case ELengthUnit::Centimetre: o.unit = 1; break;
                               case ELengthUnit::Inch: o.unit = 2; break;
                               case ELengthUnit::FormatDefault: break;
                           }
                           o.importKind = OptionInt(options, "importKind", o.importKind);
                           return ReadFromSource(options, [&](const std::string& path, std::string& error) {
                               return ReadAutoCadDxf(path, o, style, error);
                           });
                       },
                       .write = [](const CGStyle& style, CArchive& ar, const CExportOptions& options) {
                           CDxfWriter writer(DxfWriterOptionsFrom(options.values));
                           const std::string text = writer.Build(style);
                           ar.Write(text.data(), text.size());
                           return CExchangeResult::Success();
                       }});
}

void RegisterGerberFormat(CFormatRegistry& registry) {
    registry.Register({.id = "gerber",
                       .extensions = {".zip", ".tmp"},
                       .probe = [](std::span<const std::uint8_t> head) {
                           return ProbeGerberFile(head.data(), head.size());
                       },
                       .read = [](CArchive&, CGStyle& style, const CImportOptions& options) {
                           GerberImportOptions o;
                           o.styleEntry = OptionInt(options, "styleEntry", o.styleEntry);
                           o.chosenStyle = OptionInt(options, "chosenStyle", o.chosenStyle);
                           return ReadFromSource(options, [&](const std::string& path, std::string& error) {
                               return ReadGerberStyle(path, o, style, error);
                           });
                       }});
}

void RegisterHpglFormat(CFormatRegistry& registry) {
    registry.Register({.id = "hpgl",
                       .extensions = {".plt", ".hpg", ".hpgl", ".cut"},
                       .probe = [](std::span<const std::uint8_t> head) {
                           return ProbeHpglFile(head.data(), head.size());
                       },
                       .read = [](CArchive&, CGStyle& style, const CImportOptions& options) {
                           HpglImportOptions o;
                           const std::string unit = OptionText(options, "unit", "");
                           if (unit == "0.1") o.unit = 0.1;
                           else if (unit == "0.01") o.unit = 0.01;
                           else if (unit == "0.0254") o.unit = 0.0254;
                           o.spacingMM = std::atof(OptionText(options, "spacingMM", "0").c_str());
                           if (!(o.spacingMM >= 0 && o.spacingMM < 1e6)) o.spacingMM = 0;
                           return ReadFromSource(options, [&](const std::string& path, std::string& error) {
                               return ReadHpglPlot(path, o, style, error);
                           });
                       }});
}

}  // namespace

void RegisterBuiltinFormats(CFormatRegistry& registry) {
    // The more particular of two formats that share an extension first:
    // a TIIP file is a DXF file with its own leading comment, and a DXF
    // file is taken as AAMA/ASTM unless the import command asks for
    // AutoCAD.
    RegisterTaggedFormatsNotBuilt(registry);
    RegisterTiipFormat(registry);
    RegisterAamaDxfFormat(registry);
    RegisterAutoCadDxfFormat(registry);
    RegisterGerberFormat(registry);
    RegisterHpglFormat(registry);
}

}  // namespace exchange
