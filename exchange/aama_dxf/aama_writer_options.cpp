#include <cstdlib>

#include "exchange/aama_dxf/aama_writer.h"

namespace {

// Every switch of the options with its name.
struct AamaSwitchName {
    const char* name;
    bool CAamaWriterOptions::*member;
};
constexpr AamaSwitchName kAamaSwitchNames[] = {
    {"notchInOutline", &CAamaWriterOptions::notchInOutline},
    {"asciiText", &CAamaWriterOptions::asciiText},
    {"notchCtrlPoints", &CAamaWriterOptions::notchCtrlPoints},
    {"pieceTexts", &CAamaWriterOptions::pieceTexts},
    {"addCtrlPoints", &CAamaWriterOptions::addCtrlPoints},
    {"seamAsInternal", &CAamaWriterOptions::seamAsInternal},
    {"grainHorizontal", &CAamaWriterOptions::grainHorizontal},
    {"unfoldSymmetric", &CAamaWriterOptions::unfoldSymmetric},
    {"skipNoMaterial", &CAamaWriterOptions::skipNoMaterial},
    {"aamaStandard", &CAamaWriterOptions::aamaStandard},
    {"inches", &CAamaWriterOptions::inches},
};

// A flag list as the digits "1" and "0" side by side; other characters
// read as 0, an empty text as no choice.
std::string AamaFlagText(const std::vector<int>& flags) {
    std::string text;
    for (int f : flags) text += f ? '1' : '0';
    return text;
}

std::vector<int> AamaFlagsOf(const std::string& text) {
    std::vector<int> flags;
    for (char c : text) flags.push_back(c == '1' ? 1 : 0);
    return flags;
}

}  // namespace

std::map<std::string, std::string> AamaWriterOptionValues(const CAamaWriterOptions& options) {
    std::map<std::string, std::string> values;
    values["outputMode"] = std::to_string(options.outputMode);
    values["drillRadius"] = std::to_string(options.drillRadius);
    values["notchDepth"] = std::to_string(options.notchDepth);
    values["notchWidth"] = std::to_string(options.notchWidth);
    for (const AamaSwitchName& s : kAamaSwitchNames) values[s.name] = options.*s.member ? "1" : "0";
    if (!options.pieceFlags.empty()) values["pieces"] = AamaFlagText(options.pieceFlags);
    if (!options.sizeFlags.empty()) values["sizes"] = AamaFlagText(options.sizeFlags);
    return values;
}

CAamaWriterOptions AamaWriterOptionsFrom(const std::map<std::string, std::string>& values) {
    CAamaWriterOptions options;
    if (auto it = values.find("outputMode"); it != values.end()) {
        const int mode = std::atoi(it->second.c_str());
        if (mode >= 0 && mode <= 2) options.outputMode = mode;
    }
    // Lengths in 1/10000 mm: positive and under a metre, or the default stays.
    for (auto [name, member] : {std::pair{"drillRadius", &CAamaWriterOptions::drillRadius},
                                std::pair{"notchDepth", &CAamaWriterOptions::notchDepth},
                                std::pair{"notchWidth", &CAamaWriterOptions::notchWidth}})
        if (auto it = values.find(name); it != values.end()) {
            const long r = std::atol(it->second.c_str());
            if (r > 0 && r < 10000000) options.*member = static_cast<int>(r);
        }
    for (const AamaSwitchName& s : kAamaSwitchNames)
        if (auto it = values.find(s.name); it != values.end()) options.*s.member = it->second != "0";
    if (auto it = values.find("pieces"); it != values.end()) options.pieceFlags = AamaFlagsOf(it->second);
    if (auto it = values.find("sizes"); it != values.end()) options.sizeFlags = AamaFlagsOf(it->second);
    return options;
}
