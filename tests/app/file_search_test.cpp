// Finding design documents by their header fields and piece names, in a
// folder tree that also holds damaged and foreign files.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>

#include "app/command_text.h"
#include "app/file_search.h"
#include "app/search_file_page.h"
#include "doc_test_support.h"
#include "model/style.h"

namespace {

class FileSearch : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        fs::create_directories(Root() / "b" / "deep");
        fs::create_directories(Root() / "a");
        Save("a/coat.kvt", "Coat", "K-100", "ACME", "sleeve front");
        Save("b/shirt.kvt", "Shirt", "S-200", "acme", "collar");
        Save("b/deep/skirt.KVT", "Skirt", "K-300", "Other", "waistband");
        // Not ours, or not whole: never listed, never a crash.
        const std::vector<std::uint8_t> coat = FileBytes(Path("a/coat.kvt"));
        PutBytes(Path("b/cut.kvt"), std::vector<std::uint8_t>(coat.begin(), coat.begin() + 20));
        PutBytes(Path("b/noise.kvt"), std::vector<std::uint8_t>(300, 0xAB));
        PutBytes(Path("b/empty.kvt"), {});
        PutBytes(Path("b/coat-copy.txt"), coat);
    }
    void Save(const std::string& name, const std::string& style, const std::string& order, const std::string& customer,
              const std::string& pieceName) {
        doc->NewStyle();
        CGStyle* s = doc->GetStyle();
        s->SetStyleName(style);
        s->SetOrderNumber(order);
        s->SetCustomerName(customer);
        s->AddPattern(std::make_unique<CGPattern>(s))->SetName(pieceName);
        ASSERT_EQ(doc->SaveFile(Path(name).string(), true), 1);
    }
    // Every file name the search lists, run to its end.
    std::set<std::string> Found(const QString& folder, const CFileSearchCriteria& criteria) {
        CFolderSearch search;
        QStringList found;
        if (!search.Start(folder, criteria)) return {};
        for (int steps = 0; search.Step(found); ++steps) EXPECT_LT(steps, 100);
        std::set<std::string> names;
        for (const QString& f : found) names.insert(fs::path(f.toStdString()).filename().string());
        return names;
    }
};

TEST_F(FileSearch, CriteriaMatchWholeHeaderTextsOrPartOfAPieceName) {
    const QString root = QString::fromStdString(Root().string());
    const struct {
        const char* what;
        CFileSearchCriteria criteria;
        std::set<std::string> found;
    } cases[] = {
        {"customer, case counts", {"ACME", "", "", "", true}, {"coat.kvt"}},
        {"customer, any case", {"acme", "", "", "", false}, {"coat.kvt", "shirt.kvt"}},
        {"order number", {"", "K-300", "", "", true}, {"skirt.KVT"}},
        {"a part of an order number is no match", {"", "K-", "", "", true}, {}},
        {"style name, blanks trimmed", {"", "", "  Shirt ", "", true}, {"shirt.kvt"}},
        {"any one criterion is enough", {"Other", "S-200", "", "", true}, {"shirt.kvt", "skirt.KVT"}},
        {"part of a piece name", {"", "", "", "band", true}, {"skirt.KVT"}},
        {"piece name in another case", {"", "", "", "SLEEVE", false}, {"coat.kvt"}},
        {"piece name, case counts", {"", "", "", "SLEEVE", true}, {}},
        {"no criterion searches nothing", {" ", "", "", "", true}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(Found(root, c.criteria), c.found) << c.what;
    // The folder typed with its final separator is the same folder.
    EXPECT_EQ(Found(root + "/", {"acme", "", "", "", false}), (std::set<std::string>{"coat.kvt", "shirt.kvt"}));
    EXPECT_TRUE(Found(QString(), {"ACME", "", "", "", true}).empty());
}

TEST_F(FileSearch, HeadersOfDamagedAndForeignFilesAreNotRead) {
    EXPECT_EQ(ReadDesignHeader(Path("a/coat.kvt").string())->customer, "ACME");
    for (const char* name : {"b/cut.kvt", "b/noise.kvt", "b/empty.kvt", "b/missing.kvt"})
        EXPECT_FALSE(ReadDesignHeader(Path(name).string())) << name;
}

TEST_F(FileSearch, ThePageListsTheMatchesSortedAndHandsOneToTheSheet) {
    CFindFileSheet sheet(QString::fromStdString(Path("a/coat.kvt").string()));
    CSearchFilePage& page = *sheet.GetSearchPage();
    // A start path naming a file starts in its folder; the whole tree is wanted.
    EXPECT_EQ(page.GetStartFolderEdit()->text().toStdString(), Root().string() + "/a");
    page.GetStartFolderEdit()->setText(QString::fromStdString(Root().string()));
    page.GetCustomerEdit()->setText("acme");
    page.GetMatchCaseBox()->setChecked(false);
    page.GetOrderNumberEdit()->setText("K-300");
    sheet.show();
    page.OnStart();
    EXPECT_TRUE(page.IsSearching());
    QTRY_VERIFY_WITH_TIMEOUT(!page.IsSearching(), 5000);
    QListWidget& results = *page.GetResultList();
    ASSERT_EQ(results.count(), 3);
    EXPECT_TRUE(results.item(0)->text().endsWith("a/coat.kvt"));
    EXPECT_TRUE(results.item(2)->text().endsWith("b/shirt.kvt"));
    EXPECT_EQ(page.GetStatusLabel()->text(), StringText(20491));
    results.setCurrentRow(2);
    QPushButton* open = nullptr;
    for (QPushButton* b : page.findChildren<QPushButton*>())
        if (b->text() == QString::fromUtf8("打开(&O)")) open = b;
    ASSERT_NE(open, nullptr);
    open->click();
    EXPECT_EQ(sheet.result(), QDialog::Accepted);
    EXPECT_EQ(sheet.GetChosenFile(), results.item(2)->text());
}

}  // namespace
