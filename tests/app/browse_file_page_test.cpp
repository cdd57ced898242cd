// The find-file sheet's browse page: the files of a folder that the chosen
// type names, with the pictures their headers name; damaged files are left
// out, files of other kinds are listed with the diagonals.
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabWidget>

#include "app/browse_file_page.h"
#include "app/image_file_preview.h"
#include "app/picture_window.h"
#include "app/style_info_dialog.h"
#include "app/picture_list_box.h"
#include "app/search_file_page.h"
#include "doc_test_support.h"
#include "platform/archive.h"

namespace {

// The header of an older design file naming a picture.
std::vector<std::uint8_t> OlderDesignHeader(std::int32_t version, const std::string& picture) {
    std::vector<std::uint8_t> bytes;
    CArchive ar(bytes, CArchive::store);
    ar << std::uint32_t{0xB5686E9D} << version << std::int32_t{7};
    ar << std::uint8_t{1} << std::uint8_t{2};
    for (int i = 0; i < 17; ++i) ar << std::int32_t{i};
    ar << std::int32_t{3} << std::uint8_t{9} << std::uint8_t{9} << std::uint8_t{9};
    ar << std::int32_t{0};
    for (const char* text : {"order", "style", "customer", "note"}) ar << std::string(text);
    ar << picture;
    ar.Close();
    return bytes;
}

class BrowseFilePage : public DocTest {
protected:
    void SetUp() override {
        DocTest::SetUp();
        picture = (Root() / "look.png").string();
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(QString::fromStdString(picture)));
        PutBytes(Path("a.kvt"), OlderDesignHeader(109, picture));
        PutBytes(Path("b.kvt"), OlderDesignHeader(108, picture));
        std::vector<std::uint8_t> cut = OlderDesignHeader(109, picture);
        cut.resize(cut.size() - 3);
        PutBytes(Path("cut.kvt"), cut);                       // ends inside its picture path
        PutBytes(Path("empty.kvt"), {});
        PutBytes(Path("other.kvt"), {'Q', 'M', 'G', 'T', 1, 2, 3, 4, 5, 6});
        PutBytes(Path("note.txt"), {'n', 'o', 't', 'e', '!'});
    }
    std::string picture;
};

TEST_F(BrowseFilePage, ListsTheFolderOfTheStartFileWithThePicturesTheHeadersName) {
    EXPECT_EQ(ReadBrowsePicturePath(Path("a.kvt").string()), picture);
    EXPECT_EQ(ReadBrowsePicturePath(Path("b.kvt").string()), "");
    EXPECT_EQ(ReadBrowsePicturePath(Path("cut.kvt").string()), std::nullopt);
    EXPECT_EQ(ReadBrowsePicturePath(Path("missing.kvt").string()), std::nullopt);

    CBrowseFilePage page(QString::fromStdString(Path("a.kvt").string()));
    EXPECT_EQ(page.GetFolderEdit()->text(), QString::fromStdString(Root().string() + "/"));
    EXPECT_FALSE(page.GetFolderEdit()->isEnabled());
    const QString folder = QString::fromStdString(Root().string()) + "/";
    EXPECT_EQ(page.GetFileTexts(), (QStringList{folder + "a.kvt\n" + QString::fromStdString(picture), folder + "b.kvt\n",
                                                folder + "other.kvt\n"}));
    const CPictureListBox& list = *page.GetFileList();
    ASSERT_EQ(list.count(), 3);
    EXPECT_TRUE(list.HasPicture(0));
    EXPECT_FALSE(list.HasPicture(1));
    EXPECT_FALSE(list.HasPicture(2));
    EXPECT_EQ(list.item(0)->text(), "a");

    // Every file, the picture itself and the note included.
    page.GetTypeCombo()->setCurrentIndex(5);
    EXPECT_EQ(page.GetFileList()->count(), 5);
}

TEST_F(BrowseFilePage, OpenHandsTheChosenFileToTheSheet) {
    CFindFileSheet sheet(QString::fromStdString(Path("a.kvt").string()));
    ASSERT_NE(sheet.GetBrowsePage(), nullptr);
    EXPECT_EQ(sheet.findChild<QTabWidget*>()->count(), 2);
    CBrowseFilePage& page = *sheet.GetBrowsePage();
    QSignalSpy chosen(&page, &CBrowseFilePage::fileChosen);
    page.OnOpen();   // nothing selected: an empty path
    ASSERT_EQ(chosen.count(), 1);
    EXPECT_TRUE(chosen[0][0].toString().isEmpty());
    page.GetFileList()->setCurrentRow(1);
    page.OnOpen();
    EXPECT_EQ(sheet.GetChosenFile(), QString::fromStdString(Path("b.kvt").string()));
    EXPECT_EQ(sheet.result(), int(QDialog::Accepted));
}

TEST(PictureListBoxTexts, ATextWithoutALineBreakIsThePictureAlone) {
    EXPECT_EQ(CPictureListBox::CaptionOf("/d/pic.png"), "");
    EXPECT_EQ(CPictureListBox::PictureOf("/d/pic.png"), "/d/pic.png");
    EXPECT_EQ(CPictureListBox::CaptionOf("/d/style.kvt\n/p.png"), "style");
    EXPECT_EQ(CPictureListBox::PictureOf("/d/style.kvt\n"), "");
}

TEST_F(BrowseFilePage, TheStylePictureIsChosenWithAPreview) {
    const QString look = QString::fromStdString(picture);
    {
        CPreviewImageFileDlg chooser(nullptr, look, "PNG Files (*.png)|*.png|");
        EXPECT_TRUE(chooser.GetPictureWindow()->HasPicture());
        chooser.ShowPreview(QString::fromStdString(Root().string()));   // a folder
        EXPECT_FALSE(chooser.GetPictureWindow()->HasPicture());
        chooser.ShowPreview(QString::fromStdString(Path("note.txt").string()));
        EXPECT_FALSE(chooser.GetPictureWindow()->HasPicture());
    }
    CStyleInfoDlg info(*doc->GetStyle(), nullptr);
    info.dialogRunner = [&](QDialog& shown) {
        auto* chooser = qobject_cast<CPreviewImageFileDlg*>(&shown);
        EXPECT_NE(chooser, nullptr);
        if (!chooser) return 0;
        chooser->selectFile(look);
        return int(QDialog::Accepted);
    };
    info.OnBrowsePicture();
    EXPECT_EQ(info.GetPicturePathEdit()->text(), look);
    // The style takes the path only at OK.
    EXPECT_EQ(doc->GetStyle()->GetPicturePath(), "");
    info.accept();
    EXPECT_EQ(doc->GetStyle()->GetPicturePath(), picture);
}

}  // namespace
