#include "app/toolbar_table.h"

#include <algorithm>

namespace {

const CToolBarImage kImages[] = {
    {24217, 902}, {24192, 404}, {24220, 333}, {24235, 501}, {24368, 382}, {24539, 381}, {24237, 503},
    {24449, 446}, {24221, 334}, {24228, 347}, {24246, 508}, {24331, 352}, {24332, 353}, {24614, 932},
    {24252, 511}, {24378, 336}, {24208, 344}, {24536, 563}, {24219, 705}, {24350, 385}, {24555, 386},
    {24200, 342}, {24352, 366}, {24195, 349}, {24260, 358}, {24233, 360}, {24322, 362}, {24294, 363},
    {24201, 355}, {24575, 887}, {24496, 528}, {24361, 398}, {24366, 376}, {24270, 476}, {24013, 445},
    {24265, 522}, {24203, 477}, {24579, 895}, {24757, 1048}, {24376, 479}, {24205, 536}, {24301, 554},
    {24437, 561}, {24574, 433}, {24452, 453}, {24310, 564}, {24576, 454}, {24323, 575}, {24548, 455},
    {24553, 449}, {24552, 573}, {24177, 328}, {24554, 444}, {24206, 335}, {24732, 1000}, {24787, 1130},
    {24789, 24789}, {24803, 1162}, {24804, 1165},
    // the quick tool bar
    {24183, 401}, {24184, 402}, {24190, 403}, {24193, 405}, {24194, 408}, {24367, 413}, {24338, 414},
    {24222, 494}, {24509, 421}, {24227, 496}, {24400, 415}, {24182, 420}, {24500, 627}, {24328, 627},
    {24326, 627}, {24329, 627}, {24023, 627}, {24769, 1065}, {24612, 918}, {57669, 442},
};
static_assert(std::size(kImages) == 79);

constexpr Qt::ToolBarAreas kSides = Qt::LeftToolBarArea | Qt::RightToolBarArea;

std::vector<std::vector<int>> Singles(std::initializer_list<int> commands) {
    std::vector<std::vector<int>> groups;
    for (int c : commands) groups.push_back({c});
    return groups;
}

const std::vector<CToolBarSpec>& Specs() {
    static const std::vector<CToolBarSpec> specs = {
        {24202, 10000, Qt::TopToolBarArea, Qt::TopToolBarArea,
         Singles({24183, 24184, 24190, 24194, 24192, 24193, 24367, 24338, 24222, 24400, 24509, 24227, 24182,
                  24500, 24328, 24326, 24329, 24023, 24769, 24612, 57669})},
        {24337, 10002, Qt::LeftToolBarArea, kSides,
         {{24220, 24235, 24368, 24539, 24237, 24449}, {24221}, {24228}, {24246, 24331, 24332, 24614},
          {24252, 24378}, {24208, 24536}, {24219}, {24350, 24555}, {24200}, {24352, 24195},
          {24260, 24233, 24322, 24294}, {24201, 24575}, {24496}, {24361}, {24366}}},
        {24398, 10005, Qt::LeftToolBarArea, kSides,
         {{24270}, {24013}, {24265}, {24203, 24579, 24757}, {24376}, {24205}, {24301}, {24437}, {24574},
          {24452}, {24310, 24576}, {24323}, {24548}, {24553}, {24552}}},
        {24380, 10003, Qt::RightToolBarArea, kSides,
         Singles({24288, 24289, 24547, 24291, 24455, 24603, 24605, 24712, 24715, 24729})},
    };
    return specs;
}

}  // namespace

std::span<const CToolBarImage> ToolBarImageTable() { return kImages; }

bool IsPaletteCommand(int command) {
    return std::any_of(kImages, kImages + kCustomBarCommandCount,
                       [command](const CToolBarImage& i) { return i.command == command; });
}

std::span<const CToolBarSpec> GroupedToolBars() { return Specs(); }

bool IsEmbeddedControlCommand(int command) {
    return command == 24500 || command == 24328 || command == 24326 || command == 24329 || command == 24023;
}
