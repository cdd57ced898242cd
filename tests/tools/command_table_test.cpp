// The command table names every command once and gives each one row.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>

#include "tools/base/command_table.h"
#include "tools/base/tool_table.h"

namespace {

TEST(CommandTable, EveryIdIsNamedOnceAndHasExactlyOneRow) {
    std::map<int, std::string> named;
    std::set<std::string> names;
    for (const CCommandIdName& n : CommandIdNames()) {
        EXPECT_TRUE(named.emplace(n.id, n.name).second) << n.name << " repeats id " << n.id << " of " << named[n.id];
        EXPECT_TRUE(names.insert(n.name).second) << n.name;
    }
    std::map<int, int> rows;
    for (const CCommandRow& row : CommandTable()) {
        ++rows[row.command];
        EXPECT_TRUE(named.count(row.command)) << row.command << " has a row but no name";
    }
    for (const auto& [id, name] : named) EXPECT_EQ(rows[id], 1) << name;
}

TEST(CommandTable, ToolRowsNameATool) {
    int tools = 0;
    for (const CCommandRow& row : CommandTable()) {
        if (row.handler != ECommandHandler::Tool) {
            EXPECT_EQ(row.tool, 0) << row.command;
            continue;
        }
        ++tools;
        EXPECT_GE(row.tool, 1) << row.command;
        EXPECT_LE(row.tool, kToolCount) << row.command;
        EXPECT_EQ(row.enable, ECommandEnable::ToolBuilt) << row.command;
        EXPECT_TRUE(row.flags & kCheckable) << row.command;
        // The stored command is a tool command of the same tool.
        const CCommandRow* stored = FindToolCommand(row.storedCommand);
        ASSERT_NE(stored, nullptr) << row.command;
        EXPECT_EQ(stored->tool, row.tool) << row.command;
        EXPECT_TRUE(row.cursor > 0 || row.cursor == kCursorUnchanged || row.cursor == kCursorAdjustTool) << row.command;
    }
    EXPECT_EQ(tools, 125);
    EXPECT_EQ(FindToolCommand(ID_FILE_OPEN_KVT), nullptr);
    EXPECT_EQ(FindCommand(12345), nullptr);
}

TEST(CommandTable, CommandsWithoutHandlerAreNeverEnabled) {
    for (const CCommandRow& row : CommandTable()) {
        if (row.handler == ECommandHandler::NotBuilt) EXPECT_EQ(row.enable, ECommandEnable::Never) << row.command;
        EXPECT_EQ(row.promptId, row.command);
        EXPECT_EQ(row.tipId, row.command);
    }
    // The imports are the frame's and always enabled.
    for (int id : {ID_FILE_IMPORT_AAMA, ID_FILE_IMPORT_TIIP, ID_FILE_IMPORT_DXF}) {
        ASSERT_NE(FindCommand(id), nullptr);
        EXPECT_EQ(FindCommand(id)->handler, ECommandHandler::Frame);
        EXPECT_EQ(FindCommand(id)->enable, ECommandEnable::Always);
    }
}

TEST(CommandTable, DefaultKeysAreUnique) {
    std::map<std::string, int> keys;
    for (const CCommandRow& row : CommandTable()) {
        if (!row.shortcut) continue;
        auto [it, fresh] = keys.emplace(row.shortcut, row.command);
        EXPECT_TRUE(fresh) << row.shortcut << " on " << row.command << " and " << it->second;
    }
    EXPECT_STREQ(FindCommand(ID_TOOL_ROTATE_PASTE)->shortcut, "Ctrl+B");
    EXPECT_STREQ(FindCommand(ID_CANCEL_KVT)->shortcut, "Esc");
}

}  // namespace

namespace {

// The code of a line without its comment and its string literals.
std::string CodeOfLine(const std::string& line) {
    std::string code = line.substr(0, line.find("//"));
    std::string out;
    bool quoted = false;
    for (char c : code) {
        if (c == '"') quoted = !quoted;
        else if (!quoted) out += c;
    }
    return out;
}

// The command ids are written as numbers in the id header only; the rest of
// the window and the tools use their names.
TEST(CommandTable, NoCommandIdIsWrittenAsANumberElsewhere) {
    namespace fs = std::filesystem;
    std::set<int> ids;
    for (const CCommandIdName& n : CommandIdNames()) ids.insert(n.id);
    const fs::path root = QMKVT_SOURCE_DIR;
    int files = 0;
    for (const char* folder : {"app", "tools"}) {
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            // The header names them; the table's rows carry picture numbers.
            if (path.filename() == "command_ids.h" || path.filename() == "command_table.cpp") continue;
            ++files;
            std::ifstream in(path);
            std::string line;
            for (int n = 1; std::getline(in, line); ++n) {
                const std::string code = CodeOfLine(line);
                static const std::regex number(R"(\b\d{4,5}\b)");
                for (std::sregex_iterator it(code.begin(), code.end(), number), end; it != end; ++it) {
                    EXPECT_FALSE(ids.count(std::stoi(it->str()))) << path.string() << ":" << n << ": " << line;
                }
            }
        }
    }
    EXPECT_GT(files, 50);
}

}  // namespace
