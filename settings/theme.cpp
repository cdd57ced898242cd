#include "settings/theme.h"

#include <algorithm>
#include <array>

namespace {

const std::array<std::string, kCustomBarCount> kDefaultBarNames{
    "自定义工具栏1", "自定义工具栏2", "自定义工具栏3", "自定义工具栏4", "自定义工具栏5"};

// The tool commands that have a button picture for the palette and the
// custom bars.
constexpr std::int32_t kAllowedCommands[] = {
    24217, 24192, 24220, 24235, 24368, 24539, 24237, 24449, 24221, 24228, 24246, 24331,
    24332, 24614, 24252, 24378, 24208, 24536, 24219, 24350, 24555, 24200, 24352, 24195,
    24260, 24233, 24322, 24294, 24201, 24575, 24496, 24361, 24366, 24270, 24013, 24265,
    24203, 24579, 24757, 24376, 24205, 24301, 24437, 24574, 24452, 24310, 24576, 24323,
    24548, 24553, 24552, 24177, 24554, 24206, 24732, 24787, 24789, 24803, 24804,
};
static_assert(std::size(kAllowedCommands) == 59);

}  // namespace

const std::string& DefaultCustomBarName(int bar) {
    return kDefaultBarNames.at(static_cast<std::size_t>(bar));
}

std::span<const std::int32_t> AllowedBarCommands() { return kAllowedCommands; }

bool IsAllowedBarCommand(std::int32_t command) {
    return std::find(std::begin(kAllowedCommands), std::end(kAllowedCommands), command) !=
           std::end(kAllowedCommands);
}
