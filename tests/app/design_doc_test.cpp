#include <sys/stat.h>
#include <unistd.h>

#include "app/design_file.h"
#include "app/recent_file_list.h"
#include "doc_test_support.h"
#include "exchange/format_registry.h"
#include "model/style_file_stream.h"
#include "platform/archive.h"
#include "platform/string_table.h"

namespace {

class DesignDocTest : public DocTest {};

std::vector<std::uint8_t> StyleBytes(CGStyle& style) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    WriteStyleStream(style, ar, true);
    ar.Close();
    return bytes;
}

TEST_F(DesignDocTest, NewStyleHasOneBaseSizeAndNoHistory) {
    const CGStyle* s = doc->GetStyle();
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->GetSizeCount(), 1);
    EXPECT_EQ(s->GetSize(0)->GetName(), "M");
    EXPECT_EQ(s->GetBaseSize(), 0);
    EXPECT_EQ(s->GetUnitsPerMM(), 100);
    EXPECT_DOUBLE_EQ(s->GetViewScale(), 100.0);
    EXPECT_FALSE(doc->CanUndo());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(DesignDocTest, SaveThenReopenGivesTheSameStyleAndTheSameBytes) {
    Decorate("coat");
    const fs::path first = Path("coat.kvt"), second = Path("again.kvt");
    ASSERT_EQ(doc->SaveFile(first.string(), true), 1);
    const auto before = StyleBytes(*doc->GetStyle());

    doc->NewStyle();
    ASSERT_EQ(doc->OpenFile(first.string()), 1);
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "coat");
    EXPECT_EQ(doc->GetStyle()->GetSizeCount(), 2);
    ASSERT_EQ(doc->GetStyle()->GetPatternCount(), 2);
    EXPECT_EQ(doc->GetStyle()->GetPatternAt(1)->GetName(), "back");
    EXPECT_EQ(doc->GetPathName(), first.string());
    // Reading numbers the two patterns as it builds them; the rest is as saved.
    CGStyle& read = *doc->GetStyle();
    read.SetPatternIdCounter(read.GetPatternIdCounter() - read.GetPatternCount());
    EXPECT_EQ(StyleBytes(read), before);

    ASSERT_EQ(doc->SaveFile(second.string(), true), 1);
    EXPECT_EQ(FileBytes(first), FileBytes(second));
    EXPECT_TRUE(notifier.messages.empty());
}

TEST_F(DesignDocTest, SavedFileBeginsWithTheTagAndEndsWithTheMarker) {
    const fs::path file = Path("a.kvt");
    ASSERT_EQ(doc->SaveFile(file.string(), true), 1);
    const auto bytes = FileBytes(file);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "TGMQ");
    EXPECT_EQ(std::vector<std::uint8_t>(bytes.end() - 4, bytes.end()),
              (std::vector<std::uint8_t>{0x64, 0x6E, 0x45, 0xAA}));
    EXPECT_TRUE(IsCompleteDesignFile(file));
    EXPECT_EQ(FolderEntries(Root()), (std::vector<std::string>{"a.kvt"}));
}

TEST_F(DesignDocTest, OwnFormatUnderAnotherExtensionTakesTheKvtNameAndEntersTheRecentList) {
    CRecentFileList recent(Path("qm-kvt.ini"));
    doc->SetRecentFileList(&recent);
    ASSERT_EQ(doc->SaveFile(Path("x.ptn").string(), true), 1);
    ASSERT_EQ(doc->OpenFile(Path("x.ptn").string()), 1);
    EXPECT_EQ(doc->GetPathName(), Path("x.kvt").string());
    EXPECT_EQ(recent.Entries(), std::vector<std::string>{Path("x.kvt").string()});
    CRecentFileList reread(Path("qm-kvt.ini"));
    reread.Load();
    EXPECT_EQ(reread.Entries(), recent.Entries());
}

