#include "templates/stitch/stitch_format.h"

#include <cctype>

std::string StitchExtension(const std::string& path) {
    const auto dot = path.rfind('.');
    std::string ext = dot == std::string::npos ? path : path.substr(dot);
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

StitchFormat StitchFormatOfPath(const std::string& path) {
    const std::string ext = StitchExtension(path);
    if (ext == ".dsr") return StitchFormat::kDsr;
    if (ext == ".dst") return StitchFormat::kDst;
    if (ext == ".dsb") return StitchFormat::kDsb;
    if (ext == ".dsz") return StitchFormat::kDsz;
    if (ext == ".tbf") return StitchFormat::kTbf;
    return StitchFormat::kNone;
}

int StitchMaxStep(StitchFormat format) {
    switch (format) {
    case StitchFormat::kDsr: return kDsrMaxStep;
    case StitchFormat::kDst: return kDstMaxStep;
    case StitchFormat::kDsb: return kDsbMaxStep;
    case StitchFormat::kDsz: return kDszMaxStep;
    case StitchFormat::kTbf: return kTbfMaxStep;
    case StitchFormat::kNone: break;
    }
    return 0;
}
