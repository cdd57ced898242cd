#include "app/toolbar_table.h"

#include <algorithm>

namespace {

// The commands with a tool-bar picture, in the order of the picture table;
// each picture is the icon of its command's row.
const int kImageCommands[] = {
    ID_CANCEL_KVT, ID_EDIT_UNDO_KVT, ID_TOOL_MODIFY, ID_TOOL_ASSEMBLING_MODIFY, ID_TOOL_SYMMETRY_ADJUST,
    ID_TOOL_SMOOTH_DART_PLEAT, ID_TOOL_CURVE_FIX_LENGTH, ID_TOOL_CURVE_ADJUST, ID_TOOL_I_PEN, ID_TOOL_RECTANGLE,
    ID_TOOL_ARC_CON_LINE, ID_TOOL_3_POINT_ARC, ID_TOOL_ARC_CSE, ID_TOOL_ELLIPSE, ID_TOOL_ANGLE_LINE,
    ID_TOOL_ARC_TANGENT, ID_TOOL_DIVIDER_POINT, ID_TOOL_INSERT_POINT_AT_CURVE, ID_TOOL_COMPASSES,
    ID_TOOL_SNIP_CURVE, ID_TOOL_RELEVANT, ID_TOOL_ERASER, ID_TOOL_COMPARE_LENGTH, ID_TOOL_PROTRACTOR,
    ID_TOOL_ROTATE_PASTE, ID_TOOL_MIRROR_PASTE, ID_TOOL_MOVE_PASTE, ID_TOOL_MOVE_ROTATE_PASTE, ID_TOOL_SCISSORS_R,
    ID_TOOL_INNER_SCISSORS, ID_TOOL_SET_LINE_COLOR_TYPE, ID_TOOL_PIC_LIB, ID_TOOL_STRING, ID_TOOL_SELECT,
    ID_TOOL_SEAM, ID_TOOL_INTERLINING, ID_TOOL_NOTCH, ID_TOOL_SLEEVE_NOTCH, ID_TOOL_AC_NOTCH, ID_TOOL_BUTTON_HOLE,
    ID_TOOL_DRILL, ID_TOOL_SEW_UP_PTTN, ID_TOOL_ROTATE_PATTERN, ID_TOOL_FLIP_PATTERN, ID_TOOL_VH_ADJUST,
    ID_TOOL_SMOOTH_CURVE, ID_TOOL_REPLACE_CURVE, ID_TOOL_PATTERN_TO_ASSISTANT, ID_TOOL_DIVIDE_PATTERN,
    ID_TOOL_JOIN_PATTERN, ID_TOOL_SYMMETRY_PATTERN, ID_TOOL_ZOOM, ID_TOOL_MOVE_PATTERN, ID_TOOL_SETSQURE,
    ID_TOOL_LASER_TEMPLATE, ID_TOOL_MOTIF_LIB, ID_TOOL_AUTO_SORT_TEMPLATE, ID_TOOL_PRESSER_LINE,
    ID_TOOL_STITCH_PARAM,
    // the quick tool bar
    ID_FILE_NEW_KVT, ID_FILE_OPEN_KVT, ID_FILE_SAVE_KVT, ID_EDIT_REDO_KVT, ID_PLOT, ID_SHOW_VARIABLE_NOTES,
    ID_SHOW_STRUCTURE_LINES, ID_SHOW_PIECES, ID_STOW_SELECTED_PATTERNS, ID_FIND_PATTERNS, ID_SHOW_ONE_PATTERN,
    ID_COLOR_SETTINGS, ID_EQUAL_PARTS, ID_LINE_COLOR, ID_LINE_TYPE, ID_CURVE_SHAPE, ID_AUX_LINE_OUTPUT,
    ID_ADAPTIVE_STRETCH, ID_HELP_VIDEO, ID_CONTEXT_HELP,
};
static_assert(std::size(kImageCommands) == 79);

constexpr Qt::ToolBarAreas kSides = Qt::LeftToolBarArea | Qt::RightToolBarArea;

std::vector<std::vector<int>> Singles(std::initializer_list<int> commands) {
    std::vector<std::vector<int>> groups;
    for (int c : commands) groups.push_back({c});
    return groups;
}

const std::vector<CToolBarSpec>& Specs() {
    static const std::vector<CToolBarSpec> specs = {
        {ID_QUICK_BAR, 10000, Qt::TopToolBarArea, Qt::TopToolBarArea,
         Singles({ID_FILE_NEW_KVT,
                  ID_FILE_OPEN_KVT,
                  ID_FILE_SAVE_KVT,
                  ID_PLOT,
                  ID_EDIT_UNDO_KVT,
                  ID_EDIT_REDO_KVT,
                  ID_SHOW_VARIABLE_NOTES,
                  ID_SHOW_STRUCTURE_LINES,
                  ID_SHOW_PIECES,
                  ID_SHOW_ONE_PATTERN,
                  ID_STOW_SELECTED_PATTERNS,
                  ID_FIND_PATTERNS,
                  ID_COLOR_SETTINGS,
                  ID_EQUAL_PARTS,
                  ID_LINE_COLOR,
                  ID_LINE_TYPE,
                  ID_CURVE_SHAPE,
                  ID_AUX_LINE_OUTPUT,
                  ID_ADAPTIVE_STRETCH,
                  ID_HELP_VIDEO,
                  ID_CONTEXT_HELP})},
        {ID_DESIGN_BAR,
         10002,
         Qt::LeftToolBarArea,
         kSides,
         {{ID_TOOL_MODIFY, ID_TOOL_ASSEMBLING_MODIFY, ID_TOOL_SYMMETRY_ADJUST, ID_TOOL_SMOOTH_DART_PLEAT,
           ID_TOOL_CURVE_FIX_LENGTH, ID_TOOL_CURVE_ADJUST},
          {ID_TOOL_I_PEN},
          {ID_TOOL_RECTANGLE},
          {ID_TOOL_ARC_CON_LINE, ID_TOOL_3_POINT_ARC, ID_TOOL_ARC_CSE, ID_TOOL_ELLIPSE},
          {ID_TOOL_ANGLE_LINE, ID_TOOL_ARC_TANGENT},
          {ID_TOOL_DIVIDER_POINT, ID_TOOL_INSERT_POINT_AT_CURVE},
          {ID_TOOL_COMPASSES},
          {ID_TOOL_SNIP_CURVE, ID_TOOL_RELEVANT},
          {ID_TOOL_ERASER},
          {ID_TOOL_COMPARE_LENGTH, ID_TOOL_PROTRACTOR},
          {ID_TOOL_ROTATE_PASTE, ID_TOOL_MIRROR_PASTE, ID_TOOL_MOVE_PASTE, ID_TOOL_MOVE_ROTATE_PASTE},
          {ID_TOOL_SCISSORS_R, ID_TOOL_INNER_SCISSORS},
          {ID_TOOL_SET_LINE_COLOR_TYPE},
          {ID_TOOL_PIC_LIB},
          {ID_TOOL_STRING}}},
        {ID_PATTERN_BAR,
         10005,
         Qt::LeftToolBarArea,
         kSides,
         {{ID_TOOL_SELECT},
          {ID_TOOL_SEAM},
          {ID_TOOL_INTERLINING},
          {ID_TOOL_NOTCH, ID_TOOL_SLEEVE_NOTCH, ID_TOOL_AC_NOTCH},
          {ID_TOOL_BUTTON_HOLE},
          {ID_TOOL_DRILL},
          {ID_TOOL_SEW_UP_PTTN},
          {ID_TOOL_ROTATE_PATTERN},
          {ID_TOOL_FLIP_PATTERN},
          {ID_TOOL_VH_ADJUST},
          {ID_TOOL_SMOOTH_CURVE, ID_TOOL_REPLACE_CURVE},
          {ID_TOOL_PATTERN_TO_ASSISTANT},
          {ID_TOOL_DIVIDE_PATTERN},
          {ID_TOOL_JOIN_PATTERN},
          {ID_TOOL_SYMMETRY_PATTERN}}},
        {ID_GRADING_BAR, 10003, Qt::RightToolBarArea, kSides,
         Singles({ID_TOOL_PARALLEL_POINT, ID_TOOL_ASSISTANT_CURVE_PARALLEL_GRADE, ID_TOOL_GRADE_ASSISTANT_CURVE,
                  ID_TOOL_DISTANCE_POINT, ID_TOOL_ALIGN_SIZE, ID_TOOL_COPY_GRADE_VALUE, ID_TOOL_POINT_SEGMENT_GRADE,
                  ID_TOOL_ASSISTANT_CURVE_AUTO_GRADE, ID_TOOL_PARALLEL_GRADE, ID_TOOL_GRADE_DATA_LABEL})},
    };
    return specs;
}

}  // namespace