// Opening a file that cannot be used leaves the open design as it was.
TEST_F(DesignDocTest, UnusableFilesLeaveTheOpenDesignAlone) {
    Decorate("open design");
    ASSERT_EQ(doc->SaveFile(Path("good.kvt").string(), true), 1);
    const auto good = FileBytes(Path("good.kvt"));
    doc->SetPathName(Path("good.kvt").string(), false);
    doc->SaveUndoStep();  // modified, one step of history

    auto truncated = good;
    truncated.resize(good.size() / 2);
    const std::string notSupported = qmkvt::LoadString(exchange::kIdsFormatNotSupported);
    ASSERT_FALSE(notSupported.empty());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* message;  // start of the message, empty for none
    };
    const Case cases[] = {
        {"reversed-tag.kvt", {'Q', 'M', 'G', 'T', 0, 0, 0, 0}, ""},
        {"short.kvt", {'T', 'G'}, ""},
        {"truncated.kvt", truncated, "文件已损坏!"},
        {"formula.kvt", {'T', 'F', 'M', 'Q', 1, 2, 3, 4}, notSupported.c_str()},
        {"third.kvt", {0x90, 0x6e, 0x68, 0xb5, 1, 2, 3, 4}, notSupported.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.messages.clear();
        PutBytes(Path(c.name), c.bytes);
        EXPECT_EQ(doc->OpenFile(Path(c.name).string()), 0);
        EXPECT_EQ(doc->GetStyle()->GetStyleName(), "open design");
        EXPECT_EQ(doc->GetPathName(), Path("good.kvt").string());
        EXPECT_TRUE(doc->IsModified());
        EXPECT_EQ(doc->GetUndoCount(), 1);
        if (*c.message) {
            ASSERT_EQ(notifier.messages.size(), 1u);
            EXPECT_EQ(notifier.messages[0].text.rfind(c.message, 0), 0u) << notifier.messages[0].text;
        } else {
            EXPECT_TRUE(notifier.messages.empty());
        }
        EXPECT_EQ(FileBytes(Path(c.name)), c.bytes);
    }
    EXPECT_EQ(FileBytes(Path("good.kvt")), good);
}

TEST_F(DesignDocTest, OpenDocumentRefusesAMissingFile) {
    Decorate("kept");
    EXPECT_FALSE(doc->OnOpenDocument(Path("nothing.kvt").string()));
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "kept");
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_NE(notifier.messages[0].text.find("打开文档失败。"), std::string::npos);
}

// A writer that stops half way stands for a full disk.
TEST_F(DesignDocTest, FailedWritesKeepTheOldFileAndSayWhy) {
    const fs::path file = Path("coat.kvt");
    Decorate("old");
    ASSERT_EQ(doc->SaveFile(file.string(), true), 1);
    const auto old = FileBytes(file);
    doc->GetStyle()->SetStyleName("new");

    struct Case {
        const char* name;
        CDesignDoc::StyleWriter writer;
        const char* message;
    };
    const Case cases[] = {
        {"disk full",
         [](CGStyle& s, CArchive& ar, bool primary) {
             WriteStyleStream(s, ar, primary);
             throw CArchiveException(CArchiveException::writeFailed, "no space");
         },
         "保存文件出现错误！"},
        {"no end marker",
         [](CGStyle&, CArchive& ar, bool) { ar << kvt::kDesignTagT << std::int32_t{141}; },
         "Write file error ! CDesignDoc::SaveFile:1"},
        // The export block of a runaway document asks for more memory than there is.
        {"out of memory",
         [](CGStyle& s, CArchive& ar, bool primary) {
             WriteStyleStream(s, ar, primary);
             throw std::bad_alloc();
         },
         "保存文件出现错误！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notifier.messages.clear();
        doc->SetStyleWriter(c.writer);
        EXPECT_EQ(doc->SaveFile(file.string(), true), 0);
        EXPECT_EQ(FileBytes(file), old);
        EXPECT_EQ(FolderEntries(Root()), (std::vector<std::string>{"coat.kvt"}));
        ASSERT_EQ(notifier.messages.size(), 1u);
        EXPECT_EQ(notifier.messages[0].text.rfind(c.message, 0), 0u) << notifier.messages[0].text;
        EXPECT_FALSE(doc->IsSaveBusy());
    }
    doc->SetStyleWriter(nullptr);
    EXPECT_EQ(doc->SaveFile(file.string(), true), 1);
    EXPECT_NE(FileBytes(file), old);
}

// The temporary file beside a design whose name takes nearly all of the 255
// bytes a file name may have cannot be made, whatever the user's rights.
TEST_F(DesignDocTest, SaveWithoutRoomForTheTemporaryFileFailsAndKeepsTheOldFile) {
    const fs::path folder = Path("long");
    fs::create_directory(folder);
    const fs::path file = folder / (std::string(246, 'c') + ".kvt");
    ASSERT_EQ(doc->SaveFile((folder / "coat.kvt").string(), true), 1);
    fs::rename(folder / "coat.kvt", file);
    const auto old = FileBytes(file);
    notifier.messages.clear();

    doc->GetStyle()->SetStyleName("changed");
    EXPECT_EQ(doc->SaveFile(file.string(), true), 0);
    EXPECT_EQ(FileBytes(file), old);
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text.rfind("保存文件错误!", 0), 0u);
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
}

TEST_F(DesignDocTest, NestedSaveIsRefusedInsteadOfWaitingForItself) {
    int inner = -1;
    doc->SetStyleWriter([&](CGStyle& s, CArchive& ar, bool primary) {
        inner = doc->SaveFile(Path("inner.kvt").string(), true);
        WriteStyleStream(s, ar, primary);
    });
    EXPECT_EQ(doc->SaveFile(Path("outer.kvt").string(), true), 1);
    EXPECT_EQ(inner, 0);
    EXPECT_FALSE(fs::exists(Path("inner.kvt")));
}

