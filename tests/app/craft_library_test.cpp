// Craft library files read for their thumbnails, browsed by folder and
// type, and renamed through the file name dialog.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QTemporaryDir>

#include "app/craft_library.h"
#include "app/file_name_dialog.h"
#include "doc_test_support.h"
#include "platform/archive.h"

namespace {

struct CraftFile {
    std::uint32_t tag = kCraftLibraryTag;
    std::int32_t version = 400;
    std::int32_t password = 0;
    std::vector<CPointList> shapes{{{0, 0}, {10, 10}}, {{5, 5}}};
    std::int32_t shapeCount = -1;   // -1: the real count
};

std::vector<std::uint8_t> CraftBytes(const CraftFile& f) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    ar << f.tag << f.version;
    if (f.version > 162) ar << f.password;
    if (f.version >= 400) ar << std::int32_t(0);
    for (int i = 0; i < 4; ++i) ar << std::int32_t(0);
    ar << (f.shapeCount >= 0 ? f.shapeCount : static_cast<std::int32_t>(f.shapes.size()));
    for (const CPointList& s : f.shapes) {
        ar << static_cast<std::int32_t>(s.size());
        for (const CPoint& p : s) ar << p;
    }
    ar.Close();
    return bytes;
}

class CraftLibrary : public DocTest {};

TEST_F(CraftLibrary, ShapesAreReadOnlyFromWholeFilesOfTheOpenDocument) {
    CraftFile old;
    old.version = 162;
    old.password = 9;   // not stored at all
    CraftFile locked;
    locked.password = 7;
    CraftFile wrongTag;
    wrongTag.tag = 0x12345678;
    CraftFile emptyShape;
    emptyShape.shapes.insert(emptyShape.shapes.begin(), CPointList{});
    CraftFile huge;
    huge.shapeCount = 0x7fffffff;
    const std::vector<std::uint8_t> whole = CraftBytes(CraftFile{});
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
        bool drawn;
        std::size_t shapes;
    } cases[] = {
        {"current", whole, true, 2},
        {"version 162 has no password", CraftBytes(old), true, 2},
        {"another password", CraftBytes(locked), false, 0},
        {"another tag", CraftBytes(wrongTag), false, 0},
        {"a shape without points", CraftBytes(emptyShape), false, 2},
        {"a count beyond the file", CraftBytes(huge), false, 0},
        {"cut short", {whole.begin(), whole.end() - 6}, false, 1},
        {"empty", {}, false, 0},
    };
    for (const auto& c : cases) {
        PutBytes(Path("case.tlb"), c.bytes);
        std::vector<CPointList> shapes;
        EXPECT_EQ(ReadCraftLibraryShapes(Path("case.tlb").string(), 0, shapes), c.drawn) << c.what;
        EXPECT_EQ(shapes.size(), c.shapes) << c.what;
    }
    std::vector<CPointList> shapes;
    EXPECT_FALSE(ReadCraftLibraryShapes(Path("none.tlb").string(), 0, shapes));
}

TEST_F(CraftLibrary, ThumbnailsDrawFilesOfTheOpenDocumentsPassword) {
    CraftFile locked;
    locked.password = 7;
    PutBytes(Path("locked.tlb"), CraftBytes(locked));
    // A file that cannot be drawn shows the diagonals, which cross the middle.
    auto crossed = [this](int password) {
        CCraftLibListBox list;
        list.SetDocumentPassword(password);
        list.SetFiles({QString::fromStdString(Path("locked.tlb").string())});
        const QImage image = list.item(0)->icon().pixmap(QSize(80, 60)).toImage();
        return QColor(image.pixel(40, 30)) != QColor(Qt::white) || QColor(image.pixel(39, 30)) != QColor(Qt::white);
    };
    EXPECT_TRUE(crossed(0));
    EXPECT_FALSE(crossed(7));
}

TEST_F(CraftLibrary, TheDialogListsTheFolderByTypeAndWantsAChoice) {
    PutBytes(Path("b.tlb"), CraftBytes(CraftFile{}));
    PutBytes(Path("a.tlb"), CraftBytes(CraftFile{}));
    PutBytes(Path("notes.txt"), {'x'});
    CCraftLibraryDlg dialog(QString::fromStdString(Path("a.tlb").string()));
    EXPECT_EQ(dialog.GetCurrentFolder().toStdString(), Root().string());
    CCraftLibListBox& list = *dialog.GetLibraryList();
    ASSERT_EQ(list.count(), 2);
    EXPECT_EQ(list.item(0)->text(), "a");
    dialog.GetFileTypeBox()->setCurrentIndex(1);   // All Files (*.*)
    EXPECT_EQ(list.count(), 3);
    dialog.GetFileTypeBox()->setCurrentIndex(0);
    dialog.show();
    dialog.accept();   // nothing chosen: stays open
    EXPECT_TRUE(dialog.isVisible());
    list.setCurrentRow(1);
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.GetChosenFile().toStdString(), Path("b.tlb").string());
}

TEST_F(CraftLibrary, RenamingChecksTheNameAndMovesTheFile) {
    PutBytes(Path("a.tlb"), CraftBytes(CraftFile{}));
    PutBytes(Path("b.tlb"), CraftBytes(CraftFile{}));
    CCraftLibListBox list;
    list.SetFiles({QString::fromStdString(Path("a.tlb").string()), QString::fromStdString(Path("b.tlb").string())});
    list.setCurrentRow(0);
    QString typed;
    list.dialogRunner = [&](QDialog& d) {
        auto& dialog = dynamic_cast<CFileNameDlg&>(d);
        dialog.GetNameEdit()->setText(typed);
        dialog.accept();
        return dialog.isVisible() || dialog.result() != QDialog::Accepted ? int(QDialog::Rejected) : dialog.result();
    };
    typed = "a";   // unchanged
    EXPECT_FALSE(list.RenameSelected());
    typed = "b";   // taken
    EXPECT_FALSE(list.RenameSelected());
    ASSERT_EQ(notifier.messages.size(), 1u);
    EXPECT_EQ(notifier.messages[0].text, qmkvt::LoadString(20289));
    typed = "A b";   // another case and a blank are a new name
    EXPECT_TRUE(list.RenameSelected());
    EXPECT_TRUE(fs::exists(Path("A b.tlb")));
    EXPECT_FALSE(fs::exists(Path("a.tlb")));
    EXPECT_EQ(list.item(0)->text(), "A b");
    EXPECT_EQ(list.currentRow(), 0);
}

TEST_F(CraftLibrary, TheFileNameDialogRefusesEmptyAndTakenNames) {
    CFileNameDlg dialog("coat", {"shirt", "coat"});
    dialog.show();
    dialog.GetNameEdit()->setText("");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    dialog.GetNameEdit()->setText("shirt");
    dialog.accept();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.GetName(), "coat");   // back to the name it had
    ASSERT_EQ(notifier.messages.size(), 2u);
    EXPECT_EQ(notifier.messages[0].text, qmkvt::LoadString(20290));
    dialog.GetNameEdit()->setText("Shirt");
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    CFileNameDlg same("coat", {});
    same.show();
    same.accept();
    EXPECT_EQ(same.result(), QDialog::Rejected);
}

}  // namespace
