// Command and pane ids that both the main frame and its bars use.
#pragma once

enum : int {
    ID_HELP_VIDEO = 24612, ID_APP_EXIT = 57665,
    ID_INDICATOR_CAPS = 59137, ID_INDICATOR_NUM = 59138, ID_MATCH_ONE_SIZE_PANE = 21001,
};