TEST_F(DesignDocTest, FixedSaveFolderRule) {
    Config().SaveOnlyToFixedFolder = 1;
    Config().FixedFolder = "/data/styles/";
    struct Case { const char* path; bool allowed; };
    const Case cases[] = {
        {"/data/styles/a.kvt", true},
        {"/data/styles/coats/a.kvt", true},
        {"/other/a.kvt", false},
        {"a.kvt", false},
    };
    for (const Case& c : cases) {
        notifier.messages.clear();
        EXPECT_EQ(doc->CheckSaveFolder(c.path), c.allowed) << c.path;
        EXPECT_EQ(notifier.messages.size(), c.allowed ? 0u : 1u) << c.path;
    }
    EXPECT_EQ(doc->SaveFile(Path("refused.kvt").string(), true), 0);
    EXPECT_FALSE(fs::exists(Path("refused.kvt")));
    EXPECT_EQ(doc->SaveFile(Path("backup.kvt").string(), false), 1);  // backups ignore the rule
}

TEST_F(DesignDocTest, SaveDocumentClearsTheModifiedFlagAndNamesTheDocument) {
    doc->SaveUndoStep();
    ASSERT_TRUE(doc->IsModified());
    EXPECT_FALSE(doc->DoSave());  // untitled, and nobody to ask for a name
    EXPECT_TRUE(doc->IsModified());
    ASSERT_TRUE(doc->DoSave(Path("named.kvt").string()));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetPathName(), Path("named.kvt").string());
    EXPECT_EQ(doc->GetTitle(), "named.kvt");
    EXPECT_EQ(Config().LastDesignFolder, Path("named.kvt").string());
}

TEST_F(DesignDocTest, PromptSaveModifiedAnswers) {
    struct Case { int reply; bool result; bool modifiedAfter; bool saved; };
    const Case cases[] = {
        {IDCANCEL, false, true, false},
        {IDNO, true, false, false},
        {IDYES, true, false, true},
    };
    for (const Case& c : cases) {
        fs::remove(Path("p.kvt"));
        doc->SetPathName(Path("p.kvt").string(), false);
        doc->SaveUndoStep();
        notifier.reply = c.reply;
        EXPECT_EQ(doc->PromptSaveModified(), c.result);
        EXPECT_EQ(doc->IsModified(), c.modifiedAfter);
        EXPECT_EQ(fs::exists(Path("p.kvt")), c.saved);
    }
}

}  // namespace

namespace {

TEST_F(DesignDocTest, LengthTextFollowsTheDisplayUnitAndTheStyle) {
    struct Case { int unit; int precision; int length; };
    const Case cases[] = {{2, 100, 1230}, {3, 10, 1230}, {1, 1000, 2540}, {3, 10, -500}};
    for (const Case& c : cases) {
        Config().Display.DisplayUnit = c.unit;
        Config().Display.DisplayPrecision = c.precision;
        const std::string text = FormatLengthText(c.length);
        EXPECT_FALSE(text.empty());
        EXPECT_EQ(ParseLengthText(text), c.length) << c.unit << " " << text;
    }
    Config().Display.DisplayUnit = 3;
    Config().Display.DisplayPrecision = 10;
    doc->GetStyle()->SetUnitsPerMM(10);
    EXPECT_EQ(ParseLengthText(FormatLengthText(123)), 123);
    EXPECT_EQ(ParseLengthText("12.3"), 123);
    EXPECT_EQ(UnitsFromTenThousandths(10000), 10);  // 1 mm at 10 units per mm
    EXPECT_EQ(UnitsToTenThousandths(10), 10000);
}

}  // namespace

