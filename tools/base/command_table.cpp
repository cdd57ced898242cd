#include "tools/base/command_table.h"

#include <algorithm>

namespace {

// A command of the frame or a control; its prompt and tool tip are the
// strings of its own id.
constexpr CCommandRow CommandRow(int command, ECommandHandler handler, ECommandEnable enable, unsigned flags,
                                 int icon = 0, const char* shortcut = nullptr) {
    return {command, handler, enable, 0, 0, flags, 0, command, command, shortcut, icon};
}

// A tool command: enabled once its tool's class exists; shown pressed while current.
constexpr CCommandRow ToolRow(int command, int tool, int cursor, unsigned flags, int storedCommand, int icon = 0,
                              const char* shortcut = nullptr) {
    return {command,       ECommandHandler::Tool, ECommandEnable::ToolBuilt, tool, cursor, flags | kCheckable,
            storedCommand, command,               command,                   shortcut, icon};
}

constexpr CCommandRow kCommandRows[] = {
    // files
    CommandRow(ID_FILE_NEW_KVT, ECommandHandler::Frame, ECommandEnable::Always, 0, 401),
    CommandRow(ID_FILE_OPEN_KVT, ECommandHandler::Frame, ECommandEnable::Always, 0, 402),
    CommandRow(ID_FILE_SAVE_KVT, ECommandHandler::Frame, ECommandEnable::StyleModified, 0, 403),
    CommandRow(ID_FILE_SAVE_AS_KVT, ECommandHandler::Frame, ECommandEnable::Style, 0),
    // imports of foreign pattern files through the format registry
    CommandRow(ID_FILE_IMPORT_AAMA, ECommandHandler::Frame, ECommandEnable::Always, 0),
    CommandRow(ID_FILE_IMPORT_TIIP, ECommandHandler::Frame, ECommandEnable::Always, 0),
    CommandRow(ID_FILE_IMPORT_DXF, ECommandHandler::Frame, ECommandEnable::Always, 0),
    CommandRow(ID_FILE_IMPORT_GERBER, ECommandHandler::Frame, ECommandEnable::Always, 0),
    CommandRow(ID_APP_EXIT, ECommandHandler::Frame, ECommandEnable::Always, 0),
    // undo, redo, cancel, plot
    CommandRow(ID_EDIT_UNDO_KVT, ECommandHandler::Frame, ECommandEnable::Undo, 0, 404, "Ctrl+Z"),
    CommandRow(ID_EDIT_REDO_KVT, ECommandHandler::Frame, ECommandEnable::Redo, 0, 405, "Ctrl+Y"),
    CommandRow(ID_CANCEL_KVT, ECommandHandler::Frame, ECommandEnable::Always, 0, 902, "Esc"),
    CommandRow(ID_PLOT, ECommandHandler::Frame, ECommandEnable::Style, 0, 408),
    // the View menu, display switches and modes
    CommandRow(ID_SHOW_PATTERN_LIST, ECommandHandler::Frame, ECommandEnable::Always, kCheckable),
    CommandRow(ID_SHOW_RULERS, ECommandHandler::Frame, ECommandEnable::Always, kCheckable),
    CommandRow(ID_MATCH_ONE_SIZE, ECommandHandler::Frame, ECommandEnable::Always, 0, 0, "F11"),
    CommandRow(ID_WORK_AREA_LINES, ECommandHandler::Frame, ECommandEnable::Style, kCheckable, 0, "F10"),
    CommandRow(ID_PAGE_FRAME, ECommandHandler::Frame, ECommandEnable::Style, kCheckable, 0, "Ctrl+F10"),
    CommandRow(ID_SEAM_AMOUNTS, ECommandHandler::Frame, ECommandEnable::Always, kCheckable, 0, "Ctrl+F7"),
    CommandRow(ID_SMALLEST_SEGMENT, ECommandHandler::Frame, ECommandEnable::Always, 0, 0, "F9"),
    CommandRow(ID_HELP_VIDEO, ECommandHandler::Frame, ECommandEnable::Always, kCheckable, 918),
    // the quick tool bar
    CommandRow(ID_SHOW_VARIABLE_NOTES, ECommandHandler::NotBuilt, ECommandEnable::Never, 0, 413),
    CommandRow(ID_SHOW_STRUCTURE_LINES, ECommandHandler::NotBuilt, ECommandEnable::Never, 0, 414),
    CommandRow(ID_SHOW_PIECES, ECommandHandler::NotBuilt, ECommandEnable::Never, 0, 494),
    CommandRow(ID_STOW_SELECTED_PATTERNS, ECommandHandler::NotBuilt, ECommandEnable::Never, 0, 421),
    CommandRow(ID_FIND_PATTERNS, ECommandHandler::NotBuilt, ECommandEnable::Never, 0, 496),
    CommandRow(ID_SHOW_ONE_PATTERN, ECommandHandler::NotBuilt, ECommandEnable::Never, 0, 415),
    CommandRow(ID_COLOR_SETTINGS, ECommandHandler::NotBuilt, ECommandEnable::Never, 0, 420),
    CommandRow(ID_EQUAL_PARTS, ECommandHandler::Control, ECommandEnable::Always, 0, 627),
    CommandRow(ID_EQUAL_PARTS_CHANGED, ECommandHandler::Frame, ECommandEnable::Always, 0),
    CommandRow(ID_LINE_COLOR, ECommandHandler::Control, ECommandEnable::Always, 0, 627),
    CommandRow(ID_LINE_TYPE, ECommandHandler::Control, ECommandEnable::Always, 0, 627),
    CommandRow(ID_CURVE_SHAPE, ECommandHandler::Control, ECommandEnable::Always, 0, 627),
    CommandRow(ID_AUX_LINE_OUTPUT, ECommandHandler::Control, ECommandEnable::Always, 0, 627),
    CommandRow(ID_ADAPTIVE_STRETCH, ECommandHandler::NotBuilt, ECommandEnable::Never, 0, 1065),
    CommandRow(ID_CONTEXT_HELP, ECommandHandler::NotBuilt, ECommandEnable::Never, 0, 442),
    // the switches of the tool bars
    CommandRow(ID_QUICK_BAR, ECommandHandler::Bar, ECommandEnable::Always, 0),
    CommandRow(ID_DESIGN_BAR, ECommandHandler::Bar, ECommandEnable::Always, 0),
    CommandRow(ID_PATTERN_BAR, ECommandHandler::Bar, ECommandEnable::Always, 0),
    CommandRow(ID_GRADING_BAR, ECommandHandler::Bar, ECommandEnable::Always, 0),
    CommandRow(ID_CUSTOM_BAR_1, ECommandHandler::Bar, ECommandEnable::Always, 0),
    CommandRow(ID_CUSTOM_BAR_2, ECommandHandler::Bar, ECommandEnable::Always, 0),
    CommandRow(ID_CUSTOM_BAR_3, ECommandHandler::Bar, ECommandEnable::Always, 0),
    CommandRow(ID_CUSTOM_BAR_4, ECommandHandler::Bar, ECommandEnable::Always, 0),
    CommandRow(ID_CUSTOM_BAR_5, ECommandHandler::Bar, ECommandEnable::Always, 0),
    // tools: id, tool number, cursor, flags, stored command[, picture[, key]]
    ToolRow(ID_TOOL_SEAM, 45, 597, 0, ID_TOOL_SEAM, 445),
    ToolRow(ID_TOOL_FASTIGIATE_DART, 78, 609, kRestart, ID_TOOL_FASTIGIATE_DART),
    ToolRow(ID_TOOL_V_DART, 75, 602, kRestart, ID_TOOL_V_DART),
    ToolRow(ID_TOOL_ZOOM, 2, 616, 0, ID_TOOL_ZOOM, 328),
    ToolRow(ID_TOOL_PROTRACTOR, 73, 751, 0, ID_TOOL_PROTRACTOR, 349),
    ToolRow(ID_TOOL_ERASER, 7, 588, 0, ID_TOOL_ERASER, 342, "E"),
    ToolRow(ID_TOOL_SCISSORS_R, 93, 603, 0, ID_TOOL_SCISSORS_R, 355, "W"),
    ToolRow(ID_TOOL_NOTCH, 42, 598, 0, ID_TOOL_NOTCH, 477),
    ToolRow(ID_TOOL_DRILL, 43, 594, 0, ID_TOOL_DRILL, 536),
    ToolRow(ID_TOOL_SETSQURE, 5, 583, 0, ID_TOOL_SETSQURE, 335),
    ToolRow(ID_TOOL_DIVIDER_POINT, 69, 729, 0, ID_TOOL_DIVIDER_POINT, 344, "D"),
    ToolRow(ID_TOOL_COMPASSES, 38, 700, 0, ID_TOOL_COMPASSES, 705, "C"),
    ToolRow(ID_TOOL_MODIFY, 8, kCursorAdjustTool, 0, ID_TOOL_MODIFY, 333, "A"),
    ToolRow(ID_TOOL_I_PEN, 21, 625, 0, ID_TOOL_I_PEN, 334, "F"),
    ToolRow(ID_TOOL_RECTANGLE, 3, 581, 0, ID_TOOL_RECTANGLE, 347, "S"),
    ToolRow(ID_TOOL_HV_LINE, 4, 582, 0, ID_TOOL_HV_LINE),
    ToolRow(ID_TOOL_MIRROR_PASTE, 55, 721, 0, ID_TOOL_MIRROR_PASTE, 360, "K"),
    ToolRow(ID_TOOL_ASSEMBLING_MODIFY, 39, 701, 0, ID_TOOL_ASSEMBLING_MODIFY, 501, "N"),
    ToolRow(ID_TOOL_CURVE_FIX_LENGTH, 82, 836, 0, ID_TOOL_CURVE_FIX_LENGTH, 503),
    ToolRow(ID_TOOL_ARC_CON_LINE, 37, 697, 0, ID_TOOL_ARC_CON_LINE, 508),
    ToolRow(ID_TOOL_ANGLE_LINE, 68, 727, 0, ID_TOOL_ANGLE_LINE, 511, "L"),
    ToolRow(ID_TOOL_ROTATE_PASTE, 80, 830, 0, ID_TOOL_ROTATE_PASTE, 358, "Ctrl+B"),
    ToolRow(ID_TOOL_DEFAULT_TOOL, 1, 584, 0, ID_TOOL_DEFAULT_TOOL),
    ToolRow(ID_TOOL_INTERLINING, 63, 741, 0, ID_TOOL_INTERLINING, 522),
    ToolRow(ID_TOOL_SELECT, 40, 2061, 0, ID_TOOL_SELECT, 476),
    ToolRow(ID_TOOL_GRAIN_LINE, 11, 824, 0, ID_TOOL_GRAIN_LINE),
    ToolRow(ID_TOOL_QUILT, 66, 754, 0, ID_TOOL_QUILT),
    ToolRow(ID_TOOL_PLEAT, 48, 612, kRestart, ID_TOOL_PLEAT),
    ToolRow(ID_TOOL_PARALLEL_POINT, 53, 666, kRestart, ID_TOOL_PARALLEL_POINT),
    ToolRow(ID_TOOL_ASSISTANT_CURVE_PARALLEL_GRADE, 52, 2175, kRestart, ID_TOOL_ASSISTANT_CURVE_PARALLEL_GRADE),
    ToolRow(ID_TOOL_DISTANCE_POINT, 54, 671, kRestart, ID_TOOL_DISTANCE_POINT),
    ToolRow(ID_TOOL_MOVE_ROTATE_PASTE, 81, 834, 0, ID_TOOL_MOVE_ROTATE_PASTE, 363, "J"),
    ToolRow(ID_TOOL_SEW_UP_PTTN, 56, 722, 0, ID_TOOL_SEW_UP_PTTN, 554),
    ToolRow(ID_TOOL_SMOOTH_CURVE, 51, 663, kRestart, ID_TOOL_SMOOTH_CURVE, 564),
    ToolRow(ID_TOOL_MOVE_PASTE, 25, 647, 0, ID_TOOL_MOVE_PASTE, 362, "G"),
    ToolRow(ID_TOOL_PATTERN_TO_ASSISTANT, 46, 653, kRestart, ID_TOOL_PATTERN_TO_ASSISTANT, 575),
    ToolRow(ID_TOOL_3_POINT_ARC, 36, 646, 0, ID_TOOL_3_POINT_ARC, 352),
    ToolRow(ID_TOOL_ARC_CSE, 70, 731, 0, ID_TOOL_ARC_CSE, 353),
    ToolRow(ID_TOOL_TRANSFER_DART, 32, 661, 0, ID_TOOL_TRANSFER_DART),
    ToolRow(ID_TOOL_SNIP_CURVE, 23, 644, 0, ID_TOOL_SNIP_CURVE, 385),
    ToolRow(ID_TOOL_COMPARE_LENGTH, 72, 748, 0, ID_TOOL_COMPARE_LENGTH, 366),
    ToolRow(ID_TOOL_SPREAD_DART, 57, 737, 0, ID_TOOL_SPREAD_DART),
    ToolRow(ID_TOOL_CUT_APART, 33, 691, 0, ID_TOOL_CUT_APART),
    ToolRow(ID_TOOL_DART_LINE, 28, 652, 0, ID_TOOL_DART_LINE),
    ToolRow(ID_TOOL_PIC_LIB, 71, 739, 0, ID_TOOL_PIC_LIB, 398),
    ToolRow(ID_TOOL_STRING, 41, 2269, 0, ID_TOOL_STRING, 376),
    ToolRow(ID_TOOL_SYMMETRY_ADJUST, 60, 738, 0, ID_TOOL_SYMMETRY_ADJUST, 382),
    ToolRow(ID_TOOL_SCALE, 130, 972, 0, ID_TOOL_SCALE),
    ToolRow(ID_TOOL_BUTTON_HOLE, 44, 590, 0, ID_TOOL_BUTTON_HOLE, 479),
    ToolRow(ID_TOOL_ARC_TANGENT, 35, 692, 0, ID_TOOL_ARC_TANGENT, 336),
    ToolRow(ID_TOOL_SHRINK_DART, 31, 655, 0, ID_TOOL_SHRINK_DART),
    ToolRow(ID_TOOL_ROTATE_PATTERN, 47, 613, kRestart, ID_TOOL_ROTATE_PATTERN, 561),
    ToolRow(ID_TOOL_CURVE_ADJUST, 74, 645, kRestart, ID_TOOL_CURVE_ADJUST, 446),
    ToolRow(ID_TOOL_VH_ADJUST, 49, 2788, kRestart, ID_TOOL_VH_ADJUST, 453),
    ToolRow(ID_TOOL_ALIGN_SIZE, 50, 662, kRestart, ID_TOOL_ALIGN_SIZE),
    ToolRow(ID_TOOL_SET_LINE_COLOR_TYPE, 20, 611, 0, ID_TOOL_SET_LINE_COLOR_TYPE, 528),
    ToolRow(ID_TOOL_SEAM_STICTH, 67, 775, 0, ID_TOOL_SEAM_STICTH),
    ToolRow(ID_TOOL_DESIGN_PLEAT, 34, 612, 0, ID_TOOL_DESIGN_PLEAT),
    ToolRow(ID_TOOL_CURVE, 6, 586, 0, ID_TOOL_CURVE),
    ToolRow(ID_TOOL_CORNER, 26, 637, 0, ID_TOOL_CORNER),
    ToolRow(ID_TOOL_PARALLEL_MODIFY, 83, 843, 0, ID_TOOL_PARALLEL_MODIFY),
    ToolRow(ID_TOOL_PARALLEL, 29, 635, 0, ID_TOOL_PARALLEL),
    ToolRow(ID_TOOL_INT_PARALLEL, 30, 634, 0, ID_TOOL_INT_PARALLEL),
    ToolRow(ID_TOOL_ALIGN, 24, 636, 0, ID_TOOL_ALIGN),
    ToolRow(ID_TOOL_INSERT_POINT_AT_CURVE, 90, 847, 0, ID_TOOL_INSERT_POINT_AT_CURVE, 563),
    ToolRow(ID_TOOL_GRADE_CIRCLE, 91, 848, 0, ID_TOOL_GRADE_CIRCLE),
    ToolRow(ID_TOOL_PROPORTION_MODIFY, 87, 842, 0, ID_TOOL_PROPORTION_MODIFY),
    ToolRow(ID_TOOL_SMOOTH_DART_PLEAT, 86, 850, 0, ID_TOOL_SMOOTH_DART_PLEAT, 381),
    ToolRow(ID_TOOL_GRADE_ASSISTANT_CURVE, 97, 857, 0, ID_TOOL_GRADE_ASSISTANT_CURVE),
    ToolRow(ID_TOOL_DIVIDE_PATTERN, 18, 604, 0, ID_TOOL_DIVIDE_PATTERN, 455),
    ToolRow(ID_TOOL_SYMMETRY_PATTERN, 98, 867, 0, ID_TOOL_SYMMETRY_PATTERN, 573),
    ToolRow(ID_TOOL_JOIN_PATTERN, 99, 869, 0, ID_TOOL_JOIN_PATTERN, 449),
    ToolRow(ID_TOOL_MOVE_PATTERN, 100, 2238, 0, ID_TOOL_MOVE_PATTERN, 444),
    ToolRow(ID_TOOL_RELEVANT, 101, 871, 0, ID_TOOL_RELEVANT, 386),
    ToolRow(ID_TOOL_I_PEN_ALT, 21, 625, 0, ID_TOOL_I_PEN),
    ToolRow(ID_TOOL_MODIFY_ALT, 8, kCursorAdjustTool, 0, ID_TOOL_MODIFY),
    ToolRow(ID_TOOL_SELECT_ALT, 40, 2061, 0, ID_TOOL_SELECT),
    ToolRow(ID_TOOL_SHRINK, 102, 879, 0, ID_TOOL_SHRINK),
    ToolRow(ID_TOOL_FLIP_PATTERN, 107, 884, 0, ID_TOOL_FLIP_PATTERN, 433),
    ToolRow(ID_TOOL_INNER_SCISSORS, 19, 605, 0, ID_TOOL_INNER_SCISSORS, 887),
    ToolRow(ID_TOOL_REPLACE_CURVE, 108, 889, 0, ID_TOOL_REPLACE_CURVE, 454),
    ToolRow(ID_TOOL_EQUAL_NOTCH, 110, 893, 0, ID_TOOL_EQUAL_NOTCH),
    ToolRow(ID_TOOL_SLEEVE_NOTCH, 112, 894, 0, ID_TOOL_SLEEVE_NOTCH, 895),
    ToolRow(ID_TOOL_COPY_GRADE_VALUE, 114, 905, 0, ID_TOOL_COPY_GRADE_VALUE),
    ToolRow(ID_TOOL_POINT_SEGMENT_GRADE, 116, 911, 0, ID_TOOL_POINT_SEGMENT_GRADE),
    ToolRow(ID_TOOL_FLOUNCING, 117, 916, 0, ID_TOOL_FLOUNCING),
    ToolRow(ID_TOOL_ELLIPSE, 119, 928, 0, ID_TOOL_ELLIPSE, 932),
    ToolRow(ID_TOOL_FOLD_OUT_PATTERN, 120, 938, 0, ID_TOOL_FOLD_OUT_PATTERN),
    ToolRow(ID_TOOL_ALIGN_XY, 121, 941, 0, ID_TOOL_ALIGN_XY),
    ToolRow(ID_TOOL_PARALLEL_MOVE_P, 122, 944, 0, ID_TOOL_PARALLEL_MOVE_P),
    ToolRow(ID_TOOL_UN_PARALLEL_P, 123, 946, 0, ID_TOOL_UN_PARALLEL_P),
    ToolRow(ID_TOOL_ARC_SPREAD, 124, 949, 0, ID_TOOL_ARC_SPREAD),
    ToolRow(ID_TOOL_ARC_CUT_LINE, 125, 955, 0, ID_TOOL_ARC_CUT_LINE),
    ToolRow(ID_TOOL_ROTATE_DART, 126, 961, 0, ID_TOOL_ROTATE_DART),
    ToolRow(ID_TOOL_CURVE_LENGTH_GRADE_XY, 127, 964, 0, ID_TOOL_CURVE_LENGTH_GRADE_XY),
    ToolRow(ID_TOOL_CURVE_STRETCH, 74, 778, kRestart, ID_TOOL_CURVE_ADJUST, 0, "Shift+S"),
    ToolRow(ID_TOOL_INCREASE_PATTERN, 128, 968, 0, ID_TOOL_INCREASE_PATTERN),
    ToolRow(ID_TOOL_SET_TEMP_ASSISTANT_CURVE, 131, 976, kRedraw, ID_TOOL_SET_TEMP_ASSISTANT_CURVE, 0, "Shift+U"),
    ToolRow(ID_TOOL_ASSISTANT_CURVE_AUTO_GRADE, 134, 722, kRedraw, ID_TOOL_ASSISTANT_CURVE_AUTO_GRADE),
    ToolRow(ID_TOOL_MODIFY_NOTCH_TYPE, 135, 722, kRedraw, ID_TOOL_MODIFY_NOTCH_TYPE),
    ToolRow(ID_TOOL_PARALLEL_GRADE, 136, 722, kRedraw, ID_TOOL_PARALLEL_GRADE),
    ToolRow(ID_TOOL_EQUAL_ANGLE_GRADE, 138, 988, kRedraw, ID_TOOL_EQUAL_ANGLE_GRADE),
    ToolRow(ID_TOOL_EQUAL_ANGLE_GRADE_XY, 139, 990, kRedraw, ID_TOOL_EQUAL_ANGLE_GRADE_XY),
    ToolRow(ID_TOOL_EQUAL_ANGLE_GRADE_EXTEND, 140, 989, kRedraw, ID_TOOL_EQUAL_ANGLE_GRADE_EXTEND),
    ToolRow(ID_TOOL_GRADE_DATA_LABEL, 141, 996, kRedraw, ID_TOOL_GRADE_DATA_LABEL),
    ToolRow(ID_TOOL_LASER_TEMPLATE, 142, 625, kRedraw, ID_TOOL_LASER_TEMPLATE, 1000),
    ToolRow(ID_TOOL_CREATE_SIDE, 147, 1004, kRedraw, ID_TOOL_CREATE_SIDE),
    ToolRow(ID_TOOL_BITMAP, 148, 1007, kRedraw, ID_TOOL_BITMAP),
    ToolRow(ID_TOOL_PARALL_QUADRANGLE, 150, 1026, kRedraw, ID_TOOL_PARALL_QUADRANGLE),
    ToolRow(ID_TOOL_TRAPEZIA, 151, 1027, kRedraw, ID_TOOL_TRAPEZIA),
    ToolRow(ID_TOOL_ZIPPER_WINDOW, 152, 1028, kRedraw, ID_TOOL_ZIPPER_WINDOW),
    ToolRow(ID_TOOL_LINE_GRADE, 155, kCursorUnchanged, 0, ID_TOOL_LINE_GRADE),
    ToolRow(ID_TOOL_AC_NOTCH, 156, 1047, 0, ID_TOOL_AC_NOTCH, 1048),
    ToolRow(ID_TOOL_PARALLEL_DESIGN, 157, 1055, 0, ID_TOOL_PARALLEL_DESIGN),
    ToolRow(ID_TOOL_SCISSORS_REPLACE, 160, 603, 0, ID_TOOL_SCISSORS_REPLACE),
    ToolRow(ID_TOOL_GRAIN_LINE_EX, 161, 2791, 0, ID_TOOL_GRAIN_LINE_EX),
    ToolRow(ID_TOOL_SPLIT, 162, 1064, 0, ID_TOOL_SPLIT),
    ToolRow(ID_TOOL_CUSTOM_CURVE_LIB, 163, 1066, 0, ID_TOOL_CUSTOM_CURVE_LIB),
    ToolRow(ID_TOOL_ANGLE_BISECTOR, 164, 1075, 0, ID_TOOL_ANGLE_BISECTOR),
    ToolRow(ID_TOOL_GRADED_NEST_OF_PATTERNS, 165, 1113, 0, ID_TOOL_GRADED_NEST_OF_PATTERNS),
    ToolRow(ID_TOOL_MOTIF_LIB, 143, 1129, 0, ID_TOOL_MOTIF_LIB, 1130),
    ToolRow(ID_TOOL_AUTO_SORT_TEMPLATE, 144, 2794, 0, ID_TOOL_AUTO_SORT_TEMPLATE, 24789),
    ToolRow(ID_TOOL_RULE_GRADE, 166, 1159, 0, ID_TOOL_RULE_GRADE),
    ToolRow(ID_TOOL_PRESSER_LINE, 145, 1163, 0, ID_TOOL_PRESSER_LINE, 1162),
    ToolRow(ID_TOOL_STITCH_PARAM, 146, 1166, 0, ID_TOOL_STITCH_PARAM, 1165),
};

constexpr CCommandIdName kCommandIdNames[] = {
#define QMKVT_COMMAND_NAME(name, id) {id, #name},
    QMKVT_COMMAND_IDS(QMKVT_COMMAND_NAME)
#undef QMKVT_COMMAND_NAME
};

}  // namespace

std::span<const CCommandIdName> CommandIdNames() { return kCommandIdNames; }

std::span<const CCommandRow> CommandTable() { return kCommandRows; }

const CCommandRow* FindCommand(int command) {
    auto it = std::find_if(std::begin(kCommandRows), std::end(kCommandRows),
                           [command](const CCommandRow& row) { return row.command == command; });
    return it == std::end(kCommandRows) ? nullptr : &*it;
}

const CCommandRow* FindToolCommand(int command) {
    const CCommandRow* row = FindCommand(command);
    return row && row->handler == ECommandHandler::Tool ? row : nullptr;
}
