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

}  // namespace

std::map<std::string, std::string> AamaWriterOptionValues(const CAamaWriterOptions& options) {
    std::map<std::string, std::string> values;
    values["outputMode"] = std::to_string(options.outputMode);
    values["drillRadius"] = std::to_string(options.drillRadius);
    for (const AamaSwitchName& s : kAamaSwitchNames) values[s.name] = options.*s.member ? "1" : "0";
    return values;
}

CAamaWriterOptions AamaWriterOptionsFrom(const std::map<std::string, std::string>& values) {
    CAamaWriterOptions options;
    if (auto it = values.find("outputMode"); it != values.end()) {
        const int mode = std::atoi(it->second.c_str());
        if (mode >= 0 && mode <= 2) options.outputMode = mode;
    }
    if (auto it = values.find("drillRadius"); it != values.end()) {
        const long r = std::atol(it->second.c_str());
        if (r > 0 && r < 10000000) options.drillRadius = static_cast<int>(r);
    }
    for (const AamaSwitchName& s : kAamaSwitchNames)
        if (auto it = values.find(s.name); it != values.end()) options.*s.member = it->second != "0";
    return options;
}