namespace {

// What the view and the main frame hear of the document.
struct CListenerLog : IDesignDocListener {
    std::vector<std::string> calls;
    void BeforeStyleReplaced() override { calls.push_back("before"); }
    void StyleReplaced(int lines, EStyleChange change) override {
        calls.push_back("replaced " + std::to_string(lines) + (change == EStyleChange::Loaded ? " loaded" : " restored"));
    }
    void DocumentStateChanged() override { calls.push_back("state"); }
    std::string AskSaveAsPath(const std::string&) override {
        calls.push_back("ask");
        return answer;
    }
    std::string answer;
};

TEST_F(DesignDocTest, ListenersFollowReplacementsAndSaves) {
    CListenerLog log;
    doc->AddListener(&log);
    doc->NewStyle();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"before", "replaced 0 loaded"}));

    log.calls.clear();
    doc->SaveUndoStep();
    doc->Undo();
    EXPECT_EQ(log.calls, (std::vector<std::string>{"state", "before", "replaced 0 restored"}));

    // With nothing to redo twice the second redo leaves the listeners alone,
    // so that they keep showing the style.
    log.calls.clear();
    EXPECT_EQ(doc->Redo(), 1);
    EXPECT_EQ(doc->Redo(), 0);
    EXPECT_EQ(doc->Undo(), 1);
    EXPECT_EQ(doc->Undo(), 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"before", "replaced 0 restored", "before", "replaced 0 restored"}));

    // A file that cannot be read puts the style shown before back.
    log.calls.clear();
    PutBytes(Path("broken.kvt"), {1, 2, 3, 4, 5, 6, 7, 8});
    EXPECT_EQ(doc->OpenFile(Path("broken.kvt").string()), 0);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"before", "replaced 0 restored"}));

    log.calls.clear();
    log.answer = Path("asked.kvt").string();
    EXPECT_TRUE(doc->DoSave());
    EXPECT_EQ(log.calls, (std::vector<std::string>{"ask", "state"}));
    EXPECT_EQ(doc->GetPathName(), log.answer);
    doc->RemoveListener(&log);
    doc->SetModifiedFlag(true);
    EXPECT_EQ(log.calls.size(), 2u);  // nothing after the removal
}

TEST_F(DesignDocTest, ForeignReadersRunWithTheLoadingFlagSet) {
    bool loadingWhileRead = false;
    std::string sourcePath;
    exchange::FormatRegistry().Register(
        {.id = "doc-test-foreign",
         .tags = {0x4B4B4B4B},
         .read = [&](CArchive&, CGStyle& style, const exchange::CImportOptions& options) {
             loadingWhileRead = IsStyleLoading();
             sourcePath = options.sourcePath;
             style.SetStyleName("converted");
             style.InsertSize(0, "S", 0, 1, "", 1);
             return exchange::CExchangeResult::Success();
         }});
    PutBytes(Path("foreign.dat"), {0x4B, 0x4B, 0x4B, 0x4B, 0, 0});
    EXPECT_EQ(doc->OpenFile(Path("foreign.dat").string()), 1);
    exchange::FormatRegistry().Unregister("doc-test-foreign");
    EXPECT_TRUE(loadingWhileRead);
    EXPECT_FALSE(IsStyleLoading());
    EXPECT_EQ(sourcePath, Path("foreign.dat").string());
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "converted");
    // A converted design is untitled and modified, and not a recent file.
    EXPECT_EQ(fs::path(doc->GetPathName()).filename().string(), "未命名.kvt");
    EXPECT_TRUE(doc->IsModified());
}

// A foreign reader that finds the file damaged leaves the open design as
// it was and says why, without the "not supported" wording.
TEST_F(DesignDocTest, AForeignReaderRefusingTheFileKeepsTheOpenDesign) {
    Decorate("open design");
    exchange::FormatRegistry().Register({.id = "doc-test-damaged",
                                         .tags = {0x4C4C4C4C},
                                         .read = [](CArchive& ar, CGStyle& style, const exchange::CImportOptions&) {
                                             style.SetStyleName("half read");
                                             std::int32_t v = 0;
                                             for (;;) ar >> v;  // runs off the end
                                             return exchange::CExchangeResult::Success();
                                         }});
    PutBytes(Path("damaged.dat"), {0x4C, 0x4C, 0x4C, 0x4C, 1, 2});
    notifier.messages.clear();
    EXPECT_EQ(doc->OpenFile(Path("damaged.dat").string()), 0);
    exchange::FormatRegistry().Unregister("doc-test-damaged");
    EXPECT_EQ(doc->GetStyle()->GetStyleName(), "open design");
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, "文件已损坏!");
}

// Opening a pattern-exchange file reads it through its importer into a new,
// untitled design.
TEST_F(DesignDocTest, OpeningADxfFileImportsItsPieces) {
    const std::string dxf = QMKVT_SOURCE_DIR "/tests/exchange/aama_dxf/data/coat.dxf";
    const fs::path copy = Path("coat.dxf");
    fs::copy_file(dxf, copy, fs::copy_options::overwrite_existing);
    fs::copy_file(QMKVT_SOURCE_DIR "/tests/exchange/aama_dxf/data/coat.rul", Path("coat.rul"),
                  fs::copy_options::overwrite_existing);
    EXPECT_EQ(doc->OpenFile(copy.string()), 1);
    ASSERT_NE(doc->GetStyle(), nullptr);
    EXPECT_GT(doc->GetStyle()->GetPatternCount(), 0);
    EXPECT_GT(doc->GetStyle()->GetSizeCount(), 1);   // graded by the rule file beside it
    EXPECT_EQ(fs::path(doc->GetPathName()).filename().string(), "未命名.kvt");
    EXPECT_TRUE(doc->IsModified());
}

}  // namespace