std::span<const CToolBarImage> ToolBarImageTable() {
    static const std::vector<CToolBarImage> images = [] {
        std::vector<CToolBarImage> list;
        for (int command : kImageCommands) list.push_back({command, FindCommand(command)->icon});
        return list;
    }();
    return images;
}

bool IsPaletteCommand(int command) {
    return std::any_of(kImageCommands, kImageCommands + kCustomBarCommandCount,
                       [command](int c) { return c == command; });
}

std::span<const CToolBarSpec> GroupedToolBars() { return Specs(); }

std::span<const CMenuSpec> MenuBarMenus() {
    enum : int {
        IDS_MENU_FILE = 45001, IDS_MENU_VIEW = 45002, IDS_MENU_EDIT = 45004, IDS_MENU_PATTERN = 45005,
        IDS_MENU_SIZE = 45006, IDS_MENU_OPTIONS = 45007,
    };
    static const std::vector<CMenuSpec> menus = {
        {IDS_MENU_FILE, "FileMenu",
         {ID_FILE_NEW_KVT, ID_FILE_OPEN_KVT, ID_FILE_SAVE_KVT, ID_FILE_SAVE_AS_KVT, ID_FILE_MERGE, kMenuSeparator,
          ID_FILE_IMPORT_AAMA, ID_FILE_IMPORT_TIIP, ID_FILE_IMPORT_DXF, ID_FILE_IMPORT_GERBER, ID_FILE_IMPORT_HPGL,
          ID_FILE_EXPORT_AAMA, ID_FILE_EXPORT_DXF, ID_FILE_EXPORT_EXCEL, ID_FILE_AUTO_STITCH_OUTPUT, kMenuSeparator,
          ID_FILE_SAFE_RECOVER, ID_FILE_PRINT_PATTERNS, ID_FILE_PRINT_SIZE_TABLE, ID_FILE_PREVIEW_SIZE_TABLE, kMenuSeparator,
          ID_APP_EXIT},
         {}},
        {IDS_MENU_EDIT, "EditMenu",
         {ID_EDIT_UNDO_KVT, ID_EDIT_REDO_KVT, kMenuSeparator, ID_EDIT_COPY_PATTERNS, ID_EDIT_CUT_PATTERNS,
          ID_EDIT_PASTE_PATTERNS, kMenuSeparator, ID_EDIT_AUTO_ARRANGE, ID_EDIT_SAVE_POSITIONS, ID_EDIT_RESTORE_POSITIONS,
          ID_EDIT_ASSISTANT_POINTS_GRADED, ID_EDIT_ASSISTANT_POINTS_UNGRADED, kMenuSeparator,
          ID_EDIT_CLEAR_SURPLUS_POINTS, ID_EDIT_SPLIT_BY_SIZE},
         {}},
        {IDS_MENU_VIEW, "ViewMenu", {}, {ID_SHOW_PATTERN_LIST, ID_SHOW_RULERS, ID_SHOW_ERROR_WINDOW, ID_SHOW_GRAIN_LINES, ID_SHOW_ASSISTANT_LINES,
          ID_SHOW_TEMP_ASSISTANT_LINES, ID_SHOW_STITCH_LINES, ID_SHOW_QUILT_LINES, ID_SHOW_DATUM_LINES}},
        {IDS_MENU_PATTERN, "PatternMenu",
         {ID_PATTERN_REGULAR, ID_PATTERN_STYLE_INFO, ID_PATTERN_INFO, kMenuSeparator, ID_PATTERN_ALL_TO_WORK_AREA,
          ID_PATTERN_CLEAR_SELECTED, ID_PATTERN_DELETE_SELECTED, ID_PATTERN_ALL_OUT_OF_WORK_AREA,
          ID_PATTERN_DELETE_WORK_AREA, kMenuSeparator, ID_PATTERN_REGENERATE_GRAIN, ID_PATTERN_CLEAR_TEXTS,
          ID_PATTERN_CLEAR_GRADING, ID_PATTERN_CLEAR_ASSISTANT_GRADING, ID_PATTERN_CLEAR_CORNER_NOTCHES,
          ID_PATTERN_DELETE_ASSISTANT_LINES, ID_PATTERN_DELETE_TEMP_ASSISTANT_LINES, ID_PATTERN_SEPARATE_BORDER,
          kMenuSeparator, ID_PATTERN_TO_STRUCTURE_POSITION, ID_PATTERN_TO_DRAFT, ID_PATTERN_GLOBAL_DATA, kMenuSeparator, ID_SHADOW_CREATE,
          ID_SHADOW_SHOW, ID_SHADOW_DELETE, ID_PATTERN_ASSISTANT_FOLLOW_BORDER},
         {}},
        {IDS_MENU_SIZE, "SizeMenu", {ID_SIZE_TABLE_EDIT, ID_PIECE_ASSOCIATION, ID_SIZE_VARIABLES, ID_PROPORTIONAL_GRADING}, {}},
        {IDS_MENU_OPTIONS, "OptionsMenu",
         {ID_OPTIONS_SYSTEM_SETTINGS, ID_OPTIONS_FONT, ID_OPTIONS_SIZE_DIALOGS, ID_OPTIONS_POINT_OFFSET_DIALOGS,
          ID_OPTIONS_DEFAULT_SETTINGS},
         {}},
    };
    return menus;
}

bool IsEmbeddedControlCommand(int command) {
    const CCommandRow* row = FindCommand(command);
    return row && row->handler == ECommandHandler::Control;
}
