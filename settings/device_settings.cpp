#include "settings/device_settings.h"

#include "platform/string_table.h"

namespace {
constexpr int kIdsFirstPieceName = 21036;  // "前幅", "后幅", ... "实样"
}  // namespace

void SetDigitizerDefaults(CDigitizerSettings& settings) {
    settings = CDigitizerSettings{};
    for (int i = 0; i < kDigitizerDefaultPieceNames; ++i)
        settings.strPieceNames[static_cast<std::size_t>(i)] = qmkvt::LoadString(kIdsFirstPieceName + i);
}
