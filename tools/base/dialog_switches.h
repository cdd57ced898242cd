// Two switches of the Options menu that tools consult before showing their
// size and point-offset dialogs. They last for the run only and start on.
#pragma once

inline bool& SizeDialogsEnabled() {
    static bool enabled = true;
    return enabled;
}

inline bool& PointOffsetDialogsEnabled() {
    static bool enabled = true;
    return enabled;
}
