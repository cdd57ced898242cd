// The dictionary editor: whole categories read and written by the editor
// rules, categories created, saved under another name and deleted, and the
// name prompt's refusals; the style information dialog's dictionary buttons.
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

#include "app/dictionary_editor.h"
#include "app/dictionary_files.h"
#include "app/style_info_dialog.h"
#include "doc_test_support.h"
#include "platform/string_table.h"

namespace {

class DictionaryEditor : public DocTest {
protected:
    fs::path Folder() {
        const fs::path folder = DataRootDir() / "dict_test";
        fs::create_directories(folder);
        return folder;
    }
    void Write(const std::string& file, const std::string& bytes) { std::ofstream(Folder() / file, std::ios::binary) << bytes; }
    std::string Read(const std::string& file) {
        const std::vector<std::uint8_t> b = FileBytes(Folder() / file);
        return {b.begin(), b.end()};
    }
    // The prompt answered with the text typed.
    static std::function<int(CDictNameDlg&)> Typed(const QString& text) {
        return [text](CDictNameDlg& prompt) {
            prompt.NameEdit()->setText(text);
            prompt.accept();
            return prompt.result();
        };
    }
};

TEST_F(DictionaryEditor, TheEditorRulesWriteEachEntryOnceAtItsLastPlace) {
    std::string many;
    for (int i = 0; i < 1200; ++i) many += "w" + std::to_string(i) + "\n";
    const std::string longEntry(1200, 'x');
    struct Case { const char* name; std::string text, file; };
    const Case cases[] = {
        {"repeats", " a \r\n\r\nb\r\r\na", "b\r\na\r\n"},
        {"empty", "", ""},
        {"long", longEntry, std::string(998, 'x') + "\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveDictText(Folder(), "cat", ".d07", c.text)) << c.name;
        EXPECT_EQ(Read("cat.d07"), c.file) << c.name;
    }
    ASSERT_TRUE(SaveDictText(Folder(), "cat", ".d07", many));
    EXPECT_EQ(ReadDictText(Folder(), "cat", ".d07").substr(0, 10), "w200\r\nw201");
    // The editor shows a long category whole; saving it keeps its last 1000.
    Write("long.d07", many);
    const std::string shown = ReadDictText(Folder(), "long", ".d07");
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1199);
    ASSERT_TRUE(SaveDictText(Folder(), "long", ".d07", shown));
    EXPECT_EQ(Read("long.d07").substr(0, 6), "w200\r\n");
    // Names that would leave the folder write nothing.
    for (const char* bad : {"../up", "a/b", "..", ""}) {
        EXPECT_FALSE(SaveDictText(Folder(), bad, ".d07", "x")) << bad;
        EXPECT_TRUE(ReadDictText(Folder(), bad, ".d07").empty()) << bad;
    }
    EXPECT_FALSE(fs::exists(Folder().parent_path() / "up.d07"));
}

TEST_F(DictionaryEditor, WithoutFilesOnlyNewIsOfferedAndOkKeepsTheCategory) {
    CEditDictDlg editor(Folder(), "mine", ".d07");
    EXPECT_EQ(editor.Categories()->count(), 0);
    EXPECT_TRUE(editor.Button("new")->isEnabled());
    for (const char* name : {"save", "saveAs", "delete"}) EXPECT_FALSE(editor.Button(name)->isEnabled()) << name;
    EXPECT_FALSE(editor.TextEdit()->isEnabled());
    editor.accept();
    EXPECT_EQ(editor.GetCategory(), "mine");
    EXPECT_TRUE(ListDictCategories(Folder(), ".d07").empty());
}

TEST_F(DictionaryEditor, SwitchingCategoriesWritesTheOneShownBefore) {
    Write("A.d07", "one\r\n");
    Write("AB.d07", "two\r\n");
    CEditDictDlg editor(Folder(), "A", ".d07");
    EXPECT_EQ(editor.Categories()->currentText(), "A");
    EXPECT_EQ(editor.TextEdit()->toPlainText(), "one");
    editor.TextEdit()->setPlainText("one\nthree");
    editor.Categories()->setCurrentIndex(1);
    EXPECT_EQ(editor.TextEdit()->toPlainText(), "two");
    editor.reject();
    // Cancel does not take back what switching wrote.
    EXPECT_EQ(Read("A.d07"), "one\r\nthree\r\n");
    // A remembered category that is gone shows the first one.
    CEditDictDlg again(Folder(), "gone", ".d07");
    EXPECT_EQ(again.Categories()->currentText(), "A");
}

TEST_F(DictionaryEditor, NewSaveAsAndDeleteWorkOnFilesAtOnce) {
    Write("A.d07", "one\r\n");
    CEditDictDlg editor(Folder(), "A", ".d07");
    editor.nameRunner = Typed("  B  ");
    editor.OnNew();
    EXPECT_EQ(editor.Categories()->currentText(), "B");
    EXPECT_TRUE(editor.TextEdit()->toPlainText().isEmpty());
    editor.TextEdit()->setPlainText("bee");
    editor.nameRunner = Typed("C");
    editor.OnSaveAs();
    EXPECT_EQ(Read("C.d07"), "bee\r\n");
    EXPECT_FALSE(fs::exists(Folder() / "B.d07"));   // written by the next save
    EXPECT_EQ(editor.GetCategory(), "C");
    editor.OnDelete();
    EXPECT_FALSE(fs::exists(Folder() / "C.d07"));
    EXPECT_EQ(editor.Categories()->currentText(), "B");
    editor.accept();
    EXPECT_EQ(editor.GetCategory(), "B");
    EXPECT_EQ(ListDictCategories(Folder(), ".d07"), (std::vector<std::string>{"A", "B"}));
}

TEST_F(DictionaryEditor, TheNamePromptRefusesEmptyListedAndOutsideNames) {
    QComboBox taken;
    taken.addItems({"A", "B"});
    struct Case { const char* typed; int message; };
    const Case cases[] = {{"   ", 20114}, {"A", 20115}, {"../x", 20114}, {"a", 0}};
    for (const Case& c : cases) {
        notifier.messages.clear();
        CDictNameDlg prompt(&taken);
        prompt.NameEdit()->setText(QString::fromUtf8(c.typed));
        prompt.accept();
        EXPECT_EQ(prompt.result(), c.message ? 0 : int(QDialog::Accepted)) << c.typed;
        ASSERT_EQ(notifier.messages.size(), c.message ? 1u : 0u) << c.typed;
        if (c.message) EXPECT_EQ(notifier.messages[0].text, qmkvt::LoadString(c.message)) << c.typed;
    }
}

TEST_F(DictionaryEditor, TheStyleInformationButtonsRefillTheirListsAndKeepTheText) {
    const fs::path dict = ProgramDictionaryFolder();
    fs::create_directories(dict);
    std::ofstream(dict / "shop.d00", std::ios::binary) << "Ann\r\n";
    std::ofstream(dict / "cloth.d04", std::ios::binary) << "Denim\r\n";
    CStyleInfoDlg info(*doc->GetStyle(), nullptr);
    info.GetTextCombo(3)->setCurrentText("typed");
    // The editor adds a customer and is confirmed.
    info.dialogRunner = [](QDialog& shown) {
        auto* editor = qobject_cast<CEditDictDlg*>(&shown);
        EXPECT_NE(editor, nullptr);
        if (!editor) return 0;
        editor->TextEdit()->setPlainText(editor->TextEdit()->toPlainText() + "\nBob");
        editor->accept();
        return editor->result();
    };
    info.findChild<QToolButton*>("Dict3")->click();
    EXPECT_EQ(info.GetTextCombo(3)->count(), 2);
    EXPECT_EQ(info.GetTextCombo(3)->currentText(), "typed");
    EXPECT_EQ(ProgramDictionaryNames()[0], "shop");
    info.OnEditMaterialDictionary();
    EXPECT_EQ(ReadDictText(dict, "cloth", ".d04"), "Denim\r\nBob");
    info.reject();
}

}  // namespace
